// The game in a browser page, played as the desktop journeys play it: by node names from the game's
// own tree dump, in design units (1024 x 768, origin lower left), with time counted in the game's
// frames (one fixed 1/60 s step each), never the wall clock.
//
// A driver gives the browser: run(body) evaluates an async function body in the page, screenshot()
// returns a PNG, touch(kind, points) sends 'start' | 'move' | 'end' for [{ id, x, y }] in page pixels,
// goto(url), reload(), and multiTouch tells whether more than one finger is possible.
'use strict';

const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png');

const DESIGN = { width: 1024, height: 768 };
const SHOTS = process.env.GC_WEB_SHOTS || path.resolve(__dirname, '../../../build-web-shots');
const POLL_MS = 15;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Depth first in drawing order, as the desktop runner's "tap NAME" finds a node: visible, and under
// visible parents only.
function findVisible(node, name) {
  if (!node || !node.visible) return null;
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findVisible(child, name);
    if (found) return found;
  }
  return null;
}

function findAll(node, test, out = []) {
  if (!node) return out;
  if (test(node)) out.push(node);
  for (const child of node.children || []) findAll(child, test, out);
  return out;
}

const findClass = (node, className) => findAll(node, (n) => n.class === className)[0] || null;
const centre = (node) => ({ x: node.box[0] + node.box[2] / 2, y: node.box[1] + node.box[3] / 2 });

class GamePage {
  constructor(driver, label) {
    this.driver = driver;
    this.label = label;
    this.events = [];
    this.rect = null;
  }

  async run(body) {
    return this.driver.run(body);
  }

  // Opens the page (with ?trace) and waits for the home scene's first frames.
  async open(url) {
    await this.driver.goto(url);
    await this.started();
  }

  async reload() {
    await this.driver.reload();
    await this.started();
  }

  async started() {
    this.events = [];
    this.rect = null;
    await this.waitFor(async () => (await this.frames()) > 0, 'the first frame', 60000);
    await this.waitForScene('HomeScene');
    this.rect = await this.run(`const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, viewportWidth: window.innerWidth };`);
  }

  async frames() {
    return this.run('return window.gcModule && window.gcModule.gcFrameCount ? window.gcModule.gcFrameCount() : 0;');
  }

  // Fetches the trace events printed since the last call.
  async updateEvents() {
    const fresh = await this.run(`return (window.gcTraceEvents || []).slice(${this.events.length});`);
    this.events.push(...fresh);
    return this.events;
  }

  eventsNamed(name) {
    return this.events.filter((e) => e.event === name);
  }

