// What a visitor sees: a page written by Quendrix through the scenario driver, with three
// slides, an alignment, a link and a message, played by the player in headless chromium.
// Usage: node browser_test.js QUENDRIX-DRIVE PLAYER.JS. Exits 77 (skipped) without chromium.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Browser, findChromium } = require('./chromium.js');
const { PICTURES, writeShowPage, serve } = require('./show_page.js');

const SKIPPED = 77;
const [drive, playerFile] = process.argv.slice(2);

const SHOW = {
  width: 160,
  height: 120,
  slideRate: 1000,
  link: 'next.htm',
  title: 'Playing show',
  alignment: 2,
  message: 'Hi there',
  speed: 3,
  slides: [
    { effect: 0, frames: 10, frameDelay: 30, params: [2, 1] }, // Waterbed
    { effect: 4, frames: 10, frameDelay: 30, params: [2] }, // Bounce
    { effect: 16, frames: 10, frameDelay: 30, params: [1] }, // Spiral Tap
  ],
};
// The picture's rows above the message, and the message's rows.
const PICTURE_ROWS = 80;
const MESSAGE_TOP = 86;

// Runs in the page: every frame for `ms` milliseconds, the slide shown, a hash of the
// picture's rows, whether they are the slide's plain picture, and where the white pixels
// of the message lie.
const RECORD = (ms) => `new Promise((resolve) => {
  const player = QuendrixPlayer.players[0];
  const w = player.canvas.width, h = player.canvas.height;
  // Read through a copy made for reading, as the visitor's canvas is not.
  const copy = document.createElement('canvas'); copy.width = w; copy.height = h;
  const ctx = copy.getContext('2d', { willReadFrequently: true });
  const frames = [];
  const end = performance.now() + ${ms};
  const step = () => {
    ctx.drawImage(player.canvas, 0, 0);
    const data = ctx.getImageData(0, 0, w, h).data;
    let hash = 2166136261;
    for (let i = 0; i < w * ${PICTURE_ROWS} * 4; ++i) hash = Math.imul(hash ^ data[i], 16777619);
    let sum = 0, count = 0;
    for (let y = ${MESSAGE_TOP}; y < h; ++y)
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (data[i] > 240 && data[i + 1] > 240 && data[i + 2] > 240) { sum += x; ++count; }
      }
    frames.push({ slide: player.slide(), hash: hash >>> 0, white: count ? sum / count : null,
      top: Array.from(data.subarray(0, w * ${PICTURE_ROWS} * 4)).join(',') });
    if (performance.now() < end) requestAnimationFrame(step); else resolve(frames);
  };
  requestAnimationFrame(step);
})`;

