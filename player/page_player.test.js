// The player's browser half on a stand-in page: which applets it replaces, the canvas's
// size and name, the link, the clock that stands while the page is hidden, reduced motion,
// and pictures that never arrive. The real browser is tried in tests/player.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const player = require('./quendrix-player.js');

class Element {
  constructor(tag, attributes = {}, children = []) {
    this.tagName = tag.toUpperCase();
    this.attributes = { ...attributes };
    this.children = children;
    this.listeners = {};
    this.style = {};
    this.replacedBy = null;
  }
  getAttribute(name) {
    return Object.prototype.hasOwnProperty.call(this.attributes, name) ? this.attributes[name] : null;
  }
  setAttribute(name, value) {
    this.attributes[name] = String(value);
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
  addEventListener(type, listener) {
    (this.listeners[type] ||= []).push(listener);
  }
  dispatch(type, event = {}) {
    for (const listener of this.listeners[type] || []) listener(event);
  }
  replaceWith(other) {
    this.replacedBy = other;
  }
}

// A 2D context that keeps pixels as the canvas's bytes and remembers its fills and texts.
class Context {
  constructor(canvas) {
    this.canvas = canvas;
    this.fills = [];
    this.texts = [];
  }
  createImageData(w, h) {
    return { width: w, height: h, data: new Uint8ClampedArray(w * h * 4) };
  }
  fillRect() {
    this.fills.push(this.fillStyle);
  }
  getImageData(x, y, w, h) {
    return this.createImageData(w, h);
  }
  putImageData() {}
  drawImage() {}
  measureText(text) {
    return { width: text.length * 10 };
  }
  fillText(text, x) {
    this.texts.push({ text, x, font: this.font, color: this.fillStyle });
  }
  save() {}
  restore() {}
  translate() {}
  rotate() {}
  scale() {}
}

function page(applets, { reduced = false } = {}) {
  const body = new Element('body', {}, applets);
  const frames = [];
  const pictures = [];
  const created = [];
  const doc = {
    hidden: false,
    listeners: {},
    getElementsByTagName: (tag) => body.getElementsByTagName(tag),
    createElement: (tag) => {
      const element = new Element(tag);
      created.push(element);
      element.getContext = () => (element.context ||= new Context(element));
      return element;
    },
    addEventListener(type, listener) {
      (this.listeners[type] ||= []).push(listener);
    },
    setHidden(hidden) {
      this.hidden = hidden;
      for (const listener of this.listeners.visibilitychange || []) listener();
    },
  };
  const win = {
    assigned: [],
    location: { assign: (url) => win.assigned.push(url) },
    matchMedia: (query) => ({ matches: reduced && query === '(prefers-reduced-motion: reduce)' }),
    requestAnimationFrame: (callback) => frames.push(callback),
    cancelAnimationFrame: () => frames.splice(0),
    Image: class {
      constructor() {
        pictures.push(this);
      }
    },
  };
  // Runs the frame the player asked for, at `now`.
  const step = (now) => {
    const pending = frames.splice(0);
    for (const callback of pending) callback(now);
    return pending.length;
  };
  return { doc, win, step, frames, pictures, created };
}

const param = (name, value) => new Element('param', { name, value });
const applet = (code, width, height, params) =>
  new Element('applet', { code, width, height }, params.map(([n, v]) => param(n, v)));

test('every quendrix1 applet becomes a canvas of its size, other applets stay', () => {
  const shows = [
    applet('quendrix1', '320', '200', []),
    applet('Quendrix1.class', '64', 'x', [['message', ' Hello ']]),
    applet(' QUENDRIX1 ', '10', '10', []),
    applet('quendrix2', '10', '10', []),
    applet('other.class', '10', '10', []),
  ];
  const { doc, win } = page(shows);
  const players = player.start(doc, win);
  assert.equal(players.length, 3);
  assert.deepEqual(shows.map((s) => s.replacedBy !== null), [true, true, true, false, false]);
  const [first, second] = players.map((p) => p.canvas);
  assert.deepEqual([first.width, first.height, second.width, second.height], [320, 200, 64, 1]);
  assert.equal(first.getAttribute('aria-label'), 'Slide show');
  assert.equal(second.getAttribute('aria-label'), 'Hello');
  assert.equal(first.getAttribute('role'), 'img');
});

test('a click or Enter opens the link; a script link opens nothing', () => {
  const { doc, win } = page([
    applet('quendrix1', '10', '10', [['link', 'next.htm'], ['message', 'Go']]),
    applet('quendrix1', '10', '10', [['link', 'javascript:alert(1)']]),
  ]);
  const [linked, blocked] = player.start(doc, win).map((p) => p.canvas);
  assert.equal(linked.getAttribute('role'), 'link');
  assert.equal(linked.tabIndex, 0);
  linked.dispatch('click');
  linked.dispatch('keydown', { key: 'Enter' });
  linked.dispatch('keydown', { key: 'a' });
  blocked.dispatch('click');
  assert.deepEqual(win.assigned, ['next.htm', 'next.htm']);
  assert.equal(blocked.getAttribute('role'), 'img');
});

test('the clock stands while the page is hidden, and the slides change on it', () => {
  const slides = [['# of slides', '2'], ['slide rates', '1000'],
    ['0', ''], ['1', '8'], ['2', '3'], ['3', '0'], ['4', '12'],
    ['10', ''], ['11', '8'], ['12', '3'], ['13', '0'], ['14', '11']];
  const { doc, win, step, frames, created } = page([applet('quendrix1', '10', '10', slides)]);
  const [show] = player.start(doc, win);
  for (const now of [0, 200, 400, 600]) step(now);
  assert.equal(show.clock(), 600);
  assert.equal(show.slide(), 0);
  doc.setHidden(true);
  assert.equal(frames.length, 0, 'a frame is still asked for while hidden');
  doc.setHidden(false);
  // The hidden minute does not count, and no frame moves the clock by more than 250 ms.
  step(60000);
  assert.equal(show.clock(), 600);
  step(60200);
  assert.equal(show.slide(), 0);
  step(60400);
  assert.equal(show.clock(), 1000);
  assert.equal(show.slide(), 1);
  step(61000);
  assert.equal(show.clock(), 1250);
  // Each slide's colour filled the frame behind the canvas: red, then blue.
  const fills = created.flatMap((e) => (e.context ? e.context.fills : []));
  assert.deepEqual([...new Set(fills)], ['rgb(255, 0, 0)', 'rgb(0, 0, 255)']);
});

test('pictures that never arrive leave the slide in its colour, one that fails too', () => {
  const { doc, win, step, pictures } = page([applet('quendrix1', '4', '4', [
    ['# of slides', '1'], ['0', 'missing picture.gif'], ['1', '1'], ['2', '5'], ['3', '10'], ['4', '12'],
  ])]);
  const [show] = player.start(doc, win);
  assert.equal(pictures.length, 1);
  assert.equal(pictures[0].src, './missing%20picture.gif');
  step(0);
  step(100);
  // Waiting for the picture, the slide's time does not run.
  assert.equal(show.slide(), 0);
  pictures[0].onerror();
  assert.doesNotThrow(() => step(200));
  assert.doesNotThrow(() => step(400));
  assert.equal(show.clock(), 400);
});

test('a picture is always a file beside the page', () => {
  const names = [
    ['sea.gif', './sea.gif'],
    ['pics/my sea.gif', './pics/my%20sea.gif'],
    ['http://elsewhere.example/x.gif', './http%3A//elsewhere.example/x.gif'],
    ['//elsewhere.example/x.gif', './//elsewhere.example/x.gif'],
    ['javascript:alert(1)', './javascript%3Aalert(1)'],
    ['100%.jpg', './100%25.jpg'],
  ];
  for (const [name, src] of names) {
    const { doc, win, pictures } = page([applet('quendrix1', '4', '4', [['0', name]])]);
    player.start(doc, win);
    assert.equal(pictures[0].src, src);
    assert.equal(new URL(src, 'http://www.quendrix.example/show/page.htm').host, 'www.quendrix.example');
  }
});

test('the message is drawn in its font and colour; reduced motion keeps it in the middle', () => {
  const params = [['message', 'Hi'], ['f_speed', '5'], ['f_style', '1'], ['f_size', '30'], ['f_color', 'Red']];
  for (const reduced of [false, true]) {
    const { doc, win, step } = page([applet('quendrix1', '100', '50', params)], { reduced });
    const [show] = player.start(doc, win);
    for (let now = 0; now <= 400; now += 40) step(now);
    const texts = show.canvas.context.texts;
    // Moving, it is drawn in every step; still, once, and the canvas is left alone after.
    assert.ok(reduced ? texts.length === 1 : texts.length >= 10, `drawn ${texts.length} times`);
    assert.ok(texts.every((t) => t.text === 'Hi' && t.font === 'bold 30px sans-serif' && t.color === 'rgb(255, 0, 0)'));
    const xs = texts.map((t) => t.x);
    if (reduced) assert.deepEqual(new Set(xs), new Set([40]));
    else assert.ok(xs[xs.length - 1] < xs[0], `the message did not run left: ${xs}`);
  }
});

test('a page whose canvas cannot be made keeps its applet, and the others play', () => {
  const broken = applet('quendrix1', '10', '10', []);
  const good = applet('quendrix1', '10', '10', []);
  const { doc, win } = page([broken, good]);
  const create = doc.createElement;
  let calls = 0;
  doc.createElement = (tag) => {
    if (++calls === 1) throw new Error('no canvas');
    return create(tag);
  };
  assert.doesNotThrow(() => player.start(doc, win));
  assert.equal(broken.replacedBy, null);
  assert.notEqual(good.replacedBy, null);
});

test('in a page the script starts once, after the page is read, also when named twice', () => {
  const code = fs.readFileSync(path.join(__dirname, 'quendrix-player.js'), 'utf8');
  const first = applet('quendrix1', '10', '10', []);
  const second = applet('quendrix1', '20', '20', []);
  const { doc, win } = page([first, second]);
  doc.readyState = 'loading';
  win.document = doc;
  win.window = win;
  const context = vm.createContext(win);
  assert.doesNotThrow(() => {
    vm.runInContext(code, context);
    vm.runInContext(code, context);
  });
  assert.equal(first.replacedBy, null, 'played before the page was read');
  assert.equal(doc.listeners.DOMContentLoaded.length, 1);
  doc.listeners.DOMContentLoaded[0]();
  assert.deepEqual(Array.from(win.QuendrixPlayer.players, (p) => p.canvas.width), [10, 20]);
  assert.notEqual(second.replacedBy, null);
  // A page read already is played at once.
  const late = page([applet('quendrix1', '5', '5', [])]);
  late.doc.readyState = 'complete';
  late.win.document = late.doc;
  late.win.window = late.win;
  vm.runInContext(code, vm.createContext(late.win));
  assert.equal(late.win.QuendrixPlayer.players.length, 1);
});
