// The page in headless Chromium: the title frame is the native driver's to the pixel, Space
// starts level 1 (and the sound), a drag raises and turns the sights, a shot is heard and M
// silences it, a pad aims, turns and fires, and Esc on the title saves into the browser's
// storage, which a reload reads back.
// node tests/web/browser_test.mjs PAGE_FOLDER NATIVE_TITLE_HASH
import assert from 'node:assert/strict';
import {chromium} from 'playwright-core';
import {serveFolder} from '../../web/serve.mjs';

const [pageFolder, nativeTitleHash] = process.argv.slice(2);
const kStorageKey = 'qor_save.txt';

// The driver's frame hash: FNV-1a over each pixel's bytes as the canvas stores them (blue, green,
// red), row by row.
function frameHash(rgba) {
  let hash = 0xcbf29ce484222325n;
  for (let i = 0; i < rgba.length; i += 4) {
    for (let c = 2; c >= 0; --c) {
      hash = BigInt.asUintN(64, (hash ^ BigInt(rgba[i + c])) * 0x100000001b3n);
    }
  }
  return hash.toString(16).padStart(16, '0');
}

// Before the page loads: every chunk of sound the page hands Web Audio is noted with its peak,
// and the browser reports one standard pad, at rest, that the test moves.
function tapSoundAndFakeAPad() {
  window.soundChunks = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    let peak = 0;
    for (let c = 0; c < this.buffer.numberOfChannels; ++c) {
      for (const sample of this.buffer.getChannelData(c)) peak = Math.max(peak, Math.abs(sample));
    }
    window.soundChunks.push(peak);
    return start.apply(this, args);
  };
  window.testPad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    axes: [0, 0, 0, 0],
  };
  navigator.getGamepads = () => [window.testPad, null, null, null];
}

async function openGame(browser, address) {
  const page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.addInitScript(tapSoundAndFakeAPad);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  return {page, problems};
}

const field = (page, name) => page.evaluate((n) => Module.field(n), name);
const frames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const until = Module.framesShown + n;
  const wait = () => (Module.framesShown >= until ? resolve() : requestAnimationFrame(wait));
  wait();
}), count);
const canvasHash = async (page) => frameHash(await page.evaluate(() => Array.from(
    document.getElementById('game').getContext('2d').getImageData(0, 0, 960, 600).data)));

async function titleIsTheNativeFrame(page) {
  assert.equal(await field(page, 'st'), '0');
  assert.equal(await canvasHash(page), nativeTitleHash);
}

// Sound waits for the first key press, which the browser counts as the player's gesture.
async function spaceStartsLevel1(page) {
  assert.equal(await page.evaluate(() => audio), null);
  await page.keyboard.press('Space');
  await frames(page, 3);
  assert.equal(await field(page, 'st'), '1');
  assert.equal(await page.evaluate(() => scrollY), 0);
  await page.waitForFunction(() => audio.state === 'running');
}

// The loudest sample of the sound the page queued from before the key press (if any) over the
// next frames. The count starts before the press: the frame after it may run, and queue the
// sound's start, before the press returns.
async function soundPeakOver(page, count, key) {
  const from = await page.evaluate(() => soundChunks.length);
  if (key) await page.keyboard.press(key);
  await frames(page, count);
  const chunks = await page.evaluate((n) => soundChunks.slice(n), from);
  assert.ok(chunks.length > 0, 'no sound was queued');
  return Math.max(...chunks);
}

// In the level's first seconds (well before the scare's blackout silences it): the level's bed
// is heard in the dark, a shot stands out of it; M silences everything, a shot too, and is saved
// as the save's third number; M again brings it back.
async function aShotIsHeardAndMSilencesIt(page) {
  const bed = await soundPeakOver(page, 20);
  assert.ok(bed > 0.001 && bed < 0.15, `the bed peaks at ${bed}`);
  await page.keyboard.press('KeyN');
  await frames(page, 2);
  const shot = await soundPeakOver(page, 20, 'Space');
  assert.ok(shot > 0.3, `the shot peaks at ${shot}`);
  await page.keyboard.press('KeyM');
  await frames(page, 10);
  assert.equal(await soundPeakOver(page, 30, 'Space'), 0);
  assert.match(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), / 0\n$/);
  await page.keyboard.press('KeyM');
  await frames(page, 10);
  assert.ok(await soundPeakOver(page, 20, 'Space') > 0.3);
}

