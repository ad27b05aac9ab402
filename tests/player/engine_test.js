// What a visitor sees, in one browser engine, from disk and over a local http server: the
// pages are written by Quendrix through the scenario driver and played by the player.
// Usage: node engine_test.js ENGINE QUENDRIX-DRIVE PLAYER.JS [--checks a,b,...]
// ENGINE is chromium, firefox or webkit. Checks (all by default): effects (frames of every
// effect: the plain picture, fitted pictures, 19 distinct effects, the reference frames,
// disk against http), bounce, waiting, controls, plays, narrow, dense, reduced.
// Exits 0 when every check passed, 1 when one failed; 77 (skipped) when the engine is not
// installed, unless CI is set: there the engines are part of the machine and a missing one fails.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch, missing, NEEDS_WATCHER } = require('./engines.js');
const { difference, greyThumb } = require('./png.js');
const pages = require('./pages.js');
const frames = require('./frames.js');

const { SHOW, READY, EFFECT_COUNT, FITTED_SLIDE, EFFECT_PARAMS } = pages;
const SKIPPED = 77;
const ALL_CHECKS = ['effects', 'bounce', 'waiting', 'controls', 'plays', 'narrow', 'dense', 'reduced'];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A picture drawn in node the way the pages' pictures are made, `scale` times smaller
// (box-averaged): what a canvas showing it whole holds.
function expectedPicture(colourAt, width, height, scale = 1) {
  const w = Math.round(width / scale), h = Math.round(height / scale);
  const data = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const sum = [0, 0, 0];
      for (let dy = 0; dy < scale; ++dy)
        for (let dx = 0; dx < scale; ++dx) {
          const c = colourAt(x * scale + dx, y * scale + dy);
          for (let k = 0; k < 3; ++k) sum[k] += c[k];
        }
      for (let k = 0; k < 3; ++k) data[(y * w + x) * 4 + k] = Math.round(sum[k] / (scale * scale));
      data[(y * w + x) * 4 + 3] = 255;
    }
  return { width: w, height: h, data };
}

// Rows y0..y1 of a picture.
function rows(image, y0, y1) {
  const start = y0 * image.width * 4, end = y1 * image.width * 4;
  return { width: image.width, height: y1 - y0, data: image.data.subarray(start, end) };
}

// The message's pixels: white, which no picture of the pages holds.
function whiteMask(image, y0 = 0) {
  const mask = new Uint8Array(image.width * image.height);
  for (let p = y0 * image.width; p < image.width * image.height; ++p)
    mask[p] = image.data[p * 4] > 235 && image.data[p * 4 + 1] > 235 && image.data[p * 4 + 2] > 235 ? 1 : 0;
  return mask;
}

function box(mask, width) {
  let [left, right, top, bottom, count] = [Infinity, -1, Infinity, -1, 0];
  mask.forEach((on, p) => {
    if (!on) return;
    const x = p % width, y = Math.floor(p / width);
    left = Math.min(left, x);
    right = Math.max(right, x);
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
    ++count;
  });
  return { left, right, top, bottom, count };
}

// How far the white of `b` lies sideways from that of `a`: the shift with the fewest
// mismatches over the part both cover.
function sideways(a, b, width, most = 30) {
  const height = a.length / width;
  let best = { dx: 0, score: Infinity };
  for (let dx = -most; dx <= most; ++dx) {
    let mismatches = 0, overlap = 0;
    for (let y = 0; y < height; ++y)
      for (let x = Math.max(0, -dx); x < Math.min(width, width - dx); ++x) {
        mismatches += a[y * width + x] !== b[y * width + x + dx];
        overlap += a[y * width + x] | b[y * width + x + dx];
      }
    const score = overlap ? mismatches / overlap : Infinity;
    if (score < best.score) best = { dx, score };
  }
  return best.dx;
}

class Checks {
  constructor(engine) {
    this.engine = engine;
    this.failed = [];
    this.passed = 0;
  }

