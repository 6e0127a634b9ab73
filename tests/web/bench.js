// Benchmarks of the web game in headless Chromium, with the desktop build's own benchmarks run in the
// same run for the ratios (bash tools/web/bench.sh runs this):
//  - page load to the first home frame, from a fresh profile (network) and from the offline copy;
//  - the download: gearcolors.wasm + .data + .js, as sent gzip-compressed (and brotli) by a static host;
//  - one frame of the coloring scene with every area of the robot's picture colored, 1024 x 768, and a
//    tap that fills the picture's largest area, each against bench_coloring_scene / bench_canvas;
//  - memory (the wasm heap and the page's JS heap) after a coloring visit and over twenty round trips
//    between the picture selection and the coloring scene.
// The frame times are taken in the page around each animation frame of the game, with a one-pixel
// readPixels after it so that the software renderer's work for the frame is inside the time.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { startServer } = require('../../tools/web/static-server');
const { launchChromium, openContext } = require('./lib/chromium');
const { GamePage, findClass, findVisible, centre } = require('./lib/game');
const journeys = require('./lib/journeys');
const picture = require('./lib/picture');

const BUILD = process.env.GC_BUILD_WEB || path.resolve(__dirname, '../../build-web');
const DESKTOP_BENCH = process.env.GC_DESKTOP_BENCH || path.resolve(__dirname, '../../build/bench');
const LOADS = Number(process.env.GC_BENCH_LOADS || 7);
const ROBOT_PICTURE = 'pavo_image_1.png';

// The centre of a named node inside a given one (the dialog's own back button, not the scene's).
const centreOf = (node, name) => centre(findVisible(node, name));

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? (v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2) : NaN;
};
const mb = (bytes) => (bytes / 1048576).toFixed(2);
const ms = (value) => value.toFixed(1);

