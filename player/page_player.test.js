// SPDX-License-Identifier: MIT
// The player's browser half on a stand-in page: what replaces the applet, the link, the
// viewer's keys and control, the clock that waits for pictures and stands while hidden or
// out of view, the scheduler that sleeps, the load window, pictures fitted and drawn, the
// one-slide show, reduced motion, renderAt, errors said once, and names a page may hold.
// Real browsers are tried in tests/player.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const player = require('./quendrix-player.js');
const { pageWith, applet } = require('./stand_in.js');

// A show's params: settings, then slides as {image, effect, frames, delay, color, params}.
function showParams(settings, slides) {
  const out = [['# of slides', String(slides.length)], ...Object.entries(settings)];
  slides.forEach((s, i) => {
    const b = 10 * i;
    out.push([String(b), s.image || ''], [String(b + 1), String(s.effect || 8)], [String(b + 2), String(s.frames || 3)],
      [String(b + 3), String(s.delay || 0)], [String(b + 4), String(s.color || 1)]);
    (s.params || []).forEach((v, k) => out.push([String(b + 5 + k), String(v)]));
  });
  return out;
}

async function play(descriptions, options = {}) {
  const { page, applets } = pageWith(descriptions, options);
  const shows = player.start(page.doc, page.win);
  await page.settle();
  return { page, applets, shows, show: shows[0] };
}

const rootOf = (applets, i = 0) => applets[i].page.body.children.filter((c) => c.hasAttribute('data-quendrix-show'))[i];
const canvasContext = (show) => show.canvas.context;
// The angle the shown picture was last drawn at.
const lastAngle = (show) => {
  const draws = canvasContext(show).calls.filter((c) => c.op === 'drawImage' && c.args[0] !== show.canvas);
  const last = draws[draws.length - 1];
  return Math.atan2(last.matrix[1], last.matrix[0]);
};
const TURNING = { effect: 12, frames: 12, delay: 100, params: [1] }; // Rotate, 1100 ms

