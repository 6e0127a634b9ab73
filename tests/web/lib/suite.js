// What every browser's journey file shares: one loopback server over the web build and one browser,
// started before the journeys and stopped after them, and a page per journey group that is closed
// whatever happens, its browser's last words added to a failure.
'use strict';

const { before, after } = require('node:test');
const path = require('path');
const { startServer } = require('../../../tools/web/static-server');
const { GamePage } = require('./game');

const BUILD = process.env.GC_BUILD_WEB || path.resolve(__dirname, '../../../build-web');

// The home scene's three shapes: a tablet, a phone held sideways and upright.
const VIEWPORTS = [
  { name: 'tablet-4x3', width: 1024, height: 768 },
  { name: 'wide-phone', width: 844, height: 390 },
  { name: 'tall-phone', width: 390, height: 844 },
];

// browser: { start() -> handle, open(handle, viewport) -> driver, lastWords(handle, driver) -> text,
// stop(handle) }.
function browserSuite(browser) {
  const suite = { server: null, handle: null };
  before(async () => {
    suite.server = await startServer({ root: BUILD });
    suite.handle = await browser.start();
  });
  after(async () => {
    if (suite.handle) await browser.stop(suite.handle);
    await suite.server?.close();
  });
  suite.url = () => `${suite.server.url}?trace`;
  suite.withPage = async (viewport, label, body) => {
    const driver = await browser.open(suite.handle, viewport);
    try {
      await body(new GamePage(driver, label));
    } catch (e) {
      e.message += `\n${browser.lastWords(suite.handle, driver)}`;
      throw e;
    } finally {
      await driver.close();
    }
  };
  return suite;
}

module.exports = { browserSuite, VIEWPORTS, BUILD };
