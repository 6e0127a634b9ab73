// The web journeys, the same for every browser: each takes a GamePage and checks what a player sees
// (pixels of real screenshots) and the game's own state (its trace and tree dump).
'use strict';

const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const { findVisible, findAll, findClass } = require('./game');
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
// in about their own colors: the button is drawn there, over whatever is behind it. The middle of the
// picture only: the home buttons pulse by a few percent.
function drawnShare(game, image, node, picture) {
  let matched = 0, total = 0;
  const [x, y, w, h] = node.box;
  for (let j = 3; j <= 9; ++j) {
    for (let i = 3; i <= 9; ++i) {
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

// The home scene's title has come in: its "looping" animation starts when "entering" has ended.
async function homeEntered(game) {
  await game.waitForScene('HomeScene');
  const scene = game.eventsNamed('scene').at(-1);
  await game.waitForEvent((e) => e.event === 'animation' && e.name === 'looping' && e.t > scene.t,
    'the home title in', 20000);
}

// 1. The home scene: the background and the menu over it, at this viewport.
async function homeRenders(game, url) {
  await game.open(url);
  await homeEntered(game);
  // The loading picture has made way for the game once it drew.
  await game.waitFor(() => game.run("const l = document.getElementById('loading'); return !l || l.classList.contains('done');"),
    'the loading picture gone');
  await game.wait(0.4);
  const dump = await game.dump();
  const image = await game.shot('home');
  const after = await game.dump();
  assert.ok(colorCount(image) > 200, `a drawn frame has many colors, this one ${colorCount(image)}`);

  const start = findVisible(dump, 'menu_start');
  assert.ok(start, 'the start button is on the home scene');
  // Its box halfway between the dumps before and after the screenshot.
  start.box = start.box.map((v, i) => (v + findVisible(after, 'menu_start').box[i]) / 2);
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

// Every step of the build that has just started, each part dragged onto its outline; afterStep(n)
// runs when step n is done.
async function buildSteps(game, config, afterStep = () => null) {
  const from = game.events.length;
  const steps = stepFiles(config);
  assert.equal(steps.length, 3);
  const stepEvent = (n) => game.events.slice(from).find((e) => e.event === 'analytics' && e.action === 'ASSEMBLESTEP' && e.value === n);
  for (let n = 1; n <= steps.length; ++n) {
    // The preview shows the machine whole and takes it apart before the first step comes.
    await game.waitFor(async () => (await game.updateEvents()) && stepEvent(n), `step ${n}`, 30000);
    assert.equal(stepEvent(n).label, steps[n - 1]);
    const parts = findAll(await game.dump(), isPart).map((p) => p.name);
    assert.ok(parts.length > 0, `step ${n} has parts to place`);
    await game.waitStill(parts.concat(parts.map((p) => `${p}_dest`)));
    for (const part of parts) {
      await game.drag(part, `${part}_dest`, 0.4);
      await game.wait(0.1);
      await game.waitFor(async () => (await game.node(part)) === null, `${part} placed on its outline`, 5000);
    }
    await afterStep(n);
  }
  await game.waitFor(async () => (await game.updateEvents()).slice(from).some((e) => e.event === 'analytics' && e.action === 'ASSEMBLEEND'),
    'the end of the build', 20000);
}

// The completion dialog, come in over the last step: its dump.
async function completionDialog(game) {
  const dialog = await game.waitFor(async () => {
    const dump = await game.dump();
    return findClass(dump, 'ConfirmLayer') && findVisible(dump, 'battle_btn') ? dump : null;
  }, 'the completion dialog');
  await game.waitStill(['battle_btn', 'newform_btn']);
  return dialog;
}

// 2. From a fresh profile: home, the build selection, the dinosaur's preview and every step by touch
// drags of each part onto its outline, then the completion dialog; the progress is stored.
async function buildDinosaur(game) {
  await homeEntered(game);
  assert.equal(await game.node('menu_battle'), null, 'a new player has no coloring entry yet');
  await game.tap('menu_start');
  await game.waitForScene('ChoosingScene');
  // The builds not yet open are darkened once the buttons have come in.
  const choosing = await game.waitFor(async () => {
    const dump = await game.dump();
    const robot = findVisible(dump, 'button_robot');
    return robot && robot.color.join() === '50,50,50' ? dump : null;
  }, 'the robot darkened, not yet open');
  assert.deepEqual(findVisible(choosing, 'button_dino').color, [255, 255, 255], 'the dinosaur is open');
  assert.deepEqual(findVisible(choosing, 'button_fighter').color, [50, 50, 50], 'the fighter is not open');
  await game.waitStill(['button_dino']);
  await game.tap('button_dino');
  await game.waitForScene('AssembleScene');

  await buildSteps(game, 'sjl.xml', (n) => (n === 2 ? game.shot('build-step2') : null));
  const dialog = await completionDialog(game);
  assert.ok(findClass(dialog, 'AssembleLayer'), 'the last step stays under the dialog');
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

const DINO_PICTURE = 'pavo_image_0.png';
const WHITE = [255, 255, 255];

// The dinosaur's picture as the journeys color it: three areas to fill and one to leave white.
function dinosaurAreas() {
  const art = picture.lineArt(DINO_PICTURE);
  const areas = picture.largeAreas(art, 8, 600);
  assert.ok(areas.length >= 4, 'the picture has areas to color');
  return areas;
}

// The colors a frame shows over the chosen cells of a canvas (its box in design units).
function colorsOver(game, image, box, cells) {
  return cells.map((cell) => game.colorAt(image, picture.overCell(box, cell)));
}

function expectColors(seen, expected, what) {
  seen.forEach((c, i) => assert.ok(near(c, expected[i], 12), `${what}, cell ${i}: ${c} is not ${expected[i]}`));
}

// The picture selection's card of the dinosaur's picture: its live preview.
async function previewBox(game) {
  await game.waitStill(['button_1']);
  const dump = await game.dump();
  const card = findVisible(dump, 'button_1');
  const preview = card && findClass(card, 'ColorSprite');
  assert.ok(preview, 'the first card has the picture preview');
  return preview.box;
}

// The coloring file as kept in IndexedDB, where the page keeps the game's data folder.
async function keptColoringFile(game, file) {
  const base64 = await game.run(`
    const db = await new Promise((resolve, reject) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const entry = await new Promise((resolve, reject) => {
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/data/${file}');
      get.onsuccess = () => resolve(get.result);
      get.onerror = () => reject(get.error);
    });
    db.close();
    if (!entry || !entry.contents) return null;
    let text = '';
    const bytes = new Uint8Array(entry.contents);
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);`);
  assert.ok(base64, `${file} is kept in IndexedDB`);
  return decodePng(Buffer.from(base64, 'base64'));
}

// 3. The dinosaur's picture from the completion dialog: a tap in pencil 0's color, one color change, a
// tap, a two-finger pinch, a tap where an area now is; the back button saves. What was colored is what
// the selection's preview shows.
async function colorDinosaur(game) {
  const colors = palette();
  const areas = dinosaurAreas();
  await game.tap('battle_btn');
  await game.waitForScene('GameScene');
  const pavo = game.eventsNamed('analytics').filter((e) => e.category === 'pavo');
  assert.deepEqual(pavo.map((e) => e.label), [DINO_PICTURE]);
  await game.waitStill(['canvas', 'pencil_0', 'rgb_button']);
  await game.wait(0.3);
  let canvas = (await game.node('canvas')).box;
  const first = colors[0]; // pencil 0 of a new player
  const second = colors[3];
  const [a, b, c] = [areas[0], areas[1], null];

  await game.tap(picture.overCell(canvas, a.cell));
  await game.wait(0.1);
  await game.tap('rgb_button');
  await game.wait(0.8);
  await game.tap('color_3');
  await game.wait(0.3);
  const pencil = await game.node('pencil_0');
  assert.deepEqual(pencil.color, second, 'the color button gave pencil 0 its color');
  assert.equal(await game.node('rgb_panel'), null, 'the color panel closed');
  await game.tap(picture.overCell(canvas, b.cell));
  await game.wait(0.1);

  // Two fingers opened over the canvas zoom it in; then a tap where an area is now. (A browser
  // without touch events has one finger, the mouse: there the third tap is on the picture as it is.)
  const before = canvas;
  let third = areas[2];
  if (game.driver.multiTouch) {
    await game.pinch({ x: before[0] + before[2] / 2, y: before[1] + before[3] / 2 }, 100, 300, 0.5);
    await game.wait(0.2);
    canvas = (await game.node('canvas')).box;
    assert.ok(canvas[2] > before[2] * 1.5, `the pinch zoomed the picture in (${before[2]} to ${canvas[2]} wide)`);
    // The area whose cell is now nearest the middle of the picture's old place, clear of the menus.
    const middle = { x: before[0] + before[2] / 2, y: before[1] + before[3] / 2 };
    const distance = (area) => {
      const p = picture.overCell(canvas, area.cell);
      return Math.hypot(p.x - middle.x, p.y - middle.y);
    };
    third = areas.slice(2).sort((p, q) => distance(p) - distance(q))[0];
  }
  await game.tap(picture.overCell(canvas, third.cell));
  await game.wait(0.2);
  const zoomed = await game.shot('coloring-zoomed');
  expectColors(colorsOver(game, zoomed, canvas, [third.cell]), [second], 'the tap after the pinch filled the area under the finger');
  const untouched = areas.slice(2).find((area) => area !== third);
  const filled = [[a.cell, first], [b.cell, second], [third.cell, second], [untouched.cell, WHITE]];

  // The back button saves the picture and returns to the selection, whose preview shows the fills.
  const writesBefore = game.eventsNamed('file').length;
  await game.tap('menu_back');
  await game.waitForScene('SelectGameScene');
  await game.waitFor(async () => {
    await game.updateEvents();
    return game.eventsNamed('file').slice(writesBefore).some((e) => e.path === DINO_PICTURE);
  }, 'the coloring file saved');
  const box = await previewBox(game);
  const preview = await game.shot('coloring-preview');
  expectColors(colorsOver(game, preview, box, filled.map((f) => f[0])), filled.map((f) => f[1]), 'the preview after coloring');
  return filled;
}

// What a start finds of journey 3: the coloring entry (the build kept), and the fills in the preview
// and in the coloring file.
async function coloringKept(game, filled, shotName) {
  await homeEntered(game);
  assert.ok(await game.node('menu_battle'), 'the build progress is kept: home shows the coloring entry');
  await game.tap('menu_battle');
  await game.waitForScene('SelectGameScene');
  const box = await previewBox(game);
  const image = await game.shot(shotName);
  expectColors(colorsOver(game, image, box, filled.map((f) => f[0])), filled.map((f) => f[1]), `the preview (${shotName})`);
  const file = await keptColoringFile(game, DINO_PICTURE);
  assert.equal(file.width, picture.WIDTH);
  assert.equal(file.height, picture.HEIGHT);
  for (const [cell, color] of filled) {
    const i = (cell.y * file.width + cell.x) * 4;
    const kept = [file.rgba[i], file.rgba[i + 1], file.rgba[i + 2]];
    if (color === WHITE) {
      assert.equal(file.rgba[i + 3], 0, `an area not colored is clear in the coloring file, cell ${cell.x},${cell.y}`);
    } else {
      assert.ok(near(kept, color, 2) && file.rgba[i + 3] === 255, `the coloring file at ${cell.x},${cell.y}: ${kept} is not ${color}`);
    }
  }
}

// 4. With the host gone, the kept copy starts the game.
async function offlineCopyReady(game) {
  await game.waitFor(async () => (await game.run('return window.gcOfflineStatus();')).complete, 'a complete offline copy', 60000);
}

module.exports = {
  homeRenders, homeEntered, buildDinosaur, buildSteps, completionDialog, colorDinosaur, coloringKept, offlineCopyReady,
};