test('every quendrix1 applet becomes a show of its size, other applets stay', async () => {
  const { shows, page } = await play([
    applet('quendrix1', '320', '200', []),
    applet('Quendrix1.class', '64', 'x', [['message', ' Hello ']]),
    applet(' QUENDRIX1 ', '10', '10', []),
    applet('quendrix2', '10', '10', []),
    applet('other.class', '10', '10', []),
  ], { ratio: 2 });
  assert.equal(shows.length, 3);
  const kinds = page.body.children.map((c) => (c.tagName === 'APPLET' ? c.getAttribute('code') : c.tagName));
  assert.deepEqual(kinds, ['DIV', 'DIV', 'DIV', 'quendrix2', 'other.class']);
  const root = page.body.children[0];
  assert.equal(root.quendrixShow, shows[0]);
  assert.equal(root.getAttribute('aria-roledescription'), 'carousel');
  assert.equal(root.getAttribute('role'), 'region');
  assert.equal(root.getAttribute('aria-label'), 'Slide show');
  assert.equal(page.body.children[1].getAttribute('aria-label'), 'Hello');
  // Its shape kept when a narrow page shrinks it; a device pixel for each canvas pixel.
  assert.deepEqual([root.style.width, root.style.aspectRatio], ['320px', '320 / 200']);
  assert.deepEqual([shows[0].canvas.width, shows[0].canvas.height], [640, 400]);
  assert.deepEqual([shows[1].canvas.width, shows[1].canvas.height], [128, 2]);
  assert.equal(shows[0].canvas.getAttribute('role'), 'img');
  assert.equal(shows[0].slideCount, 1);
  // A focus style and a control that shows on hover and focus, once for the page.
  assert.equal(page.doc.head.children.length, 1);
  assert.match(page.doc.head.children[0].textContent, /focus-visible/);
  assert.match(page.doc.head.children[0].textContent, /:hover > button,\[data-quendrix-show\]:focus-within > button\{opacity:1/);
});

test('a link is a real link around the show; a script link is none', async () => {
  const { applets } = await play([
    applet('quendrix1', '10', '10', [['link', ' next.htm '], ['message', 'Go']]),
    applet('quendrix1', '10', '10', [['link', 'javascript:alert(1)']]),
    applet('quendrix1', '10', '10', [['link', 'java\tscript:alert(1)']]),
  ]);
  const [linked, blocked, hidden] = [0, 1, 2].map((i) => rootOf(applets, i));
  const a = linked.children[0];
  assert.equal(a.tagName, 'A');
  assert.equal(a.getAttribute('href'), 'next.htm');
  assert.equal(a.children[0], linked.quendrixShow.canvas);
  // The link takes the focus; a show without one is focusable itself.
  assert.equal(linked.tabIndex, undefined);
  for (const root of [blocked, hidden]) {
    assert.equal(root.find((e) => e.tagName === 'A'), null);
    assert.equal(root.tabIndex, 0);
  }
});

test('the applet is replaced only once everything was made, and the console says why not', async () => {
  const { page, applets, shows } = await play([applet('quendrix1', '10', '10', [])], { noCanvas: true });
  assert.equal(shows.length, 0);
  assert.equal(page.body.children[0], applets[0]);
  assert.equal(page.warnings.length, 1);
  assert.match(page.warnings[0], /could not start and its applet was left as it was: this browser draws no canvas/);
});

test('a size no canvas can hold is drawn smaller, and the console says so once', async () => {
  const { page, show } = await play([applet('quendrix1', '32767', '32767', [])]);
  assert.deepEqual([show.canvas.width, show.canvas.height], [4096, 4096]);
  assert.equal(page.warnings.length, 1);
  assert.match(page.warnings[0], /32767 x 32767 pixels are more than a browser can draw; it is drawn with 4096 x 4096/);
  const root = page.body.children[0];
  assert.equal(root.style.width, '32767px');
});

test('widths and heights in percent are of the block the show stands in', async () => {
  const { show, page } = await play([applet('quendrix1', '50%', '100%', [])], { layoutWidth: () => 800 });
  // Half of the block's 800 px; the height of a block of no height of its own is the window's.
  assert.equal(page.body.children[0].style.width, '400px');
  assert.deepEqual([show.canvas.width, show.canvas.height], [400, 600]);
  // The probe that measured it is gone.
  assert.equal(page.body.children.length, 1);
});

test('the slide\'s time does not run while its picture loads', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' },
    [{ image: 'a.jpg', ...TURNING }, { image: 'b.jpg', ...TURNING }]))], { pictures: { 'b.jpg': [40, 30] } });
  let ready = false;
  show.ready.then(() => {
    ready = true;
  });
  const ctx = canvasContext(show);
  await page.advance(5000);
  // Only the slide colour so far, and nothing scheduled while it waits.
  assert.equal(ready, false);
  assert.deepEqual(ctx.calls.map((c) => c.op), ['fillRect']);
  assert.deepEqual(page.pending(), { frames: 0, timers: 0 });
  page.images.find((i) => i.url === './a.jpg').answer([40, 30]);
  await page.settle();
  assert.equal(ready, true);
  // The effect starts from its start: the picture turned by the whole of its turn.
  assert.ok(Math.abs(lastAngle(show) - 1.5 * (Math.PI / 2)) < 1e-6 || Math.abs(Math.abs(lastAngle(show)) - Math.PI * 0.75) < 1e-6,
    `first frame at ${lastAngle(show)}`);
  await page.advance(550);
  assert.ok(Math.abs(lastAngle(show)) > 0.1 && Math.abs(lastAngle(show)) < 2.3);
  assert.equal(show.slide, 0);
  await page.advance(1600);
  assert.equal(show.slide, 1);
});

