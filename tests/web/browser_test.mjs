// The page in headless Chromium: the title frame is the native driver's to the pixel, Space
// starts level 1 (and the sound, through the sound worklet), a drag raises and turns the sights,
// a shot is heard soon after its key and plays on while the page's thread is held off, M
// silences it, a pad aims, turns and fires, and Esc on the title saves into the browser's
// storage, which a reload reads back. Then, each in a browser of its own: a browser without
// AudioWorklet plays the shot through scheduled chunks; the loading line and every failure are
// shown, never a black page; the canvas fits phones either way up; two tabs keep one save; the
// settings made before C deleted the save come back however the page ends; a second visit starts
// with the server gone; a browser in another language than Chinese is offered English, which L
// gives and a reload keeps; the game's version is a line of the page, beside the canvas and never
// over it; a key bound on the options screen is kept in the storage and found again.
// QOR_EXPECTED_VERSION=V node tests/web/browser_test.mjs PAGE_FOLDER NATIVE_TITLE_HASH
//   ENGLISH_TITLE_HASH [SCREENSHOT_FOLDER]
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {resolve} from 'node:path';
import {gameIsShowing, runPageTest} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';
import {tapWorkletSound} from './sound_tap.mjs';

const [pageFolder, nativeTitleHash, englishTitleHash, screenshotFolder] = process.argv.slice(2);
const kStorageKey = 'qor_save.txt';
const expectedVersion = process.env.QOR_EXPECTED_VERSION;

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

// Before the page loads: every stretch of sound the browser plays, each block the sound worklet
// mixed or each chunk the page scheduled, is noted with its peak and the first sample of it
// loud enough to be a shot (over the level's bed), and for a block the audio frame of that
// sample. The worklet's blocks are read by a tap of the test's own on the browser's audio thread
// between the worklet and the output, which reports every few blocks, whatever the page's thread
// is doing. Each key press notes the audio clock's frame when the page handles it. The browser
// reports one standard pad, at rest, that the test moves.
const kLoud = 0.2;  // louder than the level's bed: a shot
function tapSoundAndFakeAPad(loud) {
  window.soundChunks = [];
  window.keysAt = [];
  const note = (channels) => {
    let peak = 0;
    let firstLoud = -1;
    for (const samples of channels) {
      for (let i = 0; i < samples.length; ++i) {
        const size = Math.abs(samples[i]);
        peak = Math.max(peak, size);
        if (size > loud && (firstLoud < 0 || i < firstLoud)) firstLoud = i;
      }
    }
    return {peak, firstLoud};
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    const channels = [];
    for (let c = 0; c < this.buffer.numberOfChannels; ++c) {
      channels.push(this.buffer.getChannelData(c));
    }
    window.soundChunks.push({...note(channels), worklet: false});
    return start.apply(this, args);
  };
  addEventListener('keydown', () => {
    if (typeof audio !== 'undefined' && audio && audio.state === 'running') {
      keysAt.push(Math.round(audio.currentTime * audio.sampleRate));
    }
  }, true);
  window.testPad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    axes: [0, 0, 0, 0],
  };
  navigator.getGamepads = () => [window.testPad, null, null, null];
}

