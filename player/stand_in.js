// SPDX-License-Identifier: MIT
// A stand-in page for the player's tests: elements, canvases whose 2D context records every
// call with the transform it was made under, pictures that arrive when the test says so,
// and a clock, frames and timers that run only when the test moves time on.
'use strict';

const multiply = ([a, b, c, d, e, f], [A, B, C, D, E, F]) => [
  a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f,
];

// A 2D context that draws nothing and remembers everything. Reading pixels back throws,
// as it does in a browser for a page opened from the disk; so does a filter, which one of
// the engines lacks.
class RecordingContext {
  constructor(canvas) {
    this.canvas = canvas;
    this.calls = [];
    this.state = {
      matrix: [1, 0, 0, 1, 0, 0], globalAlpha: 1, globalCompositeOperation: 'source-over',
      fillStyle: '#000000', font: '10px sans-serif', imageSmoothingEnabled: true,
      imageSmoothingQuality: 'low', textAlign: 'start', textBaseline: 'alphabetic', clipped: false,
    };
    this.stack = [];
    for (const key of Object.keys(this.state)) {
      if (key === 'matrix' || key === 'clipped') continue;
      Object.defineProperty(this, key, {
        get: () => this.state[key],
        set: (value) => {
          this.state[key] = value;
        },
      });
    }
  }
  set filter(value) {
    throw new Error(`ctx.filter = ${value}: not every engine has it`);
  }
  record(op, args) {
    const s = this.state;
    this.calls.push({
      op, args, matrix: s.matrix.slice(), alpha: s.globalAlpha, composite: s.globalCompositeOperation,
      fill: s.fillStyle, font: s.font, clipped: s.clipped, smoothing: s.imageSmoothingEnabled,
      align: s.textAlign,
    });
  }
  save() {
    this.stack.push({ ...this.state, matrix: this.state.matrix.slice() });
  }
  restore() {
    if (this.stack.length) this.state = this.stack.pop();
  }
  setTransform(a, b, c, d, e, f) {
    this.state.matrix = [a, b, c, d, e, f];
  }
  resetTransform() {
    this.setTransform(1, 0, 0, 1, 0, 0);
  }
  transform(...m) {
    this.state.matrix = multiply(this.state.matrix, m);
  }
  translate(x, y) {
    this.transform(1, 0, 0, 1, x, y);
  }
  scale(x, y) {
    this.transform(x, 0, 0, y, 0, 0);
  }
  rotate(angle) {
    this.transform(Math.cos(angle), Math.sin(angle), -Math.sin(angle), Math.cos(angle), 0, 0);
  }
  clip() {
    this.record('clip', []);
    this.state.clipped = true;
  }
  fillRect(...args) {
    this.record('fillRect', args);
  }
  fill(...args) {
    this.record('fill', args);
  }
  drawImage(...args) {
    this.record('drawImage', args);
  }
  fillText(...args) {
    this.record('fillText', args);
  }
  measureText(text) {
    const size = Number(/([0-9.]+)px/.exec(this.state.font)[1]);
    return { width: text.length * size * 0.5 };
  }
  getImageData() {
    throw new Error('getImageData: the canvas is tainted');
  }
  putImageData() {
    throw new Error('putImageData: no pixel copies');
  }
}
for (const op of ['beginPath', 'moveTo', 'lineTo', 'arc', 'rect', 'closePath']) {
  RecordingContext.prototype[op] = function path(...args) {
    this.record(op, args);
  };
}