  async run(name, fn) {
    const started = Date.now();
    try {
      const problems = (await fn()) || [];
      if (problems.length) throw new Error(problems.slice(0, 12).join('\n    ') + (problems.length > 12 ? `\n    … and ${problems.length - 12} more` : ''));
      ++this.passed;
      console.log(`ok   ${this.engine} ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      this.failed.push(name);
      console.log(`FAIL ${this.engine} ${name}:\n    ${error && error.message ? error.message : error}`);
    }
  }
}

async function openShow(browser, url) {
  await browser.open(url);
  await browser.evaluate(READY);
}

// Frames of every effect: returns the frames for the comparison of the two modes.
async function effectsChecks(checks, browser, url, mode) {
  let result = null;
  await checks.run(`${mode}: frames of every effect`, async () => {
    result = await frames.effectFrames(browser, url, [...Array(EFFECT_COUNT + 1).keys()]);
    const { width, height } = pages.EFFECTS;
    const wrong = result.sizes.filter((s) => s.width !== width || s.height !== height);
    const drawn = result.shown.filter((s) => s.width !== width || s.height !== height);
    return [
      ...(wrong.length ? [`renderAt gave ${JSON.stringify(wrong[0])}, not ${width} x ${height}, at a device pixel ratio of 1`] : []),
      ...(drawn.length ? [`the canvas is shown ${drawn[0].width} x ${drawn[0].height} CSS pixels, not ${width} x ${height}`] : []),
    ];
  });
  if (!result) return null;
  const { frames: all } = result;
  const { width, height } = pages.EFFECTS;
  await checks.run(`${mode}: every effect ends on its picture, drawn whole`, () => {
    const plain = expectedPicture(pages.pictures.shade, width, height);
    const problems = [];
    for (let i = 0; i < EFFECT_COUNT; ++i) {
      const d = difference(all[i][frames.MOMENTS.length], plain);
      if (d.mean > 2) problems.push(`${EFFECT_PARAMS[i][0]}: the last frame is ${d.mean.toFixed(1)} (mean) from the slide's picture`);
    }
    return problems;
  });
  await checks.run(`${mode}: a larger picture is fitted whole and centred`, () => {
    // 384 x 144 into 192 x 144: half size, 72 rows high, 36 rows of slide colour above and below.
    const frame = all[FITTED_SLIDE][frames.MOMENTS.length];
    const problems = [];
    const colour = [...frame.data.subarray(0, 3)];
    for (const [y0, y1] of [[0, 34], [110, 144]]) {
      const band = rows(frame, y0, y1);
      for (let p = 0; p < band.width * band.height; ++p)
        if ([0, 1, 2].some((k) => Math.abs(band.data[p * 4 + k] - colour[k]) > 3)) {
          problems.push(`rows ${y0} to ${y1} are not all the slide colour ${colour} (pixel ${p % band.width}, ${y0 + Math.floor(p / band.width)})`);
          break;
        }
    }
    const expected = expectedPicture(pages.pictures.wide, 384, 144, 2);
    const d = difference(rows(frame, 38, 106), rows(expected, 2, 70));
    if (d.mean > 8) problems.push(`the fitted picture is ${d.mean.toFixed(1)} (mean) from the picture at half size`);
    return problems;
  });
  await checks.run(`${mode}: the 19 effects are 19 different sequences`, () => frames.indistinct(all));
  await checks.run(`${mode}: reference frames of every effect`, () => {
    const problems = [];
    for (let i = 0; i < EFFECT_COUNT; ++i) for (const p of frames.againstReference(i, all[i])) problems.push(`${EFFECT_PARAMS[i][0]} ${p}`);
    return problems;
  });
  await checks.run(`${mode}: renderAt is deterministic`, async () => {
    const again = [];
    for (const [i, k] of [[2, 1], [16, 2]]) {
      const length = await browser.evaluate(`${SHOW}.effectDuration(${i})`);
      const { image } = await frames.renderShot(browser, i, Math.round(length * frames.MOMENTS[k]));
      const d = difference(image, all[i][k]);
      if (d.mean > 0) again.push(`${EFFECT_PARAMS[i][0]} at ${frames.MOMENTS[k]}: the same call drew other pixels (mean ${d.mean.toFixed(3)})`);
    }
    return again;
  });
  return all;
}

