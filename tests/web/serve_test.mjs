// The page server against a small folder: malformed and hostile addresses get 400 or 404 and the
// server keeps answering; nothing outside the folder comes out, through `..` or through a link; a
// packed copy goes out only when accepted and not older than its file, under the file's own type;
// only its own host names are answered (421) and only GET and HEAD (405); files are sent whole,
// a file cut while it is sent ends the connection, abandoned answers close their files and
// half-open connections do not stop it.
// node tests/web/serve_test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {randomBytes} from 'node:crypto';
import {mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync, truncateSync,
        utimesSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gunzipSync, brotliDecompressSync, gzipSync} from 'node:zlib';
import {serveFolder} from '../../platform/web/serve.mjs';

// parent/ holds the secret and a folder beside the served one; parent/page/ is served.
const parent = mkdtempSync(join(tmpdir(), 'qor-serve-'));
const folder = join(parent, 'page');
const secret = Buffer.from('secret bytes outside the served folder');
mkdirSync(folder);
mkdirSync(join(parent, 'outside'));
writeFileSync(join(parent, 'secret.txt'), secret);
writeFileSync(join(parent, 'outside', 'secret.txt'), secret);

const code = Buffer.from('\0asm\x01\0\0\0'.repeat(200));
const put = (name, bytes) => writeFileSync(join(folder, name), bytes);
put('index.html', '<!doctype html>');
put('qor.wasm', code);
put('qor.wasm.br', brotliCompressSync(code));
put('qor.wasm.gz', gzipSync(code));
put('page.js', 'let a = 1;');  // no packed copies
put('big.bin', randomBytes(1 << 20));  // many reads of the file make one answer
put('empty.txt', '');
mkdirSync(join(folder, 'icons'));
// Packed copies made before the file was rebuilt hold its old bytes.
const stale = 'let built = "before";';
put('stale.js', 'let built = "after";');
put('stale.js.br', brotliCompressSync(stale));
put('stale.js.gz', gzipSync(stale));
put('half.js', 'let half = 1;');
put('half.js.br', brotliCompressSync(stale));
put('half.js.gz', gzipSync('let half = 1;'));
const anHourAgo = Date.now() / 1000 - 3600;
for (const name of ['stale.js.br', 'stale.js.gz', 'half.js.br']) {
  utimesSync(join(folder, name), anHourAgo, anHourAgo);
}
put('lonely.js.br', brotliCompressSync('let lonely = 1;'));  // a packed copy of nothing
// Links that lead out of the folder, and one that stays inside.
symlinkSync('../secret.txt', join(folder, 'out.txt'));
symlinkSync(join(parent, 'outside'), join(folder, 'outdir'));
symlinkSync('page.js', join(folder, 'in.js'));
put('leak.js', 'let leak = 0;');
symlinkSync('../secret.txt', join(folder, 'leak.js.br'));
symlinkSync('/dev/zero', join(folder, 'zero.bin'));
execFileSync('mkfifo', [join(folder, 'pipe.js')]);  // opening it must not wait for a writer

const server = await serveFolder(folder);
const port = server.address().port;

// Whatever the server does, an answer that takes this long is a fault of its own.
const kPatience = 20000;

function get(path, headers = {}, method = 'GET', options = {}) {
  return new Promise((resolve, reject) => {
    const asking = {host: '127.0.0.1', port, path, method, headers, ...options};
    const asked = request(asking, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({status: answer.statusCode, headers: answer.headers,
                                      body: Buffer.concat(chunks)}));
    });
    asked.setTimeout(kPatience, () => asked.destroy(new Error(`no answer to ${method} ${path}`)));
    asked.on('error', reject);
    asked.end(options.body);
  });
}

async function stillAnswers(after) {
  assert.equal((await get('/')).status, 200, `after ${after}`);
}

const unpack = {br: brotliDecompressSync, gzip: gunzipSync, undefined: (bytes) => bytes};

