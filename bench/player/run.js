// SPDX-License-Identifier: MIT
// The player's benchmarks in headless chromium, over a local http server (a page from
// http can read its canvas back, which flushes the frame). Prints one agreed line each:
//   bench KEY UNIT min X median Y max Z NOTE
// and what it measured on standard error. Goals: a full frame of every effect at 1920 x
// 1080 ≤ 4 ms and at 640 x 480 ≤ 1 ms (median); the first frame of every effect on a fresh
// page ≤ 16 ms; memory of a 254-slide 640 x 480 show ≤ 4 frames plus three pictures, flat;
// main thread while nothing moves ≤ 1 ms a second; the first picture of a 30-slide show on
// a 1 Mbit/s link ≤ 1.2 x a one-slide show's; the player file gzipped, beside a slider's.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { Browser, findChromium } = require('../../tests/player/chromium.js');
const { serve } = require('../../tests/player/show_page.js');
const { picture, writePage, writePlainPage } = require('./pages.js');

const PLAYER = path.join(__dirname, '..', '..', 'player', 'quendrix-player.js');
const EFFECTS = ['Waterbed', 'Squish', 'Super Spin', 'Line Extractor', 'Bounce', 'Qubes', 'Underwater', 'No Effect',
  'Color Extractor', 'Image Layers', 'Cosine Squisher', 'Rotate', 'Stretcher', 'Puddy', 'Whatever', 'Quadpool of Doom',
  'Spiral Tap', 'Vortex Prison', 'Spiral Wrap'];
const PARAMS = [[2, 1], [2], [1], [1], [2], [4, 1, 1], [], [], [1], [1], [], [1], [1, 1], [1, 1, 1], [1], [1], [1], [1], [2]];
const FRAMES = Number(process.env.QUENDRIX_BENCH_PLAYER_FRAMES || 40);
// While working on some effects: only these (names with _ for blanks, by commas).
const ONLY = (process.env.QUENDRIX_BENCH_PLAYER_EFFECTS || '').split(',').filter(Boolean).map((n) => n.replace(/_/g, ' '));
const wanted = (name) => ONLY.length === 0 || ONLY.includes(name);
const PAIRS = Number(process.env.QUENDRIX_BENCH_PLAYER_PAIRS || 5);
const SHOW = `document.querySelector('[data-quendrix-show]').quendrixShow`;
const READY = `new Promise((resolve, reject) => { const wait = () => { const root = document.querySelector('[data-quendrix-show]');
  if (root && root.quendrixShow) root.quendrixShow.ready.then(() => resolve(performance.now()), reject); else setTimeout(wait, 5); }; wait(); })`;

const sorted = (list) => list.slice().sort((a, b) => a - b);
const spread = (list) => {
  const s = sorted(list);
  return { min: s[0], median: s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2, max: s[s.length - 1] };
};
const line = (key, unit, values, note) => {
  const { min, median, max } = spread(values);
  const f = (v) => (Math.abs(v) < 10 ? v.toFixed(3) : v.toFixed(2));
  console.log(`bench ${key} ${unit} min ${f(min)} median ${f(median)} max ${f(max)} ${note}`);
};
const key = (name) => name.replace(/ /g, '_');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The renderer processes below the browser, by their parent chain.
function rendererMemory(browserPid) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (e) {
      // Gone meanwhile.
    }
  }
  let kib = 0;
  for (const pid of parents.keys()) {
    let up = pid;
    while (up > 1 && up !== browserPid) up = parents.get(up) || 0;
    if (up !== browserPid) continue;
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      kib += Number((/RssAnon:\s+(\d+)/.exec(status) || [0, 0])[1]);
    } catch (e) {
      // Gone meanwhile.
    }
  }
  return kib / 1024;
}

async function fresh(viewport) {
  const browser = await Browser.launch(findChromium());
  await browser.send('Emulation.setDeviceMetricsOverride', { width: viewport[0], height: viewport[1], deviceScaleFactor: 1, mobile: false });
  await browser.send('Network.enable');
  await browser.send('Network.setCacheDisabled', { cacheDisabled: true });
  return browser;
}

