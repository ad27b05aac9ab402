// SPDX-License-Identifier: MIT
// Frames of every effect through the test contract (renderAt, then the browser's own
// screenshot of the canvas), and how they are compared: one engine's frames from disk and
// over http, the effects against each other, and against the stored reference frames.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { decode, encode, greyThumb, difference } = require('./png.js');
const { EFFECT_PARAMS, EFFECT_COUNT, SHOW, READY } = require('./pages.js');

// The moments of an effect that are looked at, as parts of its length; the last frame
// (past the end) is looked at too.
const MOMENTS = [0.12, 0.35, 0.6, 0.85];
const CANVAS = '[data-quendrix-show] canvas';

// Tolerances, per channel on 0..255:
// - the same engine from disk and over http: a mean difference of at most 0.5 and no more
//   than 0.2 % of the pixels off by more than 24 (decoding is the same, so in practice 0);
const SAME = { mean: 0.5, farShare: 0.002 };
// - two effects are told apart when at some moment their frames differ by a mean of 4;
const DISTINCT_MEAN = 4;
// - a reference frame (64 x 48 grey) matches within a mean of 8 grey levels and at most
//   4 % of its pixels off by more than 40: room for the engines' own smoothing and edges
//   (Whatever's coarse blocks, averaged by each engine's own high-quality downscale, differ
//   by up to 7), none for a move that is missing or goes elsewhere (30 and more).
const REFERENCE = { mean: 8, farShare: 0.04, far: 40 };
const THUMB = [64, 48];

const REFERENCE_DIR = path.join(__dirname, 'reference');
const referenceFile = (effect) => path.join(REFERENCE_DIR, `${String(effect + 1).padStart(2, '0')}-${EFFECT_PARAMS[effect][0].replace(/ /g, '_')}.png`);

async function renderShot(browser, index, ms) {
  const size = await browser.evaluate(`${SHOW}.renderAt(${index}, ${ms})`);
  // The screenshot shows what the screen shows: the frame drawn is presented first.
  await browser.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  const image = await browser.shot(CANVAS);
  return { size, image };
}

// frames[slide] = [one image per moment, then the plain end frame], for every slide of the
// effects page; `sizes` the canvas sizes renderAt gave.
async function effectFrames(browser, url, slides) {
  await browser.open(url);
  await browser.evaluate(READY);
  const frames = [];
  const sizes = [];
  const shown = [];
  for (const index of slides) {
    const length = await browser.evaluate(`${SHOW}.effectDuration(${index})`);
    const list = [];
    for (const part of MOMENTS) {
      const { size, image } = await renderShot(browser, index, Math.round(length * part));
      sizes.push(size);
      shown.push({ width: image.width, height: image.height });
      list.push(image);
    }
    list.push((await renderShot(browser, index, length + 50)).image);
    frames[index] = list;
  }
  return { frames, sizes, shown };
}

// The thumbnails of one effect's moments stacked into one grey picture.
function stackThumbs(images) {
  const [w, h] = THUMB;
  const data = new Uint8Array(w * h * images.length);
  images.forEach((image, k) => data.set(greyThumb(image, w, h).data, k * w * h));
  return { width: w, height: h * images.length, data };
}

function writeReference(effect, images) {
  fs.mkdirSync(REFERENCE_DIR, { recursive: true });
  fs.writeFileSync(referenceFile(effect), encode(stackThumbs(images.slice(0, MOMENTS.length)), 1));
}

// What differs from the stored reference of `effect`: a list of moments out of tolerance.
function againstReference(effect, images) {
  const file = referenceFile(effect);
  if (!fs.existsSync(file)) return [`no reference frames at ${file} (tests/player/make_references.js writes them)`];
  const stored = decode(fs.readFileSync(file));
  const mine = stackThumbs(images.slice(0, MOMENTS.length));
  const [w, h] = THUMB;
  if (stored.width !== w || stored.height !== h * MOMENTS.length) return [`${file} is ${stored.width} x ${stored.height}, not ${w} x ${h * MOMENTS.length}`];
  const out = [];
  for (let k = 0; k < MOMENTS.length; ++k) {
    let sum = 0, far = 0;
    for (let p = k * w * h; p < (k + 1) * w * h; ++p) {
      const d = Math.abs(stored.data[p * 4] - mine.data[p]);
      sum += d;
      if (d > REFERENCE.far) ++far;
    }
    const [mean, farShare] = [sum / (w * h), far / (w * h)];
    if (mean > REFERENCE.mean || farShare > REFERENCE.farShare)
      out.push(`at ${MOMENTS[k]} of the effect: mean ${mean.toFixed(2)}, ${(farShare * 100).toFixed(1)} % far off`);
  }
  return out;
}

// Pairs of effects whose frames never differ by DISTINCT_MEAN, and effects whose frames are
// all the plain slide (only No Effect may be).
function indistinct(frames) {
  const problems = [];
  for (let a = 0; a < EFFECT_COUNT; ++a) {
    const plain = frames[a][MOMENTS.length];
    const moved = Math.max(...frames[a].slice(0, MOMENTS.length).map((f) => difference(f, plain).mean));
    const still = EFFECT_PARAMS[a][0] === 'No Effect';
    if (still ? moved > SAME.mean : moved < DISTINCT_MEAN)
      problems.push(`${EFFECT_PARAMS[a][0]} ${still ? 'moves' : 'never moves'} (largest mean difference from its plain frame ${moved.toFixed(2)})`);
    for (let b = a + 1; b < EFFECT_COUNT; ++b) {
      const most = Math.max(...MOMENTS.map((_, k) => difference(frames[a][k], frames[b][k]).mean));
      if (most < DISTINCT_MEAN) problems.push(`${EFFECT_PARAMS[a][0]} and ${EFFECT_PARAMS[b][0]} look the same (largest mean difference ${most.toFixed(2)})`);
    }
  }
  return problems;
}

// Frames of two runs that differ beyond SAME.
function unlike(framesA, framesB) {
  const problems = [];
  framesA.forEach((list, i) => list.forEach((image, k) => {
    const d = difference(image, framesB[i][k]);
    if (d.mean > SAME.mean || d.farShare > SAME.farShare)
      problems.push(`slide ${i + 1} (${(EFFECT_PARAMS[i] || ['fitted picture'])[0]}) frame ${k}: mean ${d.mean.toFixed(2)}, ${(d.farShare * 100).toFixed(2)} % far off${d.sizes ? ', ' + d.sizes : ''}`);
  }));
  return problems;
}

module.exports = {
  MOMENTS, CANVAS, SAME, DISTINCT_MEAN, REFERENCE, THUMB, REFERENCE_DIR, renderShot, effectFrames, writeReference,
  againstReference, indistinct, unlike, referenceFile,
};
