// The web game's journeys in Debian's Chromium, headless, with touch: one loopback server and one
// browser for all of them; each journey group has its own context (a fresh profile).
'use strict';

const { test } = require('node:test');
const assert = require('assert/strict');
const { launchChromium, openContext } = require('./lib/chromium');
const { browserSuite, VIEWPORTS } = require('./lib/suite');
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