// The picture's pixels as the page's picture file holds them, rows above the message.
function expectedTop(index) {
  const colourAt = PICTURES[index][1];
  const out = [];
  for (let y = 0; y < PICTURE_ROWS; ++y) for (let x = 0; x < SHOW.width; ++x) out.push(...colourAt(x, y), 255);
  return out.join(',');
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('SKIPPED: no chromium at /usr/bin/chromium (scripts/setup installs it)');
    return SKIPPED;
  }
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-browser-'));
  const work = path.join(root, 'work');
  const { page } = writeShowPage(drive, playerFile, work, SHOW);
  const html = fs.readFileSync(path.join(work, page), 'latin1');
  assert.match(html, /<\/applet>\r\n<\/p>\r\n<script src="quendrix-player.js"><\/script>\r\n/);
  assert.equal(fs.readFileSync(path.join(work, 'quendrix-player.js'), 'utf8'), fs.readFileSync(playerFile, 'utf8'));

  const { server, base } = await serve(work);
  const url = base + encodeURIComponent(page);
  let browser = await Browser.launch(chromium);
  try {
    await browser.open(url);
    await browser.evaluate(`new Promise((r) => { const wait = () => window.QuendrixPlayer && QuendrixPlayer.players ? r() : setTimeout(wait, 10); wait(); })`);

    // The applet's place holds a canvas of its size, in the paragraph that centres it.
    const placed = await browser.evaluate(`(() => {
      const c = document.querySelector('canvas');
      return { applets: document.getElementsByTagName('applet').length, canvases: document.querySelectorAll('canvas').length,
        width: c.width, height: c.height, parent: c.parentElement.tagName, align: c.parentElement.getAttribute('align'),
        label: c.getAttribute('aria-label'), role: c.getAttribute('role'), pixels: QuendrixPlayer.players[0].drawsPixels() };
    })()`);
    assert.deepEqual(placed, { applets: 0, canvases: 1, width: SHOW.width, height: SHOW.height, parent: 'P', align: 'center',
      label: SHOW.message, role: 'link', pixels: true });

    // Three slides of 330 ms effect and a second's stay, 4 s a round. From the third slide
    // on: every slide once in whole, with room for a slow machine.
    await browser.evaluate(`new Promise((r) => { const wait = () => QuendrixPlayer.players[0].slide() === 2 ? r() : requestAnimationFrame(wait); wait(); })`);
    const frames = await browser.evaluate(RECORD(6000));
    // The frames in runs of one slide each; the runs between the first and the last are
    // whole showings.
    const runs = [];
    for (const f of frames) {
      if (runs.length && runs[runs.length - 1][0].slide === f.slide) runs[runs.length - 1].push(f);
      else runs.push([f]);
    }
    assert.deepEqual(runs.slice(0, 5).map((run) => run[0].slide), [2, 0, 1, 2, 0], 'the show does not go round');
    const bySlide = [runs[1], runs[2], runs[3]];
    bySlide.forEach((shown, s) => {
      const name = `slide ${s + 1}`;
      assert.ok(shown.length > 20, `${name} was shown in ${shown.length} frames`);
      // The effect changed the pixels between frames, and the slide ended on its picture.
      const distinct = new Set(shown.map((f) => f.hash));
      assert.ok(distinct.size >= 3, `${name}: only ${distinct.size} different frames`);
      const last = shown[shown.length - 1];
      assert.equal(last.top, expectedTop(s), `${name} does not end on its picture`);
      assert.notEqual(shown.find((f) => f.top !== last.top), undefined, `${name} never moved`);
    });

    // A positive speed runs the message leftwards: 3 pixels every 40 ms.
    const moves = [];
    for (let i = 1; i < frames.length; ++i) {
      const [a, b] = [frames[i - 1].white, frames[i].white];
      if (a !== null && b !== null && Math.abs(b - a) > 0.5 && Math.abs(b - a) < 40) moves.push(b - a);
    }
    assert.ok(moves.length > 20, `the message moved ${moves.length} times`);
    assert.ok(moves.filter((d) => d < 0).length >= moves.length * 0.9, `the message did not run leftwards: ${moves.join(' ')}`);

    // Every effect, on the slide's picture as the browser decoded it, through a real canvas.
    const effects = await browser.evaluate(`(async () => {
      const picture = new Image(); picture.src = 'a.jpg'; await picture.decode();
      const c = document.createElement('canvas'); c.width = ${SHOW.width}; c.height = ${SHOW.height};
      const ctx = c.getContext('2d', { willReadFrequently: true }); ctx.drawImage(picture, 0, 0);
      const plain = ctx.getImageData(0, 0, c.width, c.height);
      const src = { width: c.width, height: c.height, data: new Uint32Array(plain.data.buffer) };
      const frameAt = (n, t) => {
        const out = ctx.createImageData(c.width, c.height);
        QuendrixPlayer.renderFrame(n, src, { width: c.width, height: c.height, data: new Uint32Array(out.data.buffer) }, t, [1, 1, 1], QuendrixPlayer.pixelOf([0, 0, 102]));
        ctx.putImageData(out, 0, 0);
        return Array.from(ctx.getImageData(0, 0, c.width, c.height).data).join(',');
      };
      const plainText = Array.from(plain.data).join(',');
      return QuendrixPlayer.EFFECT_NAMES.map((name, i) => {
        const a = frameAt(i + 1, 0), b = frameAt(i + 1, 1 / 3), end = frameAt(i + 1, 1);
        return { name, moves: a !== b, ends: end === plainText, first: a === plainText };
      });
    })()`);
    for (const e of effects) {
      assert.ok(e.ends, `${e.name} does not end on the plain picture`);
      if (e.name === 'No Effect') assert.ok(e.first && !e.moves, 'No Effect moves');
      else assert.ok(e.moves && !e.first, `${e.name} does not change pixels between two frames`);
    }

    // A click opens the link in the same window.
    const box = await browser.evaluate(`(() => { const r = document.querySelector('canvas').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    const loaded = browser.waitFor('Page.loadEventFired');
    await browser.click(box.x, box.y);
    await loaded;
    assert.equal(await browser.evaluate('location.href'), base + 'next.htm');
    assert.deepEqual(browser.errors, [], 'the console shows errors');
    await browser.close();

    // With reduced motion the slides change without moving, and the message stands still.
    browser = await Browser.launch(chromium, { reducedMotion: true });
    await browser.open(url);
    assert.equal(await browser.evaluate(`matchMedia('(prefers-reduced-motion: reduce)').matches`), true);
    await browser.evaluate(`new Promise((r) => setTimeout(r, 100))`);
    const still = await browser.evaluate(RECORD(2600));
    for (const s of [0, 1]) {
      const shown = still.filter((f) => f.slide === s);
      assert.ok(shown.length > 5, `slide ${s + 1} not shown with reduced motion`);
      assert.ok(shown.every((f) => f.top === expectedTop(s)), `slide ${s + 1} moves with reduced motion`);
    }
    // Antialiased edges blend with each slide's picture: the centre stays within a pixel.
    const centres = still.map((f) => f.white);
    assert.ok(Math.max(...centres) - Math.min(...centres) < 1, `the message moves with reduced motion: ${[...new Set(centres)]}`);
    assert.deepEqual(browser.errors, [], 'the console shows errors with reduced motion');
    await browser.close();

    // Opened from its file, where the browser keeps the pictures' pixels from the page: the
    // show plays with the canvas's own moves, and nothing goes wrong.
    browser = await Browser.launch(chromium);
    await browser.open('file://' + path.join(work, page).split('/').map(encodeURIComponent).join('/'));
    await browser.evaluate(`new Promise((r) => { const wait = () => QuendrixPlayer.players && QuendrixPlayer.players[0].clock() > 50 ? r() : setTimeout(wait, 5); wait(); })`);
    // Two looks at the screen during the first effect: the canvas moved in between.
    const shot = async () => (await browser.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width: 400, height: 200, scale: 1 } })).data;
    const early = await shot();
    await browser.evaluate(`new Promise((r) => setTimeout(r, 120))`);
    assert.notEqual(await shot(), early, 'the show opened from its file does not move');
    const fromFile = await browser.evaluate(`({ canvases: document.querySelectorAll('canvas').length, applets: document.getElementsByTagName('applet').length, pixels: QuendrixPlayer.players[0].drawsPixels() })`);
    assert.deepEqual(fromFile, { canvases: 1, applets: 0, pixels: false });
    assert.deepEqual(browser.errors, [], 'the console shows errors on a page opened from its file');
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  console.log('player: the page written by Quendrix plays in chromium');
  return 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
