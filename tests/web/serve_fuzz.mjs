// Random requests against the page server, built from the pieces that address, host and packing
// faults are made of and written byte for byte: every one gets an answer it is allowed to give,
// nothing outside the served folder ever comes out, a file comes out only under the server's own
// host names and with its own bytes, and the server keeps answering.
// node tests/web/serve_fuzz.mjs [ROUNDS, default 400] [SEED, default 1]
import assert from 'node:assert/strict';
import {mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {serveFolder} from '../../platform/web/serve.mjs';

const rounds = Number(process.argv[2] ?? 400);
let seed = Number(process.argv[3] ?? 1);

// mulberry32: a small generator whose sequence a seed repeats
function random() {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = (list) => list[Math.floor(random() * list.length)];

const parent = mkdtempSync(join(tmpdir(), 'qor-serve-fuzz-'));
const folder = join(parent, 'page');
const secret = Buffer.from('secret bytes outside the served folder');
mkdirSync(join(folder, 'icons'), {recursive: true});
writeFileSync(join(parent, 'secret.txt'), secret);
// Every answer a file may give, plain or packed.
const files = {'index.html': '<!doctype html>', 'qor.wasm': '\0asm\x01\0\0\0',
               'icons/a.png': 'png'};
const allowed = [];
for (const [name, text] of Object.entries(files)) {
  const copies = {'': Buffer.from(text), '.br': brotliCompressSync(text), '.gz': gzipSync(text)};
  for (const [suffix, bytes] of Object.entries(copies)) {
    writeFileSync(join(folder, name + suffix), bytes);
    allowed.push(bytes);
  }
}
symlinkSync('../secret.txt', join(folder, 'out.txt'));
symlinkSync(parent, join(folder, 'up'));

const server = await serveFolder(folder);
const port = server.address().port;

const kPathPieces = ['/', '/', '..', '.', '%2e', '%2E', '%2f', '%2F', '%5c', '\\', '%00', '%',
                     '%c0%ae', '%25', '//', '?', '#', ';', '%ff', '~', 'secret.txt', 'out.txt',
                     'up', 'page', 'qor.wasm', 'index.html', 'icons', 'a.png', '.br', '.gz',
                     '%E6%B8%B8', '\u6e38', '*', 'http://127.0.0.1'];
const kOwnHosts = [`127.0.0.1:${port}`, `localhost:${port}`, `[::1]:${port}`];
const kHostPieces = [...kOwnHosts, 'localhost', '127.0.0.1', ':', `${port}`, '.', '@', '[', ']',
                     'attacker.example', '0', ' ', '%2e', 'LOCALHOST'];
const kMethods = ['GET', 'GET', 'GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'OPTIONS', 'get', 'BREW'];
const kEncodings = ['br', 'gzip', 'identity', '*', ';q=0', ';q=0.0', ',', ' ', 'deflate', 'BR'];
const kAllowedStatuses = new Set([200, 400, 404, 405, 421]);

function joined(pieces, count) {
  return Array.from({length: count}, () => pick(pieces)).join('');
}

function aRequest() {
  const path = '/' + joined(kPathPieces, Math.floor(random() * 8));
  const host = random() < 0.6 ? pick(kOwnHosts) : joined(kHostPieces, 1 + Math.floor(random() * 3));
  const lines = [`${pick(kMethods)} ${path} HTTP/1.1`, `Host: ${host}`,
                 `Accept-Encoding: ${joined(kEncodings, Math.floor(random() * 4))}`,
                 'Connection: close'];
  return {text: lines.join('\r\n') + '\r\n\r\n', host};
}

// The status and body of one request written as it is; 0 for a connection closed unanswered.
function answerTo(text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    const chunks = [];
    socket.setTimeout(20000, () => socket.destroy(new Error('no answer')));
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => {
      const bytes = Buffer.concat(chunks);
      const end = bytes.indexOf('\r\n\r\n');
      resolve({status: Number(bytes.toString('latin1').split(' ')[1] ?? 0),
               body: end < 0 ? Buffer.alloc(0) : bytes.subarray(end + 4)});
    });
  });
}

let failed = false;
try {
  for (let round = 0; round < rounds; ++round) {
    const {text, host} = aRequest();
    const what = JSON.stringify(text);
    const {status, body} = await answerTo(text);
    assert.ok(kAllowedStatuses.has(status), `${status} for ${what}`);
    assert.equal(body.includes(secret), false, what);
    if (status === 200) {
      assert.ok(kOwnHosts.includes(host.trim().toLowerCase()), what);  // HTTP trims a value
      if (!text.startsWith('HEAD')) {
        assert.ok(allowed.some((bytes) => bytes.equals(body)), `unknown bytes for ${what}`);
      }
    }
  }
  const {status} = await answerTo(`GET / HTTP/1.1\r\nHost: ${kOwnHosts[0]}\r\n` +
                                  'Connection: close\r\n\r\n');
  assert.equal(status, 200, 'the server still answers');
  console.log(`ok serve_fuzz: ${rounds} random requests`);
} catch (error) {
  console.error(error);
  failed = true;
} finally {
  server.close();
  rmSync(parent, {recursive: true});
}
process.exit(failed ? 1 : 0);
