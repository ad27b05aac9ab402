// SPDX-License-Identifier: MIT
// PNG pictures read and written with node's zlib alone: the browsers' screenshots are
// decoded here (a canvas opened from disk cannot be read by the page itself), and small
// reference frames are stored as greyscale PNGs.
'use strict';

const zlib = require('node:zlib');

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, data: RGBA bytes } of an 8-bit, non-interlaced PNG (grey, grey+alpha,
// RGB, RGBA or palette), as screenshots come from all three engines.
function decode(file) {
  if (!file.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0, palette = null, alpha = null;
  const idat = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const kind = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, type] = [body[8], body[9]];
      interlace = body[12];
    } else if (kind === 'PLTE') palette = body;
    else if (kind === 'tRNS') alpha = body;
    else if (kind === 'IDAT') idat.push(body);
    else if (kind === 'IEND') break;
    at += 12 + length;
  }
  if (depth !== 8 || interlace) throw new Error(`PNG of depth ${depth}, interlace ${interlace}: not read here`);
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  if (!channels) throw new Error(`PNG colour type ${type}: not read here`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      const x = line[i];
      out[i] = filter === 0 ? x : filter === 1 ? x + a : filter === 2 ? x + b
        : filter === 3 ? x + ((a + b) >> 1) : x + paeth(a, b, c);
    }
  }
  const data = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = p * channels, d = p * 4;
    if (type === 0 || type === 4) {
      data[d] = data[d + 1] = data[d + 2] = rows[s];
      data[d + 3] = type === 4 ? rows[s + 1] : 255;
    } else if (type === 3) {
      const k = rows[s];
      data[d] = palette[k * 3];
      data[d + 1] = palette[k * 3 + 1];
      data[d + 2] = palette[k * 3 + 2];
      data[d + 3] = alpha && k < alpha.length ? alpha[k] : 255;
    } else {
      data[d] = rows[s];
      data[d + 1] = rows[s + 1];
      data[d + 2] = rows[s + 2];
      data[d + 3] = type === 6 ? rows[s + 3] : 255;
    }
  }
  return { width, height, data };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(kind, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(kind, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

// A PNG of `channels` 1 (grey) or 4 (RGBA) bytes per pixel.
function encode({ width, height, data }, channels = 4) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = channels === 1 ? 0 : 6;
  const stride = width * channels;
  const raw = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; ++y) Buffer.from(data.buffer, data.byteOffset + y * stride, stride).copy(raw, y * (stride + 1) + 1);
  return Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The picture averaged down to `w` x `h` grey levels (box filter): what reference frames
// keep, small and blind to the engines' sub-pixel differences.
function greyThumb(image, w, h) {
  const out = new Uint8Array(w * h);
  for (let ty = 0; ty < h; ++ty) {
    const y0 = Math.floor((ty * image.height) / h), y1 = Math.max(y0 + 1, Math.floor(((ty + 1) * image.height) / h));
    for (let tx = 0; tx < w; ++tx) {
      const x0 = Math.floor((tx * image.width) / w), x1 = Math.max(x0 + 1, Math.floor(((tx + 1) * image.width) / w));
      let sum = 0, n = 0;
      for (let y = y0; y < y1; ++y)
        for (let x = x0; x < x1; ++x) {
          const i = (y * image.width + x) * 4;
          sum += 0.299 * image.data[i] + 0.587 * image.data[i + 1] + 0.114 * image.data[i + 2];
          ++n;
        }
      out[ty * w + tx] = Math.round(sum / n);
    }
  }
  return { width: w, height: h, data: out };
}

// How far two pictures of one size lie apart: the mean of every channel's difference
// (0..255) and the share of pixels where some channel differs by more than `far`.
function difference(a, b, far = 24) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, farShare: 1, sizes: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  const channels = a.data.length / (a.width * a.height);
  let sum = 0, farPixels = 0;
  for (let p = 0; p < a.width * a.height; ++p) {
    let worst = 0;
    for (let c = 0; c < Math.min(channels, 3); ++c) {
      const d = Math.abs(a.data[p * channels + c] - b.data[p * channels + c]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > far) ++farPixels;
  }
  return { mean: sum / (a.width * a.height * Math.min(channels, 3)), farShare: farPixels / (a.width * a.height) };
}

// Rows y0..y1 of a picture (RGBA), without a copy.
function rows(image, y0, y1) {
  const start = y0 * image.width * 4, end = y1 * image.width * 4;
  return { width: image.width, height: y1 - y0, data: image.data.subarray(start, end) };
}

module.exports = { decode, encode, greyThumb, difference, rows, crc32 };
