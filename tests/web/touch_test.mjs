// The page on an emulated phone or tablet, by touch alone (the DevTools protocol's touch
// emulation, several fingers at once): the controls fit every screen beside the canvas and the
// page neither scrolls nor zooms; a touch session recorded by the page replays in the native
// driver to the same last frame; aim, drag and fire go together, a finger sliding off a control
// lets go of it and a cancelled touch lets go of all; a key hides the controls and a touch brings
// them back; and the title, the settings, the language and both levels are played and quit by
// touch.
// node tests/web/touch_test.mjs PAGE_FOLDER NATIVE_DRIVER [SCREENSHOT_FOLDER]
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync} from 'node:fs';
import {gameIsShowing, runPageTest} from './launch_chromium.mjs';
import {playToTheEnding} from './touch_bot.mjs';

const [pageFolder, nativeDriver, screenshotFolder] = process.argv.slice(2);

// The driver's frame hash: FNV-1a over each pixel's blue, green and red bytes, row by row.
function frameHash(rgba) {
  let hash = 0xcbf29ce484222325n;
  for (let i = 0; i < rgba.length; i += 4) {
    for (let c = 2; c >= 0; --c) {
      hash = BigInt.asUintN(64, (hash ^ BigInt(rgba[i + c])) * 0x100000001b3n);
    }
  }
  return hash.toString(16).padStart(16, '0');
}

// A loaded machine may take a while to compile the game.

// A page on an emulated touch device of that size and pixel ratio.
async function openOnDevice(browser, address, {width, height, ratio}) {
  const context = await browser.newContext({viewport: null});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride',
                 {width, height, deviceScaleFactor: ratio, mobile: true});
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await gameIsShowing(page);
  return {context, page, cdp, problems, fingers: makeFingers(cdp)};
}

// Fingers on the screen. The protocol's touchStart and touchMove name every finger down (a new
// one lands, a moved one moves); touchEnd names the fingers that lift.
function makeFingers(cdp) {
  const down = new Map();
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...points].map(([id, [x, y]]) => ({id, x, y, radiusX: 4, radiusY: 4})),
  });
  return {
    down: (id, [x, y]) => (down.set(id, [x, y]), send('touchStart', down)),
    move: (id, [x, y]) => (down.set(id, [x, y]), send('touchMove', down)),
    up: (id) => {
      const lifted = [[id, down.get(id)]];
      down.delete(id);
      return send('touchEnd', lifted);
    },
    cancel: () => (down.clear(), send('touchCancel', [])),
  };
}

const field = (page, name) => page.evaluate((n) => Module.field(n), name);
const screenOf = (page) => page.evaluate(() => Module.ccall('qorScreenName', 'string'));
// Waits for the page to show that many more frames; a page that stopped showing them fails.
async function frames(page, count) {
  const until = await page.evaluate((n) => Module.framesShown + n, count);
  await page.waitForFunction((last) => Module.framesShown >= last, until,
                             {timeout: 60000, polling: 'raf'});
}

// The last shot's pump, or the reload, is over.
const gunIsReady = (page) => page.waitForFunction(
    () => Module.field('pumpTimer') === '0' && Module.field('reloading') === '0', null,
    {timeout: 60000});

// The centre of a control, in page pixels; null when the screen shows it not.
const controlAt = (page, id) => page.evaluate((name) => {
  const button = document.querySelector(`[data-control="${name}"]`);
  if (!button || button.hidden || !document.body.classList.contains('touch-shown')) return null;
  const box = button.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
}, id);

const canvasBox = (page) =>
  page.evaluate(() => document.getElementById('game').getBoundingClientRect().toJSON());

const canvasCentre = async (page) => {
  const box = await canvasBox(page);
  return [box.left + box.width / 2, box.top + box.height / 2];
};

