// The shipped line art, read on its own: which cells a tap fills, and where a picture cell is on the
// screen for a placement of the canvas.
'use strict';

const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png');

const WIDTH = 491;
const HEIGHT = 640;
const ASSETS = path.resolve(__dirname, '../../../assets');

function lineArt(file) {
  return decodePng(fs.readFileSync(path.join(ASSETS, 'pavo_image', file)));
}

// Black lines and transparent surroundings stop a fill; everything else is inside an area.
function isBorder(art, x, y) {
  const i = (y * art.width + x) * 4;
  const [r, g, b, a] = [art.rgba[i], art.rgba[i + 1], art.rgba[i + 2], art.rgba[i + 3]];
  return r === 0 && g === 0 && b === 0 && (a === 255 || a === 0);
}

// The 4-connected cells around an inside cell: { inside: Uint8Array, size }.
function areaOf(art, seed) {
  const inside = new Uint8Array(WIDTH * HEIGHT);
  if (isBorder(art, seed.x, seed.y)) return { inside, size: 0 };
  const queue = [seed.y * WIDTH + seed.x];
  inside[queue[0]] = 1;
  const box = { x0: seed.x, y0: seed.y, x1: seed.x, y1: seed.y };
  for (let head = 0; head < queue.length; ++head) {
    const c = queue[head];
    const x = c % WIDTH, y = (c - x) / WIDTH;
    box.x0 = Math.min(box.x0, x); box.x1 = Math.max(box.x1, x);
    box.y0 = Math.min(box.y0, y); box.y1 = Math.max(box.y1, y);
    for (const [nx, ny] of [[x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]]) {
      if (nx < 0 || ny < 0 || nx >= WIDTH || ny >= HEIGHT) continue;
      const n = ny * WIDTH + nx;
      if (inside[n] || isBorder(art, nx, ny)) continue;
      inside[n] = 1;
      queue.push(n);
    }
  }
  return { inside, size: queue.length, box };
}

const contains = (area, x, y) => x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT && area.inside[y * WIDTH + x] === 1;

// A cell with a square of (2 margin + 1) cells around it wholly inside the area, so that a tap there
// is clear of the area's edges at any small scale; near the area's middle row.
function deepCell(area, margin) {
  const found = [];
  const { x0, y0, x1, y1 } = area.box || { x0: 0, y0: 0, x1: WIDTH - 1, y1: HEIGHT - 1 };
  for (let y = Math.max(margin, y0); y <= Math.min(HEIGHT - 1 - margin, y1); y += 2) {
    for (let x = Math.max(margin, x0); x <= Math.min(WIDTH - 1 - margin, x1); x += 2) {
      let clear = true;
      for (let j = -margin; j <= margin && clear; ++j) {
        for (let i = -margin; i <= margin && clear; ++i) clear = contains(area, x + i, y + j);
      }
      if (clear) found.push({ x, y });
    }
  }
  return found.length ? found[Math.floor(found.length / 2)] : null;
}

// The count largest separate areas of at least minSize cells that do not touch the picture's edge,
// each with a cell that has margin cells of the area all around it: [{ area, cell }], largest first.
function largeAreas(art, count, minSize, margin = 6) {
  const taken = new Uint8Array(WIDTH * HEIGHT);
  const areas = [];
  for (let y = 20; y < HEIGHT - 20; y += 6) {
    for (let x = 20; x < WIDTH - 20; x += 6) {
      if (taken[y * WIDTH + x] || isBorder(art, x, y)) continue;
      const area = areaOf(art, { x, y });
      area.inside.forEach((v, i) => { if (v) taken[i] = 1; });
      let edge = false;
      for (let i = 0; i < WIDTH && !edge; ++i) edge = area.inside[i] || area.inside[(HEIGHT - 1) * WIDTH + i];
      for (let j = 0; j < HEIGHT && !edge; ++j) edge = area.inside[j * WIDTH] || area.inside[j * WIDTH + WIDTH - 1];
      if (edge || area.size < minSize) continue;
      const cell = deepCell(area, margin);
      if (cell) areas.push({ area, cell });
    }
  }
  return areas.sort((a, b) => b.area.size - a.area.size).slice(0, count);
}

// Every area of the picture that a finger can hit (it has a cell with its neighbours inside), as the
// player who colors all of it taps them: [{ area, cell }].
function allAreas(art) {
  const taken = new Uint8Array(WIDTH * HEIGHT);
  const areas = [];
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (taken[y * WIDTH + x] || isBorder(art, x, y)) continue;
      const area = areaOf(art, { x, y });
      area.inside.forEach((v, i) => { if (v) taken[i] = 1; });
      const cell = deepCell(area, 1);
      if (cell) areas.push({ area, cell });
    }
  }
  return areas;
}

// The design point over the middle of a cell, for the canvas's box [x, y, w, h] in design units
// (origin lower left).
function overCell(box, cell) {
  const [x, y, w, h] = box;
  return { x: x + (cell.x + 0.5) * w / WIDTH, y: y + h - (cell.y + 0.5) * h / HEIGHT };
}

module.exports = { WIDTH, HEIGHT, lineArt, areaOf, contains, deepCell, largeAreas, allAreas, overCell };
