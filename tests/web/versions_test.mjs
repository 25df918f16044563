// Two versions of the page served in turn to open pages, in headless Chromium. Two pages run the
// first version (one opened before its service worker, one started by it); the server then
// serves the next version, whose worker installs and takes both over. The first key in each
// starts the sound with the first version's worklet and mixer, and the worker still answers each
// with the first version's files and refuses it what that version did not keep; a reload brings
// the next version's, and the first version's kept files are dropped once no page runs it.
// node tests/web/versions_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, renameSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gameIsShowing, runPageTest} from './launch_chromium.mjs';

const [pageFolder] = process.argv.slice(2);
const kPageSource = fileURLToPath(new URL('../../platform/web/', import.meta.url));
const kSoundFiles = ['sound_worklet.js', 'qor_sound.wasm'];

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A folder's version as its worker names it, and the digests of its sound files.
function versionIn(folder) {
  const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
  const sound = Object.fromEntries(
      kSoundFiles.map((file) => [file, digest(readFileSync(join(folder, file)))]));
  return {name: /const kVersion = '([0-9a-f]+)'/.exec(worker)[1], sound};
}

// The next version: the same page with each sound file a little longer and still working (the
// worklet's script with one more line end, the mixer with an empty custom section), finished
// again, which writes its worker with the new version.
function makeNextVersion(from, to) {
  cpSync(from, to, {recursive: true});
  appendFileSync(join(to, 'sound_worklet.js'), '\n');
  appendFileSync(join(to, 'qor_sound.wasm'), Buffer.from([0, 1, 0]));
  execFileSync(process.execPath, [join(kPageSource, 'finish-page.mjs'), kPageSource, to],
               {stdio: 'ignore'});
}

// Before each page's script: the digest of every worklet script the page hands the browser and of
// every module it compiles (the mixer is the only one), noted as it happens.
function noteSoundRun() {
  window.hexDigest = async (bytes) => Array.from(
      new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
      (byte) => byte.toString(16).padStart(2, '0')).join('');
  window.soundRun = [];
  const compile = WebAssembly.compile;
  WebAssembly.compile = function(bytes) {
    hexDigest(bytes).then((sum) => soundRun.push({file: 'qor_sound.wasm', sum}));
    return compile.call(this, bytes);
  };
  const addModule = AudioWorklet.prototype.addModule;
  AudioWorklet.prototype.addModule = async function(address, ...rest) {
    const sum = await hexDigest(await (await fetch(address)).arrayBuffer());
    soundRun.push({file: 'sound_worklet.js', sum});
    return addModule.call(this, address, ...rest);
  };
}

const workerControls = (page) => page.waitForFunction(() => navigator.serviceWorker.controller);

// What the page ran of each sound file, once it has run both: the digests.
async function soundRunIn(page) {
  await page.waitForFunction((count) => soundRun.length === count, kSoundFiles.length);
  return Object.fromEntries(await page.evaluate(() => soundRun.map(({file, sum}) => [file, sum])));
}

// What the page is answered when it asks for each sound file now.
const soundAnswered = (page) => page.evaluate(async (files) => Object.fromEntries(
    await Promise.all(files.map(async (file) => [
      file, await hexDigest(await (await fetch(file)).arrayBuffer())]))), kSoundFiles);

// Whether the worker answers the page's request for a file its version does not keep (a packed
// copy of the worker, which the server has) or refuses it.
const unkeptFileAnswered = (page) =>
  page.evaluate(() => fetch('sw.js.gz').then((answer) => answer.ok, () => false));

// The first key starts a run and the sound, through the worklet.
async function pressTheFirstKey(page) {
  await page.keyboard.press('Space');
  await page.waitForFunction(() => soundWorklet instanceof AudioWorkletNode);
  assert.equal(await page.evaluate(() => Module.field('st')), '1');
}

const keptVersions = (page) => page.evaluate(
    async () => (await caches.keys()).filter((name) => /^qor-[0-9a-f]+$/.test(name)).sort());

async function waitUntilKept(page, versions) {
  const want = versions.map((version) => `qor-${version.name}`).sort();
  for (const until = Date.now() + 20000; Date.now() < until;) {
    if (JSON.stringify(await keptVersions(page)) === JSON.stringify(want)) return;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(await keptVersions(page), want);
}

// The next version installs while the pages are open, and takes them over.
async function installTheNextVersion(pages) {
  for (const page of pages) {
    await page.evaluate(() => {
      window.takenOver = false;
      navigator.serviceWorker.addEventListener('controllerchange', () => { takenOver = true; });
    });
  }
  await pages[0].evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  for (const page of pages) await page.waitForFunction(() => takenOver, null, {timeout: 60000});
}

const scratch = mkdtempSync(join(tmpdir(), 'qor-versions-'));
const served = join(scratch, 'served');
const next = join(scratch, 'next');
cpSync(pageFolder, served, {recursive: true});
makeNextVersion(pageFolder, next);
const first = versionIn(served);
const second = versionIn(next);
for (const file of kSoundFiles) assert.notEqual(first.sound[file], second.sound[file], file);
assert.notEqual(first.name, second.name);

await runPageTest(served, async (browser, address) => {
  const pageErrors = [];
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  await context.addInitScript(noteSoundRun);
  const pages = [];
  // Opened before the worker, which takes it over once installed; then one the worker starts.
  for (const name of ['opened before the worker', 'started by the worker']) {
    const page = await context.newPage();
    page.on('pageerror', (error) => pageErrors.push(`${name}: ${error.message}`));
    await page.goto(address);
    await gameIsShowing(page);
    await workerControls(page);
    pages.push({name, page});
  }
  await waitUntilKept(pages[0].page, [first]);

  renameSync(served, join(scratch, 'earlier'));
  renameSync(next, served);
  await installTheNextVersion(pages.map(({page}) => page));
  await waitUntilKept(pages[0].page, [first, second]);
  for (const {name, page} of pages) {
    await pressTheFirstKey(page);
    assert.deepEqual(await soundRunIn(page), first.sound, `${name}: the sound it ran`);
    assert.deepEqual(await soundAnswered(page), first.sound, `${name}: the worker's answers`);
    // The server serves the next version now: nothing more from it.
    assert.equal(await unkeptFileAnswered(page), false, name);
    console.log(`ok an open page runs its own version after the next installs (${name})`);
  }

  for (const {name, page} of pages) {
    await page.reload();
    await gameIsShowing(page);
    await pressTheFirstKey(page);
    assert.deepEqual(await soundRunIn(page), second.sound, `${name}: the sound after a reload`);
    assert.deepEqual(await soundAnswered(page), second.sound, `${name}: answers after a reload`);
    assert.equal(await unkeptFileAnswered(page), true, name);
  }
  // Dropped as a page starts once none runs it: at the reloads, or at the next start.
  await pages[0].page.reload();
  await gameIsShowing(pages[0].page);
  await waitUntilKept(pages[0].page, [second]);
  console.log('ok a reload runs the next version, and the earlier version\'s files are dropped');
  await context.close();
  assert.deepEqual(pageErrors, []);
}, {cleanUp: () => rmSync(scratch, {recursive: true, force: true})});
