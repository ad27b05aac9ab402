// SPDX-License-Identifier: MIT
// A slide-show page written by Quendrix itself: pictures made here, a scenario script that
// sets up the show in the real program through the scenario driver, and a small web server
// for the working folder.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

// An uncompressed 24-bit BMP; browsers read a picture by its bytes, whatever its name says.
function bmp(width, height, colourAt) {
  const row = Math.ceil((width * 3) / 4) * 4;
  const file = Buffer.alloc(54 + row * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(-height, 22); // top row first
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  file.writeUInt32LE(row * height, 34);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const [r, g, b] = colourAt(x, y);
      const at = 54 + y * row + x * 3;
      file[at] = b;
      file[at + 1] = g;
      file[at + 2] = r;
    }
  }
  return file;
}

// The slides' pictures: bands and checks in colours that never reach white, so that white
// pixels on the canvas belong to the message.
const PICTURES = [
  ['a.jpg', (x, y) => [(x * 3) % 200, 40 + ((y * 2) % 150), ((x >> 3) ^ (y >> 3)) & 1 ? 180 : 30]],
  ['b.gif', (x, y) => [((x >> 4) & 1) * 180, (y * 3) % 200, 120]],
  ['c.jpg', (x, y) => [190, ((x + y) * 2) % 200, ((x * y) >> 4) % 200]],
];

// A script argument in double quotes, bytes as the driver reads them.
function quoted(text) {
  let out = '"';
  for (const byte of Buffer.from(text, 'utf8')) {
    const c = String.fromCharCode(byte);
    if (c === '"' || c === '\\') out += '\\' + c;
    else if (c === '\n') out += '\\n';
    else if (c === '\r') out += '\\r';
    else if (c === '\t') out += '\\t';
    else if (byte < 0x20 || byte >= 0x7f) out += '\\x' + byte.toString(16).padStart(2, '0');
    else out += c;
  }
  return out + '"';
}

// Writes the page with the real program into `work` (which gets the pictures first) and
// returns the page's file name. `show` holds the settings the test wants, and may bring
// its own pictures ([name, colourAt] at the show's size, or [name, colourAt, width,
// height]) and steps in the font window; a slide names its picture by `picture`, an index
// into them (by default its own index).
function writeShowPage(drive, playerFile, work, show) {
  fs.mkdirSync(work, { recursive: true });
  const pictures = show.pictures || PICTURES;
  for (const [name, colourAt, w = show.width, h = show.height] of pictures) fs.writeFileSync(path.join(work, name), bmp(w, h, colourAt));
  fs.writeFileSync(path.join(work, 'next.htm'), '<html><head><title>Next</title></head><body>Next page</body></html>\n');
  const lines = [
    `file @/quendrix-player.js ${quoted(fs.readFileSync(playerFile, 'utf8'))}`,
    'start',
    'tick Timer1',
    `opendir ${quoted(work)}`,
    'click DirectoryWindow.Button2',
    'click Player1',
    ...(show.fontSteps || []),
    `set A_width_box "${show.width}"`,
    `set A_height_box "${show.height}"`,
    `set A_numSlides_box "${show.slides.length}"`,
    `set A_slideRate_box "${show.slideRate}"`,
    `set A_linkTo ${quoted(show.link)}`,
    `set html_title ${quoted(show.title)}`,
    `pick A_alignment_box ${show.alignment}`,
    'click No_Text_Check',
    `set A_text ${quoted(show.message)}`,
    `set scroll_speedBox "${show.speed}"`,
    'click tabsheet2',
  ];
  show.slides.forEach((slide, i) => {
    if (i > 0) lines.push('click ExplorerButton2');
    lines.push(`type S_bkImage ${quoted(pictures[slide.picture ?? i][0])}`);
    lines.push(`pick S_effectType ${slide.effect}`);
    lines.push(`set S_numFrames "${slide.frames}"`);
    lines.push(`set S_frameRate "${slide.frameDelay}"`);
    (slide.params || []).forEach((value, k) => lines.push(`set S_param${k + 1} "${value}"`));
  });
  lines.push('click ExplorerButton6', 'print preview');
  const script = path.join(work, '..', 'make-page.scn');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const transcript = execFileSync(drive, ['--print', script], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, encoding: 'utf8',
  });
  // Every command's output but the preview's is empty: no message box got in the way.
  const unexpected = transcript.split('\n').filter((l) => l.startsWith('> ') && !/^> (\| |preview: )/.test(l));
  if (unexpected.length) throw new Error(`the program answered:\n${unexpected.join('\n')}`);
  return { page: `${show.title}.htm`, transcript };
}

// Serves the folder on a free local port; returns the server and its address. `delays`
// holds the milliseconds a file's answer waits, by its name.
async function serve(folder, delays = {}) {
  const types = { '.htm': 'text/html', '.js': 'text/javascript', '.jpg': 'image/jpeg', '.gif': 'image/gif', '.png': 'image/png' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(folder, name);
    if (name === 'favicon.ico') {
      response.writeHead(204);
      response.end();
      return;
    }
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const answer = () => {
      if (response.destroyed) return;
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      response.end(fs.readFileSync(file));
    };
    if (delays[name]) setTimeout(answer, delays[name]);
    else answer();
  });
  // A browser's open connections would hold the test's end.
  server.keepAliveTimeout = 100;
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, base: `http://127.0.0.1:${server.address().port}/` };
}

// The file:// address of a file, as a visitor's browser opens it from disk.
function fileUrl(file) {
  return 'file://' + path.resolve(file).split('/').map(encodeURIComponent).join('/');
}

// A copy of the page beside it whose first script is `prelude`; the page's own bytes stay.
function withPrelude(work, page, prelude) {
  const html = fs.readFileSync(path.join(work, page), 'latin1');
  const at = html.search(/<head[^>]*>/i);
  const cut = at < 0 ? 0 : at + html.slice(at).indexOf('>') + 1;
  const copy = `watched-${page}`;
  fs.writeFileSync(path.join(work, copy), html.slice(0, cut) + prelude + html.slice(cut), 'latin1');
  return copy;
}

module.exports = { PICTURES, bmp, quoted, writeShowPage, serve, fileUrl, withPrelude };
