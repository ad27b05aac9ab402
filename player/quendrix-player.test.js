// SPDX-License-Identifier: MIT
// The player's logic: reading the parameters as the page writer writes them, every bad
// parameter, sizes as HTML reads them, the timing of slides, effects and the message, the
// scheduler, the load window, and the effects drawn on a context that records its calls.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const player = require('./quendrix-player.js');

// The parameters of a page as Quendrix writes them for a fresh start, with `changes` over
// them (a name mapped to undefined leaves that param out).
function pageParams(changes = {}) {
  const params = new Map([
    ['# of slides', '1'], ['slide rates', '1'], ['link', ''], ['f_size', '24'],
    ['f_color', 'White'], ['f_style', '0'], ['f_speed', '0'], ['message', ''],
    ['0', ''], ['1', '1'], ['2', '3'], ['3', ''], ['4', '1'], ['5', ''], ['6', ''],
  ]);
  for (const [name, value] of Object.entries(changes)) {
    if (value === undefined) params.delete(name);
    else params.set(name, value);
  }
  return params;
}

test('numbers are read as Quendrix reads them', () => {
  const cases = [
    ['1', 1], ['   42', 42], ['+7', 7], ['-3', -3], ['$ff', 255], ['$FFFFFFFF', -1],
    ['$7fffffff', 2147483647], ['2147483647', 2147483647], ['-2147483648', -2147483648],
    ['2147483648', null], ['$100000000', null], ['5 ', null], ['', null], ['   ', null],
    ['-', null], ['$', null], ['1.5', null], ['abc', null], ['\t1', null], ['0x10', null],
    [undefined, null],
  ];
  for (const [text, expected] of cases) assert.equal(player.parseNumber(text), expected, `"${text}"`);
});

test('a fresh page reads as its settings say', () => {
  const show = player.readShow('1', '1', pageParams());
  assert.equal(show.width, 1);
  assert.equal(show.height, 1);
  assert.equal(show.slideRate, 1);
  assert.equal(show.link, '');
  assert.deepEqual(show.font, { size: 24, bold: false, italic: false, color: [255, 255, 255] });
  assert.equal(show.speed, 0);
  assert.equal(show.message, '');
  assert.deepEqual(show.slides, [
    { image: '', effect: 1, frames: 3, frameDelay: 0, color: [0, 0, 0], params: [1, 1, 1] },
  ]);
});