async function openGame(browser, address) {
  const page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.addInitScript(tapSoundAndFakeAPad, kLoud);
  await page.addInitScript(tapWorkletSound, kLoud);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await gameIsShowing(page);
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

// Sound waits for the first key press, which the browser counts as the player's gesture; then
// the sound worklet mixes it.
async function spaceStartsLevel1(page) {
  assert.equal(await page.evaluate(() => audio), null);
  await page.keyboard.press('Space');
  await frames(page, 3);
  assert.equal(await field(page, 'st'), '1');
  assert.equal(await page.evaluate(() => scrollY), 0);
  await page.waitForFunction(() => audio.state === 'running');
  await page.waitForFunction(() => soundWorklet instanceof AudioWorkletNode);
}

// The stretches of sound the page handed over from before the key press (if any) over the next
// frames. The count starts before the press: the frame after it may run, and hand over the
// sound's start, before the press returns.
async function soundOver(page, count, key) {
  const from = await page.evaluate(() => soundChunks.length);
  if (key) await page.keyboard.press(key);
  await frames(page, count);
  const chunks = await page.evaluate((n) => soundChunks.slice(n), from);
  assert.ok(chunks.length > 0, 'no sound was handed over');
  return chunks;
}

// The loudest sample of them.
const soundPeakOver = async (page, count, key) =>
  Math.max(...(await soundOver(page, count, key)).map((chunk) => chunk.peak));

// Audio frames from the last key press, as the page handled it, to the first loud sample the
// worklet mixed after it.
async function framesFromKeyToSound(page) {
  await page.waitForFunction(() => soundChunks.some(
      (chunk) => chunk.worklet && chunk.frameAt >= keysAt[keysAt.length - 1]));
  return page.evaluate(() => {
    const key = keysAt[keysAt.length - 1];
    return soundChunks.find((chunk) => chunk.worklet && chunk.frameAt >= key).frameAt - key;
  });
}

// A shot's first loud sample is mixed within a block (128 frames) of its key, as the worklet
// places it, plus the shot's own way to it (85 frames from its first sample to its first above
// 0.2, the limiter's look-ahead included), the audio clock's step as the page reads it (the
// browser's callback, up to 1,024 frames), and a block for the list's way to the worklet.
const kMostFramesFromKeyToShot = 128 + 85 + 1024 + 128;

// In the level's first seconds (well before the scare's blackout silences it): the level's bed
// is heard in the dark, a shot stands out of it soon after its key; M silences everything, a shot
// too, and is saved as the save's third number; M again brings it back. A loaded machine may
// hold the page's thread, and a key with it: one of the two shots must come in time.
async function aShotIsHeardAndMSilencesIt(page) {
  const bed = await soundPeakOver(page, 20);
  assert.ok(bed > 0.001 && bed < 0.15, `the bed peaks at ${bed}`);
  await page.keyboard.press('KeyN');
  await frames(page, 2);
  const shot = await soundOver(page, 20, 'Space');
  const shotPeak = Math.max(...shot.map((chunk) => chunk.peak));
  assert.ok(shotPeak > 0.3, `the shot peaks at ${shotPeak}`);
  assert.ok(shot.every((chunk) => chunk.worklet), 'all of it through the worklet');
  const delays = [await framesFromKeyToSound(page)];
  await page.keyboard.press('KeyM');
  await frames(page, 10);
  assert.equal(await soundPeakOver(page, 30, 'Space'), 0);
  assert.match(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), / 0\n$/);
  await page.keyboard.press('KeyM');
  await frames(page, 10);
  const again = await soundOver(page, 20, 'Space');
  assert.ok(Math.max(...again.map((chunk) => chunk.peak)) > 0.3);
  delays.push(await framesFromKeyToSound(page));
  console.log(`  the shots went out ${delays.join(' and ')} audio frames after their keys`);
  assert.ok(delays.every((delay) => delay > 0), `${delays}`);
  assert.ok(Math.min(...delays) <= kMostFramesFromKeyToShot, `${delays}`);
}

// The page's thread held off for a third of a second just after a shot's key: the worklet mixes
// on, so the shot and the level's bed play through without a silent block.
async function theSoundPlaysOnWhileThePageIsHeldOff(page) {
  await frames(page, 45);  // the last shot's pump
  await page.keyboard.press('Space');
  const heldFrom = await page.evaluate(() => {
    const from = Math.round(audio.currentTime * audio.sampleRate);
    const until = performance.now() + 330;
    while (performance.now() < until) {}
    return from;
  });
  await page.waitForFunction((from) => soundChunks.some(
      (chunk) => chunk.worklet && chunk.frame > from + 0.3 * audio.sampleRate), heldFrom);
  const held = await page.evaluate((from) => soundChunks.filter(
      (chunk) => chunk.worklet && chunk.frame >= from &&
                 chunk.frame < from + 0.3 * audio.sampleRate), heldFrom);
  assert.ok(held.length >= 100, `${held.length} blocks`);
  assert.ok(held.some((chunk) => chunk.peak > 0.3), 'the shot is heard');
  assert.ok(held.every((chunk) => chunk.peak > 0), 'no silent block');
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
  await gameIsShowing(page);
  await page.evaluate((key) => localStorage.setItem(key, '3 60\n'), kStorageKey);
  await page.reload();
  await gameIsShowing(page);
  assert.equal(await field(page, 'knockdowns'), '3');
  await page.keyboard.press('KeyS');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#ended', {state: 'visible'});
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), '3 70\n');
  await page.reload();
  await gameIsShowing(page);
  assert.equal(await field(page, 'knockdowns'), '3');
  assert.equal(await field(page, 'sens'), '0.69999999999999996');
  // C on the title deletes the save, in the storage too.
  await page.keyboard.press('KeyC');
  await frames(page, 1);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), null);
}

