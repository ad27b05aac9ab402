// The player's logic: reading the parameters as the page writer writes them, every bad
// parameter, the timing of slides, frames and the message, and the effects' pixel maths.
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

test('an effect runs its frames at the frame delay and ends on the picture', () => {
  const slide = { effect: 1, frames: 5, frameDelay: 100 };
  assert.equal(player.effectDuration(slide, false), 400);
  assert.equal(player.effectDuration({ ...slide, effect: player.NO_EFFECT }, false), 0);
  assert.equal(player.effectDuration(slide, true), 0);
  assert.equal(player.effectDuration({ ...slide, frameDelay: 0 }, false), 4 * player.MIN_FRAME_MS);
  const cases = [[0, 0], [99, 0], [100, 0.25], [250, 0.5], [399, 0.75], [400, 1], [5000, 1]];
  for (const [elapsed, progress] of cases) assert.equal(player.progressAt(slide, elapsed, false), progress);
  assert.equal(player.progressAt(slide, 0, true), 1);
  assert.equal(player.progressAt({ ...slide, effect: player.NO_EFFECT }, 0, false), 1);
});

test('a slide stays for its effect and the slide rate, never shorter than the floor', () => {
  const slide = { effect: 1, frames: 5, frameDelay: 100 };
  assert.equal(player.slideDuration(slide, 1000, false), 1400);
  assert.equal(player.slideDuration(slide, 1000, true), 1000);
  assert.equal(player.slideDuration({ effect: 2, frames: 3, frameDelay: 0 }, 1, false), player.MIN_SLIDE_MS);
});

test('the message runs with the sign of its speed and comes back on the other side', () => {
  const width = 200;
  const textWidth = 80;
  const at = (speed, clock, reduced = false) => player.messageX(speed, clock, width, textWidth, reduced);
  const frame = player.MESSAGE_FRAME_MS;
  // A positive speed runs leftwards from the right edge, a negative one rightwards.
  assert.equal(at(3, 0), width);
  assert.equal(at(3, 10 * frame), width - 30);
  assert.equal(at(-3, 0), -textWidth);
  assert.equal(at(-3, 10 * frame), -textWidth + 30);
  // Within a frame it stands.
  assert.equal(at(3, 10 * frame + frame - 1), width - 30);
  for (let clock = 0; clock < 400 * frame; clock += 37) {
    for (const speed of [1, 7, -7, 999, -999]) {
      const x = at(speed, clock);
      assert.ok(x > -textWidth - 1 && x <= width, `speed ${speed} at ${clock}: ${x}`);
    }
  }
  // Still text, and text under reduced motion, stand in the middle.
  assert.equal(at(0, 12345), 60);
  assert.equal(at(5, 12345, true), 60);
});

// A picture with detail everywhere: gradients and a checkerboard, no two neighbours alike.
function picture(w, h) {
  const data = new Uint32Array(w * h);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x)
      data[y * w + x] = player.pixelOf([(x * 7) & 255, (y * 5) & 255, ((x >> 3) ^ (y >> 3)) & 1 ? 200 : 40]);
  return { width: w, height: h, data };
}

function frame(number, src, t, params, bg = player.pixelOf([0, 0, 102])) {
  const dst = { width: src.width, height: src.height, data: new Uint32Array(src.data.length).fill(123) };
  player.renderFrame(number, src, dst, t, params, bg);
  return dst.data;
}

const changed = (a, b) => a.reduce((n, value, i) => n + (value !== b[i] ? 1 : 0), 0);

test('every effect moves the picture over its frames and ends on the plain picture', () => {
  const src = picture(96, 72);
  for (const params of [[1, 1, 1], [3, 2, 2], [0, 0, 0], [1000, 1000, 1000]]) {
    for (let number = 1; number <= 19; ++number) {
      const name = `${player.EFFECT_NAMES[number - 1]} ${params}`;
      const frames = [];
      for (let k = 0; k < 10; ++k) frames.push(frame(number, src, k / 9, params));
      assert.equal(changed(frames[9], src.data), 0, `${name}: last frame`);
      if (number === player.NO_EFFECT) {
        for (const f of frames) assert.equal(changed(f, src.data), 0, name);
        continue;
      }
      assert.ok(changed(frames[0], src.data) > src.data.length / 20, `${name}: first frame is plain`);
      let moving = 0;
      for (let k = 0; k < 9; ++k) if (changed(frames[k], frames[k + 1]) > 0) ++moving;
      assert.ok(moving >= 5, `${name}: only ${moving} of 9 steps change pixels`);
    }
  }
});

test('the effects are different animations', () => {
  const src = picture(64, 48);
  const frames = [];
  for (let number = 1; number <= 19; ++number) {
    if (number === player.NO_EFFECT) continue;
    frames.push([number, [0.2, 0.5].map((t) => frame(number, src, t, [2, 2, 2]))]);
  }
  for (let i = 0; i < frames.length; ++i) {
    for (let j = i + 1; j < frames.length; ++j) {
      const [a, fa] = frames[i];
      const [b, fb] = frames[j];
      assert.ok(changed(fa[0], fb[0]) + changed(fa[1], fb[1]) > 0,
        `${player.EFFECT_NAMES[a - 1]} and ${player.EFFECT_NAMES[b - 1]} look alike`);
    }
  }
});