test('every setting is read, and a bad one takes the value Reset All gives it', () => {
  const cases = [
    // [width, height, changes, what to check]
    ['640', '480', {}, (s) => assert.deepEqual([s.width, s.height], [640, 480])],
    ['wide', '', {}, (s) => assert.deepEqual([s.width, s.height], [1, 1])],
    ['0', '99999', {}, (s) => assert.deepEqual([s.width, s.height], [1, 32767])],
    // Sizes as HTML reads them: what follows the number is ignored, a fraction rounds.
    ['480px', ' 360 ', {}, (s) => assert.deepEqual([s.width, s.height], [480, 360])],
    ['\n640.6', '480.4px', {}, (s) => assert.deepEqual([s.width, s.height], [641, 480])],
    ['$ff', '-5', {}, (s) => assert.deepEqual([s.width, s.height], [1, 1])],
    ['+7', 'px', {}, (s) => assert.deepEqual([s.width, s.height], [1, 1])],
    ['1', '1', { '# of slides': 'x' }, (s) => assert.equal(s.slides.length, 1)],
    ['1', '1', { '# of slides': '0' }, (s) => assert.equal(s.slides.length, 1)],
    ['1', '1', { '# of slides': '3' }, (s) => assert.equal(s.slides.length, 3)],
    ['1', '1', { '# of slides': '999' }, (s) => assert.equal(s.slides.length, 254)],
    ['1', '1', { 'slide rates': '2500' }, (s) => assert.equal(s.slideRate, 2500)],
    ['1', '1', { 'slide rates': 'soon' }, (s) => assert.equal(s.slideRate, 1)],
    ['1', '1', { 'slide rates': undefined }, (s) => assert.equal(s.slideRate, 1)],
    ['1', '1', { link: ' next.htm ' }, (s) => assert.equal(s.link, 'next.htm')],
    ['1', '1', { link: 'http://www.quendrix.example/' }, (s) => assert.equal(s.link, 'http://www.quendrix.example/')],
    ['1', '1', { link: 'javascript:alert(1)' }, (s) => assert.equal(s.link, '')],
    ['1', '1', { link: ' JavaScript :alert(1)' }, (s) => assert.equal(s.link, '')],
    ['1', '1', { link: 'data:text/html,x' }, (s) => assert.equal(s.link, '')],
    ['1', '1', { link: 'java\tscr\nipt:alert(1)' }, (s) => assert.equal(s.link, '')],
    ['1', '1', { link: 'VBScript:x' }, (s) => assert.equal(s.link, '')],
    ['1', '1', { link: 'mailto:me@quendrix.example' }, (s) => assert.equal(s.link, 'mailto:me@quendrix.example')],
    ['1', '1', { f_size: '36' }, (s) => assert.equal(s.font.size, 36)],
    ['1', '1', { f_size: '' }, (s) => assert.equal(s.font.size, 24)],
    ['1', '1', { f_size: 'big' }, (s) => assert.equal(s.font.size, 24)],
    ['1', '1', { f_size: '0' }, (s) => assert.equal(s.font.size, 1)],
    ['1', '1', { f_color: 'lightGray' }, (s) => assert.deepEqual(s.font.color, [204, 204, 204])],
    ['1', '1', { f_color: 'LightPink' }, (s) => assert.deepEqual(s.font.color, [255, 153, 255])],
    ['1', '1', { f_color: 'Orange' }, (s) => assert.deepEqual(s.font.color, [255, 128, 0])],
    ['1', '1', { f_color: 'Purple' }, (s) => assert.deepEqual(s.font.color, [255, 255, 255])],
    ['1', '1', { f_color: 'toString' }, (s) => assert.deepEqual(s.font.color, [255, 255, 255])],
    ['1', '1', { f_style: '1' }, (s) => assert.deepEqual([s.font.bold, s.font.italic], [true, false])],
    ['1', '1', { f_style: '2' }, (s) => assert.deepEqual([s.font.bold, s.font.italic], [false, true])],
    ['1', '1', { f_style: '3' }, (s) => assert.deepEqual([s.font.bold, s.font.italic], [false, false])],
    ['1', '1', { f_style: 'bold' }, (s) => assert.deepEqual([s.font.bold, s.font.italic], [false, false])],
    ['1', '1', { f_speed: '-5' }, (s) => assert.equal(s.speed, -5)],
    ['1', '1', { f_speed: 'fast' }, (s) => assert.equal(s.speed, 0)],
    ['1', '1', { f_speed: '5000' }, (s) => assert.equal(s.speed, 999)],
    ['1', '1', { message: 'Hello "you"' }, (s) => assert.equal(s.message, 'Hello "you"')],
    ['1', '1', { message: undefined }, (s) => assert.equal(s.message, '')],
  ];
  for (const [width, height, changes, check] of cases) check(player.readShow(width, height, pageParams(changes)));
});

test('every slide field is read, and a bad one falls back', () => {
  const slideOf = (changes) => player.readShow('1', '1', pageParams(changes)).slides[0];
  const cases = [
    [{ 0: 'a.jpg' }, 'image', 'a.jpg'],
    [{ 0: undefined }, 'image', ''],
    [{ 1: '19' }, 'effect', 19],
    [{ 1: '8' }, 'effect', 8],
    // Not a number: Reset All's effect, the second; out of range: no effect.
    [{ 1: 'wave' }, 'effect', 2],
    [{ 1: undefined }, 'effect', 2],
    [{ 1: '0' }, 'effect', 8],
    [{ 1: '20' }, 'effect', 8],
    [{ 1: '-4' }, 'effect', 8],
    [{ 2: '12' }, 'frames', 12],
    [{ 2: 'many' }, 'frames', 3],
    [{ 2: '1' }, 'frames', 2],
    [{ 3: '250' }, 'frameDelay', 250],
    [{ 3: '' }, 'frameDelay', 0],
    [{ 3: '-5' }, 'frameDelay', 0],
    [{ 4: '16' }, 'color', [255, 255, 255]],
    [{ 4: '2' }, 'color', [102, 0, 102]],
    [{ 4: '0' }, 'color', [0, 0, 0]],
    [{ 4: '17' }, 'color', [0, 0, 0]],
    [{ 4: 'red' }, 'color', [0, 0, 0]],
    [{ 5: '7', 6: '300', 7: '2' }, 'params', [7, 300, 2]],
    [{ 5: 'x', 6: '' }, 'params', [1, 1, 1]],
    [{ 5: '5000', 6: '-1' }, 'params', [1000, 0, 1]],
  ];
  for (const [changes, field, expected] of cases)
    assert.deepEqual(slideOf(changes)[field], expected, JSON.stringify(changes));
});