// Bounce drops the picture in and bounces: after it first lands it rises again, twice for
// an Amount of bounce of 2, each time lower.
async function bounceCheck(checks, browser, url, mode) {
  await checks.run(`${mode}: Bounce bounces`, async () => {
    await openShow(browser, url);
    const index = EFFECT_PARAMS.findIndex(([name]) => name === 'Bounce');
    const length = await browser.evaluate(`${SHOW}.effectDuration(${index})`);
    const { height } = pages.EFFECTS;
    const lifts = [];
    let colour = null;
    for (let k = 0; k <= 40; ++k) {
      const { image } = await frames.renderShot(browser, index, Math.round((length * k) / 40));
      // At the start the picture is a whole height up: the frame is the slide colour.
      if (colour === null) colour = [...image.data.subarray(0, 3)];
      // The lift: the rows of slide colour under the raised picture, counted from the bottom.
      let lift = 0;
      for (let y = height - 1; y >= 0; --y, ++lift) {
        const row = rows(image, y, y + 1).data;
        let same = true;
        for (let p = 0; p < row.length && same; p += 4) same = [0, 1, 2].every((c) => Math.abs(row[p + c] - colour[c]) <= 3);
        if (!same) break;
      }
      lifts.push(lift);
    }
    // The bounces: every rise of more than 5 rows after the lowest point before it, and
    // how high each got.
    const peaks = [];
    let low = lifts[0], high = -1;
    for (const lift of lifts.slice(1)) {
      if (high < 0) {
        if (lift < low) low = lift;
        else if (lift > low + 5) high = lift;
      } else if (lift > high) high = lift;
      else if (lift < high - 5) {
        peaks.push(high);
        [low, high] = [lift, -1];
      }
    }
    const rises = peaks.length;
    const problems = [];
    if (lifts[0] < height * 0.8) problems.push(`it starts ${lifts[0]} rows up, not from above`);
    if (rises < 2) problems.push(`it rises ${rises} times after landing, not 2: lifts ${lifts.join(' ')}`);
    if (peaks.length >= 2 && !(peaks[1] < peaks[0])) problems.push(`the second bounce is not lower: ${peaks.join(' ')}`);
    if (lifts[lifts.length - 1] > 0) problems.push('it does not end in place');
    return problems;
  });
}

// A slide whose picture comes late starts when the picture is there: its effect is seen
// from the start, not found over. Over http only, where an answer can be held back.
async function waitingCheck(checks, browser, written, urlOf) {
  await checks.run('http: a slide whose picture comes late plays its effect in full', async () => {
    const delayed = await pages.servePages(written, { controls: { 'b.gif': 2600 } });
    try {
      await openShow(browser, pages.pageUrl(written, delayed, 'controls', 'http', urlOf.watched));
      await browser.evaluate(`new Promise((r) => { const wait = () => (${SHOW}.slide === 1 ? r() : requestAnimationFrame(wait)); wait(); })`);
      const first = await browser.shot(frames.CANVAS);
      await sleep(1600);
      const later = await browser.shot(frames.CANVAS);
      const { image: plain } = await frames.renderShot(browser, 1, 5000);
      // The picture's rows, above the message.
      const top = (img) => rows(img, 0, 80);
      const problems = [];
      const atFirst = difference(top(first), top(plain)).mean;
      const atEnd = difference(top(later), top(plain)).mean;
      if (atFirst < 4) problems.push(`the slide was shown with its effect already over (mean ${atFirst.toFixed(1)} from its plain frame)`);
      if (atEnd > 3) problems.push(`after its effect the slide is not its picture (mean ${atEnd.toFixed(1)} from its plain frame)`);
      return problems;
    } finally {
      delayed.close();
    }
  });
}

