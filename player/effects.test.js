// SPDX-License-Identifier: MIT
// The nineteen effects drawn on a context that records its calls: each draws the slide's
// picture, moves it over its length and ends on the plain slide; each moves in its own way
// (Rotate turns, Bounce bounces, the swirls turn rings by different angles); none reads
// pixels or uses a filter, and each leaves the context as it found it.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const player = require('./quendrix-player.js');
const { RecordingContext } = require('./stand_in.js');

const W = 320;
const H = 240;

// The drawing state an effect gets: the plate (the plain slide) and a scratch canvas.
function stage(w = W, h = H, ms = 1000) {
  const canvas = { name: 'canvas', width: w, height: h };
  const ctx = new RecordingContext(canvas);
  const plate = { name: 'plate', width: w, height: h };
  const scratch = { canvas: { name: 'scratch', width: w, height: h }, ctx: null };
  scratch.ctx = new RecordingContext(scratch.canvas);
  const g = { ctx, plate, W: w, H: h, w, h, bg: 'rgb(0, 0, 102)', ms, scratch: () => scratch };
  return { g, ctx, scratch: scratch.ctx };
}

function drawn(number, t, params = [2, 2, 2], size = [W, H]) {
  const s = stage(...size);
  player.drawEffect(s.g, number, t, params);
  return s;
}

const name = (number) => player.EFFECT_NAMES[number - 1];
const numbers = Array.from({ length: 19 }, (_, i) => i + 1);
const round = (v) => (typeof v === 'number' ? Math.round(v * 100) / 100 : v && v.name ? v.name : v);
// What a frame drew, as text: every call with its arguments and state.
const signature = ({ ctx, scratch }) => JSON.stringify([ctx.calls, scratch.calls].map((calls) =>
  calls.map((c) => [c.op, c.args.map(round), c.matrix.map(round), round(c.alpha), c.composite, c.fill, c.smoothing])));
const plateDraws = (calls) => calls.filter((c) => c.op === 'drawImage' && c.args[0].name === 'plate');
const angleOf = (call) => Math.atan2(call.matrix[1], call.matrix[0]);

test('every effect draws the picture while it plays and ends on the plain slide', () => {
  for (const params of [[1, 1, 1], [3, 2, 2], [0, 0, 0], [1000, 1000, 1000]]) {
    for (const number of numbers) {
      const label = `${name(number)} ${params}`;
      for (const t of [0.05, 0.3, 0.6, 0.95]) {
        const s = drawn(number, t, params);
        const fromPlate = plateDraws(s.ctx.calls).length + plateDraws(s.scratch.calls).length;
        assert.ok(fromPlate > 0, `${label} at ${t}: the picture is never drawn`);
        for (const call of [...s.ctx.calls, ...s.scratch.calls]) {
          for (const v of [...call.args, ...call.matrix]) {
            if (typeof v === 'number') assert.ok(Number.isFinite(v), `${label} at ${t}: ${call.op}(${call.args})`);
          }
        }
      }
      // At the end: the plain slide, once, in place.
      const end = drawn(number, 1, params);
      assert.equal(end.ctx.calls.length, 1, `${label}: the last frame is not plain`);
      const [call] = end.ctx.calls;
      assert.deepEqual([call.op, call.args[0].name, call.args.length, call.args[1], call.args[2]], ['drawImage', 'plate', 3, 0, 0]);
      assert.deepEqual([call.matrix, call.alpha, call.composite], [[1, 0, 0, 1, 0, 0], 1, 'source-over'], label);
    }
  }
});

