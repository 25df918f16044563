// The page server against a small folder: malformed and hostile addresses get 400 or 404 and the
// server keeps answering; a packed copy goes out only when accepted, under the file's own type.
// node tests/web/serve_test.mjs
import assert from 'node:assert/strict';
import {request} from 'node:http';
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gunzipSync, brotliDecompressSync, gzipSync} from 'node:zlib';
import {serveFolder} from '../../platform/web/serve.mjs';

const folder = mkdtempSync(join(tmpdir(), 'qor-serve-'));
const code = Buffer.from('\0asm\x01\0\0\0'.repeat(200));
writeFileSync(join(folder, 'index.html'), '<!doctype html>');
writeFileSync(join(folder, 'qor.wasm'), code);
writeFileSync(join(folder, 'qor.wasm.br'), brotliCompressSync(code));
writeFileSync(join(folder, 'qor.wasm.gz'), gzipSync(code));
writeFileSync(join(folder, 'page.js'), 'let a = 1;');  // no packed copies
mkdirSync(join(folder, 'icons'));

const server = await serveFolder(folder);
const port = server.address().port;

function get(path, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const asked = request({host: '127.0.0.1', port, path, method, headers}, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({status: answer.statusCode, headers: answer.headers,
                                      body: Buffer.concat(chunks)}));
    });
    asked.on('error', reject);
    asked.end();
  });
}

const unpack = {br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes};

// path, Accept-Encoding, status, encoding sent, type
const cases = [
  ['/%', '', 400],
  ['/%E0%A4%A', '', 400],
  ['/qor%00.wasm', '', 400],
  ['/%2e%2e/%2e%2e/etc/passwd', '', 404],
  ['/../../../etc/passwd', '', 404],
  ['/icons', '', 404],
  ['/missing.wasm', 'br', 404],
  ['/', 'gzip', 200, undefined, 'text/html; charset=utf-8'],
  ['/qor.wasm', 'gzip, deflate, br', 200, 'br', 'application/wasm'],
  ['/qor.wasm', 'gzip', 200, 'gzip', 'application/wasm'],
  ['/qor.wasm', 'br;q=0, gzip;q=0.5', 200, 'gzip', 'application/wasm'],
  ['/qor.wasm', 'identity', 200, undefined, 'application/wasm'],
  ['/qor.wasm?v=2', '', 200, undefined, 'application/wasm'],
  ['/page.js', 'br', 200, undefined, 'text/javascript; charset=utf-8'],
];
let failed = false;
try {
  for (const [path, accept, status, encoding, type] of cases) {
    const answer = await get(path, {'Accept-Encoding': accept});
    const what = `${path} (${accept || 'nothing'} accepted)`;
    assert.equal(answer.status, status, what);
    // Whatever came before, the server still answers.
    assert.equal((await get('/')).status, 200, `after ${what}`);
    if (status !== 200) continue;
    assert.equal(answer.headers['content-encoding'], encoding, what);
    assert.equal(answer.headers['content-type'], type, what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    if (path.startsWith('/qor.wasm')) assert.deepEqual(unpack[encoding](answer.body), code, what);
  }
  const head = await get('/qor.wasm', {}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  console.log(`ok serve_test: ${cases.length} addresses`);
} catch (error) {
  console.error(error);
  failed = true;
} finally {
  server.close();
  rmSync(folder, {recursive: true});
}
process.exit(failed ? 1 : 0);
