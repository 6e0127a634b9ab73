// The web game's journeys in WebKitGTK through its WebDriver under Xvfb: the home scene, the build by
// mouse drags (WebKitGTK has no touch events), and an offline start. One server, one display, one
// driver; each journey group is a fresh browser.
'use strict';

const { test } = require('node:test');
const { startWebKit, openSession } = require('./lib/webkit');
const { browserSuite, VIEWPORTS } = require('./lib/suite');
const journeys = require('./lib/journeys');

const suite = browserSuite({
  start: startWebKit,
  open: openSession,
  lastWords: (webkit) => `WebKitWebDriver (last lines):\n  ${webkit.driverLog.join('').split('\n').slice(-10).join('\n  ')}`,
  stop: (webkit) => webkit.stop(),
});

// Window sizes: the page is a little shorter, under the browser's own bar.
test('webkit: the home scene renders with its menu over the background at a 4:3, a wide and a tall window', async () => {
  for (const viewport of VIEWPORTS) {
    await suite.withPage(viewport, `webkit-${viewport.name}`, (game) => journeys.homeRenders(game, suite.url()));
  }
});

test('webkit: the dinosaur built with the mouse, colored, and started again with the server stopped', async (t) => {
  await suite.withPage({ width: 640, height: 520 }, 'webkit-journey', async (game) => {
    await game.open(suite.url());
    await t.test('2. the dinosaur is built by drags through every step', () => journeys.buildDinosaur(game));
    await t.test('4. colored, then with the server stopped a reload starts the game with the coloring kept', async () => {
      const filled = await journeys.colorDinosaur(game);
      await journeys.offlineCopyReady(game);
      await suite.server.close();
      await game.reload();
      await journeys.coloringKept(game, filled, 'offline-preview');
    });
  });
});
