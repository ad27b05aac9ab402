// SPDX-License-Identifier: MIT
// Pictures to look at: effects half-way through in all three engines, from disk and over
// http, side by side in one PNG (a row per effect; columns chromium, firefox, webkit, each
// from disk then over http). For a person's eye, not a test.
// Usage: node look.js QUENDRIX-DRIVE PLAYER.JS OUT.png [PART-OF-EFFECT]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { ENGINES, launch, NEEDS_WATCHER } = require('./engines.js');
const { encode } = require('./png.js');
const pages = require('./pages.js');
const frames = require('./frames.js');

const NAMES = ['Waterbed', 'Super Spin', 'Qubes', 'Underwater', 'Color Extractor', 'Image Layers', 'Rotate', 'Puddy',
  'Whatever', 'Quadpool of Doom', 'Spiral Tap', 'Vortex Prison', 'Spiral Wrap'];

async function main() {
  const [drive, playerFile, out, part = '0.4'] = process.argv.slice(2);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-look-'));
  const written = pages.writePages(drive, playerFile, root);
  const servers = await pages.servePages(written);
  const slides = NAMES.map((name) => pages.EFFECT_PARAMS.findIndex(([n]) => n === name));
  const { width: w, height: h } = pages.EFFECTS;
  const gap = 4;
  const columns = ENGINES.length * 2;
  const sheet = { width: columns * (w + gap), height: slides.length * (h + gap) };
  sheet.data = Buffer.alloc(sheet.width * sheet.height * 4, 255);
  try {
    let column = 0;
    for (const engine of ENGINES) {
      const browser = await launch(engine, {});
      try {
        for (const mode of ['disk', 'http']) {
          await browser.open(pages.pageUrl(written, servers, 'effects', mode, NEEDS_WATCHER[engine]));
          await browser.evaluate(pages.READY);
          for (const [row, index] of slides.entries()) {
            const length = await browser.evaluate(`${pages.SHOW}.effectDuration(${index})`);
            const { image } = await frames.renderShot(browser, index, Math.round(length * Number(part)));
            for (let y = 0; y < Math.min(h, image.height); ++y)
              image.data.copy(sheet.data, ((row * (h + gap) + y) * sheet.width + column * (w + gap)) * 4, y * image.width * 4, (y * image.width + Math.min(w, image.width)) * 4);
          }
          ++column;
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    servers.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  fs.writeFileSync(out, encode(sheet));
  console.log(`${out}: rows ${NAMES.join(', ')}; columns ${ENGINES.map((e) => `${e} disk, ${e} http`).join(', ')}`);
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