test('between changes the show schedules nothing but a timer to the next slide', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '2000' },
    [{ image: 'a.jpg', ...TURNING }, { image: 'b.jpg', effect: 8 }]))], { pictures: { 'a.jpg': [40, 30], 'b.jpg': [40, 30] } });
  const duringEffect = page.frameRequests;
  await page.advance(1150);
  assert.ok(page.frameRequests - duringEffect >= 60, `only ${page.frameRequests - duringEffect} frames for a 1.1 s effect`);
  assert.deepEqual(page.pending(), { frames: 0, timers: 1 });
  assert.equal(page.timers[0].at, 3100);
  const frames = page.frameRequests;
  const timers = page.timerRequests;
  await page.advance(1900);
  assert.equal(page.frameRequests, frames, 'frames asked for while nothing moves');
  assert.equal(page.timerRequests, timers);
  assert.equal(show.slide, 0);
  await page.advance(100);
  assert.equal(show.slide, 1);
  // The slide without an effect: a timer again, straight away.
  assert.deepEqual(page.pending(), { frames: 0, timers: 1 });
});

test('hidden or out of view, the show schedules nothing and its clock stands', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' },
    [{ image: 'a.jpg', ...TURNING }, { image: 'b.jpg', ...TURNING }]))], { pictures: { 'a.jpg': [40, 30], 'b.jpg': [40, 30] } });
  await page.advance(500);
  for (const [away, back] of [[() => page.setHidden(true), () => page.setHidden(false)], [() => page.setInView(false), () => page.setInView(true)]]) {
    const angle = lastAngle(show);
    away();
    assert.deepEqual(page.pending(), { frames: 0, timers: 0 });
    const frames = page.frameRequests;
    await page.advance(60000);
    assert.equal(page.frameRequests, frames);
    back();
    assert.equal(page.pending().frames, 1);
    await page.advance(16);
    // One frame on from where it was, at most 16 ms of its 1.1 s.
    assert.ok(Math.abs(lastAngle(show) - angle) < 0.15, 'the effect went on while away');
    assert.equal(show.slide, 0);
  }
});

test('only the slide shown and the next two have their pictures, decoded; the others are freed', async () => {
  const slides = Array.from({ length: 30 }, (_, i) => ({ image: `p${i}.jpg` }));
  const pictures = Object.fromEntries(slides.map((s) => [s.image, [40, 30]]));
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' }, slides))], { pictures });
  assert.deepEqual(page.images.map((i) => i.url), ['./p0.jpg', './p1.jpg', './p2.jpg']);
  for (let k = 1; k <= 10; ++k) {
    await page.advance(1000);
    assert.equal(show.slide, k);
    assert.equal(page.images.length, k + 3);
    assert.ok(show.heldPictures() <= 3, `${show.heldPictures()} pictures held`);
    const open = page.bitmaps.filter((b) => !b.closed).length;
    assert.ok(open <= 3, `${open} bitmaps open`);
  }
});

test('a picture is decoded at the size it is shown, fitted, and drawn', async () => {
  const { page, show } = await play([applet('quendrix1', '320', '240', showParams({}, [{ image: 'big.jpg' }]))],
    { pictures: { 'big.jpg': [1600, 400] }, ratio: 2 });
  await show.ready;
  assert.equal(page.bitmaps.length, 1);
  assert.deepEqual(page.bitmaps[0].options, { resizeWidth: 640, resizeHeight: 160, resizeQuality: 'high' });
  // The plate: the slide colour, then the picture fitted into the middle.
  const plate = page.contexts.find((c) => c.calls.some((call) => call.op === 'drawImage' && call.args[0] === page.bitmaps[0]));
  assert.ok(plate, 'the picture is never drawn');
  const draw = plate.calls.find((call) => call.op === 'drawImage');
  assert.deepEqual(draw.args.slice(1), [0, 160, 640, 160]);
  assert.equal(draw.smoothing, true);
  // The show draws the plate.
  const shown = canvasContext(show).calls.filter((c) => c.op === 'drawImage' && c.args[0] === plate.canvas);
  assert.ok(shown.length >= 1);
  // A small picture stays its size, in the middle.
  const small = await play([applet('quendrix1', '320', '240', showParams({}, [{ image: 's.jpg' }]))], { pictures: { 's.jpg': [100, 50] } });
  const [bitmap] = small.page.bitmaps;
  assert.deepEqual(bitmap.options, {});
  const smallPlate = small.page.contexts.find((c) => c.calls.some((call) => call.args[0] === bitmap));
  assert.deepEqual(smallPlate.calls.find((call) => call.op === 'drawImage').args.slice(1), [110, 95, 100, 50]);
});