// What each state of the page looks like, for a person to look at.
async function keepScreenshot(page, name) {
  if (!screenshotFolder) return;
  mkdirSync(screenshotFolder, {recursive: true});
  await page.screenshot({path: `${screenshotFolder}/${name}.png`});
}

const noticeText = (page, id) => page.locator(id).innerText();

// The loading line is there from the first paint, in both languages, while qor.wasm is held
// back; the first frame removes it.
async function aLoadingLineUntilTheFirstFrame(context, address) {
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/qor.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(address);
  await page.waitForFunction(() => document.querySelector('script[src="qor.js"]'));
  const line = await noticeText(page, '#status');
  assert.match(line, /正在加载游戏/);
  assert.match(line, /Loading the game/);
  assert.equal(await page.locator('#game').isVisible(), false);
  await keepScreenshot(page, 'loading');
  release();
  await gameIsShowing(page);
  assert.equal(await page.locator('#status').count(), 0);
  assert.equal(await page.locator('#game').isVisible(), true);
}

// Each failure says what went wrong in both languages instead of leaving the page black.
const failures = [
  {name: 'code-404', shows: /qor\.wasm（HTTP 404）[^]*qor\.wasm could not be loaded \(HTTP 404\)/,
   prepare: (page) => page.route('**/qor.wasm', (route) => route.fulfill({status: 404}))},
  {name: 'script-404', shows: /qor\.js（HTTP 404）[^]*qor\.js could not be loaded \(HTTP 404\)/,
   prepare: (page) => page.route('**/qor.js', (route) => route.fulfill({status: 404}))},
  {name: 'no-webassembly', shows: /不支持 WebAssembly[^]*has no WebAssembly/,
   prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; })},
  {name: 'from-disk', shows: /file:\/\/[^]*opened from disk/,
   address: `file://${resolve(pageFolder)}/index.html`},
];

async function aMessageForEveryFailure(context, address) {
  for (const failure of failures) {
    const page = await context.newPage();
    await failure.prepare?.(page);
    await page.goto(failure.address ?? address);
    await page.locator('#failure').waitFor({state: 'visible'});
    assert.match(await noticeText(page, '#failure'), failure.shows, failure.name);
    assert.equal(await page.locator('#status').isVisible(), false, failure.name);
    await keepScreenshot(page, `failure-${failure.name}`);
    await page.close();
  }
}

// With JavaScript off the page says it needs it, and shows no loading line that never ends.
async function aMessageWithoutJavaScript(browser, address) {
  const context = await browser.newContext({javaScriptEnabled: false});
  const page = await context.newPage();
  await page.goto(address);
  assert.match(await page.locator('body').innerText(), /需要 JavaScript[^]*needs JavaScript/);
  assert.equal(await page.locator('#status').isVisible(), false);
  await keepScreenshot(page, 'failure-no-javascript');
  await context.close();
}

// The canvas lies wholly inside the page in device pixels' whole steps, shrunk smoothly and
// crisp from 1x up (the touch controls on a phone: tests/web/touch_test.mjs).
const screens = [
  {name: 'phone-portrait', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, phone: true},
  {name: 'phone-landscape', viewport: {width: 844, height: 390}, deviceScaleFactor: 3, phone: true},
  {name: 'desktop-1.5x', viewport: {width: 1111, height: 701}, deviceScaleFactor: 1.5},
  {name: 'small-window', viewport: {width: 700, height: 500}, deviceScaleFactor: 1},
];