test('what an effect uncovers shows the slide colour', () => {
  const src = picture(80, 60);
  const bg = player.pixelOf([255, 0, 0]);
  const cases = [
    // [effect, t, pixel index that lies outside the moved picture]
    [5, 0, 0], // Bounce: still above the top
    [3, 0.1, 0], // Super Spin: small in the middle, the corner is bare
    [2, 0, 0], // Squish: crushed flat, the top row is bare
    [19, 0, 0], // Spiral Wrap: the corner is not yet wound on
  ];
  for (const [number, t, index] of cases) assert.equal(frame(number, src, t, [1, 1, 1], bg)[index], bg, player.EFFECT_NAMES[number - 1]);
});

test('numbers outside the effects show the plain picture, and odd sizes break nothing', () => {
  const src = picture(40, 30);
  for (const number of [0, 20, -1, NaN, undefined]) assert.equal(changed(frame(number, src, 0, [1, 1, 1]), src.data), 0);
  for (const [w, h] of [[1, 1], [2, 3], [3, 1], [1, 50]]) {
    const small = picture(w, h);
    for (let number = 1; number <= 19; ++number) {
      for (const t of [0, 0.5, 1]) assert.doesNotThrow(() => frame(number, small, t, [1000, 1000, 1000]));
      assert.equal(changed(frame(number, small, 1, [1, 1, 1]), small.data), 0);
    }
  }
});

// The swirls and the squisher pixel by pixel, the plain way: each pixel turned about its
// centre by its ring's angle, or each column squeezed about the middle row.
function plainSwirl(src, t, quarters, angleOf, bg) {
  const { width: w, height: h, data } = src;
  const out = new Uint32Array(w * h);
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const ox = quarters ? (x < w >> 1 ? w / 4 : (3 * w) / 4) : (w - 1) / 2;
      const oy = quarters ? (y < h / 2 ? h / 4 : (3 * h) / 4) : (h - 1) / 2;
      const dx = x - ox;
      const dy = y - oy;
      const a = angleOf(Math.round(Math.hypot(dx, dy)));
      const sx = Math.trunc(ox + dx * Math.cos(a) + dy * Math.sin(a) + 0.5);
      const sy = Math.trunc(oy - dx * Math.sin(a) + dy * Math.cos(a) + 0.5);
      out[y * w + x] = sx >= 0 && sx < w && sy >= 0 && sy < h ? data[sy * w + sx] : bg;
    }
  }
  return out;
}

test('the swirls and the squisher take each pixel from where the plain way does', () => {
  const bg = player.pixelOf([0, 0, 102]);
  for (const [w, h] of [[8, 6], [9, 7], [10, 5], [7, 12], [64, 48], [33, 20], [1, 4], [2, 2]]) {
    const src = picture(w, h);
    const cx = (w - 1) / 2;
    const cy = (h - 1) / 2;
    const radius = Math.hypot(cx, cy) + 1;
    for (const t of [0, 0.3, 0.7]) {
      for (const motion of [1, 3]) {
        const turn = (1 - t) * (1 + motion) * Math.PI;
        const reach = Math.min(w, h) / 2;
        const cases = [
          [16, true, (k) => {
            const f = Math.max(0, 1 - k / reach);
            return turn * f * f;
          }],
          [17, false, (k) => (turn * k) / radius],
        ];
        for (const [number, quarters, angleOf] of cases) {
          const name = `${player.EFFECT_NAMES[number - 1]} ${w}x${h} at ${t}, motion ${motion}`;
          const expected = plainSwirl(src, t, quarters, angleOf, bg);
          assert.equal(changed(frame(number, src, t, [motion, 1, 1], bg), expected), 0, name);
        }
      }
      const squeezed = new Uint32Array(w * h);
      for (let y = 0; y < h; ++y) {
        for (let x = 0; x < w; ++x) {
          const fold = Math.fround(1 / (1 - (1 - t) * 0.7 * (0.5 + 0.5 * Math.cos((Math.PI * 4 * x) / w + t * Math.PI * 2))));
          const sy = Math.trunc(cy + (y - cy) * fold + 0.5);
          squeezed[y * w + x] = sy >= 0 && sy < h ? src.data[sy * w + x] : bg;
        }
      }
      assert.equal(changed(frame(11, src, t, [1, 1, 1], bg), squeezed), 0, `Cosine Squisher ${w}x${h} at ${t}`);
    }
  }
});

test('the script starts nothing when loaded outside a browser', () => {
  assert.equal(typeof player.start, 'function');
  assert.equal(globalThis.QuendrixPlayer, undefined);
});
