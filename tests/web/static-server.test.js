// The loopback server the journeys and serve.sh use: what a static host must get right for the game
// and its offline copy (types, validators, nothing outside the folder).
'use strict';

const { test } = require('node:test');
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const http = require('http');
const path = require('path');
const { startServer } = require('../../tools/web/static-server');

test('the static server sends the build with its types and validators, and nothing outside it', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'gc-serve-'));
  fs.mkdirSync(path.join(root, 'site'));
  fs.writeFileSync(path.join(root, 'secret.txt'), 'outside');
  fs.writeFileSync(path.join(root, 'site', 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(root, 'site', 'gearcolors.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(root, 'site', 'manifest.webmanifest'), '{}');
  const server = await startServer({ root: path.join(root, 'site') });
  try {
    const get = (p, init) => fetch(new URL(p, server.url), init);
    // Paths as sent, without the client's own clean-up of dot segments.
    const raw = (p) => new Promise((resolve, reject) => {
      http.get({ host: '127.0.0.1', port: server.port, path: p }, (res) => {
        let body = '';
        res.on('data', (c) => { body += c; });
        res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
      }).on('error', reject);
    });
    const cases = [
      ['/', 200, 'text/html; charset=utf-8'],
      ['/?trace', 200, 'text/html; charset=utf-8'],
      ['/gearcolors.wasm', 200, 'application/wasm'],
      ['/manifest.webmanifest', 200, 'application/manifest+json'],
      ['/missing.js', 404, 'text/plain'],
      ['/../secret.txt', 404, 'text/plain'],
      ['/%2e%2e/secret.txt', 404, 'text/plain'],
      ['/..%2fsecret.txt', 404, 'text/plain'],
      ['/%00', 404, 'text/plain'],
      ['/%E0%A4%A', 404, 'text/plain'],
    ];
    for (const [p, status, type] of cases) {
      const response = await raw(p);
      assert.equal(response.status, status, p);
      assert.equal(response.type, type, p);
      assert.ok(!response.body.includes('outside'), `${p} stays inside the folder`);
    }
    // The offline copy tells builds apart by the validators, and revalidation costs no body.
    const head = await get('/gearcolors.wasm', { method: 'HEAD' });
    const etag = head.headers.get('etag');
    assert.ok(etag && head.headers.get('last-modified'));
    assert.equal(head.headers.get('cache-control'), 'no-cache');
    assert.equal((await get('/gearcolors.wasm', { headers: { 'If-None-Match': etag } })).status, 304);
    assert.equal((await get('/gearcolors.wasm', { method: 'POST' })).status, 405);
    fs.writeFileSync(path.join(root, 'site', 'gearcolors.wasm'), Buffer.alloc(64));
    assert.notEqual((await get('/gearcolors.wasm', { method: 'HEAD' })).headers.get('etag'), etag, 'a new build, a new ETag');
  } finally {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
