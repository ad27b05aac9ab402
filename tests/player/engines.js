// SPDX-License-Identifier: MIT
// The three browser engines a visitor may play a show in, behind one small interface:
// Blink (Debian's chromium, DevTools over its pipe), Gecko (firefox-esr, WebDriver BiDi
// through puppeteer-core, no browser downloaded) and WebKit (WebKitWebDriver with
// MiniBrowser under a virtual screen, W3C WebDriver over HTTP from node's fetch).
//
//   const browser = await launch('firefox', { reducedMotion, width, height });
//   await browser.open(url); await browser.evaluate('expression'); await browser.shot('canvas');
//   await browser.press('k'); await browser.click(x, y); await browser.problems(); await browser.close();
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { Browser: Chromium, findChromium } = require('./chromium.js');
const { decode } = require('./png.js');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const FIREFOX = '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const XVFB = '/usr/bin/Xvfb';

// The programs an engine needs, or the first one missing.
function missing(engine) {
  const needs = {
    chromium: [findChromium() || '/usr/bin/chromium'],
    firefox: [process.env.QUENDRIX_FIREFOX || FIREFOX],
    webkit: [WEBKIT_DRIVER, MINIBROWSER, XVFB],
  }[engine];
  if (!needs) return `no engine named ${engine}`;
  const gone = needs.find((file) => !fs.existsSync(file));
  if (gone) return gone;
  if (engine === 'firefox') {
    try {
      require.resolve('puppeteer-core');
    } catch (e) {
      return 'node_modules/puppeteer-core (scripts/setup runs npm ci)';
    }
  }
  return null;
}

// Where an element lies in the viewport, in CSS pixels.
const RECT = (selector) => `(() => { const e = document.querySelector(${JSON.stringify(selector)});
  if (!e) throw new Error('nothing matches ${selector.replace(/'/g, '')}');
  const r = e.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`;

// The console's errors and warnings and the uncaught exceptions, as a page records them
// itself where the driver cannot hear them: WATCHER runs before the page's own scripts.
const WATCHER = `<script>(() => { const seen = window.__quendrixProblems = [];
  for (const level of ['error', 'warn']) { const plain = console[level].bind(console);
    console[level] = (...args) => { seen.push(level + ': ' + args.map(String).join(' ')); plain(...args); }; }
  addEventListener('error', (e) => seen.push('uncaught: ' + (e.message || (e.target && e.target.src) || 'error')), true);
  addEventListener('unhandledrejection', (e) => seen.push('unhandled: ' + (e.reason && e.reason.stack || e.reason)));
})();</script>`;

class ChromiumEngine {
  static async launch({ reducedMotion = false, width = 800, height = 600 } = {}) {
    const engine = new ChromiumEngine();
    engine.browser = await Chromium.launch(findChromium());
    engine.options = { reducedMotion, width, height };
    await engine.resize(width, height);
    await engine.browser.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'prefers-reduced-motion', value: reducedMotion ? 'reduce' : 'no-preference' }],
    });
    return engine;
  }

  get name() {
    return 'chromium';
  }

  resize(width, height, ratio = 1) {
    return this.browser.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile: false });
  }

  open(url) {
    return this.browser.open(url);
  }

  evaluate(expression) {
    return this.browser.evaluate(expression);
  }

  async shot(selector) {
    const r = await this.evaluate(RECT(selector));
    const { data } = await this.browser.send('Page.captureScreenshot', { format: 'png', clip: { ...r, scale: 1 } });
    return decode(Buffer.from(data, 'base64'));
  }

  async press(key) {
    const keys = {
      ' ': { key: ' ', code: 'Space', text: ' ', windowsVirtualKeyCode: 32 },
      k: { key: 'k', code: 'KeyK', text: 'k', windowsVirtualKeyCode: 75 },
      ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
      ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
      Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
      Escape: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
    };
    const k = keys[key];
    if (!k) throw new Error(`no key ${key}`);
    await this.browser.send('Input.dispatchKeyEvent', { type: k.text ? 'keyDown' : 'rawKeyDown', ...k });
    await this.browser.send('Input.dispatchKeyEvent', { type: 'keyUp', ...k, text: undefined });
  }

  move(x, y) {
    return this.browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  }

  async click(x, y) {
    await this.move(x, y);
    await this.browser.click(x, y);
  }

  async problems() {
    return this.browser.errors.slice();
  }

  close() {
    return this.browser.close();
  }
}