// The controls show on a touch device from the start, or come with its first touch.
async function controlsShown(page, fingers) {
  const shown = () => page.evaluate(() => document.body.classList.contains('touch-shown'));
  if (!(await shown())) {
    await fingers.down(9, await canvasCentre(page));
    await fingers.up(9);
  }
  assert.ok(await shown(), 'the controls show after a touch');
}

// A finger taps a control: down, a frame, up, and two frames for what it did.
async function tap(page, fingers, id) {
  const at = await controlAt(page, id);
  assert.ok(at, `${id} is shown on ${await screenOf(page)}`);
  await fingers.down(1, at);
  await frames(page, 1);
  await fingers.up(1);
  if (await page.evaluate(() => running)) await frames(page, 2);  // none after quitting
}

// The lines of the page's recording after the ones already read.
const linesSince = async (page, from) =>
  (await page.evaluate(() => Module.recording())).split('\n').slice(from);

// The shown controls, each with its rectangle and label.
const shownControls = (page) => page.evaluate(() =>
  [...document.querySelectorAll('.touch-control')]
      .filter((button) => !button.hidden && button.offsetParent !== null)
      .map((button) => ({id: button.dataset.control, text: button.textContent,
                         ...button.getBoundingClientRect().toJSON()})));

// The gap between two rectangles: how far apart they are along the axis that parts them.
const gapBetween = (a, b) => Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom,
                                      a.top - b.bottom);

// The canvas's middle 60 %: where the reticle, the enemy and the numbers are.
function middleOf(box) {
  const [width, height] = [box.width * 0.6, box.height * 0.6];
  const left = box.left + (box.width - width) / 2;
  const top = box.top + (box.height - height) / 2;
  return {left, top, right: left + width, bottom: top + height};
}

// Every control at least 48 page pixels each way, 8 apart, inside the page and off the canvas's
// middle; the page neither scrolled nor zoomed.
async function controlsFit(page, device, where) {
  const controls = await shownControls(page);
  const box = await canvasBox(page);
  const middle = middleOf(box);
  const what = `${where} ${device.width}x${device.height}@${device.ratio}`;
  assert.ok(controls.length >= 4, `${what}: ${controls.length} controls`);
  for (const control of controls) {
    const named = `${what} ${control.id} ${JSON.stringify(control)}`;
    assert.ok(control.width >= 48 && control.height >= 48, `too small: ${named}`);
    assert.ok(control.left >= 0 && control.top >= 0 && control.right <= device.width &&
                  control.bottom <= device.height, `off the page: ${named}`);
    assert.ok(gapBetween(control, middle) > 0, `over the canvas's middle: ${named}`);
    for (const other of controls) {
      if (other !== control) {
        assert.ok(gapBetween(control, other) >= 8 - 1 / 64, `${named} near ${other.id}`);
      }
    }
  }
  const view = await page.evaluate(() => ({scrollX, scrollY, scale: visualViewport.scale,
                                           width: innerWidth, height: innerHeight}));
  assert.deepEqual(view, {scrollX: 0, scrollY: 0, scale: 1, width: device.width,
                          height: device.height}, what);
}

// Gestures a browser would take for itself: a swipe down the page, a pinch, a double tap on the
// canvas and a long press.
async function tryBrowserGestures(page, fingers) {
  const [x, y] = await canvasCentre(page);
  await fingers.down(5, [x, 10]);
  for (let step = 1; step <= 5; ++step) await fingers.move(5, [x, 10 + 60 * step]);
  await fingers.up(5);
  await fingers.down(5, [x - 20, y]);
  await fingers.down(6, [x + 20, y]);
  for (let step = 1; step <= 5; ++step) {
    await fingers.move(5, [x - 20 - 25 * step, y]);
    await fingers.move(6, [x + 20 + 25 * step, y]);
  }
  await fingers.up(5);
  await fingers.up(6);
  for (let i = 0; i < 2; ++i) {
    await fingers.down(5, [x, y]);
    await fingers.up(5);
  }
  await fingers.down(5, [x, y]);
  await page.waitForTimeout(900);
  await fingers.up(5);
  await frames(page, 2);
  assert.equal(await page.evaluate(() => getSelection().toString()), '');
}

