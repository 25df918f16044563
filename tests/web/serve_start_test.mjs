// The page server starts from any folder a player may keep the game in: a copy of the checkout's
// server, play-web.sh and a tiny page in folders named with a space, in Chinese and reached
// through a link, started as the player would, serves the page. A mistake at start (no folder, a
// folder that is not one, a port that is not one or is taken) is one line and a failing exit.
// node tests/web/serve_start_test.mjs
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const checkout = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const scratch = mkdtempSync(join(tmpdir(), 'qor-serve-start-'));
const page = Buffer.from('\0asm\x01\0\0\0 the page of one checkout');

// A checkout as far as serving goes: the server, the script that runs it and a built page.
function plantCheckout(root) {
  for (const file of ['platform/web/serve.mjs', 'scripts/play-web.sh']) {
    mkdirSync(dirname(join(root, file)), {recursive: true});
    copyFileSync(join(checkout, file), join(root, file));
  }
  mkdirSync(join(root, 'build', 'web'), {recursive: true});
  writeFileSync(join(root, 'build', 'web', 'index.html'), '<!doctype html>');
  writeFileSync(join(root, 'build', 'web', 'qor.wasm'), page);
}

plantCheckout(join(scratch, 'my games', 'qor'));
plantCheckout(join(scratch, '游戏', 'qor'));
plantCheckout(join(scratch, 'real place', 'qor'));
symlinkSync(join(scratch, 'real place'), join(scratch, 'linked'));

// Checkout as the player names it; how the server is started from there: program, arguments,
// the folder it is started in.
const roots = ['my games/qor', '游戏/qor', 'linked/qor'].map((root) => join(scratch, root));
const starts = [
  (root) => ['bash', [join(root, 'scripts', 'play-web.sh')], scratch],
  (root) => ['node', [join(root, 'platform/web/serve.mjs'), join(root, 'build/web'), '0'], scratch],
  (root) => ['node', ['platform/web/serve.mjs', 'build/web', '0'], root],
  (root) => ['node', ['serve.mjs', '../../build/web', '0'], join(root, 'platform', 'web')],
];

// Patience for a start on a loaded machine; a server that exits at once fails long before.
const kPatience = 30000;

// Starts the server and resolves with the address it prints, or rejects with what it said.
function addressOfStarted(child) {
  return new Promise((resolve, reject) => {
    let printed = '';
    let said = '';
    const timer = setTimeout(() => reject(new Error(`no address within ${kPatience} ms`)),
                             kPatience);
    child.stdout.on('data', (chunk) => {
      printed += chunk;
      if (printed.includes('\n')) {
        clearTimeout(timer);
        resolve(printed.split('\n')[0]);
      }
    });
    child.stderr.on('data', (chunk) => {
      said += chunk;
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`exited ${code} before serving: ${said.trim()}`));
    });
  });
}

async function startsAndServes(program, args, cwd) {
  const child = spawn(program, args, {cwd, env: {...process.env, PORT: '0'}});
  const what = `${program} ${args.join(' ')} in ${cwd}`;
  try {
    const address = await addressOfStarted(child);
    assert.match(address, /^http:\/\/127\.0\.0\.1:[0-9]+\/$/, what);
    const answer = await fetch(new URL('qor.wasm', address));
    assert.equal(answer.status, 200, what);
    assert.deepEqual(Buffer.from(await answer.arrayBuffer()), page, what);
  } catch (error) {
    error.message = `${what}: ${error.message}`;
    throw error;
  } finally {
    if (child.exitCode === null) {
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill();
      await ended;
    }
  }
}

async function startsFromAnyFolder() {
  for (const root of roots) {
    for (const start of starts) await startsAndServes(...start(root));
  }
}

function takenPort() {
  const holder = createServer();
  return new Promise((resolve) => holder.listen(0, '127.0.0.1', () => resolve(holder)));
}

// arguments after serve.mjs, what its one line says, exit code
async function mistakesAreOneLine() {
  const folder = join(scratch, 'my games', 'qor', 'build', 'web');
  const holder = await takenPort();
  const mistakes = [
    [[], /^usage: node serve\.mjs FOLDER \[PORT\]/, 2],
    [[folder, '0', 'more'], /^usage: /, 2],
    [[folder, 'abc'], /^serve\.mjs: the port "abc" is not a whole number/, 2],
    [[folder, '65536'], /the port "65536" is not/, 2],
    [[folder, '-1'], /the port "-1" is not/, 2],
    [[folder, '1.5'], /the port "1.5" is not/, 2],
    [[folder, '0x50'], /the port "0x50" is not/, 2],
    [[folder, ''], /the port "" is not/, 2],
    [[folder, String(holder.address().port)], /^serve\.mjs: port [0-9]+ on 127\.0\.0\.1 is in use/,
     1],
    [[join(scratch, 'nowhere')], /^serve\.mjs: there is no folder ".*nowhere"$/, 1],
    [[join(folder, 'qor.wasm')], /^serve\.mjs: ".*qor\.wasm" is not a folder$/, 1],
    [[join(scratch, 'nowhere\nqor')], /^serve\.mjs: there is no folder ".*nowhere\\nqor"$/, 1],
  ];
  try {
    for (const [args, says, code] of mistakes) {
      const run = spawnSync('node', [join(checkout, 'platform/web/serve.mjs'), ...args],
                            {encoding: 'utf8', timeout: kPatience});
      const what = `serve.mjs ${JSON.stringify(args)}`;
      assert.equal(run.status, code, `${what}: ${run.stderr}`);
      assert.equal(run.stdout, '', what);
      assert.equal(run.stderr.split('\n').length, 2, `${what}: one line, not ${run.stderr}`);
      assert.match(run.stderr.trimEnd(), says, what);
    }
  } finally {
    holder.close();
  }
}

let failed = false;
try {
  await startsFromAnyFolder();
  await mistakesAreOneLine();
  console.log('ok serve_start_test: serves from every folder; mistakes are one line');
} catch (error) {
  console.error(error);
  failed = true;
} finally {
  rmSync(scratch, {recursive: true});
}
process.exit(failed ? 1 : 0);
