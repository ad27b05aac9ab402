// SPDX-License-Identifier: MIT
// Writes the reference frames of every effect (tests/player/reference/) from headless
// chromium over http: the effects page written by Quendrix, each effect at the moments the
// engine tests look at, 64 x 48 grey. Run it after an effect was changed on purpose, look
// at the pictures, and commit them with the change.
// Usage: node make_references.js QUENDRIX-DRIVE PLAYER.JS
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch } = require('./engines.js');
const pages = require('./pages.js');
const frames = require('./frames.js');

async function main() {
  const [drive, playerFile] = process.argv.slice(2);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-references-'));
  const written = pages.writePages(drive, playerFile, root);
  const servers = await pages.servePages(written);
  const browser = await launch('chromium', { width: 800, height: 600 });
  try {
    const slides = [...Array(pages.EFFECT_COUNT).keys()];
    const { frames: all } = await frames.effectFrames(browser, pages.pageUrl(written, servers, 'effects', 'http'), slides);
    for (const i of slides) {
      frames.writeReference(i, all[i]);
      console.log(path.relative(process.cwd(), frames.referenceFile(i)));
    }
  } finally {
    await browser.close();
    servers.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