const devices = [
  {width: 360, height: 640}, {width: 390, height: 844}, {width: 844, height: 390},
  {width: 768, height: 1024}, {width: 1024, height: 768},
];

async function keepScreenshot(page, name) {
  if (!screenshotFolder) return;
  mkdirSync(screenshotFolder, {recursive: true});
  await page.screenshot({path: `${screenshotFolder}/${name}.png`, scale: 'css'});
}

async function theControlsFitEveryDevice(browser, address) {
  for (const size of devices) {
    for (const ratio of [2, 3]) {
      const device = {...size, ratio};
      const {context, page, fingers, problems} = await openOnDevice(browser, address, device);
      await controlsShown(page, fingers);
      await controlsFit(page, device, 'title');
      await tryBrowserGestures(page, fingers);
      await controlsFit(page, device, 'title after gestures');
      if (ratio === 2) await keepScreenshot(page, `touch-title-${size.width}x${size.height}`);
      await tap(page, fingers, 'start');
      assert.equal(await screenOf(page), 'Level1');
      await tap(page, fingers, 'light');
      await controlsFit(page, device, 'level 1');
      if (ratio === 2) await keepScreenshot(page, `touch-level1-${size.width}x${size.height}`);
      assert.deepEqual(problems, []);
      await context.close();
    }
  }
}

// Start, aim and drag, three shots, a reload, a dodge, the flashlight and the menu key, played by
// touch with the page recording: the native driver replaying the recording ends on the page's
// last frame.
async function aTouchSessionReplaysNatively(browser, address) {
  const device = {width: 844, height: 390, ratio: 3};
  const {context, page, fingers} = await openOnDevice(browser, address + '?record', device);
  await controlsShown(page, fingers);
  await tap(page, fingers, 'start');
  await tap(page, fingers, 'light');
  await fingers.down(2, await controlAt(page, 'aim'));
  await frames(page, 20);
  const [x, y] = await canvasCentre(page);
  await fingers.down(3, [x, y]);
  for (let step = 1; step <= 8; ++step) await fingers.move(3, [x + 7 * step, y - 3 * step]);
  await fingers.up(3);
  await frames(page, 1);
  assert.ok(Number(await field(page, 'viewOffset.x')) > 0, 'the drag turned the view');
  for (let shot = 0; shot < 3; ++shot) {
    await tap(page, fingers, 'fire');
    await gunIsReady(page);
  }
  assert.equal(await field(page, 'ammo'), '7', 'three shots');
  await fingers.up(2);
  await tap(page, fingers, 'reload');
  await gunIsReady(page);
  await tap(page, fingers, 'dodge');
  await tap(page, fingers, 'light');
  await frames(page, 10);
  const {recording, rgba} = await page.evaluate(() => ({
    recording: Module.recording(),
    rgba: Array.from(document.getElementById('game').getContext('2d')
                         .getImageData(0, 0, 960, 600).data),
  }));
  for (const line of ['key space', 'mousedown right', 'mousemove', 'mouseup right', 'key r',
                      'key down', 'key n']) {
    assert.ok(recording.includes(`\n${line}`), `the recording has ${line}`);
  }
  const replayed = execFileSync(nativeDriver, ['-'], {input: recording + 'hash\n'}).toString();
  assert.equal(replayed.match(/^hash=(\w+)$/m)?.[1], frameHash(rgba));
  await tap(page, fingers, 'quit');
  await page.waitForSelector('#ended', {state: 'visible'});
  await context.close();
}

