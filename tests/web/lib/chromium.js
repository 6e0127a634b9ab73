// Debian's Chromium, headless, driven by playwright-core (whose own browser download is not used): a
// fresh profile for each launch, touch enabled, real multi-touch through the DevTools protocol.
'use strict';

const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

function chromiumPath() {
  if (process.env.GC_CHROMIUM) return process.env.GC_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH (bash tools/web/test.sh installs it)');
}

async function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      // No GPU here: WebGL runs on the software renderer, which Chromium asks for by name.
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      // The frame loop keeps its pace in a page nobody looks at.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      ...extraArgs,
    ],
  });
}

const TOUCH_TYPES = { start: 'touchStart', move: 'touchMove', end: 'touchEnd' };

// A new context (its own storage, as a fresh profile) with one page, and the driver GamePage uses.
async function openContext(browser, viewport, { deviceScaleFactor = 1 } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: true, deviceScaleFactor });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const console = [];
  page.on('console', (m) => console.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => console.push(`pageerror: ${e.message}`));
  const driver = {
    multiTouch: true,
    page,
    context,
    console,
    run: (body) => page.evaluate(`(async () => { ${body} })()`),
    screenshot: () => page.screenshot(),
    goto: (url) => page.goto(url, { waitUntil: 'load' }),
    reload: () => page.reload({ waitUntil: 'load' }),
    // Touch end carries no points: the fingers lift together.
    touch: (kind, points) => cdp.send('Input.dispatchTouchEvent', {
      type: TOUCH_TYPES[kind],
      touchPoints: kind === 'end' ? [] : points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    }),
    close: () => context.close(),
  };
  return driver;
}

module.exports = { launchChromium, openContext, chromiumPath };
