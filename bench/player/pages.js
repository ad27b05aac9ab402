// SPDX-License-Identifier: MIT
// The benchmarks' pages, written here in the form Quendrix writes them (an applet with its
// parameters, then the player's script), with PNG pictures made here: a 254-slide show
// needs no trip through the program's windows.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { encode } = require('../../tests/player/png.js');

// A picture of w x h whose pattern depends on `seed`; `noise` adds pixels that do not
// compress, so that a file has about the weight of a photograph.
function picture(file, w, h, seed, noise = false) {
  const data = Buffer.alloc(w * h * 4);
  let state = (seed * 2654435761) >>> 0 || 1;
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const p = (y * w + x) * 4;
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      const jitter = noise ? (state >>> 0) % 64 : 0;
      data[p] = ((x * (3 + (seed % 5))) % 200) + jitter;
      data[p + 1] = (40 + ((y * 2 + seed * 7) % 150)) + (jitter >> 1);
      data[p + 2] = (((x >> 3) ^ (y >> 3) ^ seed) & 1 ? 180 : 30) + (jitter >> 2);
      data[p + 3] = 255;
    }
  fs.writeFileSync(file, encode({ width: w, height: h, data }));
}

const param = (name, value) => `<param name="${name}"            value="${value}">`;

// show: { width, height, slideRate, message, speed, size, slides: [{ image, effect (1 to
// 19), frames, frameDelay, params }] }; `before` is HTML put above the show.
function writePage(folder, name, show, playerFile, before = '') {
  const lines = [
    '<html>', '<head>', `<title>${name}</title>`, '</head>', '<body bgcolor="#000000">', before,
    '<p align=center>', `<applet code=quendrix1 width=${show.width} height=${show.height}>`,
    param('# of slides', show.slides.length), param('slide rates', show.slideRate), param('link', ''),
    param('f_size', show.size || 24), param('f_color', 'White'), param('f_style', 0), param('f_speed', show.speed || 0),
    param('message', show.message || ''),
  ];
  show.slides.forEach((slide, i) => {
    const b = 10 * i;
    lines.push(param(b, slide.image), param(b + 1, slide.effect), param(b + 2, slide.frames + 2), param(b + 3, slide.frameDelay), param(b + 4, 1));
    (slide.params || []).forEach((value, k) => lines.push(param(b + 5 + k, value)));
  });
  lines.push('</applet>', '</p>', '<script src="quendrix-player.js"></script>', '</body>', '</html>');
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(playerFile, path.join(folder, 'quendrix-player.js'));
  fs.writeFileSync(path.join(folder, `${name}.htm`), lines.join('\r\n') + '\r\n');
  return `${name}.htm`;
}

// The yardstick pages: the same picture as a plain <img>, or drawn once on a canvas.
function writePlainPage(folder, name, body) {
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, `${name}.htm`), `<html><head><title>${name}</title></head><body bgcolor="#000000">${body}</body></html>\r\n`);
  return `${name}.htm`;
}

module.exports = { picture, writePage, writePlainPage };