// Full frames of each effect, each paired with the plain slide drawn just before it (the
// same picture and text, no effect): renderAt, then one pixel read back, which waits for
// the frame to be drawn.
async function frames(base, folder, width, height, viewport, goal) {
  const slides = EFFECTS.map((name, i) => ({ image: 'p0.png', effect: i + 1, frames: 20, frameDelay: 30, params: PARAMS[i] }));
  const page = writePage(folder, `frames ${width}`, { width, height, slideRate: 1000, message: 'Welcome to the pictures of the summer', speed: 3, size: Math.round(height / 12), slides }, PLAYER);
  picture(path.join(folder, 'p0.png'), width, height, 1);
  const browser = await fresh(viewport);
  try {
    await browser.open(base + encodeURIComponent(page));
    await browser.evaluate(READY);
    const size = await browser.evaluate(`[${SHOW}.canvas.width, ${SHOW}.canvas.height]`);
    if (size[0] !== width || size[1] !== height) throw new Error(`the canvas is ${size.join(' x ')}, not ${width} x ${height}`);
    let over = 0;
    for (const [i, name] of EFFECTS.entries()) {
      if (name === 'No Effect' || !wanted(name)) continue;
      const [effect, plain] = await browser.evaluate(`(async () => {
        const show = ${SHOW}; const ctx = show.canvas.getContext('2d'); const length = show.effectDuration(${i});
        const timed = async (ms) => { const t0 = performance.now(); await show.renderAt(${i}, ms); ctx.getImageData(0, 0, 1, 1); return performance.now() - t0; };
        for (let k = 0; k < 10; ++k) await timed((length * k) / 10);
        const effect = [], plain = [];
        for (let k = 0; k < ${FRAMES}; ++k) { plain.push(await timed(length + 100)); effect.push(await timed((length * (k + 0.5)) / ${FRAMES})); }
        return [effect, plain];
      })()`);
      const ratio = spread(effect.map((e, k) => e / Math.max(plain[k], 0.05))).median;
      line(`player_frame_${height}_${key(name)}`, 'ms', effect, `${FRAMES} frames; the plain slide ${spread(plain).median.toFixed(2)} ms (median), ${ratio.toFixed(1)}x`);
      if (spread(effect).median > goal) ++over;
    }
    console.error(`bench/player: ${EFFECTS.length - 1 - over} of ${EFFECTS.length - 1} effects within ${goal} ms at ${width} x ${height}`);
  } finally {
    await browser.close();
  }
}

// The first full frame of each effect on a fresh page (its first slide), half-way through.
async function firstFrames(base, folder) {
  picture(path.join(folder, 'p0.png'), 640, 480, 1);
  const worst = [];
  const all = [];
  const browser = await fresh([800, 600]);
  try {
    for (const [i, name] of EFFECTS.entries()) {
      const page = writePage(folder, `first ${i + 1}`, { width: 640, height: 480, slideRate: 1000, message: 'Welcome', speed: 3,
        slides: [{ image: 'p0.png', effect: i + 1, frames: 20, frameDelay: 30, params: PARAMS[i] }] }, PLAYER);
      const times = [];
      for (let run = 0; run < PAIRS; ++run) {
        await browser.open(base + encodeURIComponent(page));
        await browser.evaluate(READY);
        times.push(await browser.evaluate(`(async () => { const show = ${SHOW}; const ctx = show.canvas.getContext('2d');
          const t0 = performance.now(); await show.renderAt(0, show.effectDuration(0) / 2); ctx.getImageData(0, 0, 1, 1); return performance.now() - t0; })()`));
      }
      all.push(...times);
      worst.push([spread(times).max, name]);
    }
  } finally {
    await browser.close();
  }
  worst.sort((a, b) => b[0] - a[0]);
  line('player_first_frame', 'ms', all, `${EFFECTS.length} effects x ${PAIRS} fresh pages, 640 x 480; slowest ${worst[0][1]} ${worst[0][0].toFixed(2)} ms, then ${worst[1][1]} ${worst[1][0].toFixed(2)} ms`);
}

