// SPDX-License-Identifier: MIT
/*!
 * Quendrix player 1.0
 * Plays the slide shows of pages made with Quendrix in today's browsers, in place of the
 * quendrix1 applet that they no longer run.
 *
 * Copyright (c) 2026 The Quendrix developers. MIT licence:
 * Permission is hereby granted, free of charge, to any person obtaining a copy of this
 * software and associated documentation files (the "Software"), to deal in the Software
 * without restriction, including without limitation the rights to use, copy, modify, merge,
 * publish, distribute, sublicense, and/or sell copies of the Software, and to permit persons
 * to whom the Software is furnished to do so, subject to the following conditions: the above
 * copyright notice and this permission notice shall be included in all copies or substantial
 * portions of the Software. THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND,
 * EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS
 * FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT
 * HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF
 * CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE
 * USE OR OTHER DEALINGS IN THE SOFTWARE.
 */
// The script finds every quendrix1 applet of the page, reads its parameters as Quendrix
// writes them, and puts in its place a show of the same size. One file, no dependencies, no
// network but the pictures beside the page.
//
// Every effect is drawn with the canvas's own operations (transforms, strips, clips and
// composite modes) and never reads a picture's pixels back, so a page opened from the disk
// plays exactly as one on a server, in every engine.
//
// The first half is pure logic (reading the page, timing, sizes, the effects drawn on any 2D
// context) that node runs for the tests; the second half is the browser's: loading, drawing,
// timing and control. The whole file is one function, so that a page that names the script
// twice (two shows pasted into one page) declares nothing twice.
(() => {
  'use strict';

  const QuendrixPlayer = (() => {
    // ===== Reading the page =====

    // Numbers are read as Quendrix reads them: leading blanks, then an optional sign and
    // decimal digits, or "$" and hexadecimal digits; nothing after. Anything else is null.
    function parseNumber(text) {
      if (typeof text !== 'string') return null;
      const match = /^[ ]*(?:([+-]?[0-9]+)|\$([0-9A-Fa-f]+))$/.exec(text);
      if (!match) return null;
      if (match[1] !== undefined) {
        const value = Number(match[1]);
        return value >= -2147483648 && value <= 2147483647 ? value : null;
      }
      if (match[2].replace(/^0+/, '').length > 8) return null;
      return parseInt(match[2], 16) | 0;
    }

    function clamp(value, low, high) {
      return value < low ? low : value > high ? high : value;
    }

    // A number, or the value that Reset All gives the field when the text is no number.
    function numberOr(text, fallback) {
      const value = parseNumber(text);
      return value === null ? fallback : value;
    }

    // An applet's width or height as HTML reads it: blanks, digits, an optional fraction, and
    // "%" for a share of the containing block; anything after the number is ignored, so
    // "480px" is 480. Null where HTML sees no length.
    function htmlLength(text) {
      if (typeof text !== 'string') return null;
      const match = /^[\t\n\f\r ]*([0-9]+(?:\.[0-9]+)?)\.?(%?)/.exec(text);
      if (!match) return null;
      return { value: Number(match[1]), percent: match[2] === '%' };
    }

    // The largest side a show may ask for, as Quendrix's own size fields allow.
    const MAX_SHOW_SIDE = 32767;

    // A length in CSS pixels: a percentage of `containing`, no length as 1.
    function resolveLength(length, containing) {
      if (!length) return 1;
      const value = length.percent ? (length.value / 100) * (containing > 0 ? containing : 0) : length.value;
      return clamp(Math.round(value), 1, MAX_SHOW_SIDE);
    }

    // The sixteen slide colours by number, and the twelve colours of the scrolling text.
    const SLIDE_COLORS = [
      [0, 0, 0], [102, 0, 102], [0, 0, 102], [102, 0, 0], [0, 102, 0], [102, 102, 102],
      [0, 255, 255], [255, 255, 0], [0, 102, 102], [255, 0, 255], [0, 0, 255], [255, 0, 0],
      [102, 102, 0], [204, 204, 204], [0, 255, 0], [255, 255, 255],
    ];
    const FONT_COLORS = {
      Black: [0, 0, 0], Orange: [255, 128, 0], Yellow: [255, 255, 0], Cyan: [0, 255, 255],
      Green: [0, 102, 0], Gray: [102, 102, 102], LightPink: [255, 153, 255], Pink: [255, 0, 255],
      Blue: [0, 0, 255], Red: [255, 0, 0], White: [255, 255, 255], lightGray: [204, 204, 204],
    };

    const NO_EFFECT = 8;
    // Reset All puts every slide on the second effect; the page numbers effects from 1.
    const RESET_EFFECT = 2;

    // Link schemes that would run code instead of opening a page, after any blanks and
    // control characters, which browsers skip there.
    // eslint-disable-next-line no-control-regex
    const SCRIPT_SCHEME = /^[\s\x00-\x1f]*(?:javascript|vbscript|data)\s*:/i;

    // `params` maps a parameter's name to its value: the first param of each name counts.
    // `containing` is the size of the block a percentage is taken of.
    function readShow(widthText, heightText, params, containing = { width: 0, height: 0 }) {
      const get = (name) => (params.has(name) ? params.get(name) : '');
      const count = clamp(numberOr(get('# of slides'), 1), 1, 254);
      const size = clamp(numberOr(get('f_size'), 24), 1, 1000);
      const style = numberOr(get('f_style'), 0);
      const colorName = get('f_color');
      const link = get('link').trim();
      const show = {
        width: resolveLength(htmlLength(widthText), containing.width),
        height: resolveLength(htmlLength(heightText), containing.height),
        slideRate: clamp(numberOr(get('slide rates'), 1), 0, 2147483647),
        // Browsers drop tabs and line breaks anywhere in an address, also inside its scheme.
        link: link === '' || SCRIPT_SCHEME.test(link.replace(/[\t\n\r]/g, '')) ? '' : link,
        font: {
          size,
          bold: style === 1,
          italic: style === 2,
          color: Object.prototype.hasOwnProperty.call(FONT_COLORS, colorName)
            ? FONT_COLORS[colorName] : FONT_COLORS.White,
        },
        speed: clamp(numberOr(get('f_speed'), 0), -999, 999),
        message: get('message'),
        slides: [],
      };
      for (let f = 1; f <= count; ++f) {
        const b = 10 * (f - 1);
        const number = (k, fallback) => numberOr(get(String(b + k)), fallback);
        const effect = number(1, RESET_EFFECT);
        const color = number(4, 1);
        show.slides.push({
          image: get(String(b)).trim(),
          effect: effect >= 1 && effect <= 19 ? effect : NO_EFFECT,
          // The page holds the frame count plus two; Reset All's one frame is written as 3.
          frames: clamp(number(2, 3), 2, 32769),
          frameDelay: clamp(number(3, 0), 0, 32767),
          color: color >= 1 && color <= 16 ? SLIDE_COLORS[color - 1] : SLIDE_COLORS[0],
          params: [5, 6, 7].map((k) => clamp(number(k, 1), 0, 1000)),
        });
      }
      return show;
    }

    // ===== Timing =====

    // Frames x frame delay set an effect's length; the motion itself runs at the display's
    // rate. A frame delay below this counts as this.
    const MIN_FRAME_MS = 16;
    // An effect lasts at least this long, so that Reset All's single frame is still seen.
    const MIN_EFFECT_MS = 500;
    // A slide stays at least this long, so that fast settings never flash the screen more
    // than three times a second.
    const MIN_SLIDE_MS = 350;
    // The scrolling text moves its speed in pixels every this many ms, smoothly in between.
    const MESSAGE_STEP_MS = 40;

    // How long the slide's effect runs; no effect and reduced motion run none.
    function effectDuration(slide, reducedMotion) {
      if (reducedMotion || slide.effect === NO_EFFECT) return 0;
      return Math.max(MIN_EFFECT_MS, (slide.frames - 1) * Math.max(MIN_FRAME_MS, slide.frameDelay));
    }

    function slideDuration(slide, slideRate, reducedMotion) {
      return Math.max(MIN_SLIDE_MS, effectDuration(slide, reducedMotion) + slideRate);
    }

    // The effect's progress from 0 to 1 at `elapsed` ms into the slide, continuous.
    function progressAt(slide, elapsed, reducedMotion) {
      const duration = effectDuration(slide, reducedMotion);
      if (duration === 0) return 1;
      return clamp(elapsed / duration, 0, 1);
    }

    // The show's clock at the start of slide `index` on its first round.
    function slideOffset(show, index, reducedMotion) {
      let sum = 0;
      for (let i = 0; i < index; ++i) sum += slideDuration(show.slides[i], show.slideRate, reducedMotion);
      return sum;
    }

    const EASE = {
      linear: (t) => t,
      out: (t) => 1 - (1 - t) ** 3,
      inOut: (t) => (t < 0.5 ? 4 * t ** 3 : 1 - (-2 * t + 2) ** 3 / 2),
    };

    // How high above its place a dropped picture is (1: a full height up) at t: it falls,
    // lands, and bounces `bounces` times, each bounce `rebound` as high as the one before.
    function bounceLift(t, bounces, rebound = 0.45) {
      const heights = [];
      let total = 1;
      for (let k = 1; k <= bounces; ++k) {
        heights.push(rebound ** k);
        total += 2 * Math.sqrt(rebound ** k);
      }
      if (!(t < 1)) return 0;
      // Under constant gravity a fall from height h takes sqrt(h).
      let time = clamp(t, 0, 1) * total;
      if (time < 1) return 1 - time * time;
      time -= 1;
      for (const height of heights) {
        const half = Math.sqrt(height);
        if (time < 2 * half) return Math.max(0, height - (time - half) ** 2);
        time -= 2 * half;
      }
      return 0;
    }

    // Turns a many-turn effect makes at most: more per second than this and a display's
    // frames would catch the picture turning backwards.
    function turnsWithin(turns, effectMs, perSecond) {
      return Math.min(turns, Math.max(1, (effectMs / 1000) * perSecond));
    }

    // The message's left edge: positive speeds run leftwards as a ticker reads, negative ones
    // rightwards; it comes back in on the other side. Still text stands in the middle.
    function messageX(speed, clock, width, textWidth, reducedMotion) {
      if (speed === 0 || reducedMotion) return (width - textWidth) / 2;
      const span = width + textWidth;
      const travelled = ((Math.abs(speed) * clock) / MESSAGE_STEP_MS) % span;
      return speed > 0 ? width - travelled : travelled - textWidth;
    }

    // What the show has to do next. Frames only while something moves; a timer to the next
    // slide while a slide stands; nothing at all while paused, hidden, out of view, waiting
    // for a picture, or when nothing would ever change.
    function plan({ running, waiting, elapsed, effectMs, slideMs, textMoving, still }) {
      if (!running) return { frame: false, wakeIn: null };
      if (textMoving || (!waiting && elapsed < effectMs)) return { frame: true, wakeIn: null };
      if (waiting || still) return { frame: false, wakeIn: null };
      return { frame: false, wakeIn: Math.max(0, slideMs - elapsed) };
    }

    // The slides whose pictures are kept: the one shown and the next `ahead`.
    function loadWindow(current, count, ahead = 2) {
      const out = [];
      for (let i = 0; i <= ahead; ++i) {
        const index = (current + i) % count;
        if (!out.includes(index)) out.push(index);
      }
      return out;
    }

    // ===== Sizes =====

    // The most a canvas may hold in all three engines (and on phones): 4096 x 4096 pixels,
    // and no side over 16384.
    const MAX_BACKING_AREA = 4096 * 4096;
    const MAX_BACKING_SIDE = 16384;

    // The canvas's pixels for a show of w x h CSS pixels shown `shownWidth` wide (0: its own
    // width) on a screen of `ratio` device pixels per CSS pixel. `limited` says the show's
    // own size was more than a canvas may hold.
    function backingSize(w, h, shownWidth, ratio) {
      const shown = shownWidth > 0 ? Math.min(w, shownWidth) : w;
      const most = Math.min(MAX_BACKING_SIDE / w, MAX_BACKING_SIDE / h, Math.sqrt(MAX_BACKING_AREA / (w * h)));
      const wanted = (shown / w) * (ratio > 0 && Number.isFinite(ratio) ? ratio : 1);
      const scale = Math.min(wanted, most);
      return {
        width: Math.max(1, Math.round(w * scale)),
        height: Math.max(1, Math.round(h * scale)),
        scale,
        limited: most < 1,
      };
    }

    // Where a picture of nw x nh lies in a w x h area: scaled down to fit (never up), centred.
    function fitPicture(nw, nh, w, h) {
      const fit = Math.min(1, w / nw, h / nh);
      const width = nw * fit;
      const height = nh * fit;
      return { x: (w - width) / 2, y: (h - height) / 2, width, height };
    }

    // The whole message in a w x h area, for text that stands: the largest size up to
    // `size` at which it fits, wrapped at its blanks. `measure(text, size)` gives a width.
    function fitMessage(text, width, height, size, measure) {
      const room = Math.max(1, width - 8);
      const words = text.split(/\s+/).filter((word) => word !== '');
      const wrap = (s) => {
        const lines = [];
        for (const word of words) {
          const last = lines.length ? lines[lines.length - 1] + ' ' + word : null;
          if (last !== null && measure(last, s) <= room) lines[lines.length - 1] = last;
          else lines.push(word);
        }
        return lines;
      };
      for (let s = size; s > 1; s = s > 12 ? Math.floor(s * 0.9) : s - 1) {
        const lines = wrap(s);
        if (lines.every((line) => measure(line, s) <= room) && lines.length * s * 1.2 <= height) return { size: s, lines };
      }
      return { size: 1, lines: wrap(1) };
    }

    // ===== The effects =====
    // Each effect draws its frame into g.ctx from g.plate, the slide's plain frame (its
    // colour with its picture fitted over it), W x H pixels like the canvas. `e` runs from 0
    // (the start) to 1 (the plain slide), eased as the effect's name asks; every move falls
    // to nothing at 1. `p` are the slide's three parameters; g.bg is the slide colour that
    // shows where the picture has gone, g.scratch() a second canvas of the same size, g.ms
    // the effect's length, g.w x g.h the show's size in CSS pixels.

    const TAU = Math.PI * 2;
    // About how many strips a warp cuts the picture into, across and down.
    const STRIPS = 240;
    // Each strip is one draw, of a cost of its own whatever its size: none is thinner.
    const MIN_STRIP = 4;

    function fillBg(g, c = g.ctx) {
      c.fillStyle = g.bg;
      c.fillRect(0, 0, g.W, g.H);
    }

    // [from, to) bands of whole pixels that cover 0 to n, about `count` of them.
    function bands(n, count) {
      const size = Math.max(MIN_STRIP, Math.ceil(n / count));
      const out = [];
      for (let a = 0; a < n; a += size) out.push([a, Math.min(n, a + size)]);
      return out;
    }

    // The source scaled by (sx, sy) about the middle, moved by (dx, dy).
    function drawScaled(c, g, sx, sy, dx = 0, dy = 0, source = g.plate) {
      const w = g.W * sx;
      const h = g.H * sy;
      c.drawImage(source, (g.W - w) / 2 + dx, (g.H - h) / 2 + dy, w, h);
    }

    // The plate turned by `angle` and scaled by `scale` about (cx, cy).
    function drawTurned(c, g, angle, scale, cx = g.W / 2, cy = g.H / 2) {
      c.save();
      c.translate(cx, cy);
      c.rotate(angle);
      c.scale(scale, scale);
      c.translate(-cx, -cy);
      c.drawImage(g.plate, 0, 0);
      c.restore();
    }

    // Rows moved sideways by offsetOf(their middle), band by band, by whole pixels: a strip
    // moved by a fraction is filtered, several times slower.
    function shiftRows(c, source, g, offsetOf) {
      for (const [a, b] of bands(g.H, STRIPS)) c.drawImage(source, 0, a, g.W, b - a, Math.round(offsetOf((a + b) / 2)), a, g.W, b - a);
    }

    // Columns moved up and down by offsetOf(their middle).
    function shiftColumns(c, source, g, offsetOf) {
      for (const [a, b] of bands(g.W, STRIPS)) c.drawImage(source, a, 0, b - a, g.H, a, Math.round(offsetOf((a + b) / 2)), b - a, g.H);
    }

    // A warp along one axis: the canvas's coordinate d shows the source's mapOf(d), which
    // grows with d. Strips whose source lies outside are left to what is below.
    function warpAxis(c, source, g, across, mapOf) {
      const n = across ? g.W : g.H;
      for (const [d0, d1] of bands(n, STRIPS)) {
        let [from, to, s0, s1] = [d0, d1, mapOf(d0), mapOf(d1)];
        if (s1 <= 0 || s0 >= n || s1 <= s0) continue;
        if (s0 < 0) {
          from += ((0 - s0) / (s1 - s0)) * (to - from);
          s0 = 0;
        }
        if (s1 > n) {
          to -= ((s1 - n) / (s1 - s0)) * (to - from);
          s1 = n;
        }
        if (across) c.drawImage(source, s0, 0, s1 - s0, g.H, from, 0, to - from, g.H);
        else c.drawImage(source, 0, s0, g.W, s1 - s0, 0, from, g.W, to - from);
      }
    }

    // Radii from `reach` down towards 0 that cut at most `most` rings, in each of which
    // angleOf changes little, none thinner than `thinnest`.
    function ringEdges(reach, angleOf, thinnest, most) {
      const step = 5 / most;
      const edges = [reach];
      const samples = 256;
      let last = reach;
      let lastAngle = angleOf(reach);
      for (let i = samples - 1; i > 0 && edges.length < most; --i) {
        const r = (reach * i) / samples;
        const angle = angleOf(r);
        if ((Math.abs(angle - lastAngle) >= step || last - r >= reach / 8) && last - r >= thinnest) {
          edges.push(r);
          last = r;
          lastAngle = angle;
        }
      }
      return edges;
    }

    // The plate turned about (cx, cy) by angleOf(r) at the distance r, within `reach`, into c:
    // ring by ring from the outside in, each ring a little over the one outside it so that no
    // seam shows between them. Where a turned ring leaves the picture, the slide colour shows.
    // `cut` says how: { thinnest ring, most rings }.
    function twist(g, c, cx, cy, reach, angleOf, { thinnest, rings }) {
      const covered = Math.min(cx, cy, g.W - cx, g.H - cy);
      const edges = ringEdges(reach, angleOf, thinnest, rings);
      for (let i = 0; i < edges.length; ++i) {
        const outer = edges[i] + (i > 0 ? thinnest : 0);
        const inner = i + 1 < edges.length ? edges[i + 1] : 0;
        const angle = angleOf((edges[i] + inner) / 2);
        c.save();
        c.beginPath();
        c.arc(cx, cy, outer, 0, TAU);
        if (inner > 0) {
          c.moveTo(cx + inner, cy);
          c.arc(cx, cy, inner, 0, TAU, true);
        }
        c.clip();
        if (outer > covered) fillBg(g, c);
        c.translate(cx, cy);
        c.rotate(angle);
        c.translate(-cx, -cy);
        c.drawImage(g.plate, 0, 0);
        c.restore();
      }
    }

    // A swirl draws each of its rings over the ring's whole bounds, at a cost near a whole
    // frame's. On a large canvas it is drawn with no more than SWIRL_PIXELS and scaled up,
    // and while it comes to rest (its largest turn below SWIRL_SHARP radians) the sharp
    // picture shows through it more and more. SWIRL_RINGS rings at SWIRL_PIXELS, more on
    // smaller canvases for the same cost, up to 48.
    const SWIRL_PIXELS = 640 * 360;
    const SWIRL_RINGS = 20;
    const SWIRL_SHARP = 0.4;
    function swirl(g, most, paint) {
      const s = Math.min(1, Math.sqrt(SWIRL_PIXELS / (g.W * g.H)));
      const rings = clamp(Math.round((SWIRL_RINGS * SWIRL_PIXELS) / Math.min(SWIRL_PIXELS, g.W * g.H)), SWIRL_RINGS, 48);
      if (s === 1) {
        paint(g.ctx, { thinnest: 1.5, rings });
        return;
      }
      const sc = g.scratch();
      sc.ctx.setTransform(s, 0, 0, s, 0, 0);
      paint(sc.ctx, { thinnest: 1.5 / s, rings });
      sc.ctx.setTransform(1, 0, 0, 1, 0, 0);
      const c = g.ctx;
      const blend = clamp(Math.abs(most) / SWIRL_SHARP, 0, 1);
      if (blend < 1) c.drawImage(g.plate, 0, 0);
      c.globalAlpha = blend;
      c.drawImage(sc.canvas, 0, 0, g.W * s, g.H * s, 0, 0, g.W, g.H);
      c.globalAlpha = 1;
    }

    // Many-turn parameters grow the motion less and less, so that every value still means
    // more motion but none turns the picture into a blur.
    const saturate = (value, most) => most * (1 - Math.exp(-Math.max(0, value) / most));

    const EFFECTS = [
      {
        name: 'Waterbed', // rows and columns sway on waves that calm down
        ease: EASE.out,
        draw(g, e, [hw, vw]) {
          const amp = (1 - e) * Math.min(g.W, g.H) * 0.08;
          const phase = Math.PI / 2 + e * TAU * 2;
          const s = g.scratch();
          fillBg(g, s.ctx);
          shiftRows(s.ctx, g.plate, g, (y) => amp * Math.sin((TAU * Math.min(vw, 30) * y) / g.H + phase));
          fillBg(g);
          shiftColumns(g.ctx, s.canvas, g, (x) => amp * Math.sin((TAU * Math.min(hw, 30) * x) / g.W + phase));
        },
      },
      {
        name: 'Squish', // crushed flat and wide by its Crunch Factor, then back to its shape
        ease: EASE.out,
        draw(g, e, [crunch]) {
          const squash = 1 / (1 + (1 - e) * clamp(crunch, 0.5, 20) * 2);
          fillBg(g);
          drawScaled(g.ctx, g, 1 + (1 - squash) * 0.5, squash);
        },
      },
      {
        name: 'Super Spin', // spins in from a point, 1 + Speed turns, slowing into place
        ease: EASE.out,
        draw(g, e, [speed]) {
          const turns = turnsWithin(1 + speed, g.ms, 4);
          fillBg(g);
          drawTurned(g.ctx, g, (1 - e) * turns * TAU, Math.max(0.02, e));
        },
      },
      {
        name: 'Line Extractor', // lines pulled in from both sides in turn; Speed staggers them
        ease: EASE.linear,
        draw(g, t, [speed]) {
          const lag = Math.min(speed, 50) * 0.2 + 0.5;
          fillBg(g);
          bands(g.H, STRIPS).forEach(([a, b], i) => {
            const p = clamp(t * (1 + lag) - ((i % 8) / 8) * lag, 0, 1);
            const shift = Math.round(g.W * (1 - p) * (1 - p)) * (i % 2 ? 1 : -1);
            g.ctx.drawImage(g.plate, 0, a, g.W, b - a, shift, a, g.W, b - a);
          });
        },
      },
      {
        name: 'Bounce', // drops in from above and bounces Amount of bounce times
        ease: EASE.linear,
        draw(g, t, [bounce]) {
          fillBg(g);
          g.ctx.drawImage(g.plate, 0, -bounceLift(t, clamp(Math.round(bounce), 0, 8)) * g.H);
        },
      },
      {
        name: 'Qubes', // cut into # of squares, which grow in place while they move in by X and Y
        ease: EASE.out,
        draw(g, e, [squares, xMove, yMove]) {
          const n = clamp(Math.round(squares), 1, Math.min(64, g.w, g.h));
          const grow = 0.15 + 0.85 * e;
          fillBg(g);
          for (let j = 0; j < n; ++j) {
            const y0 = Math.round((j * g.H) / n);
            const ch = Math.round(((j + 1) * g.H) / n) - y0;
            for (let i = 0; i < n; ++i) {
              const x0 = Math.round((i * g.W) / n);
              const cw = Math.round(((i + 1) * g.W) / n) - x0;
              const sign = (i + j) % 2 ? 1 : -1;
              const mx = x0 + cw / 2 + sign * (1 - e) * Math.min(xMove, 20) * cw;
              const my = y0 + ch / 2 + sign * (1 - e) * Math.min(yMove, 20) * ch;
              g.ctx.drawImage(g.plate, x0, y0, cw, ch, mx - (cw * grow) / 2, my - (ch * grow) / 2, cw * grow, ch * grow);
            }
          }
        },
      },
      {
        name: 'Underwater', // small ripples under a sea-green tint that clears
        ease: EASE.linear,
        draw(g, t) {
          const unit = (g.W / g.w) * Math.max(1, Math.min(g.w, g.h) / 240);
          const amp = (1 - t) * 7 * unit;
          const phase = t * TAU * 3;
          const s = g.scratch();
          fillBg(g, s.ctx);
          shiftRows(s.ctx, g.plate, g, (y) => amp * Math.sin(y / (7 * unit) + phase));
          fillBg(g);
          shiftColumns(g.ctx, s.canvas, g, (x) => amp * Math.cos(x / (11 * unit) + phase * 1.3));
          g.ctx.fillStyle = `rgba(0, 96, 112, ${(0.55 * (1 - t)).toFixed(3)})`;
          g.ctx.fillRect(0, 0, g.W, g.H);
        },
      },
      {
        name: 'No Effect',
        ease: EASE.linear,
        draw(g) {
          g.ctx.drawImage(g.plate, 0, 0);
        },
      },
      {
        name: 'Color Extractor', // red, green and blue drift apart by Motion and come together
        ease: EASE.out,
        draw(g, e, [motion]) {
          const off = Math.round((1 - e) * Math.min(g.W, g.H) * 0.08 * (1 + Math.min(motion, 10)));
          const c = g.ctx;
          const s = g.scratch();
          c.fillStyle = '#000';
          c.fillRect(0, 0, g.W, g.H);
          // Each channel alone (the picture multiplied by pure red, green or blue), added up.
          for (const [colour, dx, dy] of [['#f00', -off, 0], ['#0f0', 0, -off], ['#00f', off, 0]]) {
            s.ctx.globalCompositeOperation = 'source-over';
            fillBg(g, s.ctx);
            s.ctx.drawImage(g.plate, dx, dy);
            s.ctx.globalCompositeOperation = 'multiply';
            s.ctx.fillStyle = colour;
            s.ctx.fillRect(0, 0, g.W, g.H);
            s.ctx.globalCompositeOperation = 'source-over';
            c.globalCompositeOperation = 'lighter';
            c.drawImage(s.canvas, 0, 0);
          }
          c.globalCompositeOperation = 'source-over';
        },
      },
      {
        name: 'Image Layers', // four see-through copies at depths set by Motion settle onto one another
        ease: EASE.out,
        draw(g, e, [motion]) {
          const depth = (1 - e) * (0.1 + Math.min(motion, 20) * 0.1);
          // Each copy weighs as much as the ones under it together: the mean of all four.
          for (let k = 0; k < 4; ++k) {
            g.ctx.globalAlpha = 1 / (k + 1);
            drawScaled(g.ctx, g, 1 + depth * k, 1 + depth * k);
          }
        },
      },
      {
        name: 'Cosine Squisher', // columns squeezed in height along a travelling cosine
        ease: EASE.linear,
        draw(g, t) {
          fillBg(g);
          for (const [a, b] of bands(g.W, STRIPS)) {
            const fold = 1 - (1 - t) * 0.7 * (0.5 + 0.5 * Math.cos((TAU * 2 * (a + b)) / 2 / g.W + t * TAU));
            const h = g.H * fold;
            g.ctx.drawImage(g.plate, a, 0, b - a, g.H, a, (g.H - h) / 2, b - a, h);
          }
        },
      },
      {
        name: 'Rotate', // turns back into place, a quarter turn per Rotate Speed and an eighth more
        ease: EASE.inOut,
        draw(g, e, [speed]) {
          const quarters = turnsWithin((speed + 0.5) / 4, g.ms, 1.5) * 4;
          fillBg(g);
          drawTurned(g.ctx, g, (1 - e) * quarters * (Math.PI / 2), 1);
        },
      },
      {
        name: 'Stretcher', // stretched by X and Y Stretch, then relaxes
        ease: EASE.out,
        draw(g, e, [xs, ys]) {
          fillBg(g);
          drawScaled(g.ctx, g, 1 + (1 - e) * (0.25 + Math.min(xs, 20) * 0.5), 1 + (1 - e) * (0.25 + Math.min(ys, 20) * 0.5));
        },
      },
      {
        name: 'Puddy', // X and Y Stretch wobble like putty, Puddy Factor times, bulging in the middle
        ease: EASE.linear,
        draw(g, t, [xs, ys, puddy]) {
          const times = turnsWithin(Math.min(puddy, 50) + 1, g.ms, 3);
          const wobble = (1 - t) * Math.cos(TAU * times * t);
          const bulge = 0.35 * (1 - t);
          const mapOf = (n, scale) => (d) => {
            const u = (d - n / 2) / scale;
            const v = u / (n / 2);
            return n / 2 + u * (1 - bulge * (1 - Math.min(1, v * v)));
          };
          const s = g.scratch();
          fillBg(g, s.ctx);
          warpAxis(s.ctx, g.plate, g, true, mapOf(g.W, Math.max(0.2, 1 + wobble * Math.min(xs, 10) * 0.3)));
          fillBg(g);
          warpAxis(g.ctx, s.canvas, g, false, mapOf(g.H, Math.max(0.2, 1 - wobble * Math.min(ys, 10) * 0.3)));
        },
      },
      {
        name: 'Whatever', // coarse blocks, coarser by Motion, grow finer until the picture is sharp
        ease: EASE.linear,
        draw(g, t, [motion]) {
          const block = (1 - t) * (6 + Math.min(motion, 20) * 6) * (g.W / g.w);
          if (block < 1.5) {
            g.ctx.drawImage(g.plate, 0, 0);
            return;
          }
          const across = Math.max(1, Math.round(g.W / block));
          const down = Math.max(1, Math.round(g.H / block));
          const s = g.scratch();
          s.ctx.imageSmoothingEnabled = true;
          s.ctx.imageSmoothingQuality = 'high';
          s.ctx.drawImage(g.plate, 0, 0, across, down);
          g.ctx.imageSmoothingEnabled = false;
          g.ctx.drawImage(s.canvas, 0, 0, across, down, 0, 0, g.W, g.H);
        },
      },
      {
        name: 'Quadpool of Doom', // four whirlpools, one in each quarter, unwind
        ease: EASE.inOut,
        draw(g, e, [motion]) {
          const reach = Math.min(g.W, g.H) / 2;
          const strength = (1 - e) * (1 + saturate(motion, 6)) * Math.PI;
          const angleOf = (r) => strength * Math.max(0, 1 - r / reach) ** 2;
          swirl(g, strength, (c, cut) => {
            for (const [qx, qy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
              c.save();
              c.beginPath();
              c.rect((qx * g.W) / 2, (qy * g.H) / 2, g.W / 2, g.H / 2);
              c.clip();
              c.drawImage(g.plate, 0, 0);
              twist(g, c, ((2 * qx + 1) * g.W) / 4, ((2 * qy + 1) * g.H) / 4, reach, angleOf, cut);
              c.restore();
            }
          });
        },
      },
      {
        name: 'Spiral Tap', // twisted into a spiral that grows with the distance from the middle
        ease: EASE.out,
        draw(g, e, [motion]) {
          const reach = Math.hypot(g.W, g.H) / 2 + 1;
          const strength = (1 - e) * (1 + saturate(motion, 6)) * Math.PI;
          swirl(g, strength, (c, cut) => {
            fillBg(g, c);
            twist(g, c, g.W / 2, g.H / 2, reach, (r) => (strength * r) / reach, cut);
          });
        },
      },
      {
        name: 'Vortex Prison', // a vortex in the middle behind bars that open
        ease: EASE.linear,
        draw(g, t, [motion]) {
          const reach = Math.hypot(g.W, g.H) / 2 + 1;
          const strength = (1 - t) * (1 + saturate(motion, 6)) * TAU;
          swirl(g, strength, (c, cut) => {
            fillBg(g, c);
            twist(g, c, g.W / 2, g.H / 2, reach, (r) => strength * (1 - r / reach) ** 3, cut);
          });
          const bars = 8;
          const half = ((1 - t) * g.W) / bars / 4;
          g.ctx.fillStyle = 'rgb(40, 40, 40)';
          for (let k = 0; k < bars; ++k) g.ctx.fillRect(((k + 0.5) * g.W) / bars - half, 0, 2 * half, g.H);
        },
      },
      {
        name: 'Spiral Wrap', // the picture is wound on from the middle along a spiral of Motion turns
        ease: EASE.linear,
        draw(g, t, [motion]) {
          const turns = clamp(Math.round(motion), 1, 20);
          const reach = Math.hypot(g.W, g.H) / 2 + 1;
          const [cx, cy] = [g.W / 2, g.H / 2];
          const c = g.ctx;
          fillBg(g);
          c.save();
          c.beginPath();
          c.moveTo(cx, cy);
          // Along each direction the picture is wound on up to this spiral's radius.
          const steps = 180;
          for (let i = 0; i <= steps; ++i) {
            const phi = -Math.PI + (TAU * i) / steps;
            const r = clamp((reach * ((turns + 1) * t - 0.5 - phi / TAU)) / turns, 0, reach);
            c.lineTo(cx + r * Math.cos(phi), cy + r * Math.sin(phi));
          }
          c.closePath();
          c.clip();
          c.drawImage(g.plate, 0, 0);
          c.restore();
        },
      },
    ];
    const EFFECT_NAMES = EFFECTS.map((effect) => effect.name);

    // Draws effect `number` (1 to 19) at progress t into g.ctx; t = 1 and unknown numbers
    // draw the plain slide. The context is left as it was found.
    function drawEffect(g, number, t, params) {
      const effect = EFFECTS[number - 1];
      g.ctx.save();
      try {
        if (!effect || !(t < 1)) g.ctx.drawImage(g.plate, 0, 0);
        else effect.draw(g, effect.ease(clamp(t, 0, 1)), params);
      } finally {
        g.ctx.restore();
      }
    }

    // ===== In the browser: loading =====

    // A file beside the page: every part of the name is a path segment, never a scheme or
    // another host.
    function pictureUrl(name) {
      return './' + name.split('/').map(encodeURIComponent).join('/');
    }

    // The picture decoded and, where it is larger, scaled down with high quality to the
    // pixels it covers on the canvas (`fit` gives that box for the natural size).
    async function decodePicture(win, url, fit, scale) {
      const image = new win.Image();
      image.decoding = 'async';
      const loaded = new Promise((resolve, reject) => {
        image.onload = resolve;
        image.onerror = () => reject(new Error('it could not be loaded'));
      });
      image.src = url;
      await loaded;
      // A picture that loaded but will not decode ahead (some engines, some formats) is
      // decoded when first drawn instead.
      if (typeof image.decode === 'function') await image.decode().catch(() => {});
      const [nw, nh] = [image.naturalWidth, image.naturalHeight];
      if (!(nw > 0 && nh > 0)) throw new Error('it is no picture');
      const box = fit(nw, nh);
      const width = Math.max(1, Math.round(box.width * scale()));
      const height = Math.max(1, Math.round(box.height * scale()));
      if (typeof win.createImageBitmap === 'function') {
        try {
          const options = width < nw ? { resizeWidth: width, resizeHeight: height, resizeQuality: 'high' } : {};
          return { bitmap: await win.createImageBitmap(image, options), box };
        } catch (error) {
          // The engine could not make a bitmap of it: the picture itself is drawn.
        }
      }
      return { bitmap: image, box };
    }

    // Keeps the pictures of the slides in the load window, decoded; frees the others. A
    // picture that failed is not asked for again.
    function createLoader(show, win, fit, scale, report) {
      const entries = show.slides.map(() => null);
      let round = 0;
      function load(index) {
        if (entries[index]) return entries[index];
        const slide = show.slides[index];
        const entry = { settled: slide.image === '', picture: null, failed: false, promise: null };
        entries[index] = entry;
        if (entry.settled) {
          entry.promise = Promise.resolve(entry);
          return entry;
        }
        entry.promise = decodePicture(win, pictureUrl(slide.image), fit, scale).then((picture) => {
          entry.picture = picture;
        }, (error) => {
          entry.failed = true;
          report(`picture:${index}`, `the picture "${slide.image}" of slide ${index + 1} is shown as its slide colour: ${error.message}`);
        }).then(() => {
          entry.settled = true;
          return entry;
        });
        return entry;
      }
      function keep(indexes) {
        entries.forEach((entry, index) => {
          if (!entry || entry.failed || !entry.settled || indexes.includes(index)) return;
          const bitmap = entry.picture && entry.picture.bitmap;
          if (bitmap && typeof bitmap.close === 'function') bitmap.close();
          entries[index] = null;
        });
        // One after the other, the one shown first, so that on a slow line the pictures
        // ahead never hold up the one the visitor waits for.
        const mine = ++round;
        indexes.reduce((before, index) => before.then(() => (round === mine ? load(index).promise : null)), Promise.resolve());
      }
      return { load, keep, held: () => entries.filter((e) => e && e.picture).length };
    }

    // ===== In the browser: drawing =====

    const css = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

    function context2d(canvas) {
      const ctx = canvas.getContext('2d');
      if (!ctx) throw new Error('this browser draws no canvas');
      return ctx;
    }

    // The canvas, the slide's plain frame (`plate`) and a scratch canvas for the effects that
    // draw in two passes: three frames of memory, whatever the number of slides.
    function createPainter(doc, canvas, show) {
      const ctx = context2d(canvas);
      const plate = doc.createElement('canvas');
      const pctx = context2d(plate);
      let scratch = null;
      let plateOf = null;
      const g = {
        ctx, plate, W: 1, H: 1, w: show.width, h: show.height, bg: '#000', ms: 0,
        scratch() {
          if (!scratch) {
            const c = doc.createElement('canvas');
            scratch = { canvas: c, ctx: context2d(c) };
          }
          if (scratch.canvas.width !== g.W || scratch.canvas.height !== g.H) {
            scratch.canvas.width = g.W;
            scratch.canvas.height = g.H;
          }
          scratch.ctx.setTransform(1, 0, 0, 1, 0, 0);
          scratch.ctx.globalAlpha = 1;
          scratch.ctx.globalCompositeOperation = 'source-over';
          return scratch;
        },
      };
      const style = (show.font.italic ? 'italic ' : '') + (show.font.bold ? 'bold ' : '');
      const fontOf = (size) => `${style}${size}px sans-serif`;
      let textWidth = null;
      let fitted = null;
      const measure = (text, size) => {
        ctx.font = fontOf(size);
        return ctx.measureText(text).width;
      };

      function resize(width, height) {
        canvas.width = plate.width = g.W = width;
        canvas.height = plate.height = g.H = height;
        plateOf = null;
      }

      // The slide's colour with its picture fitted over it.
      function paintPlate(slide, entry) {
        if (plateOf && plateOf.slide === slide && plateOf.entry === entry && plateOf.W === g.W) return;
        pctx.setTransform(1, 0, 0, 1, 0, 0);
        pctx.fillStyle = css(slide.color);
        pctx.fillRect(0, 0, g.W, g.H);
        const picture = entry && entry.picture;
        if (picture) {
          const k = g.W / show.width;
          const box = picture.box;
          pctx.imageSmoothingEnabled = true;
          pctx.imageSmoothingQuality = 'high';
          pctx.drawImage(picture.bitmap, box.x * k, box.y * k, box.width * k, box.height * k);
        }
        plateOf = { slide, entry, W: g.W };
      }

      function paintMessage(clock, reduced) {
        if (show.message === '') return;
        const k = g.W / show.width;
        ctx.save();
        ctx.setTransform(k, 0, 0, k, 0, 0);
        ctx.fillStyle = css(show.font.color);
        ctx.textBaseline = 'alphabetic';
        const size = show.font.size;
        const bottom = show.height - Math.max(2, Math.round(size * 0.3));
        if (reduced || show.speed === 0) {
          // Standing text is shown whole: wrapped, and smaller where it must be.
          if (!fitted) fitted = fitMessage(show.message, show.width, show.height, size, measure);
          ctx.font = fontOf(fitted.size);
          ctx.textAlign = 'center';
          const lines = fitted.lines;
          const lead = fitted.size * 1.2;
          const last = Math.min(bottom, show.height - fitted.size * 0.3);
          lines.forEach((line, i) => ctx.fillText(line, show.width / 2, last - (lines.length - 1 - i) * lead));
        } else {
          ctx.font = fontOf(size);
          if (textWidth === null) textWidth = ctx.measureText(show.message).width;
          ctx.fillText(show.message, messageX(show.speed, clock, show.width, textWidth, false), bottom);
        }
        ctx.restore();
      }

      // The frame of slide `slide` at progress t, then the message at the show's clock.
      function paint(slide, entry, t, effectMs, clock, reduced) {
        paintPlate(slide, entry);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        g.bg = css(slide.color);
        g.ms = effectMs;
        drawEffect(g, slide.effect, t, slide.params);
        paintMessage(clock, reduced);
      }

      // While the first picture loads: the slide colour only.
      function paintColour(slide) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = css(slide.color);
        ctx.fillRect(0, 0, g.W, g.H);
      }

      return { resize, paint, paintColour, g };
    }

    // ===== In the browser: timing =====

    // The show's clock and the slide it shows. The clock runs only while the show plays
    // where it can be seen (not paused, the page not hidden, the show in view); a slide's
    // time starts once its picture is there, and until then the slide before stays. Frames
    // are asked for only while something moves, a timer otherwise (see plan).
    // `paint(slide, entry, t, effectMs, clock, reduced)` draws a frame.
    function createTimeline(show, win, loader, paint, report, reducedMotion) {
      const count = show.slides.length;
      const perf = win.performance || Date;
      let reduced = reducedMotion;
      let paused = false;
      let hidden = false;
      let inView = true;
      let started = false;
      let base = 0;
      let since = null;
      let current = 0;
      let entry = null; // the shown slide's picture
      let slideStart = 0;
      let waiting = null; // {index, atEnd} while the slide to come waits for its picture
      let frameRequest = 0;
      let timer = 0;
      let generation = 0;
      let drawError = false;
      const clock = () => (since === null ? base : base + (perf.now() - since));
      const running = () => started && !paused && !hidden && inView;
      const effectMs = (index) => effectDuration(show.slides[index], reduced);
      const slideMs = (index) => slideDuration(show.slides[index], show.slideRate, reduced);
      const textMoving = () => show.message !== '' && show.speed !== 0 && !reduced;
      // Nothing would ever change: one slide, no effect.
      const still = () => count === 1 && effectMs(current) === 0;
      const updateClock = () => {
        if (running() && since === null) since = perf.now();
        else if (!running() && since !== null) {
          base = clock();
          since = null;
        }
      };

      const draw = () => {
        const slide = show.slides[current];
        const now = clock();
        try {
          paint(slide, entry, progressAt(slide, now - slideStart, reduced), effectMs(current), now, reduced);
        } catch (error) {
          if (!drawError) {
            drawError = true;
            report('draw', `a frame of "${EFFECT_NAMES[slide.effect - 1]}" could not be drawn and was skipped: ${error.message}`);
          }
        }
      };

      const wake = () => {
        if (frameRequest) win.cancelAnimationFrame(frameRequest);
        if (timer) win.clearTimeout(timer);
        frameRequest = timer = 0;
        updateClock();
        const next = plan({
          running: running(), waiting: waiting !== null, elapsed: clock() - slideStart,
          effectMs: effectMs(current), slideMs: slideMs(current), textMoving: textMoving(), still: still(),
        });
        if (next.frame) frameRequest = win.requestAnimationFrame(tick);
        else if (next.wakeIn !== null) timer = win.setTimeout(tick, next.wakeIn);
      };

      // Shows slide `index` from its start, or with its effect over (`atEnd`).
      const begin = (index, atEnd) => {
        const coming = loader.load(index);
        loader.keep(loadWindow(index, count));
        waiting = null;
        current = index;
        entry = coming;
        slideStart = clock() - (atEnd ? effectMs(index) : 0);
        draw();
      };
      const goTo = (index, atEnd) => {
        const coming = loader.load(index);
        const mine = ++generation;
        if (coming.settled) {
          begin(index, atEnd);
          return Promise.resolve();
        }
        waiting = { index, atEnd };
        return coming.promise.then(() => {
          if (generation !== mine) return;
          try {
            begin(index, atEnd);
          } catch (error) {
            if (!started) throw error;
            skip(error);
          }
          wake();
        });
      };
      // A slide change that failed: the slide shown stays for another round.
      const skip = (error) => {
        report('tick', `the show could not go on from slide ${current + 1}, which stays: ${error.message}`);
        waiting = null;
        slideStart = clock();
      };

      function tick() {
        frameRequest = timer = 0;
        try {
          if (waiting === null && clock() - slideStart >= slideMs(current) && !still()) {
            // After the last slide the show starts over; a show of one slide plays it again.
            goTo((current + 1) % count, false);
          }
          if (waiting === null || textMoving()) draw();
        } catch (error) {
          skip(error);
        }
        wake();
      }

      // renderAt calls run one after the other.
      let rendering = Promise.resolve();

      return {
        get current() {
          return current;
        },
        get paused() {
          return paused;
        },
        effectMs,
        // The first slide, once its picture is there.
        start() {
          return goTo(0, false).then(() => {
            started = true;
            wake();
          });
        },
        setPaused(value) {
          paused = value;
          wake();
        },
        setHidden(value) {
          hidden = value;
          wake();
        },
        setInView(value) {
          inView = value;
          wake();
        },
        setReduced(value) {
          reduced = value;
          if (started && waiting === null) draw();
          wake();
        },
        // The canvas was made anew: the frame as it stands.
        redraw() {
          if (started) draw();
        },
        // Paused, a step shows the slide whole; playing, with its effect.
        step(delta) {
          goTo((((current + delta) % count) + count) % count, paused);
          wake();
        },
        // Slide `index` as it looks `ms` after its start on the show's first round, the
        // clock standing there; the show stays paused.
        renderAt(index, ms) {
          paused = true;
          wake();
          const job = rendering.then(async () => {
            const wanted = loader.load(index);
            await wanted.promise;
            ++generation;
            started = true;
            since = null;
            base = slideOffset(show, index, reduced) + ms;
            waiting = null;
            current = index;
            entry = wanted;
            slideStart = base - ms;
            loader.keep(loadWindow(index, count));
            draw();
            wake();
          });
          rendering = job.catch(() => {});
          return job;
        },
      };
    }

    // ===== In the browser: control =====

    const SHOW_TAG = /^\s*quendrix1(?:\.class)?\s*$/i;
    const STYLE_MARK = 'data-quendrix-player-style';
    const STYLE = `
[data-quendrix-show]{position:relative;display:inline-block;max-width:100%;height:auto;line-height:0;}
[data-quendrix-show] canvas,[data-quendrix-show] a{display:block;width:100%;height:100%;}
[data-quendrix-show]:focus-visible,[data-quendrix-show] a:focus-visible,[data-quendrix-show] button:focus-visible{outline:3px solid #1a5fb4;outline-offset:2px;box-shadow:0 0 0 2px #fff;}
[data-quendrix-show] > button{position:absolute;top:6px;right:6px;margin:0;padding:0;width:32px;height:32px;border:2px solid #fff;border-radius:16px;background:rgba(0,0,0,.65);color:#fff;font:bold 14px/28px sans-serif;text-align:center;cursor:pointer;opacity:0;transition:opacity .15s;}
[data-quendrix-show]:hover > button,[data-quendrix-show]:focus-within > button{opacity:1;}
@media (prefers-reduced-motion: reduce){[data-quendrix-show] > button{transition:none;}}`;

    function addStyle(doc) {
      if (typeof doc.querySelector === 'function' && doc.querySelector(`style[${STYLE_MARK}]`)) return;
      const style = doc.createElement('style');
      style.setAttribute(STYLE_MARK, '');
      style.textContent = STYLE;
      (doc.head || doc.documentElement || doc.body).appendChild(style);
    }

    // The size a percentage stands for where the applet is: the browser's own reading of
    // the same percentage in the same place.
    function containingSize(applet, doc, win, widthText, heightText) {
      const [w, h] = [htmlLength(widthText), htmlLength(heightText)];
      if (!(w && w.percent) && !(h && h.percent)) return { width: 0, height: 0 };
      const probe = doc.createElement('span');
      probe.style.cssText = 'display:inline-block;width:100%;height:100%;visibility:hidden;';
      applet.parentNode.insertBefore(probe, applet);
      const box = probe.getBoundingClientRect();
      probe.remove();
      // A height of an auto-height block is taken of the window, as old pages meant it.
      return { width: box.width, height: box.height > 0 ? box.height : win.innerHeight || 0 };
    }

    function playApplet(applet, doc, win, report) {
      const params = new Map();
      for (const param of applet.getElementsByTagName('param')) {
        const name = param.getAttribute('name');
        if (name !== null && !params.has(name)) params.set(name, param.getAttribute('value') || '');
      }
      const [widthText, heightText] = [applet.getAttribute('width') || '', applet.getAttribute('height') || ''];
      const show = readShow(widthText, heightText, params, containingSize(applet, doc, win, widthText, heightText));
      const { width: w, height: h } = show;
      const motion = typeof win.matchMedia === 'function' ? win.matchMedia('(prefers-reduced-motion: reduce)') : null;
      const ratio = () => win.devicePixelRatio || 1;

      // The elements, all made before the applet leaves the page.
      const name = show.message.trim() === '' ? 'Slide show' : show.message.trim();
      const root = doc.createElement('div');
      root.setAttribute('data-quendrix-show', '');
      root.setAttribute('role', 'region');
      root.setAttribute('aria-roledescription', 'carousel');
      root.setAttribute('aria-label', name);
      root.style.width = `${w}px`;
      root.style.aspectRatio = `${w} / ${h}`;
      const canvas = doc.createElement('canvas');
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', name);
      canvas.textContent = name;
      if (show.link) {
        const link = doc.createElement('a');
        link.setAttribute('href', show.link);
        link.appendChild(canvas);
        root.appendChild(link);
      } else {
        root.tabIndex = 0;
        root.appendChild(canvas);
      }
      const button = doc.createElement('button');
      button.setAttribute('type', 'button');
      root.appendChild(button);

      const parentWidth = applet.parentNode && applet.parentNode.clientWidth;
      let backing = backingSize(w, h, parentWidth || 0, ratio());
      if (backing.limited) {
        report('size', `the show's ${w} x ${h} pixels are more than a browser can draw; it is drawn with ${backing.width} x ${backing.height} pixels and scaled up`);
      }
      const painter = createPainter(doc, canvas, show);
      painter.resize(backing.width, backing.height);
      const loader = createLoader(show, win, (nw, nh) => fitPicture(nw, nh, w, h), () => painter.g.W / w, report);
      const timeline = createTimeline(show, win, loader, painter.paint, report, !!(motion && motion.matches));
      timeline.setHidden(!!doc.hidden);

      const setPaused = (value) => {
        timeline.setPaused(value);
        button.setAttribute('aria-label', value ? 'Play the slide show' : 'Pause the slide show');
        button.textContent = value ? '\u25B6' : '\u275A\u275A';
      };
      setPaused(false);
      root.addEventListener('keydown', (event) => {
        if (event.ctrlKey || event.altKey || event.metaKey) return;
        const key = event.key;
        // Space on the button is the button's own click.
        if ((key === ' ' && event.target !== button) || key === 'k' || key === 'K') setPaused(!timeline.paused);
        else if (key === 'ArrowRight') timeline.step(1);
        else if (key === 'ArrowLeft') timeline.step(-1);
        else return;
        event.preventDefault();
      });
      button.addEventListener('click', () => setPaused(!timeline.paused));
      doc.addEventListener('visibilitychange', () => timeline.setHidden(!!doc.hidden));
      if (typeof win.IntersectionObserver === 'function') {
        new win.IntersectionObserver((entries) => timeline.setInView(entries[entries.length - 1].isIntersecting)).observe(root);
      }
      if (motion && typeof motion.addEventListener === 'function') {
        motion.addEventListener('change', () => timeline.setReduced(motion.matches));
      }
      // A pixel of the canvas for each device pixel, as the show is laid out and as the
      // screen's density changes (a window moved to another screen, a zoom).
      const fitCanvas = () => {
        const shown = root.getBoundingClientRect().width;
        const next = backingSize(w, h, shown, ratio());
        if (shown > 0 && (next.width !== backing.width || next.height !== backing.height)) {
          backing = next;
          painter.resize(next.width, next.height);
          timeline.redraw();
        }
      };
      if (typeof win.ResizeObserver === 'function') new win.ResizeObserver(fitCanvas).observe(root);
      const watchDensity = () => {
        if (typeof win.matchMedia !== 'function') return;
        const density = win.matchMedia(`(resolution: ${ratio()}dppx)`);
        if (density && typeof density.addEventListener === 'function') {
          density.addEventListener('change', () => {
            fitCanvas();
            watchDensity();
          }, { once: true });
        }
      };
      watchDensity();

      applet.replaceWith(root);
      painter.paintColour(show.slides[0]);
      let ready;
      try {
        ready = timeline.start();
      } catch (error) {
        ready = Promise.reject(error);
      }
      ready.catch((error) => report('start', `the show could not start: ${error.message}`));

      const api = {
        ready, canvas, slideCount: show.slides.length,
        get slide() {
          return timeline.current;
        },
        get paused() {
          return timeline.paused;
        },
        pause: () => setPaused(true),
        play: () => setPaused(false),
        step: (delta) => timeline.step(delta),
        effectDuration: (index) => timeline.effectMs(index),
        renderAt: (index, ms) => {
          setPaused(true);
          return timeline.renderAt(index, ms).then(() => ({ width: canvas.width, height: canvas.height }));
        },
        // For the tests: how many pictures are held decoded.
        heldPictures: () => loader.held(),
      };
      root.quendrixShow = api;
      return api;
    }

    // One report per kind of trouble and show, on the console.
    function reporter(win) {
      const said = new Set();
      return (key, message) => {
        if (said.has(key)) return;
        said.add(key);
        const console = win.console;
        if (console && typeof console.warn === 'function') console.warn(`Quendrix player: ${message}`);
      };
    }

    // Replaces every quendrix1 applet of the document; an applet that cannot be played is
    // left, and the console says why.
    function start(doc, win) {
      const players = [];
      let added = false;
      for (const applet of Array.from(doc.getElementsByTagName('applet'))) {
        if (!SHOW_TAG.test(applet.getAttribute('code') || '')) continue;
        const report = reporter(win);
        try {
          if (!added) {
            addStyle(doc);
            added = true;
          }
          players.push(playApplet(applet, doc, win, report));
        } catch (error) {
          report('start', `a show could not start and its applet was left as it was: ${error && error.message}`);
        }
      }
      return players;
    }

    return {
      VERSION: '1.0', start, parseNumber, htmlLength, resolveLength, readShow, effectDuration, slideDuration,
      progressAt, slideOffset, bounceLift, turnsWithin, messageX, plan, loadWindow, backingSize,
      fitPicture, fitMessage, drawEffect, pictureUrl, EFFECTS, EFFECT_NAMES, EASE, SLIDE_COLORS,
      FONT_COLORS, NO_EFFECT, MIN_FRAME_MS, MIN_EFFECT_MS, MIN_SLIDE_MS, MESSAGE_STEP_MS,
      MAX_BACKING_AREA,
    };
  })();

  if (typeof window === 'undefined') {
    // Under node, for the tests.
    if (typeof module === 'object' && module !== null) module.exports = QuendrixPlayer;
  } else {
    // The first copy of the script plays every show of the page once it is read in whole.
    // The mark is a symbol, which no element's id or name can stand for.
    const doc = window.document;
    const mark = Symbol.for('quendrix-player');
    if (doc && !doc[mark]) {
      doc[mark] = true;
      const begin = () => QuendrixPlayer.start(doc, window);
      if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', begin);
      else begin();
    }
  }
})();