async function theCanvasFitsEveryScreen(browser, address) {
  for (const screen of screens) {
    const context = await browser.newContext({viewport: screen.viewport,
                                              deviceScaleFactor: screen.deviceScaleFactor,
                                              isMobile: screen.phone, hasTouch: screen.phone});
    const page = await context.newPage();
    await page.goto(address);
    await gameIsShowing(page);
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const box = canvas.getBoundingClientRect();
      return {box: box.toJSON(), width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
              rendering: getComputedStyle(canvas).imageRendering};
    });
    const {box, ratio} = seen;
    const what = `${screen.name}: ${JSON.stringify(seen)}`;
    assert.equal(seen.width, screen.viewport.width, what);
    assert.equal(seen.height, screen.viewport.height, what);
    assert.ok(box.left >= 0 && box.top >= 0, what);
    assert.ok(box.right <= seen.width && box.bottom <= seen.height, what);
    assert.ok(box.width >= seen.width - 1 || box.height >= seen.height - 1, `fills: ${what}`);
    // Layout keeps positions in 64ths of a page pixel: an edge within a tenth of a device pixel
    // of a whole one is on it (a blended column is half a pixel off).
    for (const edge of [box.left, box.top, box.right, box.bottom]) {
      assert.ok(Math.abs(edge * ratio - Math.round(edge * ratio)) < 0.1, `device pixels: ${what}`);
    }
    const shrunk = box.width * ratio < 960;
    assert.match(seen.rendering, shrunk ? /^auto$/ : /^(pixelated|crisp-edges)$/, what);
    await keepScreenshot(page, `screen-${screen.name}`);
    await context.close();
  }
}

// Two tabs of one browser: what one stores the other takes up, so neither brings back what the
// other changed when it saves next.
async function twoTabsKeepOneSave(browser, address) {
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  await context.addInitScript((key) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, '3 60\n');
    sessionStorage.setItem('seeded', '1');
  }, kStorageKey);
  const [first, second] = [await context.newPage(), await context.newPage()];
  for (const page of [first, second]) {
    await page.goto(address);
    await gameIsShowing(page);
    assert.equal(await field(page, 'knockdowns'), '3');
  }
  const stored = (text) => first.waitForFunction(
      ([key, want]) => localStorage.getItem(key) === want, [kStorageKey, text]);
  // The second tab deletes the save; the first then changes its sensitivity.
  await second.keyboard.press('KeyC');
  await first.waitForFunction(() => Module.field('knockdowns') === '0');
  await first.keyboard.press('KeyS');
  await first.keyboard.press('ArrowRight');
  await first.keyboard.press('Enter');
  await stored('0 70\n');
  // The second takes the new sensitivity up and steps on from it.
  await second.waitForFunction(() => Module.field('sens') === '0.69999999999999996');
  await second.keyboard.press('KeyS');
  await second.keyboard.press('ArrowRight');
  await second.keyboard.press('Enter');
  await stored('0 80\n');
  await first.waitForFunction(() => Module.field('sens') === '0.80000000000000004');
  await context.close();
}

// The page as the browser hides it: the page sees only the event and the document's state.
const hidePage = (page) => page.evaluate(() => {
  Object.defineProperty(document, 'hidden', {value: true, configurable: true});
  Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
});

// A tab the browser ends without a word, as a phone does a hidden one to free memory.
async function crashPage(page) {
  const session = await page.context().newCDPSession(page);
  session.send('Page.crash').catch(() => {});
  await page.waitForEvent('crash');
  await page.close();
}

async function openAnother(context, address) {
  const page = await context.newPage();
  await page.goto(address);
  await gameIsShowing(page);
  return page;
}

// The ways a page ends; each gives the page the player comes back to.
const pageEndings = [
  {name: 'reload', end: async (page) => {
    await page.reload();
    await gameIsShowing(page);
    return page;
  }},
  {name: 'closed tab', end: async (page, address) => {
    // As the player closes it: the close does not wait for the page's own handlers.
    const closed = page.waitForEvent('close');
    await page.close({runBeforeUnload: true});
    await closed;
    return openAnother(page.context(), address);
  }},
  {name: 'hidden, then ended', end: async (page, address) => {
    await hidePage(page);
    await crashPage(page);
    return openAnother(page.context(), address);
  }},
];

