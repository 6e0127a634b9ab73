// Debian's WebKitGTK (the engine of the iPad's browser) through its WebDriver, WebKitWebDriver, driving
// its MiniBrowser in a private Xvfb display, with selenium-webdriver. WebKitGTK has no touch events:
// the mouse plays touch 0, as on the desktop.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const { Builder, Origin } = require('selenium-webdriver');

function miniBrowserPath() {
  if (process.env.GC_MINIBROWSER) return process.env.GC_MINIBROWSER;
  for (const dir of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const file = path.join(dir, version, 'MiniBrowser');
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no MiniBrowser of WebKitGTK (bash tools/web/test.sh installs webkit2gtk-driver)');
}

const freePort = () => new Promise((resolve, reject) => {
  const server = net.createServer();
  server.once('error', reject);
  server.listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// Xvfb picks a free display itself and writes its number to the file descriptor given.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let text = '';
    xvfb.once('error', reject);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve({ display: `:${text.trim()}`, process: xvfb });
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

async function waitForPort(port, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.once('error', () => resolve(false));
    });
    if (open) return;
    if (Date.now() > end) throw new Error(`WebKitWebDriver did not listen on ${port}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// One display and one driver for the whole file; each session is a fresh browser.
async function startWebKit() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: xvfb.display };
  delete env.WAYLAND_DISPLAY;
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  const driverLog = [];
  driverProcess.stderr.on('data', (chunk) => driverLog.push(String(chunk)));
  await waitForPort(port, 20000);
  return {
    url: `http://127.0.0.1:${port}`,
    driverLog,
    stop: async () => {
      driverProcess.kill();
      xvfb.process.removeAllListeners('exit');
      xvfb.process.kill();
    },
  };
}

async function openSession(webkit, viewport) {
  const session = await new Builder()
    .usingServer(webkit.url)
    .withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] },
    })
    .build();
  await session.manage().window().setRect({ x: 0, y: 0, width: viewport.width, height: viewport.height });
  const pointer = () => session.actions({ async: true });
  const at = (p) => ({ x: Math.round(p.x), y: Math.round(p.y), origin: Origin.VIEWPORT });
  const driver = {
    multiTouch: false,
    session,
    console: [],
    // The body runs as an async function; its result or its error comes back through the callback.
    run: async (body) => {
      const result = await session.executeAsyncScript(`const done = arguments[arguments.length - 1];
        (async () => { ${body} })().then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`);
      if (result && 'error' in result) throw new Error(`in the page: ${result.error}`);
      return result ? result.ok : result;
    },
    screenshot: async () => Buffer.from(await session.takeScreenshot(), 'base64'),
    goto: (url) => session.get(url),
    reload: () => session.navigate().refresh(),
    touch: async (kind, points) => {
      const p = points.find((q) => q.id === 0) || points[0];
      if (kind === 'start') await pointer().move(at(p)).press().perform();
      else if (kind === 'move') await pointer().move(at(p)).perform();
      else await pointer().move(at(p)).release().perform();
    },
    close: () => session.quit(),
  };
  await session.manage().setTimeouts({ script: 60000 });
  return driver;
}

module.exports = { startWebKit, openSession, miniBrowserPath };