test('slides are read from their own ten names, missing ones as empty slides', () => {
  const params = pageParams({ '# of slides': '3', 10: 'b.gif', 11: '5', 12: '7', 13: '40', 14: '12', 15: '3' });
  const show = player.readShow('1', '1', params);
  assert.deepEqual(show.slides[1], {
    image: 'b.gif', effect: 5, frames: 7, frameDelay: 40, color: [255, 0, 0], params: [3, 1, 1],
  });
  assert.deepEqual(show.slides[2], {
    image: '', effect: 2, frames: 3, frameDelay: 0, color: [0, 0, 0], params: [1, 1, 1],
  });
});


test('a percentage is of the containing block, and HTML lengths read as HTML reads them', () => {
  const containing = { width: 800, height: 500 };
  const cases = [
    ['100%', '50%', [800, 250]],
    ['25.5%', '100%px', [204, 500]],
    ['50 %', '480', [50, 480]],
    ['1000%', '0%', [8000, 1]],
  ];
  for (const [width, height, expected] of cases) {
    const show = player.readShow(width, height, pageParams(), containing);
    assert.deepEqual([show.width, show.height], expected, `${width} x ${height}`);
  }
  // Without a containing block a percentage is no size.
  assert.deepEqual(player.htmlLength('50%'), { value: 50, percent: true });
  assert.equal(player.readShow('50%', '50%', pageParams()).width, 1);
  for (const text of ['', 'px', '-1', '.5', '$10', undefined]) assert.equal(player.htmlLength(text), null, `"${text}"`);
});

test('an effect lasts its frames at the frame delay, at least long enough to be seen', () => {
  const slide = { effect: 1, frames: 12, frameDelay: 100 };
  assert.equal(player.effectDuration(slide, false), 1100);
  assert.equal(player.effectDuration({ ...slide, effect: player.NO_EFFECT }, false), 0);
  assert.equal(player.effectDuration(slide, true), 0);
  // Reset All's values (one frame, no delay) and fast settings still play for a while.
  assert.equal(player.effectDuration({ effect: 2, frames: 3, frameDelay: 0 }, false), player.MIN_EFFECT_MS);
  assert.equal(player.effectDuration({ ...slide, frameDelay: 0, frames: 201 }, false), 200 * player.MIN_FRAME_MS);
  // Progress is continuous: not held in whole frames.
  const cases = [[0, 0], [1, 1 / 1100], [55, 0.05], [550, 0.5], [1099, 1099 / 1100], [1100, 1], [5000, 1], [-5, 0]];
  for (const [elapsed, progress] of cases) assert.equal(player.progressAt(slide, elapsed, false), progress, `${elapsed} ms`);
  assert.equal(player.progressAt(slide, 0, true), 1);
  assert.equal(player.progressAt({ ...slide, effect: player.NO_EFFECT }, 0, false), 1);
});

test('a slide stays for its effect and the slide rate, never shorter than the floor', () => {
  const slide = { effect: 1, frames: 5, frameDelay: 200 };
  assert.equal(player.slideDuration(slide, 1000, false), 1800);
  assert.equal(player.slideDuration(slide, 1000, true), 1000);
  assert.equal(player.slideDuration({ effect: 8, frames: 3, frameDelay: 0 }, 1, false), player.MIN_SLIDE_MS);
  const show = { slideRate: 1000, slides: [slide, { effect: 8, frames: 3, frameDelay: 0 }, slide] };
  assert.deepEqual([0, 1, 2].map((i) => player.slideOffset(show, i, false)), [0, 1800, 2800]);
});