// path, Accept-Encoding, status, encoding sent, type, the file whose bytes come out
const kJs = 'text/javascript; charset=utf-8';
const kWasm = 'application/wasm';
const addresses = [
  ['/%', '', 400],
  ['/%E0%A4%A', '', 400],
  ['/qor%00.wasm', '', 400],
  ['/%c0%ae%c0%ae/secret.txt', '', 400],
  ['/%2e%2e/%2e%2e/etc/passwd', '', 404],
  ['/../../../etc/passwd', '', 404],
  ['/../secret.txt', '', 404],
  ['/%2e%2e/secret.txt', '', 404],
  ['/.%2e/secret.txt', '', 404],
  ['/..%2fsecret.txt', '', 404],
  ['/icons/..%2f..%2fsecret.txt', '', 404],
  ['/..%5csecret.txt', '', 404],
  ['/%252e%252e/secret.txt', '', 404],
  ['/icons', '', 404],
  ['/icons/', '', 404],
  ['/missing.wasm', 'br', 404],
  ['/out.txt', '', 404],
  ['/outdir/secret.txt', '', 404],
  ['/outdir', '', 404],
  ['/lonely.js', 'br', 404],
  ['/zero.bin', '', 404],
  ['/pipe.js', '', 404],
  ['/', 'gzip', 200, undefined, 'text/html; charset=utf-8', 'index.html'],
  ['/qor.wasm', 'gzip, deflate, br', 200, 'br', kWasm, 'qor.wasm'],
  ['/qor.wasm', 'gzip', 200, 'gzip', kWasm, 'qor.wasm'],
  ['/qor.wasm', 'br;q=0, gzip;q=0.5', 200, 'gzip', kWasm, 'qor.wasm'],
  ['/qor.wasm', 'identity', 200, undefined, kWasm, 'qor.wasm'],
  ['/qor.wasm?v=2', '', 200, undefined, kWasm, 'qor.wasm'],
  ['/page.js', 'br', 200, undefined, kJs, 'page.js'],
  ['/in.js', 'gzip', 200, undefined, kJs, 'page.js'],
  ['/stale.js', 'gzip, br', 200, undefined, kJs, 'stale.js'],
  ['/half.js', 'gzip, br', 200, 'gzip', kJs, 'half.js'],
  ['/half.js', 'br', 200, undefined, kJs, 'half.js'],
  ['/leak.js', 'br', 200, undefined, kJs, 'leak.js'],
  ['/big.bin', '', 200, undefined, 'application/octet-stream', 'big.bin'],
  ['/empty.txt', '', 200, undefined, 'text/plain; charset=utf-8', 'empty.txt'],
];

async function addressesAreAnswered() {
  for (const [path, accept, status, encoding, type, file] of addresses) {
    const answer = await get(path, {'Accept-Encoding': accept});
    const what = `${path} (${accept || 'nothing'} accepted)`;
    assert.equal(answer.status, status, what);
    assert.equal(answer.body.includes(secret), false, what);
    await stillAnswers(what);
    if (status !== 200) continue;
    assert.equal(answer.headers['content-encoding'], encoding, what);
    assert.equal(answer.headers['content-type'], type, what);
    assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
    assert.deepEqual(unpack[encoding](answer.body), readFileSync(join(folder, file)), what);
  }
}

// Host header (null: none at all), status; asked as HTTP/1.1 unless HTTP/1.0 is given. DNS
// rebinding sends the attacker's name.
const hosts = [
  [`127.0.0.1:${port}`, 200],
  [`localhost:${port}`, 200],
  [`[::1]:${port}`, 200],
  [`LocalHost:${port}`, 200],
  [`attacker.example:${port}`, 421],
  ['attacker.example', 421],
  ['127.0.0.1', 421],
  ['localhost', 421],
  [`localhost:${port === 1 ? 2 : 1}`, 421],
  [`127.0.0.1:0${port}`, 421],
  [`localhost.:${port}`, 421],
  [`127.0.0.1:${port}.attacker.example`, 421],
  [`attacker.example@127.0.0.1:${port}`, 421],
  [`127.0.0.2:${port}`, 421],
  [`[::ffff:127.0.0.1]:${port}`, 421],
  ['', 421],
  [null, 421, 'HTTP/1.0'],
  [null, 400],  // node refuses HTTP/1.1 without a Host before the server sees it
];

// The status line's code of one request written as it is, byte for byte.
function statusOfRaw(text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    let answer = '';
    socket.setTimeout(kPatience, () => socket.destroy(new Error(`no answer to ${text}`)));
    socket.on('data', (chunk) => {
      answer += chunk;
    });
    socket.on('error', reject);
    socket.on('close', () => resolve(Number(answer.split(' ')[1])));
  });
}

async function onlyOwnHostsAreAnswered() {
  for (const [host, status, version = 'HTTP/1.1'] of hosts) {
    const hostLine = host === null ? '' : `Host: ${host}\r\n`;
    const asked = `GET /qor.wasm ${version}\r\n${hostLine}Connection: close\r\n\r\n`;
    assert.equal(await statusOfRaw(asked), status, JSON.stringify(asked));
    await stillAnswers(JSON.stringify(asked));
  }
}