test('a one-slide show starts over: its effect plays again after the slide rate', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' },
    [{ image: 'a.jpg', ...TURNING }]))], { pictures: { 'a.jpg': [40, 30] } });
  await page.advance(300);
  assert.ok(Math.abs(lastAngle(show)) > 0.5);
  await page.advance(1000);
  assert.equal(lastAngle(show), 0);
  assert.deepEqual(page.pending(), { frames: 0, timers: 1 });
  await page.advance(1000);
  assert.ok(Math.abs(lastAngle(show)) > 0.5, 'the effect did not play again');
  // Without an effect or moving text, nothing would change: nothing is scheduled.
  const still = await play([applet('quendrix1', '40', '30', showParams({}, [{ image: 'a.jpg' }]))], { pictures: { 'a.jpg': [40, 30] } });
  await still.page.advance(10);
  assert.deepEqual(still.page.pending(), { frames: 0, timers: 0 });
});

test('while the next picture loads, the slide before stays on the canvas', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '500' },
    [{ image: 'a.jpg', color: 12 }, { image: 'b.jpg', color: 11, ...TURNING }]))], { pictures: { 'a.jpg': [40, 30] } });
  await page.advance(3000);
  assert.equal(show.slide, 0);
  const ctx = canvasContext(show);
  assert.equal(ctx.calls.filter((c) => c.op === 'fillRect').length, 1, 'the canvas was filled with a colour');
  page.images.find((i) => i.url === './b.jpg').answer([40, 30]);
  await page.settle();
  assert.equal(show.slide, 1);
  assert.ok(Math.abs(lastAngle(show)) > 2, 'the next slide did not start at its start');
});

test('the viewer pauses with Space, k or the control, and steps with the arrows', async () => {
  const { page, applets, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' },
    [{ image: 'a.jpg' }, { image: 'b.jpg' }, { image: 'c.jpg' }]))], { pictures: { 'a.jpg': [4, 3], 'b.jpg': [4, 3], 'c.jpg': [4, 3] } });
  const root = rootOf(applets);
  const button = root.find((e) => e.tagName === 'BUTTON');
  assert.equal(button.getAttribute('aria-label'), 'Pause the slide show');
  assert.equal(root.dispatch('keydown', { key: ' ' }), true);
  assert.equal(show.paused, true);
  assert.equal(button.getAttribute('aria-label'), 'Play the slide show');
  assert.deepEqual(page.pending(), { frames: 0, timers: 0 });
  await page.advance(5000);
  assert.equal(show.slide, 0);
  root.dispatch('keydown', { key: 'k' });
  assert.equal(show.paused, false);
  root.dispatch('keydown', { key: 'K' });
  assert.equal(show.paused, true);
  button.dispatch('click');
  assert.equal(show.paused, false);
  // Space on the control is the control's own click, not a second toggle.
  assert.equal(button.dispatch('keydown', { key: ' ' }), false);
  assert.equal(show.paused, false);
  // Arrows step, also round the ends; keys with a modifier are the browser's.
  for (const [key, slide] of [['ArrowRight', 1], ['ArrowRight', 2], ['ArrowRight', 0], ['ArrowLeft', 2]]) {
    assert.equal(root.dispatch('keydown', { key }), true);
    await page.settle();
    assert.equal(show.slide, slide, key);
  }
  assert.equal(root.dispatch('keydown', { key: 'ArrowRight', ctrlKey: true }), false);
  assert.equal(root.dispatch('keydown', { key: 'a' }), false);
  assert.equal(show.slide, 2);
  show.pause();
  show.step(-1);
  await page.settle();
  assert.deepEqual([show.slide, show.paused], [1, true]);
  show.play();
  assert.equal(show.paused, false);
});

