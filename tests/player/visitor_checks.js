// SPDX-License-Identifier: MIT
// What a visitor does with a show and what a visitor's screen makes of it, in one engine:
// the link, the keys and the pause control, the show in real time, a phone's narrow page, a
// dense screen, reduced motion. Each check takes the browser, the page's address and the
// mode ('disk' or 'http') and reports through `checks.run`.
'use strict';

const { difference, greyThumb, rows } = require('./png.js');
const pages = require('./pages.js');
const frames = require('./frames.js');

const { SHOW, READY, expectedPicture } = pages;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openShow(browser, url) {
  await browser.open(url);
  await browser.evaluate(READY);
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
    let width = 0;
    for (let k = 0; k < 4; ++k) {
      // The message's rows: below the picture's 72 % (of whatever height the show got).
      const shot = await browser.shot(frames.CANVAS);
      width = shot.width;
      masks.push(whiteMask(rows(shot, Math.round(shot.height * 0.72), shot.height)));
      await sleep(120);
    }
    const moves = masks.slice(1).map((m, k) => sideways(masks[k], m, width));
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

module.exports = { openShow, controlsCheck, playsCheck, narrowCheck, denseCheck, reducedCheck };