test('Bounce falls, lands and bounces up again, lower each time, and settles', () => {
  const n = 2000;
  const samples = (bounces) => Array.from({ length: n + 1 }, (_, i) => player.bounceLift(i / n, bounces));
  for (const bounces of [1, 2, 3, 8]) {
    const lift = samples(bounces);
    assert.equal(lift[0], 1);
    assert.equal(lift[n], 0);
    // Landings are the lowest points, on the ground; tops the highest between them.
    const landings = [];
    const tops = [];
    for (let i = 1; i < n; ++i) {
      if (lift[i] <= lift[i - 1] && lift[i] < lift[i + 1]) landings.push(lift[i]);
      if (lift[i] > lift[i - 1] && lift[i] >= lift[i + 1]) tops.push(lift[i]);
    }
    const seen = Math.min(bounces, 4);
    assert.ok(landings.length >= seen && landings.every((l) => l < 0.01), `${bounces}: landings ${landings}`);
    assert.ok(tops.length >= seen, `${bounces}: bounced up ${tops.length} times`);
    for (let k = 1; k < tops.length; ++k) assert.ok(tops[k] < tops[k - 1], `${bounces}: bounce ${k} is not lower`);
    assert.ok(tops[0] > 0.3, `${bounces}: the first bounce is a shake: ${tops[0]}`);
    // The first fall only falls, faster and faster.
    const first = lift.findIndex((l) => l < 0.01);
    for (let i = 2; i < first; ++i) assert.ok(lift[i - 1] - lift[i] > lift[i - 2] - lift[i - 1] - 1e-12, `${bounces}: falls at ${i}`);
  }
  // No bounce: one fall.
  const fall = samples(0);
  for (let i = 1; i <= n; ++i) assert.ok(fall[i] <= fall[i - 1]);
});

test('the easings start at 0, end at 1 and never go back', () => {
  for (const [name, ease] of Object.entries(player.EASE)) {
    assert.equal(ease(0), 0, name);
    assert.equal(ease(1), 1, name);
    for (let i = 1; i <= 100; ++i) assert.ok(ease(i / 100) >= ease((i - 1) / 100), name);
  }
  assert.ok(player.EASE.out(0.5) > 0.5 && player.EASE.inOut(0.25) < 0.25);
});

test('many turns are kept to what a display can show turning the right way', () => {
  assert.equal(player.turnsWithin(3, 2000, 4), 3);
  assert.equal(player.turnsWithin(1001, 2000, 4), 8);
  assert.equal(player.turnsWithin(5, 100, 4), 1);
});

test('the message runs smoothly with the sign of its speed and comes back on the other side', () => {
  const width = 200;
  const textWidth = 80;
  const at = (speed, clock, reduced = false) => player.messageX(speed, clock, width, textWidth, reduced);
  const step = player.MESSAGE_STEP_MS;
  // A positive speed runs leftwards from the right edge, a negative one rightwards.
  assert.equal(at(3, 0), width);
  assert.equal(at(3, 10 * step), width - 30);
  assert.equal(at(-3, 0), -textWidth);
  assert.equal(at(-3, 10 * step), -textWidth + 30);
  // Between steps it moves on in fractions of a pixel, at the same pace.
  assert.equal(at(3, 10 * step + step / 2), width - 31.5);
  assert.equal(at(1, 16), width - 0.4);
  for (let clock = 0; clock < 400 * step; clock += 37) {
    for (const speed of [1, 7, -7, 999, -999]) {
      const x = at(speed, clock);
      assert.ok(x > -textWidth - 1 && x <= width, `speed ${speed} at ${clock}: ${x}`);
    }
  }
  // Still text, and text under reduced motion, stand in the middle.
  assert.equal(at(0, 12345), 60);
  assert.equal(at(5, 12345, true), 60);
});

