// The web game's journeys in Debian's Chromium, headless, with touch: one loopback server and one
// browser for all of them; each journey group has its own context (a fresh profile).
'use strict';

const { test, before, after } = require('node:test');
const path = require('path');
const { startServer } = require('../../tools/web/static-server');
const { launchChromium, openContext } = require('./lib/chromium');
const { GamePage } = require('./lib/game');
const journeys = require('./lib/journeys');

const BUILD = process.env.GC_BUILD_WEB || path.resolve(__dirname, '../../build-web');
const VIEWPORTS = [
  { name: 'tablet-4x3', width: 1024, height: 768 },
  { name: 'wide-phone', width: 844, height: 390 },
  { name: 'tall-phone', width: 390, height: 844 },
];

let server;
let browser;

before(async () => {
  server = await startServer({ root: BUILD });
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function withContext(viewport, label, body) {
  const driver = await openContext(browser, viewport);
  try {
    await body(new GamePage(driver, label), driver);
  } catch (e) {
    e.message += `\nbrowser console (last lines):\n  ${driver.console.slice(-15).join('\n  ')}`;
    throw e;
  } finally {
    await driver.close();
  }
}

test('the home scene renders with its menu over the background at a 4:3, a wide and a tall viewport', async () => {
  for (const viewport of VIEWPORTS) {
    await withContext(viewport, `chromium-${viewport.name}`, (game) => journeys.homeRenders(game, `${server.url}?trace`));
  }
});
