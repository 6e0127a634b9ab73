// The web game's journeys in Debian's Chromium, headless, with touch: one loopback server and one
// browser for all of them; each journey group has its own context (a fresh profile).
'use strict';

const { test } = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServer } = require('../../tools/web/static-server');
const { GamePage, findAll, findVisible } = require('./lib/game');
const { decodePng } = require('./lib/png');
const { launchChromium, openContext } = require('./lib/chromium');
const { browserSuite, VIEWPORTS, BUILD } = require('./lib/suite');
const journeys = require('./lib/journeys');

const suite = browserSuite({
  start: launchChromium,
  open: openContext,
  lastWords: (browser, driver) => `browser console (last lines):\n  ${driver.console.slice(-15).join('\n  ')}`,
  stop: (browser) => browser.close(),
});

test('the home scene renders with its menu over the background at a 4:3, a wide and a tall viewport', async () => {
  for (const viewport of VIEWPORTS) {
    await suite.withPage(viewport, `chromium-${viewport.name}`, (game) => journeys.homeRenders(game, suite.url()));
  }
});

// The parents' corner on the web, held open and past the parent check: "keep the pictures" offers each
// of the three pictures to the browser as a PNG download. (Before the road below, which stops the server.)
test("the parents' corner keeps the three pictures as downloads, past the parent check", async () => {
  await suite.withPage({ width: 640, height: 480 }, 'chromium-keep', async (game) => {
    await game.open(suite.url());
    await journeys.homeEntered(game);
    await game.drag('parents_corner', 'parents_corner', 2.2);
    await game.waitStill(['answer_0', 'answer_3']);
    const tree = await game.dump();
    const question = findAll(tree, (n) => n.visible && /^question/.test(n.name) && /\d+\D+\d+/.test(n.text || ''))[0];
    assert.ok(question, 'the check shows its question');
    const [a, b] = question.text.match(/\d+/g).map(Number);
    const right = [0, 1, 2, 3].find((i) =>
      findAll(findVisible(tree, `answer_${i}`), (n) => n.text === String(a * b)).length > 0);
    assert.notEqual(right, undefined, `one answer is ${a * b}`);

    const downloads = [];
    game.driver.page.on('download', (d) => downloads.push(d));
    await game.tap(`answer_${right}`);
    await game.waitStill(['keep_btn']);
    await game.tap('keep_btn');
    await game.waitFor(async () => downloads.length === 3, 'three downloads', 20000);
    const names = downloads.map((d) => d.suggestedFilename()).sort();
    assert.deepEqual(names, ['gear-colors-dinosaur.png', 'gear-colors-fighter.png', 'gear-colors-robot.png']);
    const bytes = fs.readFileSync(await downloads[0].path());
    const image = decodePng(bytes);
    assert.deepEqual([image.width, image.height], [491, 640], 'a whole picture');
  });
});

// One player's road, in one context: the build, the coloring, a reload, and a start with the host gone.
// The page is 640 x 480 (4:3): the software renderer keeps its frame rate there.
test('from a fresh profile: the dinosaur built by touch, colored, kept over a reload and offline', async (t) => {
  await suite.withPage({ width: 640, height: 480 }, 'chromium-journey', async (game) => {
    await game.open(suite.url());
    await t.test('2. the dinosaur is built by touch drags through every step', () => journeys.buildDinosaur(game));
    let filled;
    await t.test('3. the picture is colored, zoomed with two fingers, and kept over a reload', async () => {
      filled = await journeys.colorDinosaur(game);
      await game.reload();
      await journeys.coloringKept(game, filled, 'reloaded-preview');
    });
    await t.test('4. with the server stopped, a reload starts the game with the coloring kept', async () => {
      assert.ok(filled, 'journey 3 colored the picture');
      await journeys.offlineCopyReady(game);
      await suite.server.close();
      await game.reload();
      await journeys.coloringKept(game, filled, 'offline-preview');
    });
  });
});

// A host with a newer build: the page start that finds it still runs the copy it started from, the
// new build is kept beside it, and the next start runs the new one alone.
test('the offline copy follows a new build of the game', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'gc-site-'));
  for (const file of fs.readdirSync(BUILD)) {
    if (/^(index\.html|sw\.js|manifest\.webmanifest|icons|gearcolors\.(js|wasm|data))$/.test(file)) {
      fs.cpSync(path.join(BUILD, file), path.join(site, file), { recursive: true });
    }
  }
  const server = await startServer({ root: site });
  const driver = await openContext(suite.handle, { width: 640, height: 480 });
  try {
    const game = new GamePage(driver, 'chromium-update');
    const status = () => game.run('return window.gcOfflineStatus();');
    const copies = () => game.run("return (await caches.keys()).filter((k) => k.startsWith('gearcolors-'));");
    await game.open(`${server.url}?trace`);
    await journeys.offlineCopyReady(game);
    const first = (await status()).version;

    fs.appendFileSync(path.join(site, 'gearcolors.js'), '\n// the next build\n');
    await game.reload();
    const second = await game.waitFor(async () => {
      const now = await status();
      return now.complete && now.version !== first ? now.version : null;
    }, 'the new build kept');
    assert.equal((await copies()).length, 2, 'the copy this page started from stays while it runs');
    assert.doesNotMatch(await game.run("return (await fetch('gearcolors.js')).text();"), /the next build/,
      'one start runs one build');

    await game.reload();
    assert.match(await game.run("return (await fetch('gearcolors.js')).text();"), /the next build/);
    assert.deepEqual(await copies(), [`gearcolors-${second}`], 'the older copy is gone');
  } finally {
    await driver.close();
    await server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