// Aim held, the view dragged and FIRE tapped in one gesture of three fingers; a finger sliding
// off FIRE or AIM lets go of it; a cancelled touch lets go of everything.
async function fingersTogetherAndLettingGo(browser, address) {
  const device = {width: 844, height: 390, ratio: 2};
  const {context, page, fingers} = await openOnDevice(browser, address + '?record', device);
  await controlsShown(page, fingers);
  await tap(page, fingers, 'start');
  await tap(page, fingers, 'light');
  const [aim, fire] = [await controlAt(page, 'aim'), await controlAt(page, 'fire')];
  const [x, y] = await canvasCentre(page);
  const before = Number(await field(page, 'viewOffset.x'));
  await fingers.down(1, aim);
  await frames(page, 15);
  await fingers.down(2, [x, y]);
  await fingers.move(2, [x - 30, y]);
  await fingers.down(3, fire);
  await frames(page, 1);
  await fingers.move(2, [x - 60, y + 10]);
  await fingers.up(3);
  await frames(page, 2);
  assert.equal(await field(page, 'aimHeld'), '1');
  assert.ok(Number(await field(page, 'viewOffset.x')) < before, 'the view turned');
  assert.equal(await field(page, 'ammo'), '9');
  await fingers.up(2);
  // AIM slid off: the aim ends though the finger is still down.
  await fingers.move(1, [aim[0], aim[1] - 100]);
  await frames(page, 2);
  assert.equal(await field(page, 'aimHeld'), '0');
  assert.equal(await field(page, 'mouseHeld'), '0');
  await fingers.up(1);
  // FIRE slid off: released then, not when the finger lifts.
  await gunIsReady(page);
  const from = (await page.evaluate(() => Module.recording())).split('\n').length - 1;
  await fingers.down(4, fire);
  await fingers.move(4, [fire[0], 5]);
  const slid = await linesSince(page, from);
  assert.deepEqual(slid.filter((line) => line.startsWith('key')), ['key space', 'keyup space']);
  assert.equal(await page.locator('.touch-control.pressed').count(), 0);
  await fingers.up(4);
  // A cancelled touch: aim and fire held, then everything let go.
  const held = (await page.evaluate(() => Module.recording())).split('\n').length - 1;
  await fingers.down(5, aim);
  await fingers.down(6, fire);
  await frames(page, 2);
  assert.equal(await page.locator('.touch-control.pressed').count(), 2);
  await fingers.cancel();
  await frames(page, 2);
  assert.equal(await field(page, 'mouseHeld'), '0');
  assert.equal(await page.locator('.touch-control.pressed').count(), 0);
  const cancelled = (await linesSince(page, held)).filter((line) => !line.startsWith('frame'));
  for (const line of ['mouseup right', 'keyup space']) {
    assert.ok(cancelled.some((each) => each.startsWith(line)), `${line} in ${cancelled}`);
  }
  await context.close();
}

// A key hides the controls and gives the canvas the whole page again; the next touch brings
// them back without pressing anything.
async function aKeyHidesTheControlsATouchBringsThem(browser, address) {
  const device = {width: 390, height: 844, ratio: 3};
  const {context, page, fingers} = await openOnDevice(browser, address, device);
  await controlsShown(page, fingers);
  const withControls = await canvasBox(page);
  await page.keyboard.press('KeyM');
  assert.equal(await page.locator('.touch-control:visible').count(), 0);
  const without = await canvasBox(page);
  assert.ok(without.top > withControls.top, 'the canvas is centred again');
  const [x, y] = await canvasCentre(page);
  await fingers.down(1, [x, y]);
  await fingers.up(1);
  assert.ok(await controlAt(page, 'start'), 'shown again');
  assert.equal(await screenOf(page), 'Title');
  await context.close();
}

