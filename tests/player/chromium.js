// SPDX-License-Identifier: MIT
// Headless chromium driven over its DevTools pipe (file descriptors 3 and 4), with nothing
// but node's own modules: commands, events and the console's errors of one page.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const CANDIDATES = ['/usr/bin/chromium', '/usr/bin/chromium-browser'];

function findChromium() {
  const chosen = process.env.QUENDRIX_CHROMIUM;
  if (chosen) return fs.existsSync(chosen) ? chosen : null;
  return CANDIDATES.find((file) => fs.existsSync(file)) || null;
}

class Browser {
  static async launch(binary, { reducedMotion = false } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-extensions', '--mute-audio', '--hide-scrollbars',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe', '--window-size=800,600',
    ];
    // The sandbox needs an unprivileged user; as root chromium runs only without it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    if (reducedMotion) args.push('--force-prefers-reduced-motion');
    args.push('about:blank');
    const child = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    child.stderr.on('data', (chunk) => {
      browser.stderr += chunk;
    });
    await browser.attach();
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.errors = [];
    this.sessionId = undefined;
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffer.slice(0, end)));
        buffer = buffer.slice(end + 1);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    const { method, params } = message;
    if (method === 'Runtime.exceptionThrown') this.errors.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && (params.type === 'error' || params.type === 'warning' || params.type === 'assert'))
      this.errors.push(params.args.map((a) => a.value ?? a.description).join(' '));
    if (method === 'Log.entryAdded' && (params.entry.level === 'error' || params.entry.level === 'warning'))
      this.errors.push(`${params.entry.text} ${params.entry.url || ''}`);
    for (const listener of this.listeners.slice()) listener(method, params);
  }

  send(method, params = {}, sessionId = this.sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  waitFor(method, timeout = 10000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.listeners = this.listeners.filter((l) => l !== listener);
        reject(new Error(`no ${method} within ${timeout} ms`));
      }, timeout);
      const listener = (name, params) => {
        if (name !== method) return;
        clearTimeout(timer);
        this.listeners = this.listeners.filter((l) => l !== listener);
        resolve(params);
      };
      this.listeners.push(listener);
    });
  }

  async attach() {
    // The first page may take a moment to appear after the browser answers.
    let page;
    for (let tries = 0; !page && tries < 100; ++tries) {
      const { targetInfos } = await this.send('Target.getTargets', {}, null);
      page = targetInfos.find((t) => t.type === 'page');
      if (!page) await new Promise((r) => setTimeout(r, 50));
    }
    if (!page) throw new Error(`chromium opened no page: ${this.stderr}`);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, null);
    this.sessionId = sessionId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Log.enable');
  }

  async open(url) {
    const loaded = this.waitFor('Page.loadEventFired');
    await this.send('Page.navigate', { url });
    await loaded;
  }

  // The value of an expression in the page, promises awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, null), new Promise((r) => setTimeout(r, 2000))]);
    } catch (e) {
      // Gone already.
    }
    if (this.child.exitCode === null) this.child.kill();
    await this.exited;
    // Chromium's helper processes may still be writing into the profile for a moment.
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch (e) {
      // Left for the system's temporary-file cleaning.
    }
  }
}

module.exports = { Browser, findChromium };