// Memory of a 254-slide 640 x 480 show against a page that draws one such picture on a
// canvas. The show is driven through renderAt, a slide change after another (each slide
// drawn half-way into its effect and whole), 300 changes: the slides the show passes in
// 100 s at its quickest (350 ms a slide), in a few seconds.
async function memory(base, folder) {
  const count = 254;
  const slides = [];
  for (let i = 0; i < count; ++i) {
    picture(path.join(folder, `m${i}.png`), 640, 480, i + 2);
    slides.push({ image: `m${i}.png`, effect: (i % 19) + 1, frames: 2, frameDelay: 0, params: PARAMS[i % 19] });
  }
  const page = writePage(folder, 'memory', { width: 640, height: 480, slideRate: 0, message: 'Welcome', speed: 3, slides }, PLAYER);
  const plain = writePlainPage(folder, 'memory plain', `<p align=center><canvas width=640 height=480></canvas></p><script>
    const img = new Image(); img.src = 'm0.png'; img.decode().then(() => { document.querySelector('canvas').getContext('2d').drawImage(img, 0, 0); window.drawn = true; });</script>`);
  // The same pictures loaded, decoded, drawn and let go plainly, one after another: what the
  // browser itself keeps of pictures it has shown.
  const loop = writePlainPage(folder, 'memory loop', `<p align=center><canvas width=640 height=480></canvas></p><script>
    const ctx = document.querySelector('canvas').getContext('2d');
    window.showPictures = async (from, to) => { for (let k = from; k < to; ++k) { const img = new Image(); img.src = 'm' + (k % ${count}) + '.png';
      await img.decode(); const bitmap = await createImageBitmap(img); ctx.drawImage(bitmap, 0, 0); bitmap.close(); } };
    window.drawn = true;</script>`);
  const frameMiB = (640 * 480 * 4) / (1 << 20);
  const goal = 7 * frameMiB;
  const over = [];
  const growth = [];
  const loopGrowth = [];
  const heap = [];
  let series = [];
  // One run: the floor (one picture on a canvas), then `page` driven by `advance(done)` for
  // 300 slide changes, sampled every 25.
  const sampled = async (browser, target, ready, advance) => {
    await browser.open(base + encodeURIComponent(plain));
    await browser.evaluate(`new Promise((r) => { const w = () => (window.drawn ? r() : setTimeout(w, 10)); w(); })`);
    await browser.send('HeapProfiler.collectGarbage');
    await sleep(300);
    const floor = rendererMemory(browser.child.pid);
    await browser.open(base + encodeURIComponent(target));
    await browser.evaluate(ready);
    const out = [];
    for (let done = 0; done < 300; done += 25) {
      await browser.evaluate(advance(done));
      await browser.send('HeapProfiler.collectGarbage');
      await sleep(200);
      out.push(rendererMemory(browser.child.pid) - floor);
    }
    return out;
  };
  for (let run = 0; run < Math.max(1, Math.round(PAIRS / 2)); ++run) {
    const browser = await fresh([800, 600]);
    try {
      series = await sampled(browser, page, READY, (done) => `(async () => { const show = ${SHOW};
        for (let k = ${done}; k < ${done + 25}; ++k) { const i = k % ${count}; await show.renderAt(i, show.effectDuration(i) / 2); await show.renderAt(i, show.effectDuration(i) + 1); } })()`);
      heap.push((await browser.send('Runtime.getHeapUsage')).usedSize / (1 << 20));
      over.push(...series.slice(2));
      growth.push(series[series.length - 1] - series[1]);
    } finally {
      await browser.close();
    }
    const other = await fresh([800, 600]);
    try {
      const plainSeries = await sampled(other, loop, `new Promise((r) => { const w = () => (window.drawn ? r() : setTimeout(w, 10)); w(); })`,
        (done) => `showPictures(${done}, ${done + 25})`);
      loopGrowth.push(plainSeries[plainSeries.length - 1] - plainSeries[1]);
    } finally {
      await other.close();
    }
  }
  line('player_memory', 'MiB', over, `renderer's anonymous memory above a page drawing one picture on a canvas, sampled every 25 of 300 slide changes after the first 50 (last run: ${series.map((v) => v.toFixed(1)).join(' ')}); goal ${goal.toFixed(1)} MiB = 4 frames + 3 pictures; JS heap ${spread(heap).median.toFixed(1)} MiB`);
  line('player_memory_growth', 'MiB', growth, `from the 50th to the 300th slide change, ${growth.length} runs; the same 250 pictures loaded, decoded, drawn and closed in a plain loop: ${loopGrowth.map((v) => v.toFixed(1)).join(' ')} MiB`);
}