// C on the title deletes the save, knock-downs and all, but what the player set stays in the game,
// and the page saves it again as it ends, however it ends: the language, the sound switch and the
// sensitivity come back, and the deleted knock-downs do not.
async function settingsOutliveCWhateverEndsThePage(browser, address) {
  const stored = (page) => page.evaluate((key) => localStorage.getItem(key), kStorageKey);
  for (const ending of pageEndings) {
    const context = await browser.newContext({viewport: {width: 960, height: 600}});
    // A save with knock-downs, there before the first page starts.
    await context.addInitScript((key) => {
      if (localStorage.getItem('seeded')) return;
      localStorage.setItem(key, '3 60\n');
      localStorage.setItem('seeded', '1');
    }, kStorageKey);
    let page = await openAnother(context, address);
    assert.equal(await field(page, 'knockdowns'), '3', ending.name);
    for (const key of ['KeyL', 'KeyM', 'KeyS', 'ArrowRight', 'ArrowRight', 'Enter']) {
      await page.keyboard.press(key);
    }
    await frames(page, 1);
    assert.equal(await stored(page), '3 80 0 1\n', ending.name);
    await page.keyboard.press('KeyC');
    await frames(page, 1);
    assert.equal(await stored(page), null, ending.name);
    page = await ending.end(page, address);
    assert.equal(await stored(page), '0 80 0 1\n', ending.name);
    assert.equal(await field(page, 'knockdowns'), '0', ending.name);
    assert.equal(await field(page, 'sens'), '0.80000000000000004', ending.name);
    assert.equal(await page.evaluate(() => Module._qorInEnglish()), 1, ending.name);
    // Saved from what the game read: sound on would write "0 80 1 1".
    await hidePage(page);
    assert.equal(await stored(page), '0 80 0 1\n', ending.name);
    await context.close();
  }
}

// The options chosen, each as the options file names it, its value and how far one arrow key
// moves it (a switch flips with one).
const kChosenOptions = [['volume', 50, 10], ['aimToggle', 1, 1], ['captions', 1, 1],
                        ['lessFlashing', 1, 1]];

// The options as a recording made by the page begins with them, in the order of the table the
// options screen draws its rows from: [name, value] each.
const recordedOptions = async (page) =>
  (await page.evaluate(() => Module.recording())).split('\n')
      .filter((line) => line.startsWith('option '))
      .map((line) => line.split(' ').slice(1));

// The keys that go from the title to the options screen, set the chosen options there, and come
// back to the title by Esc, from the rows and values a recording begins with.
function keysThatSetTheOptions(rows) {
  const keys = ['KeyS', 'KeyO'];
  let cursor = 0;
  for (const [name, value, step] of kChosenOptions) {
    const row = rows.findIndex(([each]) => each === name);
    assert.ok(row >= 0, `the recording names no option ${name}`);
    for (; cursor < row; ++cursor) keys.push('ArrowDown');
    for (; cursor > row; --cursor) keys.push('ArrowUp');
    const steps = (value - Number(rows[row][1])) / step;
    for (let i = 0; i < Math.abs(steps); ++i) keys.push(steps > 0 ? 'ArrowRight' : 'ArrowLeft');
  }
  return [...keys, 'Escape', 'Escape'];
}

const holdsTheChosenOptions = (lines) => kChosenOptions.every(
    ([name, value]) => lines.some(([each, set]) => each === name && Number(set) === value));

