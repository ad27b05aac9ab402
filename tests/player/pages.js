// SPDX-License-Identifier: MIT
// The pages the engine tests play, each written by Quendrix through the scenario driver,
// and what the tests ask of a page's show through its root element's `quendrixShow`.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { writeShowPage, withPrelude, fileUrl, serve } = require('./show_page.js');
const { WATCHER } = require('./engines.js');

// Every effect in the order of the effect list, with parameters that give it room to move.
const EFFECT_PARAMS = [
  ['Waterbed', [2, 1]], ['Squish', [2]], ['Super Spin', [1]], ['Line Extractor', [1]], ['Bounce', [2]],
  ['Qubes', [4, 1, 1]], ['Underwater', []], ['No Effect', []], ['Color Extractor', [1]], ['Image Layers', [1]],
  ['Cosine Squisher', []], ['Rotate', [1]], ['Stretcher', [1, 1]], ['Puddy', [1, 1, 1]], ['Whatever', [1]],
  ['Quadpool of Doom', [1]], ['Spiral Tap', [1]], ['Vortex Prison', [1]], ['Spiral Wrap', [2]],
];
const EFFECT_COUNT = EFFECT_PARAMS.length;

// Pictures in colours that never reach white, so that white belongs to the message. The
// effects' picture has detail at every scale (bands, checks, a diagonal), so that a move of
// any kind changes the frame.
const shade = (x, y) => [(x * 3) % 200, 40 + ((y * 2) % 150), ((x >> 3) ^ (y >> 3)) & 1 ? 180 : 30];
const other = (x, y) => [((x >> 4) & 1) * 180, (y * 3) % 200, 120];
const third = (x, y) => [190, ((x + y) * 2) % 200, ((x * y) >> 4) % 200];
// Twice as wide as the show and as high: fitted, it fills the width and half the height.
const wide = (x, y) => [x < 192 ? 200 : 20, (y >> 3) & 1 ? 160 : 60, 90];

const EFFECTS = {
  width: 192, height: 144, slideRate: 1000, link: '', title: 'Every effect', alignment: 2,
  message: '', speed: 0,
  pictures: [['a.jpg', shade], ['wide.jpg', wide, 384, 144]],
  slides: [
    ...EFFECT_PARAMS.map(([, params], effect) => ({ effect, frames: 20, frameDelay: 30, params, picture: 0 })),
    { effect: 7, frames: 2, frameDelay: 0, params: [], picture: 1 },
  ],
};
const FITTED_SLIDE = EFFECT_COUNT;

const CONTROLS = {
  width: 160, height: 120, slideRate: 1000, link: 'next.htm', title: 'Playing show', alignment: 2,
  message: 'A message too long for the show to hold on one line', speed: 3,
  pictures: [['a.jpg', shade], ['b.gif', other], ['c.jpg', third]],
  slides: [
    { effect: 7, frames: 2, frameDelay: 0, params: [] }, // No Effect
    { effect: 12, frames: 40, frameDelay: 30, params: [1, 1] }, // Stretcher
    { effect: 16, frames: 10, frameDelay: 30, params: [1] }, // Spiral Tap
  ],
};

const PHONE = {
  width: 640, height: 480, slideRate: 1000, link: '', title: 'Wide show', alignment: 2,
  message: '', speed: 0,
  pictures: [['a.jpg', shade], ['b.gif', other]],
  slides: [
    { effect: 7, frames: 2, frameDelay: 0, params: [] },
    { effect: 7, frames: 2, frameDelay: 0, params: [] },
  ],
};

// Writes the three pages into folders below `root`; each page also gets a copy that records
// the console's troubles itself, for the engine whose driver cannot hear them.
function writePages(drive, playerFile, root) {
  const pages = {};
  for (const [name, show] of Object.entries({ effects: EFFECTS, controls: CONTROLS, phone: PHONE })) {
    const work = path.join(root, name, 'work');
    const { page } = writeShowPage(drive, playerFile, work, show);
    pages[name] = { work, page, watched: withPrelude(work, page, WATCHER), show };
  }
  return pages;
}

// Serves every page's folder; `delays` by page name then file name.
async function servePages(pages, delays = {}) {
  const servers = {};
  for (const [name, { work }] of Object.entries(pages)) servers[name] = await serve(work, delays[name] || {});
  return {
    base: (name) => servers[name].base,
    close: () => Object.values(servers).forEach(({ server }) => {
      server.closeAllConnections?.();
      server.close();
    }),
  };
}

// The address of a page in one mode ('disk' or 'http'), as the engine needs it opened.
function pageUrl(pages, servers, name, mode, watched) {
  const { work, page, watched: copy } = pages[name];
  const file = watched ? copy : page;
  return mode === 'disk' ? fileUrl(path.join(work, file)) : servers.base(name) + encodeURIComponent(file);
}

// In the page: the show's control object, once its first frame is drawn.
const SHOW = `document.querySelector('[data-quendrix-show]').quendrixShow`;
const READY = `new Promise((resolve, reject) => { const start = performance.now();
  const wait = () => { const root = document.querySelector('[data-quendrix-show]');
    if (root && root.quendrixShow) root.quendrixShow.ready.then(() => resolve(true), (e) => reject(e));
    else if (performance.now() - start > 15000) reject(new Error('no show on the page: ' + document.body.innerHTML.slice(0, 300)));
    else setTimeout(wait, 10); };
  wait(); })`;

// A picture drawn in node the way the pages' pictures are made, `scale` times smaller
// (box-averaged): what a canvas showing it whole holds.
function expectedPicture(colourAt, width, height, scale = 1) {
  const w = Math.round(width / scale), h = Math.round(height / scale);
  const data = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const sum = [0, 0, 0];
      for (let dy = 0; dy < scale; ++dy)
        for (let dx = 0; dx < scale; ++dx) {
          const c = colourAt(x * scale + dx, y * scale + dy);
          for (let k = 0; k < 3; ++k) sum[k] += c[k];
        }
      for (let k = 0; k < 3; ++k) data[(y * w + x) * 4 + k] = Math.round(sum[k] / (scale * scale));
      data[(y * w + x) * 4 + 3] = 255;
    }
  return { width: w, height: h, data };
}

module.exports = {
  expectedPicture,
  EFFECT_PARAMS, EFFECT_COUNT, EFFECTS, CONTROLS, PHONE, FITTED_SLIDE, writePages, servePages, pageUrl, SHOW, READY,
  pictures: { shade, other, third, wide }, exists: fs.existsSync,
};
