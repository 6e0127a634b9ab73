// The web journeys, the same for every browser: each takes a GamePage and checks what a player sees
// (pixels of real screenshots) and the game's own state (its trace and tree dump).
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { findVisible, findAll, findClass, centre } = require('./game');
const { decodePng } = require('./png');
const picture = require('./picture');

const ASSETS = path.resolve(__dirname, '../../../assets');

const asset = (file) => decodePng(fs.readFileSync(path.join(ASSETS, file)));
const near = (a, b, tolerance) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
const hex = (text) => [0, 2, 4].map((i) => parseInt(text.slice(i, i + 2), 16));

// The palette the pencils and color buttons use, as the game ships it.
function palette() {
  const xml = fs.readFileSync(path.join(ASSETS, 'pavo_pencil', 'pencil_config.xml'), 'utf8');
  return [...xml.matchAll(/<string>([0-9A-Fa-f]{6})<\/string>/g)].map((m) => hex(m[1]));
}

// Colors of a screenshot, a few bits of each channel dropped: a blank or one-color frame has few.
function colorCount(image) {
  const seen = new Set();
  for (let i = 0; i < image.rgba.length; i += 4 * 7) {
    seen.add((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3));
  }
  return seen.size;
}

// How many of a button picture's opaque pixels, put where the node's box is, the screenshot shows
// in about their own colors: the button is drawn there, over whatever is behind it.
function drawnShare(game, image, node, picture) {
  let matched = 0, total = 0;
  const [x, y, w, h] = node.box;
  for (let j = 1; j < 12; ++j) {
    for (let i = 1; i < 12; ++i) {
      const px = Math.floor(picture.width * i / 12), py = Math.floor(picture.height * j / 12);
      const k = (py * picture.width + px) * 4;
      if (picture.rgba[k + 3] < 255) continue;
      ++total;
      const seen = game.colorAt(image, { x: x + w * i / 12, y: y + h - h * j / 12 });
      if (near(seen, [picture.rgba[k], picture.rgba[k + 1], picture.rgba[k + 2]], 40)) ++matched;
    }
  }
  return total ? matched / total : 0;
}

// 1. The home scene: the background and the menu over it, at this viewport.
async function homeRenders(game, url) {
  await game.open(url);
  await game.waitStill(['menu_start']);
  // The loading picture has made way for the game once it drew.
  await game.waitFor(() => game.run("const l = document.getElementById('loading'); return !l || l.classList.contains('done');"),
    'the loading picture gone');
  await game.wait(0.4);
  const dump = await game.dump();
  const image = await game.shot('home');
  assert.ok(colorCount(image) > 200, `a drawn frame has many colors, this one ${colorCount(image)}`);

  const start = findVisible(dump, 'menu_start');
  assert.ok(start, 'the start button is on the home scene');
  const share = drawnShare(game, image, start, asset('game/home_build_btn.png'));
  assert.ok(share > 0.8, `the start button is drawn where it stands (${(share * 100).toFixed(0)} % of its pixels)`);
  // The button lies inside the frame, whatever its shape.
  const r = game.rect;
  const a = game.toPage({ x: start.box[0], y: start.box[1] });
  const b = game.toPage({ x: start.box[0] + start.box[2], y: start.box[1] + start.box[3] });
  assert.ok(a.x >= r.left && b.x <= r.left + r.width && b.y >= r.top && a.y <= r.top + r.height,
    'the start button is inside the window');
  // Around the button there is the scene's background, not the page's own color or black.
  const below = game.colorAt(image, { x: start.box[0] + start.box[2] / 2, y: start.box[1] - 20 });
  assert.ok(!near(below, [0, 0, 0], 8) && !near(below, [0xd6, 0xf2, 0xd0], 4), `background under the menu: ${below}`);
  return { dump, image };
}

// The step files of a build, in order, from its configuration.
function stepFiles(config) {
  const xml = fs.readFileSync(path.join(ASSETS, 'equipments', config), 'utf8');
  return [...xml.matchAll(/<string>(step_[^<]+\.csb)<\/string>/g)].map((m) => m[1]);
}

const isPart = (n) => /^part_[A-Za-z0-9]+$/.test(n.name) && n.visible;
const settingWrites = (game, key) => game.eventsNamed('setting').filter((e) => e.key === key).map((e) => e.value);

// 2. From a fresh profile: home, the build selection, the dinosaur's preview and every step by touch
// drags of each part onto its outline, then the completion dialog; the progress is stored.
async function buildDinosaur(game) {
  await game.waitStill(['menu_start']);
  assert.equal(await game.node('menu_battle'), null, 'a new player has no coloring entry yet');
  await game.tap('menu_start');
  await game.waitForScene('ChoosingScene');
  await game.waitStill(['button_dino', 'button_robot']);
  const choosing = await game.dump();
  assert.deepEqual(findVisible(choosing, 'button_dino').color, [255, 255, 255], 'the dinosaur is open');
  assert.deepEqual(findVisible(choosing, 'button_robot').color, [50, 50, 50], 'the robot is not yet');
  await game.tap('button_dino');
  await game.waitForScene('AssembleScene');

  const steps = stepFiles('sjl.xml');
  assert.equal(steps.length, 3);
  for (let n = 1; n <= steps.length; ++n) {
    // The preview shows the machine whole and takes it apart before the first step comes.
    await game.waitForEvent((e) => e.event === 'analytics' && e.action === 'ASSEMBLESTEP' && e.value === n,
      `step ${n}`, 30000);
    const stepEvent = game.events.find((e) => e.action === 'ASSEMBLESTEP' && e.value === n);
    assert.equal(stepEvent.label, steps[n - 1]);
    const parts = findAll(await game.dump(), isPart).map((p) => p.name);
    assert.ok(parts.length > 0, `step ${n} has parts to place`);
    await game.waitStill(parts.concat(parts.map((p) => `${p}_dest`)));
    for (const part of parts) {
      await game.drag(part, `${part}_dest`, 0.4);
      await game.wait(0.1);
      await game.waitFor(async () => (await game.node(part)) === null, `${part} placed on its outline`, 5000);
    }
    if (n === 2) await game.shot('build-step2');
  }
  await game.waitForEvent((e) => e.event === 'analytics' && e.action === 'ASSEMBLEEND', 'the end of the build', 20000);
  // The completion dialog comes in over the last step.
  const dialog = await game.waitFor(async () => {
    const dump = await game.dump();
    return findClass(dump, 'ConfirmLayer') && findVisible(dump, 'battle_btn') ? dump : null;
  }, 'the completion dialog');
  assert.ok(findClass(dialog, 'AssembleLayer'), 'the last step stays under the dialog');
  await game.waitStill(['battle_btn', 'newform_btn']);
  await game.shot('build-complete');
  // Settings are traced on the web once they are kept in IndexedDB.
  await game.waitFor(async () => {
    await game.updateEvents();
    return settingWrites(game, 'assemble_completed_index').includes(1);
  }, 'the progress stored');
  assert.deepEqual(settingWrites(game, 'is_assemble_completed'), [true]);
  assert.deepEqual(game.eventsNamed('analytics').filter((e) => e.category === 'ASSEMBLE').map((e) => e.action),
    ['ASSEMBLEBEGIN', 'ASSEMBLESTEP', 'ASSEMBLESTEP', 'ASSEMBLESTEP', 'ASSEMBLEEND']);
}

module.exports = { homeRenders, buildDinosaur, stepFiles, palette, colorCount, drawnShare, near, asset };