test('under reduced motion nothing moves by itself and the whole message is readable', async () => {
  const message = 'A long message that is much wider than the show';
  const { page, show } = await play([applet('quendrix1', '100', '60', showParams({ 'slide rates': '1000', message, f_speed: '5', f_size: '20' },
    [{ image: 'a.jpg', ...TURNING }, { image: 'b.jpg', ...TURNING }]))], { pictures: { 'a.jpg': [4, 3], 'b.jpg': [4, 3] }, reduced: true });
  await page.advance(5000);
  assert.equal(page.frameRequests, 0);
  assert.equal(show.effectDuration(0), 0);
  for (const call of canvasContext(show).calls) assert.deepEqual(call.matrix.slice(1, 3), [0, 0]);
  const texts = canvasContext(show).calls.filter((c) => c.op === 'fillText');
  const shown = texts.slice(-texts.length / (texts.length / 2 > 1 ? 2 : 1));
  const words = new Set(shown.map((c) => c.args[0]).join(' ').split(' '));
  for (const word of message.split(' ')) assert.ok(words.has(word), `"${word}" is not shown`);
  for (const c of texts) {
    const size = Number(/([0-9]+)px/.exec(c.font)[1]);
    assert.ok(c.args[0].length * size * 0.5 <= 100, `"${c.args[0]}" is cut`);
    assert.equal(c.args[1], 50);
  }
  // Motion allowed again: the effects and the message move.
  page.setReduced(false);
  assert.ok(show.effectDuration(0) > 0);
  assert.equal(page.pending().frames, 1);
});

test('renderAt draws a slide as it looks at a moment, the same each time, and leaves the show paused', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000', message: 'Hi', f_speed: '3' },
    [{ image: 'a.jpg', ...TURNING }, { image: 'b.jpg', ...TURNING }]))], { pictures: { 'a.jpg': [40, 30], 'b.jpg': [40, 30] }, ratio: 2 });
  const ctx = canvasContext(show);
  const frameAt = async (index, ms) => {
    const from = ctx.calls.length;
    const size = await show.renderAt(index, ms);
    assert.deepEqual(size, { width: 80, height: 60 });
    return JSON.stringify(ctx.calls.slice(from).map((c) => [c.op, c.args.map((a) => (typeof a === 'number' ? a : a && a.tagName)), c.matrix]));
  };
  const first = await frameAt(1, 300);
  await page.advance(777);
  const again = await frameAt(1, 300);
  assert.equal(first, again);
  assert.deepEqual([show.slide, show.paused], [1, true]);
  assert.deepEqual(page.pending(), { frames: 0, timers: 0 });
  // The text where it stands at that moment: its clock is the slide's start on the first
  // round plus the moment.
  const text = ctx.calls.filter((c) => c.op === 'fillText').pop();
  const width = 'Hi'.length * 24 * 0.5;
  assert.equal(text.args[1], player.messageX(3, 2100 + 300, 40, width, false));
  // Past the effect's end: the plain slide.
  await frameAt(1, show.effectDuration(1) + 1);
  assert.equal(lastAngle(show), 0);
  show.play();
  assert.equal(page.pending().timers + page.pending().frames, 1);
});

test('every error is said once on the console, with what was skipped', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1' },
    [{ image: 'gone.jpg' }, { image: 'a.jpg' }]))], { pictures: { 'gone.jpg': 'fail', 'a.jpg': [4, 3] } });
  await page.advance(5000);
  assert.ok(show.slide === 0 || show.slide === 1);
  assert.equal(page.images.filter((i) => i.url === './gone.jpg').length, 1, 'the missing picture was asked for again');
  assert.deepEqual(page.warnings, ['Quendrix player: the picture "gone.jpg" of slide 1 is shown as its slide colour: it could not be loaded']);
  // A frame that throws: said once, the show goes on.
  const ctx = canvasContext(show);
  ctx.drawImage = () => {
    throw new Error('out of memory');
  };
  await show.renderAt(1, 0);
  await show.renderAt(0, 0);
  show.play();
  await page.advance(3000);
  assert.equal(page.warnings.length, 2);
  assert.match(page.warnings[1], /a frame of "No Effect" could not be drawn and was skipped: out of memory/);
});