class Element {
  constructor(page, tag, attributes = {}, children = []) {
    this.page = page;
    this.tagName = tag.toUpperCase();
    this.attributes = { ...attributes };
    this.children = [];
    this.parentNode = null;
    this.listeners = {};
    this.style = {};
    this.textContent = '';
    this.clientWidth = 0;
    for (const child of children) this.appendChild(child);
  }
  getAttribute(name) {
    return Object.prototype.hasOwnProperty.call(this.attributes, name) ? this.attributes[name] : null;
  }
  setAttribute(name, value) {
    this.attributes[name] = String(value);
  }
  removeAttribute(name) {
    delete this.attributes[name];
  }
  hasAttribute(name) {
    return this.getAttribute(name) !== null;
  }
  appendChild(child) {
    if (child.parentNode) child.remove();
    child.parentNode = this;
    this.children.push(child);
    return child;
  }
  insertBefore(child, before) {
    if (child.parentNode) child.remove();
    child.parentNode = this;
    this.children.splice(this.children.indexOf(before), 0, child);
  }
  remove() {
    if (!this.parentNode) return;
    const siblings = this.parentNode.children;
    siblings.splice(siblings.indexOf(this), 1);
    this.parentNode = null;
  }
  replaceWith(other) {
    const parent = this.parentNode;
    if (other.parentNode) other.remove();
    parent.children[parent.children.indexOf(this)] = other;
    other.parentNode = parent;
    this.parentNode = null;
  }
  getElementsByTagName(tag) {
    const found = [];
    const walk = (e) => {
      for (const child of e.children) {
        if (child.tagName === tag.toUpperCase()) found.push(child);
        walk(child);
      }
    };
    walk(this);
    return found;
  }
  find(test) {
    for (const child of this.children) {
      if (test(child)) return child;
      const inner = child.find(test);
      if (inner) return inner;
    }
    return null;
  }
  addEventListener(type, listener) {
    (this.listeners[type] ||= []).push(listener);
  }
  // An event at this element that bubbles up to the root; returns whether a listener
  // prevented its default.
  dispatch(type, fields = {}) {
    let prevented = false;
    const event = { type, target: this, ...fields, preventDefault: () => { prevented = true; } };
    for (let e = this; e; e = e.parentNode) for (const listener of e.listeners[type] || []) listener(event);
    return prevented;
  }
  getBoundingClientRect() {
    return { width: this.page.layoutWidth(this), height: 0 };
  }
}