test('every effect moves over its length, and leaves the context as it found it', () => {
  for (const params of [[1, 1, 1], [3, 2, 2], [1000, 1000, 1000]]) {
    for (const number of numbers) {
      if (number === player.NO_EFFECT) continue;
      const frames = [0.1, 0.3, 0.5, 0.7, 0.9].map((t) => {
        const s = drawn(number, t, params);
        assert.equal(s.ctx.stack.length, 0, `${name(number)}: save() without restore()`);
        const state = s.ctx.state;
        assert.deepEqual([state.matrix, state.globalAlpha, state.globalCompositeOperation, state.imageSmoothingEnabled, state.clipped],
          [[1, 0, 0, 1, 0, 0], 1, 'source-over', true, false], `${name(number)}: state left behind`);
        return signature(s);
      });
      assert.ok(new Set(frames).size >= 4, `${name(number)} ${params}: only ${new Set(frames).size} different frames of 5`);
    }
  }
  // No Effect draws the plain slide all along.
  for (const t of [0, 0.5]) assert.equal(signature(drawn(player.NO_EFFECT, t)), signature(drawn(player.NO_EFFECT, 1)));
});

test('the effects are different animations', () => {
  const frames = new Map();
  for (const number of numbers) {
    const sig = [0.2, 0.5].map((t) => signature(drawn(number, t))).join('|');
    for (const [other, seen] of frames) assert.notEqual(sig, seen, `${name(number)} looks like ${name(other)}`);
    frames.set(number, sig);
  }
});

test('Rotate and Super Spin turn the picture back into place; Super Spin grows from a point', () => {
  const turn = (number, t, params) => {
    const draws = plateDraws(drawn(number, t, params).ctx.calls);
    assert.equal(draws.length, 1, `${name(number)} at ${t}`);
    const [a, b] = draws[0].matrix;
    return { angle: Math.atan2(b, a), scale: Math.hypot(a, b) };
  };
  for (const speed of [0, 1, 3]) {
    // Rotate: (speed + 1/2) quarter turns, eased in and out.
    const angles = [0.01, 0.25, 0.5, 0.75, 0.99].map((t) => turn(12, t, [speed, 1, 1]));
    assert.ok(Math.abs(angles[0].angle) > 0.5, `Rotate ${speed} does not turn: ${angles[0].angle}`);
    const start = (speed + 0.5) * (Math.PI / 2);
    const wound = (a) => Math.abs(Math.atan2(Math.sin(a - start), Math.cos(a - start)));
    assert.ok(wound(turn(12, 0, [speed]).angle) < 1e-6 || speed === 0, `Rotate ${speed} starts at ${turn(12, 0, [speed]).angle}`);
    for (const { scale } of angles) assert.ok(Math.abs(scale - 1) < 1e-9);
    assert.ok(Math.abs(angles[4].angle) < 0.01);
  }
  // Super Spin: turns and grows, less turned and larger as it goes.
  let last = null;
  for (const t of [0.05, 0.2, 0.4, 0.6, 0.8, 0.95]) {
    const now = turn(3, t, [1, 1, 1]);
    if (last) assert.ok(now.scale > last.scale, `Super Spin does not grow at ${t}`);
    last = now;
  }
  assert.ok(turn(3, 0.05, [1]).scale < 0.3 && Math.abs(turn(3, 0.3, [1]).angle) > 0.1);
});

test('Bounce draws the picture where the bounce puts it', () => {
  const tops = [];
  for (let i = 0; i <= 100; ++i) {
    const t = i / 100;
    const draws = plateDraws(drawn(5, t, [2, 1, 1]).ctx.calls);
    assert.equal(draws.length, 1);
    const y = draws[0].args[2] + draws[0].matrix[5];
    assert.ok(Math.abs(y + player.bounceLift(t, 2) * H) < 1e-9, `at ${t}: ${y}`);
    tops.push(-y);
  }
  // It lands and goes up again.
  const landed = tops.findIndex((v) => v < 2);
  assert.ok(landed > 0 && Math.max(...tops.slice(landed)) > H * 0.3);
});