async function controlsCheck(checks, browser, url, mode) {
  await checks.run(`${mode}: the link, the keys and the pause control`, async () => {
    await openShow(browser, url);
    const problems = [];
    const parts = await browser.evaluate(`(() => { const root = document.querySelector('[data-quendrix-show]');
      const a = root.querySelector('a'), canvas = root.querySelector('canvas'), button = root.querySelector('button');
      const box = canvas.getBoundingClientRect();
      return { size: [box.width, box.height], role: root.getAttribute('aria-roledescription'), href: a && a.getAttribute('href'), resolved: a && a.href,
        wanted: new URL('next.htm', location.href).href, inLink: !!(a && canvas && a.contains(canvas)), button: !!button,
        applets: document.getElementsByTagName('applet').length, shows: document.querySelectorAll('[data-quendrix-show]').length }; })()`);
    const { width, height } = pages.CONTROLS;
    if (parts.size[0] !== width || parts.size[1] !== height) problems.push(`the show with a link is laid out ${parts.size.join(' x ')} CSS pixels, not ${width} x ${height}`);
    if (parts.role !== 'carousel') problems.push(`aria-roledescription is ${parts.role}`);
    if (parts.href !== 'next.htm' || parts.resolved !== parts.wanted) problems.push(`the link is ${parts.href} (${parts.resolved}), not next.htm`);
    if (!parts.inLink) problems.push('the canvas is not inside the link');
    if (!parts.button) problems.push('no pause control');
    if (parts.applets !== 0 || parts.shows !== 1) problems.push(`${parts.applets} applets and ${parts.shows} shows on the page`);
    const state = () => browser.evaluate(`({ paused: ${SHOW}.paused, slide: ${SHOW}.slide, at: location.href, focus: !!document.activeElement.closest('[data-quendrix-show]') })`);
    const start = await state();
    if (start.paused) problems.push('the show starts paused');
    await browser.press('Tab');
    if (!(await state()).focus) problems.push('Tab does not reach the show');
    const keys = [];
    for (const key of [' ', ' ', 'k']) {
      await browser.press(key);
      keys.push((await state()).paused);
    }
    if (keys.join() !== 'true,false,true') problems.push(`Space, Space, k gave paused ${keys.join(', ')}`);
    // Paused, nothing moves: not the effect, not the message (once the pause control,
    // shown on focus, has faded in).
    await sleep(300);
    const still = [await browser.shot(frames.CANVAS)];
    await sleep(400);
    still.push(await browser.shot(frames.CANVAS));
    if (difference(still[0], still[1]).mean > 0) problems.push('the canvas still changes while paused');
    const from = (await state()).slide;
    const steps = [];
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowLeft', 'ArrowLeft', 'ArrowLeft']) {
      await browser.press(key);
      steps.push((await state()).slide);
    }
    const wanted = [1, 2, 1, 0, -1].map((d) => (((from + d) % 3) + 3) % 3);
    if (steps.join() !== wanted.join()) problems.push(`the arrows from slide ${from} showed ${steps.join(', ')}, not ${wanted.join(', ')}`);
    await browser.press('k');
    if ((await state()).paused) problems.push('k does not resume');
    // The pause control, with the pointer over the show, as a visitor clicks it.
    const control = await browser.evaluate(`(() => { const r = document.querySelector('[data-quendrix-show] button').getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    await browser.move(control.x - 20, control.y + 20);
    await sleep(250);
    const shown = await browser.evaluate(`Number(getComputedStyle(document.querySelector('[data-quendrix-show] button')).opacity)`);
    if (!(shown > 0.5)) problems.push(`the pause control does not appear on hover (opacity ${shown})`);
    const clicks = [];
    for (let k = 0; k < 2; ++k) {
      await browser.click(control.x, control.y);
      await sleep(50);
      const s = await state();
      clicks.push(s.paused);
      if (s.at !== start.at) problems.push(`clicking the pause control went to ${s.at}`);
    }
    if (clicks.join() !== 'true,false') problems.push(`two clicks on the pause control gave paused ${clicks.join(', ')}`);
    const troubles = await browser.problems();
    if (troubles.length) problems.push(`the console: ${troubles.join(' | ')}`);
    // A click on the show follows the link, in the same window.
    const canvas = await browser.evaluate(`(() => { const r = document.querySelector('[data-quendrix-show] canvas').getBoundingClientRect(); return { x: r.x + r.width * 0.25, y: r.y + r.height * 0.6 }; })()`);
    await browser.click(canvas.x, canvas.y);
    let at = '';
    for (let k = 0; k < 50 && !at.endsWith('/next.htm'); ++k) {
      await sleep(100);
      at = await browser.evaluate('location.href').catch(() => '');
    }
    if (!at.endsWith('/next.htm')) problems.push(`a click on the show led to ${at}`);
    return problems;
  });
}

// In real time: the slides go round, the message runs leftwards.
async function playsCheck(checks, browser, url, mode) {
  await checks.run(`${mode}: the show goes round and the message runs leftwards`, async () => {
    await openShow(browser, url);
    const problems = [];
    const masks = [];
    for (let k = 0; k < 4; ++k) {
      masks.push(whiteMask(rows(await browser.shot(frames.CANVAS), 86, 120)));
      await sleep(120);
    }
    const moves = masks.slice(1).map((m, k) => sideways(masks[k], m, pages.CONTROLS.width));
    if (moves.filter((dx) => dx < 0).length < 2 || moves.some((dx) => dx > 2)) problems.push(`the message moved by ${moves.join(', ')} px between looks`);
    const seen = await browser.evaluate(`new Promise((resolve) => { const seen = []; const end = performance.now() + 5600;
      const look = () => { const s = ${SHOW}.slide; if (seen[seen.length - 1] !== s) seen.push(s);
        if (performance.now() < end) requestAnimationFrame(look); else resolve(seen); }; look(); })`);
    if (seen.slice(0, 4).join() !== '0,1,2,0' && seen.slice(0, 4).join() !== '1,2,0,1') problems.push(`the slides shown in turn: ${seen.join(', ')}`);
    const troubles = await browser.problems();
    if (troubles.length) problems.push(`the console: ${troubles.join(' | ')}`);
    return problems;
  });
}

// A phone's 375 px wide page shows all of a 640 x 480 show, shrunk, in its own shape.
async function narrowCheck(checks, browser, url, mode) {
  await checks.run(`${mode}: a 375 px wide page shows all of a 640 px show${browser.name === 'webkit' ? ' (447 px in MiniBrowser)' : ''}`, async () => {
    // MiniBrowser's window is never narrower than its toolbar: there the narrowest it gets.
    const viewport = await browser.resize(375, 700);
    const narrowest = viewport && viewport.w > 375 ? viewport.w : 375;
    const problems = [];
    await openShow(browser, url);
    const fits = await browser.evaluate(`(() => { const r = document.querySelector('[data-quendrix-show]').getBoundingClientRect();
      return { x: r.x, w: r.width, h: r.height, view: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth }; })()`);
    if (fits.view !== narrowest) problems.push(`the viewport is ${fits.view} px wide`);
    if (fits.x < 0 || fits.x + fits.w > fits.view + 0.5 || fits.w < fits.view * 0.8) problems.push(`the show lies from ${fits.x} to ${fits.x + fits.w} px in ${fits.view} px`);
    if (Math.abs(fits.h / fits.w - 0.75) > 0.01) problems.push(`the show is ${fits.w} x ${fits.h}: not its shape`);
    if (fits.scroll > fits.view) problems.push(`the page scrolls sideways (${fits.scroll} px)`);
    const shot = await browser.shot(frames.CANVAS);
    const seen = greyThumb(shot, 64, 48);
    const slide = await browser.evaluate(`${SHOW}.slide`);
    const picture = greyThumb(expectedPicture(slide === 0 ? pages.pictures.shade : pages.pictures.other, 640, 480), 64, 48);
    const d = difference({ ...seen, data: Buffer.from(seen.data) }, { ...picture, data: Buffer.from(picture.data) });
    if (d.mean > 10) problems.push(`the canvas does not show the whole picture (mean ${d.mean.toFixed(1)} from it, shrunk)`);
    await browser.resize(800, 600);
    return problems;
  });
}

// On a screen of two device pixels to the CSS pixel the canvas has twice the pixels each
// way, and shows the whole picture.
async function denseCheck(checks, browser, url, mode) {
  if (browser.name === 'webkit') {
    console.log(`--   webkit ${mode}: a dense screen: not tried, WebKitWebDriver sets no screen density`);
    return;
  }
  await checks.run(`${mode}: on a screen of density 2 the canvas has the screen's pixels`, async () => {
    await browser.resize(800, 600, 2);
    try {
      await openShow(browser, url);
      const problems = [];
      const { width, height } = pages.EFFECTS;
      const length = await browser.evaluate(`${SHOW}.effectDuration(0)`);
      const { size, image } = await frames.renderShot(browser, 0, length + 50);
      if (size.width !== 2 * width || size.height !== 2 * height) problems.push(`the canvas has ${size.width} x ${size.height} pixels, not ${2 * width} x ${2 * height}`);
      if (image.width !== 2 * width || image.height !== 2 * height) problems.push(`the screenshot is ${image.width} x ${image.height}`);
      const seen = greyThumb(image, 64, 48);
      const wanted = greyThumb(expectedPicture(pages.pictures.shade, width, height), 64, 48);
      const d = difference({ ...seen, data: Buffer.from(seen.data) }, { ...wanted, data: Buffer.from(wanted.data) });
      if (d.mean > 6) problems.push(`the canvas does not show the picture whole (mean ${d.mean.toFixed(1)} from it)`);
      return problems;
    } finally {
      await browser.resize(800, 600, 1);
    }
  });
}