// Options set by keys on the options screen go to the page's storage at once, and however the
// page ends, the next page starts with them: its recording begins with them, and the stored text
// stays as it was.
async function optionsOutliveThePageWhateverEndsIt(browser, address) {
  const stored = (page) => page.evaluate(() => localStorage.getItem('qor_options.txt'));
  const storedLines = (text) => (text ?? '').split('\n').map((line) => line.split(' '));
  const recording = address + '?record';
  for (const ending of pageEndings) {
    const context = await browser.newContext({viewport: {width: 960, height: 600}});
    let page = await openAnother(context, recording);
    assert.equal(await stored(page), null, ending.name);
    for (const key of keysThatSetTheOptions(await recordedOptions(page))) {
      await page.keyboard.press(key);
    }
    await frames(page, 1);
    assert.equal(await field(page, 'st'), '0', ending.name);
    const text = await stored(page);
    assert.ok(holdsTheChosenOptions(storedLines(text)), `${ending.name}: stored ${text}`);
    page = await ending.end(page, recording);
    const found = await recordedOptions(page);
    assert.ok(holdsTheChosenOptions(found), `${ending.name}: the next page began with ${found}`);
    assert.equal(await stored(page), text, ending.name);
    await context.close();
  }
}

// After one visit the service worker keeps the page: with its server gone, the page still
// starts and shows the native title frame.
async function aSecondVisitWithoutTheServer(browser) {
  const ownServer = await serveFolder(pageFolder);
  const ownAddress = `http://127.0.0.1:${ownServer.address().port}/`;
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  const page = await context.newPage();
  await page.goto(ownAddress);
  await gameIsShowing(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  ownServer.closeAllConnections();
  await new Promise((resolve) => ownServer.close(resolve));
  await page.reload();
  await gameIsShowing(page);
  await titleIsTheNativeFrame(page);
  await keepScreenshot(page, 'offline-title');
  await context.close();
}

// Without AudioWorklet (an insecure page, an old browser) the page schedules chunks of the mix on
// the audio clock instead, and the shot is heard all the same.
async function withoutAWorkletChunksAreScheduled(browser, address) {
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  await context.addInitScript(() => {
    Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', {get: () => undefined});
  });
  const page = await context.newPage();
  await page.addInitScript(tapSoundAndFakeAPad, kLoud);
  await page.addInitScript(tapWorkletSound, kLoud);
  await page.goto(address);
  await gameIsShowing(page);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => audio.state === 'running' && soundQueued);
  await page.keyboard.press('KeyN');
  await frames(page, 2);
  const shot = await soundOver(page, 20, 'Space');
  assert.ok(shot.every((chunk) => !chunk.worklet), 'all of it scheduled');
  assert.ok(Math.max(...shot.map((chunk) => chunk.peak)) > 0.3, 'the shot is heard');
  assert.equal(await page.evaluate(() => soundWorklet), null);
  await context.close();
}

// Where the browser asks for another language than Chinese, the page offers English under the
// canvas; L gives the English title, the native driver's to the pixel, and hides the offer; a
// reload keeps the choice from the stored save; L again brings Chinese and the offer back. A
// Chinese browser is offered nothing.
async function englishIsOfferedOutsideChinese(browser, address) {
  for (const locale of ['zh-CN', 'en-US']) {
    const context = await browser.newContext({viewport: {width: 1000, height: 700}, locale});
    const page = await context.newPage();
    await page.goto(address);
    await gameIsShowing(page);
    await titleIsTheNativeFrame(page);
    const offer = page.locator('#language');
    const offered = locale !== 'zh-CN';
    assert.equal(await offer.isVisible(), offered, locale);
    if (!offered) {
      await context.close();
      continue;
    }
    assert.equal(await offer.innerText(), 'English: press L');
    const [line, canvas] = await Promise.all(['#language', '#game'].map((id) => page.evaluate(
        (selector) => document.querySelector(selector).getBoundingClientRect().toJSON(), id)));
    assert.ok(line.top >= canvas.bottom - 0.5 && line.bottom <= 700, 'under the canvas');
    await keepScreenshot(page, 'language-offered');
    await page.keyboard.press('KeyL');
    await frames(page, 2);
    assert.equal(await canvasHash(page), englishTitleHash);
    assert.equal(await offer.isVisible(), false);
    assert.match(await page.evaluate((key) => localStorage.getItem(key), kStorageKey), / 1\n$/);
    await page.reload();
    await gameIsShowing(page);
    assert.equal(await canvasHash(page), englishTitleHash);
    assert.equal(await offer.isVisible(), false);
    await page.keyboard.press('KeyL');
    await frames(page, 2);
    await titleIsTheNativeFrame(page);
    assert.equal(await offer.isVisible(), true);
    await context.close();
  }
}

