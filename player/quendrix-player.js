// Quendrix's own slide-show player. Today's browsers no longer run applets, so this script
// finds every quendrix1 applet of the page, reads its parameters as Quendrix writes them,
// and puts in its place a canvas of the same size that plays the show. One file, no
// dependencies, no network: the pictures are the files beside the page.
//
// The first half is pure logic (reading parameters, the effects' pixel maths) that runs as
// well under node for the tests; the second half is the browser's part.
//
// The whole file is one function, so that a page that names the script twice (two shows
// pasted into one page) declares nothing twice.
(() => {
  'use strict';

  const QuendrixPlayer = (() => {
    // ----- Reading the page's parameters -----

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

    const EFFECT_NAMES = [
      'Waterbed', 'Squish', 'Super Spin', 'Line Extractor', 'Bounce', 'Qubes', 'Underwater',
      'No Effect', 'Color Extractor', 'Image Layers', 'Cosine Squisher', 'Rotate', 'Stretcher',
      'Puddy', 'Whatever', 'Quadpool of Doom', 'Spiral Tap', 'Vortex Prison', 'Spiral Wrap',
    ];
    const NO_EFFECT = 8;
    // Reset All puts every slide on the second effect; the page numbers effects from 1.
    const RESET_EFFECT = 2;

    // Link schemes that would run code instead of opening a page.
    const SCRIPT_SCHEME = /^[\s\x00-\x1f]*(?:javascript|vbscript|data)\s*:/i;

    // `params` maps a parameter's name to its value: the first param of each name counts.
    function readShow(widthText, heightText, params) {
      const get = (name) => (params.has(name) ? params.get(name) : '');
      const count = clamp(numberOr(get('# of slides'), 1), 1, 254);
      const size = clamp(numberOr(get('f_size'), 24), 1, 1000);
      const style = numberOr(get('f_style'), 0);
      const colorName = get('f_color');
      const link = get('link').trim();
      const show = {
        width: clamp(numberOr(widthText, 1), 1, 32767),
        height: clamp(numberOr(heightText, 1), 1, 32767),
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

    // ----- Timing -----

    // Screens show about 60 frames a second: a frame delay below one lasts one.
    const MIN_FRAME_MS = 16;
    // A slide stays at least this long, so that fast settings never flash the screen more
    // than three times a second.
    const MIN_SLIDE_MS = 350;
    // The scrolling text moves its speed in pixels 25 times a second.
    const MESSAGE_FRAME_MS = 40;

    // How long the slide's effect runs; no effect and reduced motion run none.
    function effectDuration(slide, reducedMotion) {
      if (reducedMotion || slide.effect === NO_EFFECT) return 0;
      return (slide.frames - 1) * Math.max(MIN_FRAME_MS, slide.frameDelay);
    }

    function slideDuration(slide, slideRate, reducedMotion) {
      return Math.max(MIN_SLIDE_MS, effectDuration(slide, reducedMotion) + slideRate);
    }

    // The effect's progress from 0 to 1 at `elapsed` ms into the slide, in whole frames.
    function progressAt(slide, elapsed, reducedMotion) {
      const duration = effectDuration(slide, reducedMotion);
      if (duration === 0 || elapsed >= duration) return 1;
      const frame = Math.floor(elapsed / Math.max(MIN_FRAME_MS, slide.frameDelay));
      return Math.min(1, frame / (slide.frames - 1));
    }

    // The message's left edge: positive speeds run leftwards as a ticker reads, negative ones
    // rightwards; it comes back in on the other side. Still text stands in the middle.
    function messageX(speed, clock, width, textWidth, reducedMotion) {
      if (speed === 0 || reducedMotion) return Math.round((width - textWidth) / 2);
      const span = width + textWidth;
      const travelled = (Math.abs(speed) * Math.floor(clock / MESSAGE_FRAME_MS)) % span;
      return speed > 0 ? width - travelled : travelled - textWidth;
    }

    // ----- The effects -----
    // Each effect draws frame `t` (0 at the start, 1 at the end) of the slide's plain picture
    // `src` into `dst`; both are {width, height, data: Uint32Array} in the canvas's byte order.
    // Every effect moves the picture by an amount that falls to nothing at t = 1, where the
    // frame is the plain picture. `p` are the three parameters, `bg` the slide colour's pixel.

    const TAU = Math.PI * 2;

    function pixelOf([r, g, b]) {
      return ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0;
    }

    // Tables that depend only on the picture's size, made once per size.
    const tableCache = new Map();
    function tables(w, h) {
      const key = w + 'x' + h;
      let t = tableCache.get(key);
      if (t) return t;
      const cx = (w - 1) / 2;
      const cy = (h - 1) / 2;
      const ring = new Uint16Array(w * h);
      const quadRing = new Uint16Array(w * h);
      const angle = new Float32Array(w * h);
      const qx = [w / 4, (3 * w) / 4];
      const qy = [h / 4, (3 * h) / 4];
      for (let y = 0, i = 0; y < h; ++y) {
        for (let x = 0; x < w; ++x, ++i) {
          ring[i] = Math.round(Math.hypot(x - cx, y - cy));
          angle[i] = Math.atan2(y - cy, x - cx);
          const qdx = x - qx[x < w >> 1 ? 0 : 1];
          quadRing[i] = Math.round(Math.hypot(qdx, y - qy[y < h / 2 ? 0 : 1]));
        }
      }
      t = { cx, cy, ring, quadRing, angle, radius: Math.hypot(cx, cy) + 1, spiral: new Map() };
      if (tableCache.size > 8) tableCache.clear();
      tableCache.set(key, t);
      return t;
    }

    // The pixels as signed 32-bit numbers: the same bits, but the engine keeps every value
    // as a small integer, where the unsigned values above 2^31 would become floating-point
    // numbers and slow each loop that moves them several times over.
    function pixels(image) {
      const data = image.data;
      return new Int32Array(data.buffer, data.byteOffset, data.length);
    }

    // dst(x, y) = src(mapX[x], mapY[y]); -1 in a map stands for outside the picture.
    function remap(src, dst, mapX, mapY, bg) {
      const { width: w, height: h } = src;
      const s = pixels(src);
      const d = pixels(dst);
      const fill = bg | 0;
      let identity = true;
      for (let x = 0; x < w; ++x) if (mapX[x] !== x) identity = false;
      for (let y = 0, o = 0; y < h; ++y, o += w) {
        const sy = mapY[y];
        if (sy < 0) {
          d.fill(fill, o, o + w);
        } else if (y > 0 && sy === mapY[y - 1]) {
          // The same row as the one above: copied whole.
          d.copyWithin(o, o - w, o);
        } else if (identity) {
          d.set(s.subarray(sy * w, sy * w + w), o);
        } else {
          const row = sy * w;
          for (let x = 0; x < w; ++x) {
            const sx = mapX[x];
            d[o + x] = sx < 0 ? fill : s[row + sx];
          }
        }
      }
    }

    // The map of a line of n pixels scaled by `scale` around `centre` and shifted by `shift`.
    function scaleMap(n, scale, centre, shift, warp) {
      const map = new Int32Array(n);
      for (let i = 0; i < n; ++i) {
        let u = (i - centre - shift) / scale;
        if (warp) u = warp(u);
        const s = Math.round(u + centre);
        map[i] = s >= 0 && s < n ? s : -1;
      }
      return map;
    }

    // Turns every pixel about its centre by the angle of its ring (cos/sin per ring). The
    // centre is the picture's, or with `quarters` that of the pixel's quarter.
    function twist(src, dst, rings, quarters, cosR, sinR, bg) {
      const { width: w, height: h } = src;
      const job = { s: pixels(src), d: pixels(dst), w, h, rings, cosR, sinR, fill: bg | 0 };
      if (!quarters) {
        twistPart(job, 0, w, 0, h, (w - 1) / 2, (h - 1) / 2);
        return;
      }
      // The left quarters end at w >> 1, the top ones at h / 2.
      const left = w >> 1;
      const top = Math.ceil(h / 2);
      twistPart(job, 0, left, 0, top, w / 4, h / 4);
      twistPart(job, left, w, 0, top, (3 * w) / 4, h / 4);
      twistPart(job, 0, left, top, h, w / 4, (3 * h) / 4);
      twistPart(job, left, w, top, h, (3 * w) / 4, (3 * h) / 4);
    }

    // The pixels [x0, x1) x [y0, y1) turned about (ox, oy). Where the centre lies on the grid
    // or between two of its lines, the pixel (x, y) and its mirror (2 ox - x, 2 oy - y) share
    // their ring and their products, only negated; the rest of the part is done pixel by pixel.
    function twistPart(job, x0, x1, y0, y1, ox, oy) {
      const mx = 2 * ox;
      const my = 2 * oy;
      // The part's largest block that is its own mirror: [xa, xb) x [ya, yb).
      let xa = x0;
      let xb = x0;
      let ya = y0;
      let yb = y0;
      if (Number.isInteger(mx) && Number.isInteger(my)) {
        xa = Math.max(x0, mx - x1 + 1);
        xb = Math.min(x1, mx - x0 + 1);
        ya = Math.max(y0, my - y1 + 1);
        yb = Math.min(y1, my - y0 + 1);
      }
      if (xa >= xb || ya >= yb) {
        twistPixels(job, x0, x1, y0, y1, ox, oy);
        return;
      }
      twistPixels(job, x0, x1, y0, ya, ox, oy);
      twistPixels(job, x0, x1, yb, y1, ox, oy);
      twistPixels(job, x0, xa, ya, yb, ox, oy);
      twistPixels(job, xb, x1, ya, yb, ox, oy);
      twistPairs(job, xa, xb, ya, yb, ox, oy);
    }

    // One pixel at a time.
    function twistPixels(job, x0, x1, y0, y1, ox, oy) {
      const { s, d, w, h, rings, cosR, sinR, fill } = job;
      for (let y = y0; y < y1; ++y) {
        const dy = y - oy;
        for (let x = x0, i = y * w + x0; x < x1; ++x, ++i) {
          const dx = x - ox;
          const k = rings[i];
          const c = cosR[k];
          const sn = sinR[k];
          // Rounded by +0.5 and truncation: an edge pixel may be taken once more.
          const sx = (ox + dx * c + dy * sn + 0.5) | 0;
          const sy = (oy - dx * sn + dy * c + 0.5) | 0;
          d[i] = sx >>> 0 < w && sy >>> 0 < h ? s[sy * w + sx] : fill;
        }
      }
    }

    // A block that is its own mirror about (ox, oy), in pairs of mirrored pixels. Pixels
    // nearer the centre than any edge of the picture are turned to a pixel inside it and
    // need no test.
    function twistPairs(job, xa, xb, ya, yb, ox, oy) {
      const { s, d, w, h, rings, cosR, sinR, fill } = job;
      const mx = 2 * ox;
      const my = 2 * oy;
      const safe = Math.max(0, Math.min(ox + 0.5, w - 0.5 - ox, oy + 0.5, h - 0.5 - oy) - 0.01);
      for (let y = ya; y < yb; ++y) {
        const py = my - y;
        if (py < y) break;
        const dy = y - oy;
        // The middle row pairs its own halves.
        const end = py === y ? Math.min(xb, Math.floor(mx / 2) + 1) : xb;
        const reach = safe * safe - dy * dy;
        let from = end;
        let to = end;
        if (reach > 0) {
          const half = Math.sqrt(reach);
          from = clamp(Math.ceil(ox - half), xa, end);
          to = clamp(Math.floor(ox + half) + 1, from, end);
        }
        const row = y * w;
        const mirror = py * w + mx;
        for (let x = xa; x < end; ++x) {
          if (x === from) {
            // Inside: no test.
            for (; x < to; ++x) {
              const dx = x - ox;
              const k = rings[row + x];
              const c = cosR[k];
              const sn = sinR[k];
              const a = dx * c;
              const b = dy * sn;
              const p = dx * sn;
              const q = dy * c;
              d[row + x] = s[((oy - p + q + 0.5) | 0) * w + ((ox + a + b + 0.5) | 0)];
              d[mirror - x] = s[((oy + p - q + 0.5) | 0) * w + ((ox - a - b + 0.5) | 0)];
            }
            if (x >= end) break;
          }
          const dx = x - ox;
          const k = rings[row + x];
          const c = cosR[k];
          const sn = sinR[k];
          const a = dx * c;
          const b = dy * sn;
          const p = dx * sn;
          const q = dy * c;
          let sx = (ox + a + b + 0.5) | 0;
          let sy = (oy - p + q + 0.5) | 0;
          d[row + x] = sx >>> 0 < w && sy >>> 0 < h ? s[sy * w + sx] : fill;
          sx = (ox - a - b + 0.5) | 0;
          sy = (oy + p - q + 0.5) | 0;
          d[mirror - x] = sx >>> 0 < w && sy >>> 0 < h ? s[sy * w + sx] : fill;
        }
      }
    }

    function ringTables(count, angleOf) {
      const cosR = new Float64Array(count + 1);
      const sinR = new Float64Array(count + 1);
      for (let k = 0; k <= count; ++k) {
        const a = angleOf(k);
        cosR[k] = Math.cos(a);
        sinR[k] = Math.sin(a);
      }
      return { cosR, sinR };
    }

    // The pixels x of [0, n) where a + x * step rounds into [0, size), into `run` as [from,
    // to): one run, as the rounded value only ever grows or only ever falls along the row.
    function span(a, step, size, n, run) {
      const inside = (x) => {
        const v = Math.round(a + x * step);
        return v >= 0 && v < size;
      };
      let from = 0;
      let to = n;
      if (step !== 0) {
        // Where the value crosses -0.5 and size - 0.5, then settled pixel by pixel by the test.
        const p = (-0.5 - a) / step;
        const q = (size - 0.5 - a) / step;
        from = clamp(Math.ceil(Math.min(p, q)), 0, n);
        to = clamp(Math.ceil(Math.max(p, q)), from, n);
      }
      while (from < to && !inside(from)) ++from;
      while (from > 0 && inside(from - 1)) --from;
      while (to > from && !inside(to - 1)) --to;
      while (to < n && inside(to)) ++to;
      if (from === to) to = from = 0;
      run[0] = from;
      run[1] = to;
    }

    // Turns and scales the whole picture around its centre.
    function affine(src, dst, angle, scale, bg) {
      const { width: w, height: h } = src;
      const s = pixels(src);
      const d = pixels(dst);
      const fill = bg | 0;
      const cx = (w - 1) / 2;
      const cy = (h - 1) / 2;
      const c = Math.cos(angle) / scale;
      const n = Math.sin(angle) / scale;
      const across = [0, 0];
      const down = [0, 0];
      for (let y = 0, o = 0; y < h; ++y, o += w) {
        const dy = y - cy;
        // Pixel x of the row comes from (ax + x * c, ay - x * n), rounded.
        const ax = cx - cx * c + dy * n;
        const ay = cy + cx * n + dy * c;
        span(ax, c, w, w, across);
        span(ay, -n, h, w, down);
        const from = Math.max(across[0], down[0]);
        const to = Math.max(from, Math.min(across[1], down[1]));
        d.fill(fill, o, o + from);
        for (let x = from; x < to; ++x)
          d[o + x] = s[Math.round(ay - x * n) * w + Math.round(ax + x * c)];
        d.fill(fill, o + to, o + w);
      }
    }

    // dst(x, y) = src(x + dx[y], y + dy[x]): rows shifted sideways, columns up and down.
    function sway(src, dst, dx, dy, bg) {
      const { width: w, height: h } = src;
      const s = pixels(src);
      const d = pixels(dst);
      const fill = bg | 0;
      // Where column x takes its pixel, as an offset from the row's own, and how far the
      // columns move at most: rows that far from the edges need no test.
      const column = new Int32Array(w);
      let up = 0;
      let down = 0;
      for (let x = 0; x < w; ++x) {
        column[x] = dy[x] * w + x;
        if (dy[x] < up) up = dy[x];
        if (dy[x] > down) down = dy[x];
      }
      for (let y = 0, o = 0; y < h; ++y, o += w) {
        const shift = dx[y];
        // Pixels from x + shift outside the row show the slide colour.
        const from = shift < 0 ? Math.min(w, -shift) : 0;
        const to = shift > 0 ? Math.max(0, w - shift) : w;
        if (from > 0) d.fill(fill, o, o + from);
        if (to < w) d.fill(fill, o + to, o + w);
        const base = y * w + shift;
        const inside = y + up >= 0 && y + down < h;
        if (inside) {
          for (let x = from; x < to; ++x) d[o + x] = s[base + column[x]];
        } else {
          for (let x = from; x < to; ++x) {
            const sy = y + dy[x];
            d[o + x] = sy >>> 0 < h ? s[base + column[x]] : fill;
          }
        }
      }
    }

    // The mean of two pixels channel by channel (rounded down), as a signed 32-bit number.
    function avg(p, q) {
      return (((p >>> 1) & 0x7f7f7f7f) + ((q >>> 1) & 0x7f7f7f7f)) | 0;
    }

    const EFFECTS = [
      // 1 Waterbed: rows and columns sway on sine waves that calm down.
      (src, dst, t, [hw, vw], bg) => {
        const { width: w, height: h } = src;
        const amp = (1 - t) * Math.min(w, h) * 0.08;
        const phase = Math.PI / 2 + t * TAU * 2;
        const dx = new Int32Array(h);
        const dy = new Int32Array(w);
        for (let y = 0; y < h; ++y) dx[y] = Math.round(amp * Math.sin((TAU * vw * y) / h + phase));
        for (let x = 0; x < w; ++x) dy[x] = Math.round(amp * Math.sin((TAU * hw * x) / w + phase));
        sway(src, dst, dx, dy, bg);
      },
      // 2 Squish: crushed flat and wide, then back to its shape.
      (src, dst, t, [crunch], bg) => {
        const { width: w, height: h } = src;
        const squash = 1 / (1 + (1 - t) * clamp(crunch, 0.5, 20) * 2);
        const widen = 1 + (1 - squash) * 0.5;
        const mapX = scaleMap(w, widen, (w - 1) / 2, 0);
        remap(src, dst, mapX, scaleMap(h, squash, (h - 1) / 2, 0), bg);
      },
      // 3 Super Spin: spins in from a point, Speed turns on the way.
      (src, dst, t, [speed], bg) => {
        affine(src, dst, (1 - t) * (1 + speed) * TAU, Math.max(0.02, t), bg);
      },
      // 4 Line Extractor: lines pulled in from both sides in turn; Speed staggers them.
      (src, dst, t, [speed], bg) => {
        const { width: w, height: h } = src;
        const s = pixels(src);
        const d = pixels(dst);
        const fill = bg | 0;
        const lag = Math.min(speed, 50) * 0.2 + 0.5;
        for (let y = 0, o = 0; y < h; ++y, o += w) {
          const p = clamp(t * (1 + lag) - ((y % 16) / 16) * lag, 0, 1);
          const shift = Math.round(w * (1 - p) * (1 - p)) * ((y >> 1) % 2 ? 1 : -1);
          // The row moved by `shift`, the slide colour where it left.
          const n = Math.max(0, w - Math.abs(shift));
          if (shift >= 0) {
            d.fill(fill, o, o + w - n);
            d.set(s.subarray(o, o + n), o + w - n);
          } else {
            d.set(s.subarray(o + w - n, o + w), o);
            d.fill(fill, o + n, o + w);
          }
        }
      },
      // 5 Bounce: drops in from above and bounces, more often the larger the bounce.
      (src, dst, t, [bounce], bg) => {
        const { width: w, height: h } = src;
        const bounces = Math.min(bounce, 50) + 0.5;
        const lift = Math.round(h * (1 - t) * Math.abs(Math.cos(Math.PI * bounces * t)));
        const mapY = new Int32Array(h);
        const mapX = new Int32Array(w);
        for (let y = 0; y < h; ++y) mapY[y] = y + lift < h ? y + lift : -1;
        for (let x = 0; x < w; ++x) mapX[x] = x;
        remap(src, dst, mapX, mapY, bg);
      },
      // 6 Qubes: cut into squares that grow in place while they move in by X and Y.
      (src, dst, t, [squares, xMove, yMove], bg) => {
        const { width: w, height: h } = src;
        const n = clamp(Math.round(squares), 1, Math.min(64, w, h));
        const cw = w / n;
        const ch = h / n;
        const grow = 0.15 + 0.85 * t;
        const s = src.data;
        const d = dst.data;
        d.fill(bg);
        for (let j = 0; j < n; ++j) {
          for (let i = 0; i < n; ++i) {
            const sign = (i + j) % 2 ? 1 : -1;
            const ox = sign * (1 - t) * Math.min(xMove, 20) * cw;
            const oy = sign * (1 - t) * Math.min(yMove, 20) * ch;
            const x0 = i * cw;
            const y0 = j * ch;
            const mx = x0 + cw / 2 + ox;
            const my = y0 + ch / 2 + oy;
            const top = Math.max(0, Math.ceil(my - (ch * grow) / 2));
            const bottom = Math.min(h, Math.ceil(my + (ch * grow) / 2));
            const left = Math.max(0, Math.ceil(mx - (cw * grow) / 2));
            const right = Math.min(w, Math.ceil(mx + (cw * grow) / 2));
            for (let y = top; y < bottom; ++y) {
              const sy = clamp(Math.floor(y0 + ch / 2 + (y - my) / grow), 0, h - 1);
              for (let x = left; x < right; ++x) {
                const sx = clamp(Math.floor(x0 + cw / 2 + (x - mx) / grow), 0, w - 1);
                d[y * w + x] = s[sy * w + sx];
              }
            }
          }
        }
      },
      // 7 Underwater: ripples under a sea-green tint that clears.
      (src, dst, t, _p, bg) => {
        const { width: w, height: h } = src;
        const amp = (1 - t) * 6 + 1;
        const phase = t * TAU * 3;
        const tint = Math.round((1 - t) * 128);
        const dx = new Int32Array(h);
        const dy = new Int32Array(w);
        for (let y = 0; y < h; ++y) dx[y] = Math.round(amp * Math.sin(y / 7 + phase));
        for (let x = 0; x < w; ++x) dy[x] = Math.round(amp * Math.cos(x / 11 + phase * 1.3));
        sway(src, dst, dx, dy, bg);
        if (tint === 0) return;
        // Each channel mixed with the sea's: red and blue in one product, green in another,
        // and no channel's sum reaches the next channel's bits.
        const keep = 256 - tint;
        const seaRedBlue = (120 * tint) << 16;
        const seaGreen = (90 * tint) << 8;
        const d = pixels(dst);
        for (let i = 0, n = d.length; i < n; ++i) {
          const p = d[i];
          d[i] = 0xff000000 |
            (((Math.imul(p & 0xff00ff, keep) + seaRedBlue) >>> 8) & 0xff00ff) |
            (((Math.imul(p & 0xff00, keep) + seaGreen) >>> 8) & 0xff00);
        }
      },
      // 8 No Effect: the plain picture.
      (src, dst) => {
        dst.data.set(src.data);
      },
      // 9 Color Extractor: red, green and blue drift apart by Motion and come together.
      (src, dst, t, [motion], bg) => {
        const { width: w, height: h } = src;
        const off = Math.round((1 - t) * Math.min(w, h) * 0.08 * (1 + Math.min(motion, 20)));
        const s = pixels(src);
        const d = pixels(dst);
        const fill = bg | 0;
        // Red comes from the right while x < right, blue from the left from x = left on.
        const right = Math.max(0, w - off);
        const left = Math.min(w, off);
        for (let y = 0, row = 0; y < h; ++y, row += w) {
          if (y + off < h) {
            const below = row + off * w;
            for (let x = 0; x < w; ++x) {
              const r = x < right ? s[row + x + off] & 0xff : fill & 0xff;
              const b = x >= left ? s[row + x - off] & 0xff0000 : fill & 0xff0000;
              d[row + x] = 0xff000000 | b | (s[below + x] & 0xff00) | r;
            }
          } else {
            const g = fill & 0xff00;
            for (let x = 0; x < w; ++x) {
              const r = x < right ? s[row + x + off] & 0xff : fill & 0xff;
              const b = x >= left ? s[row + x - off] & 0xff0000 : fill & 0xff0000;
              d[row + x] = 0xff000000 | b | g | r;
            }
          }
        }
      },
      // 10 Image Layers: four see-through copies at different depths settle onto one another.
      // Each copy is the picture enlarged, so every map stays inside it.
      (src, dst, t, [motion], bg) => {
        const { width: w, height: h } = src;
        // The nearest copy is the picture as it is.
        const maps = [1, 2, 3].map((k) => {
          const scale = 1 + (1 - t) * (0.1 + Math.min(motion, 20) * 0.1) * k;
          return [scaleMap(w, scale, (w - 1) / 2, 0), scaleMap(h, scale, (h - 1) / 2, 0)];
        });
        const s = pixels(src);
        const d = pixels(dst);
        const [[x1, y1], [x2, y2], [x3, y3]] = maps;
        for (let y = 0, o = 0; y < h; ++y) {
          const r1 = y1[y] * w;
          const r2 = y2[y] * w;
          const r3 = y3[y] * w;
          for (let x = 0; x < w; ++x, ++o) {
            const near = avg(s[o], s[r1 + x1[x]]);
            d[o] = avg(near, avg(s[r2 + x2[x]], s[r3 + x3[x]])) | 0xff000000;
          }
        }
      },
      // 11 Cosine Squisher: columns squeezed in height along a travelling cosine.
      (src, dst, t, _p, bg) => {
        const { width: w, height: h } = src;
        const cy = (h - 1) / 2;
        const inv = new Float32Array(w);
        let most = 0;
        for (let x = 0; x < w; ++x) {
          inv[x] = 1 / (1 - (1 - t) * 0.7 * (0.5 + 0.5 * Math.cos((TAU * 2 * x) / w + t * TAU)));
          most = Math.max(most, inv[x]);
        }
        const s = pixels(src);
        const d = pixels(dst);
        const fill = bg | 0;
        // Row y and its mirror h - 1 - y share the product, negated; rows that near the
        // middle take every pixel from inside the picture and need no test.
        for (let y = 0; y <= (h - 1) >> 1; ++y) {
          const dy = y - cy;
          const o = y * w;
          const m = (h - 1 - y) * w;
          if (-dy * most < cy) {
            for (let x = 0; x < w; ++x) {
              const e = dy * inv[x];
              d[o + x] = s[Math.imul((cy + e + 0.5) | 0, w) + x];
              d[m + x] = s[Math.imul((cy - e + 0.5) | 0, w) + x];
            }
            continue;
          }
          for (let x = 0; x < w; ++x) {
            const e = dy * inv[x];
            // Rounded by +0.5 and truncation: the top row may be taken once more.
            const sy = (cy + e + 0.5) | 0;
            d[o + x] = sy >>> 0 < h ? s[Math.imul(sy, w) + x] : fill;
            const my = (cy - e + 0.5) | 0;
            d[m + x] = my >>> 0 < h ? s[Math.imul(my, w) + x] : fill;
          }
        }
      },
      // 12 Rotate: turns back into place, a quarter turn per Rotate Speed and an eighth more.
      (src, dst, t, [speed], bg) => {
        affine(src, dst, (1 - t) * (speed + 0.5) * (Math.PI / 2), 1, bg);
      },
      // 13 Stretcher: stretched by X and Y Stretch, then relaxes.
      (src, dst, t, [xs, ys], bg) => {
        const { width: w, height: h } = src;
        const sx = 1 + (1 - t) * (0.25 + Math.min(xs, 50) * 0.5);
        const sy = 1 + (1 - t) * (0.25 + Math.min(ys, 50) * 0.5);
        remap(src, dst, scaleMap(w, sx, (w - 1) / 2, 0), scaleMap(h, sy, (h - 1) / 2, 0), bg);
      },
      // 14 Puddy: stretches wobble like putty, Puddy Factor times, bulging in the middle.
      (src, dst, t, [xs, ys, puddy], bg) => {
        const { width: w, height: h } = src;
        const wobble = (1 - t) * Math.cos(TAU * (Math.min(puddy, 50) + 1) * t);
        const bulge = 0.35 * (1 - t);
        const bend = (half) => (u) => {
          const v = u / half;
          return u * (1 - bulge * (1 - Math.min(1, v * v)));
        };
        const sx = Math.max(0.2, 1 + wobble * Math.min(xs, 50) * 0.4);
        const sy = Math.max(0.2, 1 - wobble * Math.min(ys, 50) * 0.4);
        const mapX = scaleMap(w, sx, (w - 1) / 2, 0, bend(w / 2));
        remap(src, dst, mapX, scaleMap(h, sy, (h - 1) / 2, 0, bend(h / 2)), bg);
      },
      // 15 Whatever: coarse blocks that grow finer until the picture is sharp.
      (src, dst, t, [motion], bg) => {
        const { width: w, height: h } = src;
        const block = Math.max(2, Math.round((1 - t) * (6 + Math.min(motion, 20) * 6)));
        const map = (n) => {
          const m = new Int32Array(n);
          for (let i = 0; i < n; ++i) m[i] = Math.min(n - 1, i - (i % block) + (block >> 1));
          return m;
        };
        remap(src, dst, map(w), map(h), bg);
      },
      // 16 Quadpool of Doom: four whirlpools, one in each quarter, unwind.
      (src, dst, t, [motion], bg) => {
        const tb = tables(src.width, src.height);
        const reach = Math.min(src.width, src.height) / 2;
        const strength = (1 - t) * (1 + Math.min(motion, 20)) * Math.PI;
        const { cosR, sinR } = ringTables(Math.ceil(tb.radius), (k) => {
          const f = Math.max(0, 1 - k / reach);
          return strength * f * f;
        });
        twist(src, dst, tb.quadRing, true, cosR, sinR, bg);
      },
      // 17 Spiral Tap: twisted into a spiral that grows with the distance from the middle.
      (src, dst, t, [motion], bg) => {
        const tb = tables(src.width, src.height);
        const strength = (1 - t) * (1 + Math.min(motion, 20)) * Math.PI;
        const { cosR, sinR } = ringTables(Math.ceil(tb.radius), (k) => (strength * k) / tb.radius);
        twist(src, dst, tb.ring, false, cosR, sinR, bg);
      },
      // 18 Vortex Prison: a vortex in the middle behind bars that open.
      (src, dst, t, [motion], bg) => {
        const { width: w, height: h } = src;
        const tb = tables(w, h);
        const strength = (1 - t) * (1 + Math.min(motion, 20)) * TAU;
        const { cosR, sinR } = ringTables(Math.ceil(tb.radius), (k) => {
          const f = 1 - k / tb.radius;
          return strength * f * f * f;
        });
        twist(src, dst, tb.ring, false, cosR, sinR, bg);
        const bars = 8;
        const half = ((1 - t) * w) / bars / 4;
        if (half < 0.5) return;
        const d = dst.data;
        const bar = pixelOf([40, 40, 40]);
        // The bars' spans of one row, filled row by row.
        const spans = [];
        for (let k = 0; k < bars; ++k) {
          const middle = ((k + 0.5) * w) / bars;
          spans.push([Math.max(0, Math.ceil(middle - half)), Math.min(w, Math.ceil(middle + half))]);
        }
        for (let y = 0, o = 0; y < h; ++y, o += w)
          for (const [from, to] of spans) d.fill(bar, o + from, o + to);
      },
      // 19 Spiral Wrap: the picture is wound on along a spiral of Motion turns.
      (src, dst, t, [motion], bg) => {
        const { width: w, height: h } = src;
        const tb = tables(w, h);
        const turns = clamp(Math.round(motion), 1, 20);
        let order = tb.spiral.get(turns);
        if (!order) {
          order = new Float32Array(w * h);
          for (let i = 0; i < order.length; ++i)
            order[i] = (tb.angle[i] / TAU + 0.5 + (turns * tb.ring[i]) / tb.radius) / (turns + 1);
          tb.spiral.set(turns, order);
        }
        const s = pixels(src);
        const d = pixels(dst);
        const fill = bg | 0;
        for (let i = 0, n = d.length; i < n; ++i) d[i] = order[i] <= t ? s[i] : fill;
      },
    ];

    // Draws frame t of effect `number` (1 to 19); t = 1 and unknown numbers give the plain
    // picture.
    function renderFrame(number, src, dst, t, params, bg) {
      const effect = EFFECTS[number - 1];
      if (!effect || t >= 1) {
        dst.data.set(src.data);
        return;
      }
      effect(src, dst, Math.max(0, t), params, bg);
    }

    // ----- In the browser -----

    const SHOW_TAG = /^\s*quendrix1(?:\.class)?\s*$/i;
    const css = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

    // Without access to the picture's pixels (a page opened from a file, in some browsers)
    // the effects are played with the canvas's own moves: turn, scale, slide and fade.
    function drawMoved(ctx, number, t, draw, w, h) {
      const a = 1 - t;
      ctx.save();
      ctx.translate(w / 2, h / 2);
      if ([3, 12, 16, 17, 18].includes(number)) ctx.rotate(a * Math.PI);
      if (number === 3) ctx.scale(Math.max(0.02, t), Math.max(0.02, t));
      if ([2, 11, 13, 14].includes(number)) ctx.scale(1 + a, 1 / (1 + a));
      if (number === 4) ctx.translate(-a * w, 0);
      if (number === 5) ctx.translate(0, -a * h);
      if ([1, 6, 7, 9, 10, 15, 19].includes(number)) ctx.globalAlpha = t;
      ctx.translate(-w / 2, -h / 2);
      draw(ctx);
      ctx.restore();
    }

    function playApplet(applet, doc, win) {
      const params = new Map();
      for (const param of applet.getElementsByTagName('param')) {
        const name = param.getAttribute('name');
        if (name !== null && !params.has(name)) params.set(name, param.getAttribute('value') || '');
      }
      const attribute = (name) => applet.getAttribute(name) || '';
      const show = readShow(attribute('width'), attribute('height'), params);
      const { width: w, height: h } = show;
      const canvas = doc.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      canvas.className = 'quendrix-player';
      const name = show.message.trim() === '' ? 'Slide show' : show.message.trim();
      canvas.setAttribute('aria-label', name);
      canvas.textContent = name;
      if (show.link) {
        canvas.setAttribute('role', 'link');
        canvas.tabIndex = 0;
        canvas.style.cursor = 'pointer';
        const go = () => win.location.assign(show.link);
        canvas.addEventListener('click', go);
        canvas.addEventListener('keydown', (event) => {
          if (event.key === 'Enter') go();
        });
      } else {
        canvas.setAttribute('role', 'img');
      }
      applet.replaceWith(canvas);

      const ctx = canvas.getContext('2d');
      const frame = doc.createElement('canvas');
      frame.width = w;
      frame.height = h;
      const fctx = frame.getContext('2d', { willReadFrequently: true });
      const work = fctx.createImageData(w, h);
      const dst = { width: w, height: h, data: new Uint32Array(work.data.buffer) };
      const slides = show.slides.map((slide) => {
        const state = {
          slide,
          settled: slide.image === '', // the picture arrived or failed, or there is none
          picture: null,
          src: null, // the plain picture's pixels
          moved: false, // no pixels to be had: the effects are played with moves
        };
        if (!state.settled) {
          const picture = new win.Image();
          picture.onload = () => {
            state.picture = picture;
            state.settled = true;
          };
          picture.onerror = () => {
            state.settled = true;
          };
          // A file beside the page: every part of the name is a path segment, never a scheme
          // or another host.
          picture.src = './' + slide.image.split('/').map(encodeURIComponent).join('/');
        }
        return state;
      });

      // The slide's colour with its picture over it, fitted into the canvas and centred.
      const drawPlain = (c, state) => {
        c.fillStyle = css(state.slide.color);
        c.fillRect(0, 0, w, h);
        const picture = state.picture;
        if (!picture || !picture.naturalWidth) return;
        const fit = Math.min(1, w / picture.naturalWidth, h / picture.naturalHeight);
        const pw = picture.naturalWidth * fit;
        const ph = picture.naturalHeight * fit;
        c.drawImage(picture, (w - pw) / 2, (h - ph) / 2, pw, ph);
      };
      const prepare = (state) => {
        if (state.src || state.moved) return;
        drawPlain(fctx, state);
        try {
          const plain = fctx.getImageData(0, 0, w, h);
          state.src = { width: w, height: h, data: new Uint32Array(plain.data.buffer) };
        } catch (e) {
          state.moved = true;
        }
      };

      const motion = win.matchMedia ? win.matchMedia('(prefers-reduced-motion: reduce)') : null;
      const style = (show.font.italic ? 'italic ' : '') + (show.font.bold ? 'bold ' : '');
      const font = `${style}${show.font.size}px sans-serif`;
      let clock = 0;
      let last = null;
      let current = 0;
      let slideStart = 0;
      let shown = '';
      let messageAt = null;
      let textWidth = null;
      let request = 0;

      const tick = (now) => {
        request = 0;
        try {
          if (last !== null) clock += Math.min(250, Math.max(0, now - last));
          last = now;
          const reduced = !!(motion && motion.matches);
          const before = slides[current];
          if (before.settled && slides.length > 1 &&
              clock - slideStart >= slideDuration(before.slide, show.slideRate, reduced)) {
            current = (current + 1) % slides.length;
            slideStart = clock;
          }
          const state = slides[current];
          if (!state.settled) slideStart = clock;
          const elapsed = clock - slideStart;
          const t = state.settled ? progressAt(state.slide, elapsed, reduced) : 0;
          const key = `${current}:${state.settled}:${t}`;
          const changed = key !== shown;
          if (changed) {
            shown = key;
            if (!state.settled) {
              fctx.fillStyle = css(state.slide.color);
              fctx.fillRect(0, 0, w, h);
            } else {
              prepare(state);
              if (state.moved) {
                fctx.fillStyle = css(state.slide.color);
                fctx.fillRect(0, 0, w, h);
                drawMoved(fctx, state.slide.effect, t, (c) => drawPlain(c, state), w, h);
              } else {
                const { effect, params, color } = state.slide;
                renderFrame(effect, state.src, dst, t, params, pixelOf(color));
                fctx.putImageData(work, 0, 0);
              }
            }
          }
          ctx.font = font;
          if (textWidth === null) textWidth = Math.ceil(ctx.measureText(show.message).width);
          const x = messageX(show.speed, clock, w, textWidth, reduced);
          // A canvas that would look the same is left as it is.
          if (changed || x !== messageAt) {
            messageAt = x;
            ctx.drawImage(frame, 0, 0);
            if (show.message !== '') {
              ctx.fillStyle = css(show.font.color);
              ctx.textBaseline = 'alphabetic';
              ctx.fillText(show.message, x, h - Math.max(2, Math.round(show.font.size * 0.3)));
            }
          }
        } catch (e) {
          // A frame that could not be drawn is skipped; the show goes on with the next one.
        }
        schedule();
      };
      const schedule = () => {
        if (!request && !doc.hidden) request = win.requestAnimationFrame(tick);
      };
      // The show's clock stands still while the page is hidden.
      doc.addEventListener('visibilitychange', () => {
        if (doc.hidden) {
          if (request) win.cancelAnimationFrame(request);
          request = 0;
        }
        last = null;
        schedule();
      });
      schedule();
      // What a page's own scripts (and the tests) may ask of a running show.
      return {
        canvas,
        show,
        clock: () => clock,
        slide: () => current,
        drawsPixels: () => !slides[current].moved,
      };
    }

    // Replaces every quendrix1 applet of the document; an applet that cannot be played is left.
    function start(doc, win) {
      const players = [];
      for (const applet of Array.from(doc.getElementsByTagName('applet'))) {
        if (!SHOW_TAG.test(applet.getAttribute('code') || '')) continue;
        try {
          players.push(playApplet(applet, doc, win));
        } catch (e) {
          // Left as it was.
        }
      }
      return players;
    }

    return {
      start, renderFrame, pixelOf, parseNumber, readShow, effectDuration, slideDuration,
      progressAt, messageX, SLIDE_COLORS, FONT_COLORS, EFFECT_NAMES, NO_EFFECT, MIN_FRAME_MS,
      MIN_SLIDE_MS, MESSAGE_FRAME_MS,
    };
  })();

  if (typeof module !== 'undefined' && module.exports) {
    module.exports = QuendrixPlayer;
  } else if (typeof window !== 'undefined' && typeof document !== 'undefined' &&
             !window.QuendrixPlayer) {
    // The first copy of the script plays every show of the page once it is read in whole.
    window.QuendrixPlayer = QuendrixPlayer;
    QuendrixPlayer.players = [];
    const begin = () => {
      QuendrixPlayer.players.push(...QuendrixPlayer.start(document, window));
    };
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', begin);
    else begin();
  }
})();