async function reducedCheck(checks, browser, url, mode) {
  await checks.run(`${mode}: under reduced motion nothing moves and the whole message stays readable`, async () => {
    await openShow(browser, url);
    const problems = [];
    if (!(await browser.evaluate(`matchMedia('(prefers-reduced-motion: reduce)').matches`))) return ['the engine was not set to reduced motion'];
    const lengths = await browser.evaluate(`[0, 1, 2].map((i) => ${SHOW}.effectDuration(i))`);
    if (lengths.some((l) => l !== 0)) problems.push(`effects still last ${lengths.join(', ')} ms`);
    const looks = [];
    let [width, height] = [0, 0];
    for (let k = 0; k < 3; ++k) {
      const shot = await browser.shot(frames.CANVAS);
      [width, height] = [shot.width, shot.height];
      looks.push(box(whiteMask(shot), width));
      await sleep(300);
    }
    const [b] = looks;
    if (width !== pages.CONTROLS.width || height !== pages.CONTROLS.height) problems.push(`the show is laid out ${width} x ${height}, not ${pages.CONTROLS.width} x ${pages.CONTROLS.height}`);
    if (b.count < 150) problems.push(`only ${b.count} pixels of the message are seen`);
    if (b.left < 1 || b.right > width - 2 || b.top < 1 || b.bottom > height - 2) problems.push(`the message is cut at the edges: it spans x ${b.left} to ${b.right}, y ${b.top} to ${b.bottom} of ${width} x ${height}`);
    if (b.right - b.left < width * 0.5) problems.push(`the message is ${b.right - b.left} px wide: not all of it`);
    if (looks.some((l) => Math.abs(l.left - b.left) > 1 || Math.abs(l.right - b.right) > 1 || Math.abs(l.top - b.top) > 1)) problems.push(`the message moves: ${JSON.stringify(looks)}`);
    const troubles = await browser.problems();
    if (troubles.length) problems.push(`the console: ${troubles.join(' | ')}`);
    return problems;
  });
}