class FirefoxEngine {
  static async launch({ reducedMotion = false, width = 800, height = 600 } = {}) {
    const puppeteer = require('puppeteer-core');
    const engine = new FirefoxEngine();
    engine.errors = [];
    engine.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.QUENDRIX_FIREFOX || FIREFOX,
      headless: true,
      extraPrefsFirefox: { 'ui.prefersReducedMotion': reducedMotion ? 1 : 0 },
    });
    engine.page = await engine.browser.newPage();
    await engine.page.setViewport({ width, height });
    engine.page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') engine.errors.push(`${m.type()}: ${m.text()}`);
    });
    engine.page.on('pageerror', (e) => engine.errors.push(`uncaught: ${e.message || e}`));
    return engine;
  }

  get name() {
    return 'firefox';
  }

  resize(width, height, ratio = 1) {
    return this.page.setViewport({ width, height, deviceScaleFactor: ratio });
  }

  async open(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  evaluate(expression) {
    // Wrapped in a function so that a promise is awaited and the value comes back whole.
    return this.page.evaluate(`(async () => (${expression}))()`);
  }

  async shot(selector) {
    const r = await this.evaluate(RECT(selector));
    return decode(Buffer.from(await this.page.screenshot({ clip: r, type: 'png' })));
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  move(x, y) {
    return this.page.mouse.move(x, y);
  }

  async click(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.click(x, y);
  }

  async problems() {
    return this.errors.slice();
  }

  async close() {
    await this.browser.close().catch(() => {});
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const W3C_KEYS = { ' ': ' ', k: 'k', ArrowLeft: '\uE012', ArrowRight: '\uE014', Tab: '\uE004', Escape: '\uE00C' };

// The part of a picture under a rectangle in CSS pixels, at one device pixel to each.
function crop(image, r) {
  const x0 = Math.max(0, Math.round(r.x)), y0 = Math.max(0, Math.round(r.y));
  const width = Math.min(image.width - x0, Math.round(r.width)), height = Math.min(image.height - y0, Math.round(r.height));
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) image.data.copy(data, y * width * 4, ((y0 + y) * image.width + x0) * 4, ((y0 + y) * image.width + x0 + width) * 4);
  return { width, height, data };
}

class WebKitEngine {
  static async launch({ reducedMotion = false, width = 800, height = 600 } = {}) {
    const engine = new WebKitEngine();
    engine.home = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-webkit-'));
    // WebKitGTK takes reduced motion from the desktop's setting for animations.
    fs.mkdirSync(path.join(engine.home, 'gtk-3.0'));
    fs.writeFileSync(path.join(engine.home, 'gtk-3.0', 'settings.ini'), `[Settings]\ngtk-enable-animations=${reducedMotion ? 'false' : 'true'}\n`);
    engine.xvfb = spawn(XVFB, ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    const display = await new Promise((resolve, reject) => {
      let text = '';
      engine.xvfb.stdio[3].on('data', (d) => {
        text += d;
        if (text.includes('\n')) resolve(text.trim());
      });
      engine.xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    });
    const port = await freePort();
    engine.driver = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, DISPLAY: `:${display}`, XDG_CONFIG_HOME: engine.home, XDG_CACHE_HOME: engine.home,
        XDG_DATA_HOME: engine.home, GTK_THEME: 'Adwaita', NO_AT_BRIDGE: '1' },
    });
    engine.driverLog = '';
    engine.driver.stderr.on('data', (d) => {
      engine.driverLog += d;
    });
    engine.base = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; ++tries) {
      try {
        await engine.call('GET', '/status');
        break;
      } catch (e) {
        if (tries > 100) throw new Error(`WebKitWebDriver does not answer: ${engine.driverLog}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    const session = await engine.call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } },
    });
    engine.session = `/session/${session.sessionId}`;
    await engine.call('POST', `${engine.session}/timeouts`, { script: 120000, pageLoad: 60000 });
    await engine.resize(width, height);
    return engine;
  }

  get name() {
    return 'webkit';
  }

  // The window holds a little more than the page's viewport; the viewport is made the size
  // asked where the window may become that small. Gives the viewport's size.
  async resize(width, height, ratio = 1) {
    if (ratio !== 1) throw new Error('WebKitWebDriver sets no screen density');
    const rect = await this.call('POST', `${this.session}/window/rect`, { width, height });
    const inner = await this.evaluate('({ w: innerWidth, h: innerHeight })');
    await this.call('POST', `${this.session}/window/rect`, { width: rect.width + (width - inner.w), height: rect.height + (height - inner.h) });
    return this.evaluate('({ w: innerWidth, h: innerHeight })');
  }

  async call(method, route, body) {
    const response = await fetch(this.base + route, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value && answer.value.error) throw new Error(`${route}: ${answer.value.error}: ${answer.value.message}`);
    return answer.value;
  }

  async open(url) {
    await this.call('POST', `${this.session}/url`, { url });
  }

  async evaluate(expression) {
    const answer = await this.call('POST', `${this.session}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${expression})).then((value) => done({ value: value === undefined ? null : value }),
          (e) => done({ error: String(e && e.stack ? e.message + '\\n' + e.stack : e) }));`,
      args: [],
    });
    if (answer.error) throw new Error(`${expression.slice(0, 200)}: ${answer.error}`);
    return answer.value;
  }

  // The viewport's screenshot cut to the element: WebKitGTK's own element screenshot
  // gives a canvas as black.
  async shot(selector) {
    const r = await this.evaluate(RECT(selector));
    const whole = decode(Buffer.from(await this.call('GET', `${this.session}/screenshot`), 'base64'));
    return crop(whole, r);
  }

  press(key) {
    const value = W3C_KEYS[key];
    if (!value) throw new Error(`no key ${key}`);
    return this.call('POST', `${this.session}/actions`, {
      actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
    });
  }

  pointer(x, y, press) {
    const actions = [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }];
    if (press) actions.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
    return this.call('POST', `${this.session}/actions`, {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
  }

  move(x, y) {
    return this.pointer(x, y, false);
  }

  click(x, y) {
    return this.pointer(x, y, true);
  }

  async problems() {
    return (await this.evaluate('window.__quendrixProblems || ["the page has no watcher: open its watched copy"]')).slice();
  }

  async close() {
    if (this.session) await this.call('DELETE', this.session).catch(() => {});
    for (const child of [this.driver, this.xvfb]) {
      if (child && child.exitCode === null) {
        const gone = new Promise((r) => child.on('exit', r));
        child.kill();
        await Promise.race([gone, new Promise((r) => setTimeout(r, 3000))]);
        if (child.exitCode === null) child.kill('SIGKILL');
      }
    }
    fs.rmSync(this.home, { recursive: true, force: true });
  }
}

// Whether the engine's driver hears the console itself; WebKit's needs WATCHER in the page.
const NEEDS_WATCHER = { chromium: false, firefox: false, webkit: true };

function launch(engine, options) {
  const kinds = { chromium: ChromiumEngine, firefox: FirefoxEngine, webkit: WebKitEngine };
  if (!kinds[engine]) throw new Error(`no engine named ${engine}`);
  return kinds[engine].launch(options);
}

module.exports = { ENGINES, launch, missing, WATCHER, NEEDS_WATCHER };