// method, the body it sends (node refuses a TRACE that carries one before the server sees it)
const form = 'name=' + 'x'.repeat(1000);
const refusedMethods = [['POST', form], ['PUT', form], ['PATCH', form], ['DELETE'], ['OPTIONS'],
                        ['TRACE'], ['PROPFIND']];

async function onlyGetAndHeadAreAnswered() {
  for (const [method, body] of refusedMethods) {
    const answer = await get('/qor.wasm', {}, method, {body});
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
    assert.equal(answer.body.length, 0, method);
    await stillAnswers(method);
  }
  const head = await get('/qor.wasm', {}, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers['content-length']), code.length);
  assert.equal(head.body.length, 0);
}

// A file cut after its length went out: the browser must see the answer broken off, not wait.
async function aFileCutWhileSentEndsTheAnswer() {
  const size = 64 << 20;  // far more than the connection's buffers hold
  const file = join(folder, 'cut.bin');
  writeFileSync(file, '');
  truncateSync(file, size);
  // An answer left hanging is closed only by the server's idle timer: keep it out of the way.
  server.keepAliveTimeout = 3 * kPatience;
  const outcome = await new Promise((resolve, reject) => {
    const asked = request({host: '127.0.0.1', port, path: '/cut.bin'}, (answer) => {
      let received = 0;
      answer.pause();
      truncateSync(file, 1000);
      answer.on('data', (chunk) => {
        received += chunk.length;
      });
      answer.on('close', () => resolve({received, complete: answer.complete}));
      answer.resume();
    });
    asked.setTimeout(kPatience, () => {
      reject(new Error('a cut file left the answer hanging'));
      asked.destroy();
    });
    asked.on('error', () => {});  // the broken-off answer is what is expected
    asked.end();
  });
  assert.equal(outcome.complete, false);
  assert.ok(outcome.received < size, `${outcome.received} bytes of a file cut to 1000`);
  await stillAnswers('a file cut while sent');
}

const openDescriptors = () => readdirSync('/proc/self/fd').length;
// Node closes a file the server forgot once it is collected, and says so.
const filesClosedByCollection = [];
process.on('warning', (warning) => {
  if (/file descriptor|FileHandle/i.test(warning.message)) filesClosedByCollection.push(warning);
});

// Browsers that go away in the middle of a file leave no file open behind them.
async function abandonedAnswersCloseTheirFiles() {
  const before = openDescriptors();
  const abandoned = Array.from({length: 40}, () => new Promise((resolve) => {
    const asked = request({host: '127.0.0.1', port, path: '/big.bin', agent: false}, (answer) => {
      answer.once('data', () => asked.destroy());
    });
    asked.on('close', resolve);
    asked.on('error', () => {});  // destroyed on purpose
    asked.end();
  }));
  await Promise.all(abandoned);
  const deadline = Date.now() + kPatience;
  while (openDescriptors() > before && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.ok(openDescriptors() <= before, 'files left open by abandoned answers');
  assert.deepEqual(filesClosedByCollection, [], 'files the server forgot to close');
  await stillAnswers('abandoned answers');
}

// Connections that start a request and never finish it do not keep others from being answered.
async function halfOpenConnectionsDoNotStopIt() {
  const opened = await Promise.all(Array.from({length: 200}, () => new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1', () => {
      socket.write(`GET /qor.wasm HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nAccept-Enc`);
      resolve(socket);
    });
    socket.on('error', () => {});  // the server may give up on them: that is its right
  })));
  try {
    const answer = await get('/qor.wasm');
    assert.equal(answer.status, 200, 'beside 200 half-open connections');
    assert.deepEqual(answer.body, code, 'beside 200 half-open connections');
  } finally {
    for (const socket of opened) socket.destroy();
  }
}

let failed = false;
try {
  await addressesAreAnswered();
  await onlyOwnHostsAreAnswered();
  await onlyGetAndHeadAreAnswered();
  await aFileCutWhileSentEndsTheAnswer();
  await abandonedAnswersCloseTheirFiles();
  await halfOpenConnectionsDoNotStopIt();
  console.log('ok serve_test: addresses, hosts, methods, a cut file, abandoned and half-open ' +
              'connections');
} catch (error) {
  console.error(error);
  failed = true;
} finally {
  server.closeAllConnections();
  server.close();
  rmSync(parent, {recursive: true});
}
process.exit(failed ? 1 : 0);
