// SPDX-License-Identifier: MIT
// The picture of a playing show for the README: a page written by Quendrix through the
// scenario driver, drawn by headless chromium part of the way into its first effect (the
// player's renderAt, so that the picture is the same at every run).
// Usage: node screenshot.js QUENDRIX-DRIVE PLAYER.JS OUT.png
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Browser, findChromium } = require('./chromium.js');
const { writeShowPage, serve } = require('./show_page.js');
const { SHOW, READY } = require('./pages.js');

const mix = (a, b, f) => a.map((v, i) => Math.round(v + (b[i] - v) * f));

// A sunset over hills, a night sky and a sea: drawn pixel by pixel.
const hills = (x, y) => {
  const horizon = 150 + 20 * Math.sin(x / 37) + 10 * Math.sin(x / 13);
  if (y > horizon) return mix([40, 120, 40], [10, 60, 20], (y - horizon) / 90);
  const sun = Math.hypot(x - 290, y - 110);
  if (sun < 28) return [255, 220, 90];
  return mix([250, 140, 60], [60, 80, 170], 1 - y / 160);
};
const night = (x, y) => {
  const star = ((x * 7919 + y * 104729) % 997) < 3;
  if (star) return [240, 240, 250];
  if (Math.hypot(x - 80, y - 60) < 22 && Math.hypot(x - 90, y - 55) > 20) return [240, 235, 200];
  return mix([10, 10, 40], [40, 30, 90], y / 240);
};
const sea = (x, y) => {
  if (y < 90) return mix([150, 200, 250], [200, 230, 255], y / 90);
  const wave = Math.sin(x / 9 + y / 3) > 0.7 ? 30 : 0;
  return mix([30 + wave, 110 + wave, 180 + wave], [0, 40, 90], (y - 90) / 150);
};

async function main() {
  const [drive, playerFile, out] = process.argv.slice(2);
  const chromium = findChromium();
  if (!chromium) throw new Error('no chromium at /usr/bin/chromium');
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-shot-'));
  const work = path.join(root, 'work');
  const { page } = writeShowPage(drive, playerFile, work, {
    width: 400, height: 240, slideRate: 3000, link: 'http://www.quendrix.example/',
    title: 'My holiday', alignment: 2, message: 'Welcome to my holiday pictures!', speed: 6,
    pictures: [['hills.jpg', hills], ['night.gif', night], ['sea.jpg', sea]],
    fontSteps: ['click ExplorerButton7', 'click font_window.bold', 'set font_window.fntsize "28"',
      'click font_window.Image24', 'click font_window.ExplorerButton1'],
    slides: [
      { effect: 16, frames: 40, frameDelay: 50, params: [1] },
      { effect: 0, frames: 30, frameDelay: 40, params: [2, 2] },
      { effect: 5, frames: 30, frameDelay: 40, params: [4, 1, 1] },
    ],
  });
  const { server, base } = await serve(work);
  const browser = await Browser.launch(chromium);
  try {
    await browser.open(base + encodeURIComponent(page));
    // Part of the way into the first slide's swirl, with the message on its way in.
    await browser.evaluate(READY);
    await browser.evaluate(`${SHOW}.renderAt(0, 1780)`);
    await browser.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    const box = await browser.evaluate(`(() => { const r = document.querySelector('[data-quendrix-show] canvas').getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
    const margin = 12;
    const { data } = await browser.send('Page.captureScreenshot', {
      format: 'png',
      clip: { x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin, scale: 1 },
    });
    fs.writeFileSync(out, Buffer.from(data, 'base64'));
    if (browser.errors.length) throw new Error(`console: ${browser.errors.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