const movePad = (page, change) => page.evaluate(change);

// The left trigger raises the sights, the right stick turns them, the right trigger fires.
async function aPadAimsTurnsAndFires(page) {
  await frames(page, 40);  // the last shot's pump
  await movePad(page, () => { testPad.buttons[6].value = 1; });
  await frames(page, 20);
  assert.equal(await field(page, 'aimHeld'), '1');
  const before = Number(await field(page, 'viewOffset.x'));
  await movePad(page, () => { testPad.axes[2] = 1; });
  await frames(page, 10);
  await movePad(page, () => { testPad.axes[2] = 0; });
  assert.ok(Number(await field(page, 'viewOffset.x')) > before);
  const ammo = Number(await field(page, 'ammo'));
  await movePad(page, () => { testPad.buttons[7].value = 1; });
  await frames(page, 2);
  assert.equal(Number(await field(page, 'ammo')), ammo - 1);
  await movePad(page, () => {
    testPad.buttons[6].value = 0;
    testPad.buttons[7].value = 0;
  });
  await frames(page, 2);
  assert.equal(await field(page, 'aimHeld'), '0');
}

// The right button raises the gun; moving while it is held turns the view against the motion.
async function dragRaisesAndTurnsTheSights(page) {
  const before = Number(await field(page, 'viewOffset.x'));
  await page.mouse.move(480, 300);
  await page.mouse.down({button: 'right'});
  await frames(page, 20);
  assert.equal(await field(page, 'aimHeld'), '1');
  assert.ok(Number(await field(page, 'aimBlend')) > 0.45);
  await page.mouse.move(540, 330, {steps: 6});
  await frames(page, 2);
  const after = Number(await field(page, 'viewOffset.x'));
  assert.ok(after !== before, `viewOffset.x stayed ${before}`);
  // A release outside the page is still seen.
  await page.mouse.move(2000, 2000);
  await page.mouse.up({button: 'right'});
  await frames(page, 2);
  assert.equal(await field(page, 'aimHeld'), '0');
}

// Settings: sensitivity 0.6 -> 0.7; back to the title; Esc saves and ends with the end page.
async function escSavesAndAReloadReadsItBack(page) {
  await page.keyboard.press('Escape');  // level 1: save and quit
  await page.waitForSelector('#ended', {state: 'visible'});
  await page.click('#again');
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  await page.evaluate((key) => localStorage.setItem(key, '3 60\n'), kStorageKey);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  assert.equal(await field(page, 'knockdowns'), '3');
  await page.keyboard.press('KeyS');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#ended', {state: 'visible'});
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), '3 70\n');
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  assert.equal(await field(page, 'knockdowns'), '3');
  assert.equal(await field(page, 'sens'), '0.69999999999999996');
  // C on the title deletes the save, in the storage too.
  await page.keyboard.press('KeyC');
  await frames(page, 1);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), null);
}

const server = await serveFolder(pageFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
let failed = false;
try {
  const {page, problems} = await openGame(browser, address);
  const steps = [titleIsTheNativeFrame, spaceStartsLevel1, aShotIsHeardAndMSilencesIt,
                 aPadAimsTurnsAndFires, dragRaisesAndTurnsTheSights,
                 escSavesAndAReloadReadsItBack];
  for (const step of steps) {
    await step(page);
    console.log(`ok ${step.name}`);
  }
  assert.deepEqual(problems, []);
} catch (error) {
  console.error(error);
  failed = true;
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