// A page holding `applets`. Options: reduced motion, the device pixel ratio, the parent's
// width, how pictures answer (`pictures`: name -> [width, height] or 'fail'; names not in
// it wait until the test calls load()).
function standInPage(applets, options = {}) {
  const page = {
    now: 0, frames: [], timers: [], frameRequests: 0, timerRequests: 0, warnings: [], images: [],
    bitmaps: [], observers: [], contexts: [],
  };
  const body = new Element(page, 'body', {}, applets);
  body.clientWidth = options.parentWidth || 0;
  page.layoutWidth = options.layoutWidth || (() => 0);
  const make = (tag) => {
    const element = new Element(page, tag);
    if (element.tagName === 'CANVAS') {
      element.width = 300;
      element.height = 150;
      element.getContext = () => {
        if (!element.context) {
          element.context = new RecordingContext(element);
          page.contexts.push(element.context);
        }
        return options.noCanvas ? null : element.context;
      };
    }
    return element;
  };
  const doc = {
    hidden: false, readyState: 'complete', listeners: {}, body, head: new Element(page, 'head'),
    getElementsByTagName: (tag) => body.getElementsByTagName(tag),
    createElement: make,
    querySelector: () => null,
    addEventListener(type, listener) {
      (this.listeners[type] ||= []).push(listener);
    },
  };
  let reduced = !!options.reduced;
  const media = { listeners: [] };
  Object.defineProperty(media, 'matches', { get: () => reduced });
  media.addEventListener = (type, listener) => media.listeners.push(listener);
  const win = {
    document: doc,
    devicePixelRatio: options.ratio || 1,
    innerHeight: 600,
    console: { warn: (message) => page.warnings.push(message) },
    performance: { now: () => page.now },
    matchMedia: (query) => (query === '(prefers-reduced-motion: reduce)' ? media : { matches: false }),
    requestAnimationFrame: (callback) => {
      ++page.frameRequests;
      page.frames.push(callback);
      return page.frames.length;
    },
    cancelAnimationFrame: () => {
      page.frames = [];
    },
    setTimeout: (callback, ms) => {
      ++page.timerRequests;
      const timer = { callback, at: page.now + Math.max(0, ms), id: page.timerRequests };
      page.timers.push(timer);
      return timer.id;
    },
    clearTimeout: (id) => {
      page.timers = page.timers.filter((t) => t.id !== id);
    },
    IntersectionObserver: class {
      constructor(callback) {
        this.callback = callback;
        page.observers.push(this);
      }
      observe(target) {
        this.target = target;
      }
    },
    Image: class {
      constructor() {
        page.images.push(this);
        this.naturalWidth = 0;
        this.naturalHeight = 0;
      }
      set src(url) {
        this.url = url;
        const name = decodeURIComponent(url.replace(/^\.\//, ''));
        const answer = (options.pictures || {})[name];
        if (answer) Promise.resolve().then(() => this.answer(answer));
      }
      get src() {
        return this.url;
      }
      answer(size) {
        if (size === 'fail') return this.onerror();
        [this.naturalWidth, this.naturalHeight] = size;
        return this.onload();
      }
      decode() {
        return Promise.resolve();
      }
    },
    createImageBitmap: async (image, bitmapOptions = {}) => {
      const bitmap = {
        image, width: bitmapOptions.resizeWidth || image.naturalWidth,
        height: bitmapOptions.resizeHeight || image.naturalHeight, options: bitmapOptions, closed: false,
        close() {
          this.closed = true;
        },
      };
      page.bitmaps.push(bitmap);
      return bitmap;
    },
  };
  win.window = win;
  page.doc = doc;
  page.win = win;
  page.body = body;
  page.setReduced = (value) => {
    reduced = value;
    for (const listener of media.listeners) listener();
  };
  page.setHidden = (hidden) => {
    doc.hidden = hidden;
    for (const listener of doc.listeners.visibilitychange || []) listener();
  };
  page.setInView = (inView) => {
    for (const observer of page.observers) observer.callback([{ isIntersecting: inView, target: observer.target }]);
  };
  // Lets promises settle.
  page.settle = async () => {
    for (let i = 0; i < 10; ++i) await new Promise((resolve) => setImmediate(resolve));
  };
  // Moves time on by `ms`, running the frames asked for every 16 ms and the timers when due.
  page.advance = async (ms) => {
    const end = page.now + ms;
    await page.settle();
    // A show that asks for a timer at once again and again never rests: a fault.
    let sameTime = 0;
    for (;;) {
      const nextTimer = page.timers.reduce((m, t) => Math.min(m, t.at), Infinity);
      const nextFrame = page.frames.length ? page.now + 16 : Infinity;
      const next = Math.min(nextTimer, nextFrame);
      if (next > end) break;
      sameTime = next === page.now ? sameTime + 1 : 0;
      if (sameTime > 1000) throw new Error(`the show keeps waking at ${page.now} ms without time passing`);
      page.now = next;
      if (next === nextFrame) {
        const due = page.frames;
        page.frames = [];
        for (const callback of due) callback(page.now);
      }
      const timers = page.timers.filter((t) => t.at <= page.now);
      page.timers = page.timers.filter((t) => t.at > page.now);
      for (const timer of timers) timer.callback();
      await page.settle();
    }
    page.now = end;
  };
  page.pending = () => ({ frames: page.frames.length, timers: page.timers.length });
  return page;
}

// An applet as Quendrix writes it, with params as [name, value] pairs, inside `page`.
function applet(code, width, height, params) {
  return { code, width, height, params };
}

// Builds the page's applet elements from applet() descriptions.
function pageWith(descriptions, options) {
  const shell = { layoutWidth: () => 0 };
  const elements = descriptions.map((d) => new Element(shell, 'applet', { code: d.code, width: d.width, height: d.height },
    d.params.map(([name, value]) => new Element(shell, 'param', { name, value }))));
  const page = standInPage(elements, options);
  for (const e of elements) {
    e.page = page;
    for (const p of e.children) p.page = page;
  }
  return { page, applets: elements };
}

module.exports = { RecordingContext, standInPage, pageWith, applet };