test('the scheduler asks for frames only while something moves, and sleeps to the next change', () => {
  const base = { running: true, waiting: false, elapsed: 0, effectMs: 1000, slideMs: 3000, textMoving: false, still: false };
  const cases = [
    [{}, { frame: true, wakeIn: null }],
    [{ elapsed: 999 }, { frame: true, wakeIn: null }],
    [{ elapsed: 1000 }, { frame: false, wakeIn: 2000 }],
    [{ elapsed: 2999.5 }, { frame: false, wakeIn: 0.5 }],
    [{ elapsed: 3500 }, { frame: false, wakeIn: 0 }],
    [{ elapsed: 1500, textMoving: true }, { frame: true, wakeIn: null }],
    [{ running: false }, { frame: false, wakeIn: null }],
    [{ running: false, textMoving: true }, { frame: false, wakeIn: null }],
    // Waiting for the next picture: nothing until it comes, but the text goes on.
    [{ elapsed: 3500, waiting: true }, { frame: false, wakeIn: null }],
    [{ elapsed: 3500, waiting: true, textMoving: true }, { frame: true, wakeIn: null }],
    // One slide without an effect: nothing would ever change.
    [{ effectMs: 0, elapsed: 10, still: true }, { frame: false, wakeIn: null }],
  ];
  for (const [changes, expected] of cases) assert.deepEqual(player.plan({ ...base, ...changes }), expected, JSON.stringify(changes));
});

test('only the slide shown and the next two keep their pictures', () => {
  assert.deepEqual(player.loadWindow(0, 30), [0, 1, 2]);
  assert.deepEqual(player.loadWindow(28, 30), [28, 29, 0]);
  assert.deepEqual(player.loadWindow(1, 2), [1, 0]);
  assert.deepEqual(player.loadWindow(0, 1), [0]);
  assert.deepEqual(player.loadWindow(3, 5, 1), [3, 4]);
});

test('the canvas has a pixel for each device pixel, up to what a canvas may hold', () => {
  const cases = [
    // [w, h, shown width, ratio, expected width, height, limited]
    [640, 480, 0, 1, 640, 480, false],
    [640, 480, 0, 2, 1280, 960, false],
    [640, 480, 0, 1.5, 960, 720, false],
    // Shrunk to a phone's width: only as many pixels as it shows.
    [640, 480, 375, 3, 1125, 844, false],
    [640, 480, 1000, 1, 640, 480, false],
    [1920, 1080, 0, 2, 3840, 2160, false],
    // More than a canvas holds: scaled down, the shape kept.
    [32767, 32767, 0, 1, 4096, 4096, true],
    [32767, 10, 0, 1, 16384, 5, true],
    [4096, 4096, 0, 2, 4096, 4096, false],
    [1, 1, 0, 0, 1, 1, false],
  ];
  for (const [w, h, shown, ratio, width, height, limited] of cases) {
    const size = player.backingSize(w, h, shown, ratio);
    assert.deepEqual([size.width, size.height, size.limited], [width, height, limited], `${w}x${h} at ${ratio}`);
    assert.ok(size.width * size.height <= player.MAX_BACKING_AREA);
  }
});

test('pictures are fitted into the show, centred, and never enlarged', () => {
  const cases = [
    [320, 240, 160, 120, { x: 0, y: 0, width: 160, height: 120 }],
    [4000, 3000, 640, 480, { x: 0, y: 0, width: 640, height: 480 }],
    [1000, 250, 400, 300, { x: 0, y: 100, width: 400, height: 100 }],
    [100, 400, 400, 300, { x: 162.5, y: 0, width: 75, height: 300 }],
    [50, 40, 400, 300, { x: 175, y: 130, width: 50, height: 40 }],
  ];
  for (const [nw, nh, w, h, box] of cases) assert.deepEqual(player.fitPicture(nw, nh, w, h), box, `${nw}x${nh} in ${w}x${h}`);
});

test('standing text is shown whole: wrapped at its blanks, smaller where it must be', () => {
  const measure = (text, size) => text.length * size * 0.5;
  // Fits as it is.
  assert.deepEqual(player.fitMessage('Hello you', 200, 100, 20, measure), { size: 20, lines: ['Hello you'] });
  // Too wide for one line: wrapped, in full size.
  const long = 'The quick brown fox jumps over the lazy dog';
  const wrapped = player.fitMessage(long, 200, 200, 20, measure);
  assert.equal(wrapped.size, 20);
  assert.equal(wrapped.lines.join(' '), long);
  assert.ok(wrapped.lines.length > 1 && wrapped.lines.every((l) => measure(l, 20) <= 192));
  // No room for the lines: smaller.
  const small = player.fitMessage(long, 200, 40, 20, measure);
  assert.ok(small.size < 20);
  assert.equal(small.lines.join(' '), long);
  assert.ok(small.lines.length * small.size * 1.2 <= 40 && small.lines.every((l) => measure(l, small.size) <= 192));
});
