// The page server's resident memory (Linux) at rest, at its peak while 200 browsers fetch a
// 4 MB file at once, and at rest again after each of three such bursts.
// node tests/web/measure_serve_memory.mjs [SERVER.mjs, default platform/web/serve.mjs]
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {randomBytes} from 'node:crypto';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {loadavg, tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const kFileBytes = 4 << 20;
const kBrowsers = 200;
const kBursts = 3;
const kSettleMs = 5000;  // time after a burst for the server to give back what it will

const server = process.argv[2] ??
               join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'platform/web/serve.mjs');
const folder = mkdtempSync(join(tmpdir(), 'qor-serve-memory-'));
// Random bytes pack to nothing smaller, so no packed copy is made or sent.
writeFileSync(join(folder, 'qor.wasm'), randomBytes(kFileBytes));
writeFileSync(join(folder, 'index.html'), '<!doctype html>');

// VmRSS (now) and VmHWM (the peak so far) of a process, in MB.
function memoryOf(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const field = (name) => Number(status.match(new RegExp(`^${name}:\\s+([0-9]+) kB`, 'm'))[1]);
  return {rss: field('VmRSS') / 1024, peak: field('VmHWM') / 1024};
}

function started(child) {
  return new Promise((resolve, reject) => {
    let printed = '';
    child.stdout.on('data', (chunk) => {
      printed += chunk;
      if (printed.includes('\n')) resolve(new URL(printed.split('\n')[0]));
    });
    child.on('exit', (code) => reject(new Error(`the server exited ${code}`)));
  });
}

// One browser's fetch of the file, read to its end; resolves with the bytes received.
function fetchWhole(address) {
  return new Promise((resolve, reject) => {
    const asked = request({host: address.hostname, port: address.port, path: '/qor.wasm',
                           agent: false}, (answer) => {
      let received = 0;
      answer.on('data', (chunk) => {
        received += chunk.length;
      });
      answer.on('end', () => resolve(received));
    });
    asked.on('error', reject);
    asked.end();
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const mb = (value) => `${value.toFixed(0)} MB`;

const child = spawn(process.execPath, [server, folder, '0'],
                    {stdio: ['ignore', 'pipe', 'inherit']});
// Also when this ends early, its output cut off, say.
process.on('exit', () => {
  child.kill();
  rmSync(folder, {recursive: true});
});
const address = await started(child);
await sleep(kSettleMs);
console.log(`server: ${server}`);
console.log(`load average before: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
console.log(`at rest after start: ${mb(memoryOf(child.pid).rss)}`);
for (let burst = 1; burst <= kBursts; ++burst) {
  const received = await Promise.all(Array.from({length: kBrowsers}, () => fetchWhole(address)));
  for (const bytes of received) assert.equal(bytes, kFileBytes);
  const peak = memoryOf(child.pid).peak;
  await sleep(kSettleMs);
  console.log(`burst ${burst} of ${kBrowsers} x 4 MB: peak so far ${mb(peak)}, ` +
              `${kSettleMs / 1000} s later ${mb(memoryOf(child.pid).rss)}`);
}
console.log(`load average after: ${loadavg().map((l) => l.toFixed(1)).join(' ')}`);
process.exit(0);