async function main() {
  const argv = process.argv.slice(2);
  const at = argv.indexOf('--checks');
  const chosen = at >= 0 ? argv.splice(at, 2)[1].split(',') : ALL_CHECKS;
  const [engine, drive, playerFile] = argv;
  const unknown = chosen.filter((c) => !ALL_CHECKS.includes(c));
  if (unknown.length || !engine || !playerFile) throw new Error(`usage: engine_test.js ENGINE DRIVE PLAYER [--checks ${ALL_CHECKS.join(',')}]`);
  const gone = missing(engine);
  if (gone) {
    console.log(`${process.env.CI ? 'FAIL' : 'SKIPPED'}: ${engine} needs ${gone} (scripts/setup installs it)`);
    return process.env.CI ? 1 : SKIPPED;
  }
  const root = fs.mkdtempSync(path.join(os.tmpdir(), `quendrix-${engine}-`));
  const written = pages.writePages(drive, playerFile, root);
  const servers = await pages.servePages(written);
  const watched = NEEDS_WATCHER[engine];
  const urlOf = (name, mode) => pages.pageUrl(written, servers, name, mode, watched);
  urlOf.watched = watched;
  const checks = new Checks(engine);
  const want = (name) => chosen.includes(name);
  let browser = null;
  try {
    if (['effects', 'bounce', 'waiting', 'controls', 'plays', 'narrow', 'dense'].some(want)) {
      browser = await launch(engine, { width: 800, height: 600 });
      const byMode = {};
      for (const mode of ['disk', 'http']) {
        if (want('effects')) byMode[mode] = await effectsChecks(checks, browser, urlOf('effects', mode), mode);
        if (want('bounce')) await bounceCheck(checks, browser, urlOf('effects', mode), mode);
        if (want('controls')) await controlsCheck(checks, browser, urlOf('controls', mode), mode);
        if (want('plays')) await playsCheck(checks, browser, urlOf('controls', mode), mode);
        if (want('narrow')) await narrowCheck(checks, browser, urlOf('phone', mode), mode);
        if (want('dense')) await denseCheck(checks, browser, urlOf('effects', mode), mode);
      }
      if (byMode.disk && byMode.http) await checks.run('the same frames from disk and over http', () => frames.unlike(byMode.disk, byMode.http));
      if (want('waiting')) await waitingCheck(checks, browser, written, urlOf);
      await browser.close();
      browser = null;
    }
    if (want('reduced')) {
      browser = await launch(engine, { width: 800, height: 600, reducedMotion: true });
      for (const mode of ['disk', 'http']) await reducedCheck(checks, browser, urlOf('controls', mode), mode);
      await browser.close();
      browser = null;
    }
  } finally {
    if (browser) await browser.close().catch(() => {});
    servers.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  console.log(`${engine}: ${checks.passed} checks passed, ${checks.failed.length} failed${checks.failed.length ? ': ' + checks.failed.join('; ') : ''}`);
  return checks.failed.length ? 1 : 0;
}

if (require.main === module) {
  main().then((code) => process.exit(code), (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
}

module.exports = { expectedPicture, rows, whiteMask };