// Main thread a second while nothing moves: a one-slide show without text (which, with no
// effect, stands), in view and scrolled out of view, and a three-slide show between two
// changes (slide rate 20 s, its effect over), each paired with the same picture as an <img>.
async function idle(base, folder) {
  picture(path.join(folder, 'i0.png'), 640, 480, 3);
  const one = [{ image: 'i0.png', effect: 8, frames: 2, frameDelay: 0, params: [] }];
  const three = [0, 1, 2].map(() => ({ image: 'i0.png', effect: 2, frames: 2, frameDelay: 0, params: [2] }));
  const shown = writePage(folder, 'idle', { width: 640, height: 480, slideRate: 1000, slides: one }, PLAYER);
  const below = writePage(folder, 'idle below', { width: 640, height: 480, slideRate: 1000, slides: one }, PLAYER, '<div style="height:4000px"></div>');
  const between = writePage(folder, 'idle between', { width: 640, height: 480, slideRate: 20000, slides: three }, PLAYER);
  const img = writePlainPage(folder, 'idle img', '<p align=center><img src="i0.png" width=640 height=480></p>');
  const imgBelow = writePlainPage(folder, 'idle img below', '<div style="height:4000px"></div><p align=center><img src="i0.png" width=640 height=480></p>');
  const browser = await fresh([800, 600]);
  await browser.send('Performance.enable', { timeDomain: 'timeTicks' });
  const busy = async (page, wait) => {
    await browser.open(base + encodeURIComponent(page));
    await browser.evaluate(wait);
    await sleep(1500);
    const task = async () => (await browser.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const t0 = await task();
    const start = Date.now();
    await sleep(4000);
    const t1 = await task();
    return ((t1 - t0) * 1000) / ((Date.now() - start) / 1000);
  };
  const results = { shown: [], below: [], between: [], img: [], imgBelow: [] };
  try {
    for (let run = 0; run < PAIRS; ++run) {
      results.img.push(await busy(img, 'document.images[0].decode()'));
      results.shown.push(await busy(shown, READY));
      results.below.push(await busy(below, READY));
      results.imgBelow.push(await busy(imgBelow, 'document.images[0].decode()'));
      results.between.push(await busy(between, READY));
    }
  } finally {
    await browser.close();
  }
  const note = `a one-slide show without text, 4 s a run, ${PAIRS} runs; the same picture as an <img>: ${spread(results.img).median.toFixed(2)} ms a second (median)`;
  line('player_idle', 'ms/s', results.shown, note);
  line('player_idle_out_of_view', 'ms/s', results.below, `the same show scrolled out of view; the <img> scrolled out of view: ${spread(results.imgBelow).median.toFixed(2)} ms a second (median)`);
  line('player_idle_between', 'ms/s', results.between, 'a three-slide show between two changes, its effect over');
}

// The first picture on a 1 Mbit/s link: a 30-slide show against a one-slide show with the
// same first picture, in turns.
async function firstPicture(base, folder) {
  for (let i = 0; i < 30; ++i) picture(path.join(folder, `n${i}.png`), 256, 192, i + 5, true);
  const slides = (n) => Array.from({ length: n }, (_, i) => ({ image: `n${i}.png`, effect: 8, frames: 2, frameDelay: 0 }));
  const many = writePage(folder, 'thirty', { width: 640, height: 480, slideRate: 3000, slides: slides(30) }, PLAYER);
  const one = writePage(folder, 'one', { width: 640, height: 480, slideRate: 3000, slides: slides(1) }, PLAYER);
  const weight = fs.statSync(path.join(folder, 'n0.png')).size;
  const ratios = [], times = { many: [], one: [] };
  // A fresh browser for every load: what a page left loading would hold the link for the next.
  const load = async (page) => {
    const browser = await fresh([800, 600]);
    try {
      await browser.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 125000, uploadThroughput: 125000 });
      await browser.open(base + encodeURIComponent(page));
      return await browser.evaluate(READY);
    } finally {
      await browser.close();
    }
  };
  for (let run = 0; run < PAIRS; ++run) {
    const order = run % 2 ? ['one', 'many'] : ['many', 'one'];
    const got = {};
    for (const which of order) {
      got[which] = await load(which === 'one' ? one : many);
      times[which].push(got[which]);
    }
    ratios.push(got.many / got.one);
  }
  line('player_first_picture', 'ratio', ratios, `first picture shown (the show's ready, from the page's start) on 1 Mbit/s with 40 ms latency, pictures of ${(weight / 1024).toFixed(0)} KiB: 30 slides ${spread(times.many).median.toFixed(0)} ms, one slide ${spread(times.one).median.toFixed(0)} ms (medians of ${PAIRS})`);
}