test('the squeezes and stretches change the picture\'s shape in their own ways', () => {
  const box = (number, t, params) => {
    const [call] = plateDraws(drawn(number, t, params).ctx.calls);
    return { x: call.args[1], y: call.args[2], w: call.args[3], h: call.args[4] };
  };
  // Squish: flat and wide, about the middle.
  const squish = box(2, 0.1, [3]);
  assert.ok(squish.h < H / 3 && squish.w > W && Math.abs(squish.y + squish.h / 2 - H / 2) < 1e-9, JSON.stringify(squish));
  // Stretcher: larger in both directions by its own X and Y.
  const stretch = box(13, 0.1, [1, 4]);
  assert.ok(stretch.w > W && stretch.h > stretch.w * (H / W), JSON.stringify(stretch));
  // Image Layers: four copies, the nearest as it is, the others larger, see-through.
  const layers = plateDraws(drawn(10, 0.3, [2]).ctx.calls);
  assert.deepEqual(layers.map((c) => round(c.alpha)), [1, 0.5, 0.33, 0.25]);
  assert.deepEqual(layers.map((c) => c.args[3] > W), [false, true, true, true]);
  // Cosine Squisher: columns of different heights, covering the width.
  const columns = plateDraws(drawn(11, 0.2).ctx.calls);
  const heights = new Set(columns.map((c) => Math.round(c.args[8])));
  assert.ok(heights.size > 10);
  assert.equal(columns.reduce((sum, c) => sum + c.args[7], 0), W);
});

test('the strip effects cover the picture with strips that move', () => {
  // Waterbed and Underwater: rows into the scratch canvas, then its columns onto the show.
  for (const number of [1, 7]) {
    const s = drawn(number, 0.3);
    const rows = plateDraws(s.scratch.calls);
    assert.equal(rows.reduce((sum, c) => sum + c.args[4], 0), H, `${name(number)}: rows leave gaps`);
    assert.ok(new Set(rows.map((c) => Math.round(c.args[5]))).size > 5, `${name(number)}: the rows do not sway`);
    const columns = s.ctx.calls.filter((c) => c.op === 'drawImage' && c.args[0].name === 'scratch');
    assert.equal(columns.reduce((sum, c) => sum + c.args[3], 0), W);
    assert.ok(new Set(columns.map((c) => Math.round(c.args[6]))).size > 5, `${name(number)}: the columns do not sway`);
  }
  // Underwater is tinted, less and less.
  const tint = (t) => drawn(7, t).ctx.calls.filter((c) => c.op === 'fillRect' && /^rgba/.test(c.fill)).map((c) => c.fill);
  assert.equal(tint(0.2).length, 1);
  assert.notEqual(tint(0.2)[0], tint(0.8)[0]);
  // Line Extractor: rows come in from both sides.
  const lines = plateDraws(drawn(4, 0.2, [1]).ctx.calls);
  assert.ok(lines.some((c) => c.args[5] > 1) && lines.some((c) => c.args[5] < -1));
});

test('Color Extractor parts the picture into red, green and blue and adds them up again', () => {
  const s = drawn(9, 0.3, [1]);
  const multiplied = s.scratch.calls.filter((c) => c.op === 'fillRect' && c.composite === 'multiply').map((c) => c.fill);
  assert.deepEqual(multiplied, ['#f00', '#0f0', '#00f']);
  const added = s.ctx.calls.filter((c) => c.op === 'drawImage' && c.composite === 'lighter');
  assert.equal(added.length, 3);
  // Each channel from its own place.
  const places = plateDraws(s.scratch.calls).map((c) => `${round(c.args[1])},${round(c.args[2])}`);
  assert.equal(new Set(places).size, 3);
});

test('Whatever shows coarse blocks that grow finer', () => {
  const blocks = (t) => {
    const s = drawn(15, t, [1]);
    const [down] = plateDraws(s.scratch.calls);
    const [up] = s.ctx.calls.filter((c) => c.op === 'drawImage' && c.args[0].name === 'scratch');
    assert.equal(up.smoothing, false, 'the blocks are blurred');
    return down.args[3];
  };
  const across = [0.1, 0.4, 0.7, 0.85].map(blocks);
  for (let i = 1; i < across.length; ++i) assert.ok(across[i] > across[i - 1], `${across}`);
});