test('a picture is always a file beside the page', () => {
  const names = [
    ['sea.gif', './sea.gif'],
    ['pics/my sea.gif', './pics/my%20sea.gif'],
    ['http://elsewhere.example/x.gif', './http%3A//elsewhere.example/x.gif'],
    ['//elsewhere.example/x.gif', './//elsewhere.example/x.gif'],
    ['javascript:alert(1)', './javascript%3Aalert(1)'],
    ['100%.jpg', './100%25.jpg'],
  ];
  for (const [name, src] of names) {
    assert.equal(player.pictureUrl(name), src);
    assert.equal(new URL(src, 'http://www.quendrix.example/show/page.htm').host, 'www.quendrix.example');
  }
});

const code = fs.readFileSync(path.join(__dirname, 'quendrix-player.js'), 'utf8');

test('in a page the script starts once, after the page is read, also when named twice', () => {
  const { page, applets } = pageWith([applet('quendrix1', '10', '10', []), applet('quendrix1', '20', '20', [])]);
  page.doc.readyState = 'loading';
  const context = vm.createContext(page.win);
  vm.runInContext(code, context);
  vm.runInContext(code, context);
  assert.equal(applets[0].parentNode, page.body, 'played before the page was read');
  assert.equal(page.doc.listeners.DOMContentLoaded.length, 1);
  page.doc.listeners.DOMContentLoaded[0]();
  const roots = page.body.children;
  assert.deepEqual(roots.map((r) => r.quendrixShow && r.quendrixShow.canvas.width), [10, 20]);
});

test('no name on the page stops the show: an element called QuendrixPlayer, a global module', () => {
  for (const names of [{ module: { exports: {} } }, { QuendrixPlayer: { tagName: 'DIV' } }, { module: {}, exports: {}, define: () => {} }]) {
    const { page } = pageWith([applet('quendrix1', '10', '10', [])]);
    Object.assign(page.win, names);
    vm.runInContext(code, vm.createContext(page.win));
    assert.ok(page.body.children[0].quendrixShow, `not started with ${Object.keys(names)}`);
    if (names.module) assert.deepEqual(Object.keys(names.module), Object.keys(names.module).filter((k) => k !== 'exports' || names.module.exports !== undefined));
  }
});

test('the script starts nothing when loaded outside a browser', () => {
  assert.equal(typeof player.start, 'function');
  assert.equal(player.VERSION, '1.0');
  assert.match(fs.readFileSync(path.join(__dirname, 'quendrix-player.js'), 'utf8').slice(0, 300), /Quendrix player 1\.0[^]*MIT licence/);
  assert.equal(globalThis.QuendrixPlayer, undefined);
});

test('pictures ahead are asked for one after the other, the one shown first', async () => {
  const slides = Array.from({ length: 5 }, (_, i) => ({ image: `p${i}.jpg` }));
  const { page } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' }, slides))]);
  const asked = () => page.images.map((i) => i.url);
  assert.deepEqual(asked(), ['./p0.jpg']);
  page.images[0].answer([4, 3]);
  await page.settle();
  assert.deepEqual(asked(), ['./p0.jpg', './p1.jpg']);
  page.images[1].answer('fail');
  await page.settle();
  assert.deepEqual(asked(), ['./p0.jpg', './p1.jpg', './p2.jpg']);
});

test('a slide change that fails is said once and the show goes on with the slide it has', async () => {
  const { page, show } = await play([applet('quendrix1', '40', '30', showParams({ 'slide rates': '1000' },
    [{ image: 'a.jpg' }, { image: 'b.jpg' }]))], { pictures: { 'a.jpg': [4, 3], 'b.jpg': [4, 3] } });
  const includes = Array.prototype.includes;
  // The load window cannot be worked out: every change throws.
  Array.prototype.includes = () => {
    throw new Error('broken');
  };
  try {
    await page.advance(3500);
  } finally {
    Array.prototype.includes = includes;
  }
  assert.equal(show.slide, 0);
  assert.deepEqual(page.warnings, ['Quendrix player: the show could not go on from slide 1, which stays: broken']);
  // Still scheduled: the next change is tried again.
  assert.equal(page.pending().timers, 1);
  await page.advance(1000);
  assert.equal(show.slide, 1);
});