  async waitFor(check, what, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`${this.label}: no ${what} within ${timeoutMs / 1000} s`);
      await sleep(POLL_MS);
    }
  }

  async waitForEvent(test, what, timeoutMs) {
    return this.waitFor(async () => (await this.updateEvents()).find(test), what, timeoutMs);
  }

  async waitForScene(name, timeoutMs) {
    const seen = this.eventsNamed('scene').length;
    return this.waitFor(async () => {
      await this.updateEvents();
      const scenes = this.eventsNamed('scene');
      return scenes.length > 0 && scenes[scenes.length - 1].name === name;
    }, `scene ${name} (seen ${seen} before)`, timeoutMs);
  }

  // Lets n frames of the game pass (one fixed step each), waiting inside the page on its animation
  // frames so that a short wait costs one round trip.
  async waitFrames(n) {
    const waited = await this.run(`const m = window.gcModule;
      const target = m.gcFrameCount() + ${n};
      const end = performance.now() + ${30000 + n * 200};
      return new Promise((resolve) => {
        const tick = () => (m.gcFrameCount() >= target || performance.now() > end
          ? resolve(m.gcFrameCount() >= target) : requestAnimationFrame(tick));
        tick();
      });`);
    if (!waited) throw new Error(`${this.label}: the game did not advance ${n} frames`);
  }

  async wait(seconds) {
    await this.waitFrames(Math.max(1, Math.round(seconds * 60)));
  }

  async dump() {
    return JSON.parse(await this.run('return window.gcModule.gcDump();'));
  }

  async node(name) {
    return findVisible(await this.dump(), name);
  }

  // Waits until the named nodes are there and have not moved over a few frames (an entering animation
  // has ended).
  async waitStill(names, frames = 6) {
    let last = null;
    await this.waitFor(async () => {
      const dump = await this.dump();
      const boxes = names.map((n) => findVisible(dump, n));
      const now = boxes.every(Boolean) ? JSON.stringify(boxes.map((b) => b.box)) : null;
      const still = now !== null && now === last;
      last = now;
      if (!still) await this.waitFrames(frames);
      return still;
    }, `${names.join(', ')} at rest`);
  }

  // Design units to page pixels: landscape frames show the design height, the others its width.
  toPage(p) {
    const r = this.rect;
    const scale = r.width > r.height ? r.height / DESIGN.height : r.width / DESIGN.width;
    return { x: r.left + p.x * scale, y: r.top + r.height - p.y * scale };
  }

  async pointOf(target) {
    if (typeof target !== 'string') return target;
    const node = await this.node(target);
    if (!node) throw new Error(`${this.label}: no visible node named '${target}'`);
    return centre(node);
  }

  async touch(kind, points) {
    await this.driver.touch(kind, points.map((p) => ({ id: p.id, ...this.toPage(p) })));
  }

  // A touch down and up one frame later, at a design point or the centre of a named node.
  async tap(target) {
    const p = await this.pointOf(target);
    await this.touch('start', [{ id: 0, ...p }]);
    await this.waitFrames(1);
    await this.touch('end', [{ id: 0, ...p }]);
    await this.waitFrames(1);
  }

  // A touch moved one step each frame for the given seconds.
  async drag(fromTarget, toTarget, seconds) {
    const from = await this.pointOf(fromTarget);
    const to = await this.pointOf(toTarget);
    const steps = Math.max(1, Math.round(seconds * 60));
    await this.touch('start', [{ id: 0, ...from }]);
    for (let i = 1; i <= steps; ++i) {
      await this.waitFrames(1);
      const t = i / steps;
      await this.touch('move', [{ id: 0, x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
    }
    await this.waitFrames(1);
    await this.touch('end', [{ id: 0, ...to }]);
    await this.waitFrames(1);
  }

  // Two fingers about a design point, opened from distance d1 to d2 over the given seconds.
  async pinch(centrePoint, d1, d2, seconds) {
    if (!this.driver.multiTouch) throw new Error(`${this.label}: this browser has no multi-touch`);
    const steps = Math.max(1, Math.round(seconds * 60));
    const fingers = (d) => [{ id: 1, x: centrePoint.x - d / 2, y: centrePoint.y }, { id: 2, x: centrePoint.x + d / 2, y: centrePoint.y }];
    await this.touch('start', fingers(d1));
    for (let i = 1; i <= steps; ++i) {
      await this.waitFrames(1);
      await this.touch('move', fingers(d1 + (d2 - d1) * i / steps));
    }
    await this.waitFrames(1);
    await this.touch('end', fingers(d2));
    await this.waitFrames(1);
  }

  // A screenshot of the page, kept as SHOTS/<label>-<name>.png for people to look at.
  async shot(name) {
    const png = await this.driver.screenshot();
    fs.mkdirSync(SHOTS, { recursive: true });
    fs.writeFileSync(path.join(SHOTS, `${this.label}-${name}.png`), png);
    return decodePng(png);
  }

  // The screenshot pixel [r, g, b] over a design point (a screenshot has the page's pixel ratio).
  colorAt(image, p) {
    const q = this.toPage(p);
    const ratio = image.width / this.rect.viewportWidth;
    const x = Math.min(image.width - 1, Math.max(0, Math.floor(q.x * ratio)));
    const y = Math.min(image.height - 1, Math.max(0, Math.floor(q.y * ratio)));
    const i = (y * image.width + x) * 4;
    return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
  }
}

module.exports = { GamePage, findVisible, findAll, findClass, centre, sleep, DESIGN, SHOTS };
