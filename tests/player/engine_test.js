// SPDX-License-Identifier: MIT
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
const { difference, rows } = require('./png.js');
const pages = require('./pages.js');
const frames = require('./frames.js');
const { openShow, controlsCheck, playsCheck, narrowCheck, denseCheck, reducedCheck } = require('./visitor_checks.js');

const { SHOW, EFFECT_COUNT, FITTED_SLIDE, EFFECT_PARAMS, expectedPicture } = pages;
const SKIPPED = 77;
const ALL_CHECKS = ['effects', 'bounce', 'waiting', 'controls', 'plays', 'narrow', 'dense', 'reduced'];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