test('the swirls turn rings of the picture by different angles, strongest at the start', () => {
  const rings = (number, t) => plateDraws(drawn(number, t, [1]).ctx.calls).filter((c) => c.clipped);
  for (const number of [16, 17, 18]) {
    const early = rings(number, 0.1);
    const angles = early.map(angleOf);
    assert.ok(early.length >= 8, `${name(number)}: ${early.length} rings`);
    assert.ok(new Set(angles.map((a) => a.toFixed(3))).size >= 8, `${name(number)}: the rings turn alike`);
    const most = (calls) => Math.max(...calls.map((c) => Math.abs(angleOf(c))));
    assert.ok(most(early) > 1, `${name(number)} hardly turns`);
    assert.ok(most(rings(number, 0.9)) < most(early));
  }
  // Quadpool of Doom: about four centres, one in each quarter.
  const centres = new Set(drawn(16, 0.2, [1]).ctx.calls.filter((c) => c.op === 'arc').map((c) => `${c.args[0]},${c.args[1]}`));
  assert.deepEqual([...centres].sort(), ['240,180', '240,60', '80,180', '80,60']);
  // Vortex Prison: bars that open.
  const bars = (t) => drawn(18, t).ctx.calls.filter((c) => c.op === 'fillRect' && c.fill === 'rgb(40, 40, 40)');
  assert.equal(bars(0.2).length, 8);
  assert.ok(bars(0.2)[0].args[2] > bars(0.7)[0].args[2]);
});

test('Spiral Wrap winds the picture on from the middle', () => {
  const reach = (t) => {
    const points = drawn(19, t, [2]).ctx.calls.filter((c) => c.op === 'lineTo');
    return Math.max(...points.map((c) => Math.hypot(c.args[0] - W / 2, c.args[1] - H / 2)));
  };
  assert.equal(reach(0), 0);
  const reaches = [0.2, 0.4, 0.6, 0.8].map(reach);
  for (let i = 1; i < reaches.length; ++i) assert.ok(reaches[i] > reaches[i - 1]);
});

test('odd sizes and parameters break no effect', () => {
  for (const size of [[1, 1], [2, 3], [3, 1000], [1000, 1]]) {
    for (const number of [...numbers, 0, 20, -1, NaN, undefined]) {
      for (const t of [0, 0.5]) {
        for (const params of [[1000, 1000, 1000], [0, 0, 0]]) {
          const s = drawn(number, t, params, size);
          for (const call of [...s.ctx.calls, ...s.scratch.calls])
            for (const v of call.args) if (typeof v === 'number') assert.ok(Number.isFinite(v), `${number} ${size}`);
        }
      }
    }
  }
});

test('on a large canvas the swirls turn at a lower resolution and come to rest sharp', () => {
  for (const number of [16, 17, 18]) {
    const early = drawn(number, 0.2, [1], [1920, 1080]);
    const rings = plateDraws(early.scratch.calls).filter((c) => c.clipped);
    assert.ok(rings.length >= 8, `${name(number)}: ${rings.length} rings`);
    // Drawn at no more than 640 x 360 pixels...
    const scale = Math.hypot(rings[0].matrix[0], rings[0].matrix[1]);
    assert.ok(Math.abs(scale - 1 / 3) < 1e-9, `${name(number)}: drawn at ${scale}`);
    // ...and that part of the scratch canvas scaled up over the whole show.
    const up = early.ctx.calls.filter((c) => c.op === 'drawImage' && c.args[0].name === 'scratch');
    assert.deepEqual(up.map((c) => c.args.slice(1).map(Math.round)), [[0, 0, 640, 360, 0, 0, 1920, 1080]]);
    assert.equal(up[0].alpha, 1);
    // Nearly at rest: the sharp picture under it, showing through.
    const late = drawn(number, 0.995, [1], [1920, 1080]);
    const calls = late.ctx.calls.filter((c) => c.op === 'drawImage');
    assert.equal(calls[0].args[0].name, 'plate');
    const over = calls.find((c) => c.args[0].name === 'scratch');
    assert.ok(over.alpha < 0.5, `${name(number)}: ${over.alpha}`);
  }
  // A small show is turned at its own resolution.
  assert.equal(drawn(17, 0.2, [1], [640, 360]).scratch.calls.length, 0);
});