// The player file gzipped, beside a slide-show library's core script (fetched with npm
// pack into a temporary folder, measured, never run, deleted).
function sizes(folder) {
  const gz = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length / 1024;
  const mine = gz(fs.readFileSync(PLAYER));
  let beside = 'the comparison library could not be fetched';
  try {
    const library = '@splidejs/splide';
    const packed = execFileSync('npm', ['pack', library, '--silent', '--pack-destination', folder], { cwd: folder, encoding: 'utf8', timeout: 60000 }).trim().split('\n').pop();
    execFileSync('tar', ['-xzf', path.join(folder, packed), '-C', folder]);
    const version = JSON.parse(fs.readFileSync(path.join(folder, 'package', 'package.json'), 'utf8')).version;
    const core = path.join(folder, 'package', 'dist', 'js', 'splide.min.js');
    beside = `${library} ${version} dist/js/splide.min.js: ${gz(fs.readFileSync(core)).toFixed(1)} KiB gzipped`;
  } catch (error) {
    beside += `: ${String(error.message).split('\n')[0]}`;
  }
  line('player_gzip', 'KiB', [mine], `quendrix-player.js ${(fs.statSync(PLAYER).size / 1024).toFixed(1)} KiB, ${mine.toFixed(1)} KiB gzipped; beside ${beside}`);
}

async function main() {
  if (!findChromium()) {
    console.error('bench/player: no chromium at /usr/bin/chromium (scripts/setup installs it)');
    return 1;
  }
  const only = process.argv.slice(2);
  const want = (name) => only.length === 0 || only.includes(name);
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-player-bench-'));
  const { server, base } = await serve(root);
  try {
    const part = (name) => {
      const folder = path.join(root, name);
      fs.mkdirSync(folder);
      return [base + name + '/', folder];
    };
    if (want('frames')) await frames(...part('f1080'), 1920, 1080, [2000, 1200], 4);
    if (want('frames')) await frames(...part('f480'), 640, 480, [800, 600], 1);
    if (want('first')) await firstFrames(...part('first'));
    if (want('memory')) await memory(...part('memory'));
    if (want('idle')) await idle(...part('idle'));
    if (want('network')) await firstPicture(...part('network'));
    if (want('size')) sizes(part('size')[1]);
  } finally {
    server.closeAllConnections?.();
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
  return 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