function downloadSize() {
  const rows = ['gearcolors.wasm', 'gearcolors.data', 'gearcolors.js'].map((file) => {
    const data = fs.readFileSync(path.join(BUILD, file));
    return {
      file,
      raw: data.length,
      gzip: zlib.gzipSync(data, { level: 6 }).length,
      brotli: zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
  const total = (key) => rows.reduce((sum, r) => sum + r[key], 0);
  return { rows, raw: total('raw'), gzip: total('gzip'), brotli: total('brotli') };
}

// Times each animation-frame callback of the page while window.gcTimeFrames is set: [ms, game steps].
function frameTimer() {
  const raf = window.requestAnimationFrame.bind(window);
  window.gcFrameTimes = [];
  let gl = null;
  window.requestAnimationFrame = (callback) => raf((time) => {
    const module = window.gcModule;
    const before = module && module.gcFrameCount ? module.gcFrameCount() : 0;
    const start = performance.now();
    callback(time);
    if (!window.gcTimeFrames || !module) return;
    gl = gl || document.getElementById('canvas').getContext('webgl');
    if (gl) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
    const steps = module.gcFrameCount() - before;
    if (steps > 0) window.gcFrameTimes.push([performance.now() - start, steps]);
  });
}

// When each of the game's files had arrived, in ms from the page's start.
const loadParts = (game) => game.run(`return performance.getEntriesByType('resource')
  .filter((e) => /gearcolors\\.(js|wasm|data)$/.test(e.name))
  .map((e) => e.name.replace(/.*\\//, '') + ' ' + e.responseEnd.toFixed(0));`);

async function startup(browser, url) {
  const coldParts = [];
  const cold = [];
  const warm = [];
  for (let i = 0; i < LOADS; ++i) {
    const driver = await openContext(browser, { width: 1024, height: 768 });
    const game = new GamePage(driver, 'bench-startup');
    await game.open(url);
    await game.waitFor(() => game.run('return window.gcFirstFrameAt;'), 'the first frame time');
    cold.push(await game.run('return window.gcFirstFrameAt;'));
    if (i === LOADS - 1) coldParts.push(...await loadParts(game));
    if (i === 0) {
      await journeys.offlineCopyReady(game);
      for (let j = 0; j < LOADS; ++j) {
        await game.reload();
        await game.waitFor(() => game.run('return window.gcFirstFrameAt;'), 'the first frame time');
        warm.push(await game.run('return window.gcFirstFrameAt;'));
      }
    }
    await driver.close();
  }
  return { cold, warm, coldParts };
}

// After a full garbage collection, so that what is measured is what the page keeps.
async function memory(game) {
  return game.run(`if (window.gc) window.gc();
    return { wasm: window.gcModule.gcMemory(),
    jsUsed: performance.memory ? performance.memory.usedJSHeapSize : 0,
    jsTotal: performance.memory ? performance.memory.totalJSHeapSize : 0 };`);
}

async function timedFrames(game, seconds) {
  await game.run('window.gcFrameTimes = []; window.gcTimeFrames = true; return 0;');
  await game.wait(seconds);
  const times = await game.run('window.gcTimeFrames = false; return window.gcFrameTimes;');
  return times.map(([t, steps]) => t / steps);
}

// The page's cost of a tap that fills the picture's largest area: the frame that runs the touch's end
// less an ordinary frame, the fill undone before the next tap.
async function tapToFill(game, canvas) {
  const art = picture.lineArt(ROBOT_PICTURE);
  const [largest] = picture.largeAreas(art, 1, 1, 2);
  const point = picture.overCell(canvas, largest.cell);
  const costs = [];
  for (let i = 0; i < 10; ++i) {
    const ordinary = median(await timedFrames(game, 0.3));
    await game.touch('start', [{ id: 0, ...point }]);
    await game.waitFrames(1);
    await game.run('window.gcFrameTimes = []; window.gcTimeFrames = true; return 0;');
    await game.touch('end', [{ id: 0, ...point }]);
    await game.waitFrames(3);
    const frames = await game.run('window.gcTimeFrames = false; return window.gcFrameTimes;');
    // An animation frame may run several steps, each drawn: the fill is what the frame took beyond them.
    costs.push(Math.max(...frames.map(([t, steps]) => t - ordinary * steps)));
    await game.tap('menu_cancel');
    await game.wait(0.3);
  }
  return { cells: largest.area.size, costs };
}

// Every area of the picture tapped once with pencil 0.
async function colorAll(game, canvas) {
  const areas = picture.allAreas(picture.lineArt(ROBOT_PICTURE));
  for (const { cell } of areas) {
    await game.tap(picture.overCell(canvas, cell));
  }
  await game.wait(0.5);
  return areas.length;
}

function desktop() {
  const run = (program, filter) => {
    const out = execFileSync(path.join(DESKTOP_BENCH, program),
      [`--benchmark_filter=${filter}`, '--benchmark_format=json', '--benchmark_min_time=1'],
      { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const [result] = JSON.parse(out).benchmarks;
    const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[result.time_unit];
    return { real: result.real_time * scale, cpu: result.cpu_time * scale, counters: result };
  };
  return {
    frame: run('bench_coloring_scene', 'BM_ColoringFrame/100$'),
    tap: run('bench_canvas', `TapNewRegion/${ROBOT_PICTURE.replace('.png', '')}`),
  };
}

async function main() {
  const report = { download: downloadSize() };
  const server = await startServer({ root: BUILD });
  const browser = await launchChromium(['--enable-precise-memory-info', '--js-flags=--expose-gc']);
  try {
    report.startup = await startup(browser, `${server.url}?trace`);

    // The dinosaur and the robot built (at 640 x 480, where the software renderer keeps its pace),
    // then at a tablet's 1024 x 768 the robot's picture from the completion dialog.
    const driver = await openContext(browser, { width: 640, height: 480 });
    await driver.context.addInitScript(frameTimer);
    const game = new GamePage(driver, 'bench');
    await game.open(`${server.url}?trace`);
    await journeys.buildDinosaur(game);
    await game.tap('newform_btn');
    await game.waitForScene('AssembleScene');
    await journeys.buildSteps(game, 'sjlr.xml');
    await journeys.completionDialog(game);
    // A second build asks for a rating over the dialog: "later" closes it.
    const prompt = await game.waitFor(async () => findClass(await game.dump(), 'CommentLayer'), 'the rating prompt');
    if (prompt) {
      await game.wait(0.6); // the dialog's panel comes in over 0.3 s
      const later = findClass(await game.dump(), 'CommentLayer');
      await game.tap(centreOf(later, 'back_btn'));
      await game.wait(0.5);
    }
    await driver.page.setViewportSize({ width: 1024, height: 768 });
    await game.wait(0.3);
    game.rect = await game.run(`const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, viewportWidth: window.innerWidth };`);
    await game.tap('battle_btn');
    await game.waitForScene('GameScene');
    await game.waitStill(['canvas', 'pencil_0']);
    await game.wait(0.3);
    const canvas = (await game.node('canvas')).box;

    report.tap = await tapToFill(game, canvas);
    report.colored = await colorAll(game, canvas);
    report.regions = findClass(await game.dump(), 'ColorSprite').children.length;
    report.frame = await timedFrames(game, 3);
    await game.shot('colored-all');

    await game.tap('menu_back');
    await game.waitForScene('SelectGameScene');
    await game.wait(1);
    report.memoryAfterColoring = await memory(game);
    report.roundTrips = [];
    for (let i = 0; i < 20; ++i) {
      await game.waitStill(['button_2']);
      await game.tap('button_2');
      await game.waitForScene('GameScene');
      await game.wait(0.5);
      await game.tap('menu_back');
      await game.waitForScene('SelectGameScene');
      await game.wait(0.5);
      report.roundTrips.push(await memory(game));
    }
    await driver.close();
  } finally {
    await browser.close();
    await server.close();
  }
  report.desktop = desktop();
  print(report);
}

function print(r) {
  const d = r.download;
  console.log('download (wasm + data + js): raw %s MB, gzip -6 %s MB, brotli %s MB (goal < 4 MB)', mb(d.raw), mb(d.gzip), mb(d.brotli));
  for (const row of d.rows) console.log('  %s: raw %s MB, gzip %s MB, brotli %s MB', row.file, mb(row.raw), mb(row.gzip), mb(row.brotli));
  const s = r.startup;
  console.log('page load to the first home frame, 1024 x 768 (goal < 1500 ms): fresh profile median %s ms (%s), offline copy median %s ms (%s)',
    ms(median(s.cold)), s.cold.map(ms).join(' '), ms(median(s.warm)), s.warm.map(ms).join(' '));
  console.log('  files arrived (last fresh load, ms): %s', s.coldParts.join(', '));
  const frame = median(r.frame);
  console.log('fully colored coloring frame, 1024 x 768: web %s ms (median of %d, %d areas tapped, %d regions), desktop %s ms real / %s ms CPU (%s regions): ratio %s',
    ms(frame), r.frame.length, r.colored, r.regions, ms(r.desktop.frame.real), ms(r.desktop.frame.cpu),
    r.desktop.frame.counters.regions, (frame / r.desktop.frame.real).toFixed(1));
  const tap = median(r.tap.costs);
  console.log('tap to fill the largest area (%d cells): web %s ms (median of %d: %s), desktop %s ms real / %s ms CPU: ratio %s',
    r.tap.cells, ms(tap), r.tap.costs.length, r.tap.costs.map(ms).join(' '), r.desktop.tap.real.toFixed(3), r.desktop.tap.cpu.toFixed(3),
    (tap / r.desktop.tap.real).toFixed(1));
  const m = r.memoryAfterColoring;
  console.log('memory after a coloring visit: wasm heap %s MB, JS heap %s MB used / %s MB total (goal < 150 MB)', mb(m.wasm), mb(m.jsUsed), mb(m.jsTotal));
  console.log('memory over 20 round trips (wasm heap MB / JS heap used MB): %s',
    r.roundTrips.map((x) => `${mb(x.wasm)}/${mb(x.jsUsed)}`).join(' '));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