// On the options screen's page of keys, Enter then F binds fire to F; the options file in the
// browser's storage keeps it, and after a reload Space no longer starts a run and F does.
async function aKeyBoundInThePageIsFoundAgain(browser, address) {
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  const page = await context.newPage();
  await page.goto(address);
  await gameIsShowing(page);
  for (const key of ['KeyS', 'KeyO', 'ArrowUp', 'Enter', 'Enter', 'KeyF', 'Escape', 'Escape']) {
    await page.keyboard.press(key);
  }
  await frames(page, 1);
  assert.equal(await field(page, 'st'), '0');
  assert.match(await page.evaluate(() => localStorage.getItem('qor_options.txt')),
               /^bind fire F - A$/m);
  await page.reload();
  await gameIsShowing(page);
  await page.keyboard.press('Space');
  await frames(page, 3);
  assert.equal(await field(page, 'st'), '0');
  await page.keyboard.press('KeyF');
  await frames(page, 3);
  assert.equal(await field(page, 'st'), '1');
  await context.close();
}

// The version line names the native build's version; in the bars of a page larger than the canvas
// it shows below the canvas, and where the canvas fills the page it lies beneath it, never over a
// frame.
async function theVersionShowsBesideTheCanvas(browser, address) {
  assert.match(expectedVersion, /^3\.0\.\d+\+/);
  for (const [width, height] of [[1000, 700], [960, 600]]) {
    const context = await browser.newContext({viewport: {width, height}});
    const page = await context.newPage();
    await page.goto(address);
    await gameIsShowing(page);
    assert.equal(await page.locator('#version').innerText(), `qor ${expectedVersion}`);
    const [line, canvas] = await Promise.all(['#version', '#game'].map((id) => page.evaluate(
        (selector) => document.querySelector(selector).getBoundingClientRect().toJSON(), id)));
    const onTop = await page.evaluate(({x, y}) => document.elementFromPoint(x, y).id,
                                      {x: line.left + line.width / 2, y: line.top + line.height / 2});
    const besideTheCanvas = line.top >= canvas.bottom - 0.5;
    assert.equal(onTop, besideTheCanvas ? 'version' : 'game', `${width}x${height}`);
    assert.equal(besideTheCanvas, height > 600, `${width}x${height}`);
    await titleIsTheNativeFrame(page);
    await context.close();
  }
}

await runPageTest(pageFolder, async (browser, address) => {
  const {page, problems} = await openGame(browser, address);
  const steps = [titleIsTheNativeFrame, spaceStartsLevel1, aShotIsHeardAndMSilencesIt,
                 theSoundPlaysOnWhileThePageIsHeldOff, aPadAimsTurnsAndFires, dragRaisesAndTurnsTheSights,
                 escSavesAndAReloadReadsItBack];
  for (const step of steps) {
    await step(page);
    console.log(`ok ${step.name}`);
  }
  assert.deepEqual(problems, []);
  // No service worker here: the routes that hold back or refuse files see every request.
  const lone = await browser.newContext({viewport: {width: 960, height: 600},
                                         serviceWorkers: 'block'});
  for (const step of [aLoadingLineUntilTheFirstFrame, aMessageForEveryFailure]) {
    await step(lone, address);
    console.log(`ok ${step.name}`);
  }
  await lone.close();
  for (const step of [withoutAWorkletChunksAreScheduled, aMessageWithoutJavaScript,
                      theCanvasFitsEveryScreen, twoTabsKeepOneSave,
                      settingsOutliveCWhateverEndsThePage, optionsOutliveThePageWhateverEndsIt,
                      aSecondVisitWithoutTheServer,
                      englishIsOfferedOutsideChinese, theVersionShowsBesideTheCanvas,
                      aKeyBoundInThePageIsFoundAgain]) {
    await step(browser, address);
    console.log(`ok ${step.name}`);
  }
});