// Settings (+, −, back to 0.6), the language both ways, the sides swapped and kept, the save
// deleted only at the second tap, both levels played to the ending, back to the title and quit,
// all by touch, in both orientations.
async function aRunByTouchAlone(browser, address) {
  for (const device of [{width: 390, height: 844, ratio: 3}, {width: 844, height: 390, ratio: 3}]) {
    const {context, page, fingers, problems} = await openOnDevice(browser, address, device);
    // The page saves as it ends, so the stored save is put in place as the next page starts.
    await page.addInitScript(() => localStorage.setItem('qor_save.txt', '2 60\n'));
    await page.reload();
    await gameIsShowing(page);
    await controlsShown(page, fingers);
    await tap(page, fingers, 'settings');
    assert.equal(await screenOf(page), 'Settings');
    for (const [control, sens] of [['more', 0.7], ['more', 0.8], ['less', 0.7], ['default', 0.6]]) {
      await tap(page, fingers, control);
      assert.equal(Number(await field(page, 'sens')).toFixed(3), sens.toFixed(3), control);
    }
    await tap(page, fingers, 'language');
    assert.equal(await page.evaluate(() => Module._qorInEnglish()), 1);
    assert.equal(await page.locator('[data-control="back"]').innerText(), 'Back');
    await keepScreenshot(page, `touch-settings-${device.width}x${device.height}`);
    await tap(page, fingers, 'language');
    assert.equal(await page.locator('[data-control="back"]').innerText(), '返回');
    const aimBefore = await page.evaluate(() => document.querySelector('[data-control="sides"]')
                                                    .getBoundingClientRect().left);
    await tap(page, fingers, 'sides');
    const aimAfter = await page.evaluate(() => document.querySelector('[data-control="sides"]')
                                                   .getBoundingClientRect().left);
    assert.notEqual(aimAfter, aimBefore, 'the sides swapped');
    assert.equal(await page.evaluate(() => localStorage.getItem('qor_touch_left_handed')), '1');
    await tap(page, fingers, 'sides');
    await tap(page, fingers, 'back');
    assert.equal(await screenOf(page), 'Title');
    assert.equal(await field(page, 'knockdowns'), '2');
    await tap(page, fingers, 'delete');
    assert.equal(await field(page, 'knockdowns'), '2', 'one tap only arms it');
    assert.match(await page.locator('[data-control="delete"]').innerText(), /再点一次删除/);
    await tap(page, fingers, 'delete');
    assert.equal(await field(page, 'knockdowns'), '0');
    await tap(page, fingers, 'start');
    assert.equal(await screenOf(page), 'Level1');
    await tap(page, fingers, 'light');
    assert.equal(await field(page, 'flashlight'), '1');
    await tap(page, fingers, 'sound');
    assert.match(await page.evaluate(() => localStorage.getItem('qor_save.txt')), /^0 60 0\n$/);
    const deaths = await playToTheEnding(page, fingers);
    assert.equal(await field(page, 'gunmanHp'), '0', 'VOK beaten');
    // Each run that got past level 1 knocked Z19 down three times; the won run beat VOK too.
    const knockdowns = Number(await field(page, 'knockdowns'));
    assert.ok(knockdowns >= 4 && knockdowns <= 4 + 3 * deaths, `${knockdowns} knock-downs`);
    assert.match(await page.evaluate(() => localStorage.getItem('qor_save.txt')),
                 new RegExp(`^${knockdowns} 60 0\n$`));
    await keepScreenshot(page, `touch-ending-${device.width}x${device.height}`);
    await tap(page, fingers, 'title');
    assert.equal(await screenOf(page), 'Title');
    await tap(page, fingers, 'quit');
    await page.waitForSelector('#ended', {state: 'visible'});
    assert.deepEqual(problems, []);
    await context.close();
  }
}

await runPageTest(pageFolder, async (browser, address) => {
  const steps = [theControlsFitEveryDevice, aTouchSessionReplaysNatively,
                 fingersTogetherAndLettingGo, aKeyHidesTheControlsATouchBringsThem,
                 aRunByTouchAlone];
  const only = process.env.QOR_TOUCH_STEPS?.split(',');
  for (const step of steps.filter((each) => !only || only.includes(each.name))) {
    await step(browser, address);
    console.log(`ok ${step.name}`);
  }
});
