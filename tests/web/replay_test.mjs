// Recordings in the page, in headless Chromium: a recording of the native game plays in the page
// to the native driver's last frame, with the player's game and stored save as they were after
// it; seeks and steps land on straight play's frames; files that are no recording are refused in
// both languages with the game untouched; and the page's own session, saved as a file, replays in
// the native driver to the page's frame.
// node tests/web/replay_test.mjs PAGE_FOLDER NATIVE_DRIVER [SCREENSHOT_FOLDER]
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdirSync, readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gameIsShowing, runPageTest} from './launch_chromium.mjs';

const [pageFolder, nativeDriver, screenshotFolder] = process.argv.slice(2);
const kSource = join(dirname(fileURLToPath(import.meta.url)), '../..');
const kStorageKey = 'qor_save.txt';
const kStoredSave = '2 80\n';
const kHeader = '# QOR III recording: watch it with qor --play FILE; qor-headless FILE, the ' +
                'headless driver built from the game\'s source, replays it without a window';

// The recorded play-through of the driver's tests as a recording writes it: the driver's own
// lines left out and each run of frames written a frame a line.
function playthroughAsRecording(version) {
  const lines = [kHeader, `version ${version}`, 'seed 1', 'reset'];
  const script = readFileSync(join(kSource, 'tests/fixtures/playthrough.txt'), 'utf8');
  for (const line of script.split('\n')) {
    const [command, count, seconds] = line.split(' ');
    if (command === 'frames') {
      for (let i = 0; i < Number(count); ++i) lines.push(`frame ${seconds}`);
    } else if (!['savedir', 'dump', 'hash', 'png'].includes(command)) {
      lines.push(line);
    }
  }
  return lines.join('\n') + '\n';
}

const driver = (script) => execFileSync(nativeDriver, ['-'], {input: script}).toString();

// Straight play's frame hash after each frame of the recording, from the native driver.
function straightHashes(recording) {
  const script = recording.replace(/^frame .*$/gm, '$&\nhash');
  return [...driver(script).matchAll(/^hash=(\w+)$/gm)].map((match) => match[1]);
}

// The recording's time at the end of each frame, as a replay waits for it (at most 0.05 s).
function frameEnds(recording) {
  let time = 0;
  return [...recording.matchAll(/^frame (\S+)$/gm)].map(
      (match) => (time += Math.min(Math.max(Number(match[1]), 0), 0.05)));
}

// The frame at or just after a moment, as the replay's seeks find it: 1 … the last.
function frameAt(ends, seconds) {
  const index = ends.findIndex((end) => end >= seconds);
  return Math.min(Math.max(index < 0 ? ends.length : index + 1, 1), ends.length);
}

const field = (page, name) => page.evaluate((n) => Module.field(n), name);
const storedSave = (page) => page.evaluate((key) => localStorage.getItem(key), kStorageKey);
const panelWords = (page) => page.evaluate(
    () => [document.getElementById('replay-zh').textContent,
           document.getElementById('replay-en').textContent]);
const replayState = (page) => page.evaluate(() => Module.replayState());

async function keepScreenshot(page, name) {
  if (!screenshotFolder) return;
  mkdirSync(screenshotFolder, {recursive: true});
  await page.screenshot({path: `${screenshotFolder}/${name}.png`, scale: 'css'});
}

// A page with a stored save, showing the title.
async function openPage(browser, address) {
  const context = await browser.newContext({viewport: {width: 1400, height: 640},
                                            acceptDownloads: true});
  await context.addInitScript(([key, text]) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, text);
    sessionStorage.setItem('seeded', '1');
  }, [kStorageKey, kStoredSave]);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(address);
  await gameIsShowing(page);
  return {context, page, problems};
}

// Drops files on the page as the browser would: a drop event carrying them.
function dropFiles(page, files) {
  return page.evaluate((list) => {
    Module.lastReplay = undefined;
    const transfer = new DataTransfer();
    for (const {name, text, size} of list) {
      transfer.items.add(new File(size === undefined ? [text] : [new Uint8Array(size)], name));
    }
    dispatchEvent(new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}));
  }, files);
}

// Chooses the file with the panel's button, reached from the canvas by the keyboard alone and
// named for what it does; the file goes into the chooser the button opens.
async function chooseFile(page, name, text) {
  assert.equal(await page.getByRole('button', {name: /Play a recording/}).count(), 1);
  await page.focus('#game');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'open-recording');
  await page.evaluate(() => {
    Module.lastReplay = undefined;
    const chooser = document.getElementById('recording-file');
    chooser.addEventListener('click', (event) => {
      event.preventDefault();  // no dialog: the test puts the file in
      chooser.dataset.opened = '1';
    }, {once: true});
  });
  await page.keyboard.press('Enter');
  await page.waitForSelector('#recording-file[data-opened="1"]', {state: 'attached'});
  await page.setInputFiles('#recording-file', {name, mimeType: 'text/plain',
                                               buffer: Buffer.from(text)});
  await page.waitForFunction(() => Module._qorReplaying() === 1);
}

const replayEnded = (page) =>
  page.waitForFunction(() => Module.lastReplay !== undefined, null, {timeout: 240000});

// Waits for a seek or step to land.
const landed = (page) => page.waitForFunction(() => !Module.replayState().seeking);

// The native game's recording plays in the page at 8x to the native driver's last frame, which
// its check confirms; the player's game, settings and stored save are as before it.
async function aNativeRecordingPlaysToItsFrame(browser, address, recording, hashes) {
  const {context, page, problems} = await openPage(browser, address);
  const before = {st: await field(page, 'st'), sens: await field(page, 'sens'),
                  knockdowns: await field(page, 'knockdowns')};
  const checked = recording + `expect-hash ${hashes.at(-1)}\n`;
  await chooseFile(page, 'native.txt', checked);
  assert.match((await panelWords(page))[1], /^Playing the recording native\.txt\. Space/);
  for (let i = 0; i < 3; ++i) await page.keyboard.press('BracketRight');
  assert.equal((await replayState(page)).speed, 8);
  await replayEnded(page);
  const last = await page.evaluate(() => Module.lastReplay);
  assert.equal(last.how, 'ended');
  assert.equal(last.frame, hashes.length);
  assert.equal(last.hash, hashes.at(-1));
  assert.ok(last.checked && last.same, 'the recording\'s check found its frame');
  assert.deepEqual(await panelWords(page),
                   ['录像播放完毕：最后一帧与录制时相同。', 'The replay ended: its last frame is the recorded one.']);
  assert.deepEqual({st: await field(page, 'st'), sens: await field(page, 'sens'),
                    knockdowns: await field(page, 'knockdowns')}, before);
  assert.equal(await storedSave(page), kStoredSave, 'the replay wrote no save');
  // The player's game goes on, and the session around the replay still replays natively.
  await page.keyboard.press('Space');
  await page.waitForFunction(() => Module.ccall('qorScreenName', 'string') === 'Level1');
  await aSavedSessionReplaysNatively(page);
  assert.deepEqual(problems, []);
  await context.close();
}

// The session saved with the panel's button replays in the native driver to the page's frame
// on show when it was saved (the driver's exit code 3 says another), and plays in the page too.
async function aSavedSessionReplaysNatively(page) {
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.click('#save-session')]);
  assert.match(download.suggestedFilename(), /^qor-session-\d{8}-\d{6}\.txt$/);
  const saved = readFileSync(await download.path(), 'utf8');
  assert.match(saved, /\nkey space\n(.*\n)*expect-hash [0-9a-f]{16}\n$/);
  const replayed = spawnSync(nativeDriver, ['-'], {input: saved});
  assert.equal(replayed.status, 0, `the driver's last frame is the page's: ${replayed.stderr}`);
  await dropFiles(page, [{name: 'session.txt', text: saved}]);
  await page.keyboard.press('End');
  await replayEnded(page);
  const last = await page.evaluate(() => Module.lastReplay);
  assert.ok(last.checked && last.same, 'the saved session plays in the page to its frame');
}

// Paused, each key lands on straight play's frame: from where the replay has not yet run (End)
// and over keyframes already taken, back and on, by tenths, seconds and single frames, and at
// the slowest speed.
async function seeksLandOnStraightPlaysFrames(browser, address, recording, hashes) {
  const {context, page, problems} = await openPage(browser, address);
  const ends = frameEnds(recording);
  await dropFiles(page, [{name: 'seeks.txt', text: recording}]);
  await page.waitForFunction(() => Module._qorReplaying() === 1);
  await page.keyboard.press('Space');
  const moves = [
    {keys: ['End'], to: () => hashes.length},
    {keys: ['Home'], to: () => 1},
    {keys: ['Digit7'], to: () => frameAt(ends, ends.at(-1) * 0.7)},
    {keys: ['ArrowLeft'], to: (frame) => frameAt(ends, ends[frame - 1] - 5)},
    {keys: ['Digit2'], to: () => frameAt(ends, ends.at(-1) * 0.2)},
    {keys: ['ArrowRight'], to: (frame) => frameAt(ends, ends[frame - 1] + 5)},
    {keys: ['Comma', 'Comma', 'Comma'], to: (frame) => frame - 3},
    {keys: ['Period'], to: (frame) => frame + 1},
    {keys: ['BracketLeft', 'BracketLeft', 'Digit9'], to: () => frameAt(ends, ends.at(-1) * 0.9),
     speed: 0.25},
  ];
  for (const move of moves) {
    const from = (await replayState(page)).frame;
    for (const key of move.keys) {
      await page.keyboard.press(key);
      await landed(page);
    }
    const state = await replayState(page);
    const what = `${move.keys} from frame ${from}`;
    assert.ok(state.paused, what);
    assert.equal(state.frame, move.to(from), what);
    assert.equal(state.hash, hashes[state.frame - 1], what);
    if (move.speed) assert.equal(state.speed, move.speed, what);
  }
  await keepScreenshot(page, 'page_replay');
  await page.keyboard.press('Escape');
  assert.equal((await page.evaluate(() => Module.lastReplay)).how, 'left');
  assert.equal(await page.evaluate(() => Module._qorReplaying()), 0);
  assert.deepEqual(problems, []);
  await context.close();
}

// Each file that is no recording is refused with words in both languages; the game plays on as
// it was and its stored save stays. A recording of another version says so and plays.
async function refusalsLeaveTheGameAlone(browser, address, version) {
  const {context, page, problems} = await openPage(browser, address);
  const largest = await page.evaluate(() => Module._qorLargestRecording());
  const binary = String.fromCharCode(0x7f, 0x45, 0x4c, 0x46, 2, 1, 1, 0, 0, 0xff, 10);
  const cases = [
    {name: 'too big', files: [{name: 'big.txt', size: largest + 1}],
     zh: /太大（超过 32 MiB）/, en: /too big to play \(more than 32 MiB\)/},
    {name: 'junk lines', files: [{name: 'junk.txt', text: 'hello world\nframe 0.05\n'}],
     zh: /不是 QOR III 的录像（第 1 行/, en: /not a QOR III recording \(line 1: /},
    {name: 'empty', files: [{name: 'empty.txt', text: ''}], zh: /空的/, en: /empty/},
    {name: 'binary', files: [{name: 'game.exe', text: binary}],
     zh: /不是 QOR III 的录像/, en: /not a QOR III recording/},
    {name: 'two files', files: [{name: 'a.txt', text: 'frame 0.05\n'},
                                {name: 'b.txt', text: 'frame 0.05\n'}],
     zh: /一次只放入一个/, en: /one recording file at a time/},
  ];
  await page.keyboard.press('KeyS');  // the player stands on the settings screen
  const screen = 'Settings';
  await page.waitForFunction((name) => Module.ccall('qorScreenName', 'string') === name, screen);
  for (const refusal of cases) {
    const shown = await page.evaluate(() => Module.framesShown);
    const [, before] = await panelWords(page);
    await dropFiles(page, refusal.files);
    await page.waitForFunction(
        (words) => document.getElementById('replay-en').textContent !== words, before);
    const [zh, en] = await panelWords(page);
    assert.match(zh, refusal.zh, refusal.name);
    assert.match(en, refusal.en, refusal.name);
    assert.equal(await page.evaluate(() => Module._qorReplaying()), 0, refusal.name);
    await page.waitForFunction((n) => Module.framesShown > n + 2, shown);
    assert.equal(await page.evaluate(() => Module.ccall('qorScreenName', 'string')), screen);
    assert.equal(await storedSave(page), kStoredSave, refusal.name);
    await sayReset(page);
  }
  const older = `${kHeader}\nversion 3.0.1+0000000\nseed 3\nreset\nframe 0.05\nframe 0.05\n`;
  await dropFiles(page, [{name: 'older.txt', text: older}]);
  await page.waitForFunction(() => Module._qorReplaying() === 1 || Module.lastReplay);
  const [zh, en] = await panelWords(page);
  assert.match(zh, /另一个版本/);
  assert.ok(en.includes(`The recording was made by version 3.0.1+0000000, this is ${version}`), en);
  await replayEnded(page);
  assert.equal(await page.evaluate(() => Module.ccall('qorScreenName', 'string')), screen);
  assert.deepEqual(problems, []);
  await context.close();
}

// Clears the panel's words, so that the next refusal is seen to say its own.
function sayReset(page) {
  return page.evaluate(() => { document.getElementById('replay-en').textContent = ''; });
}

await runPageTest(pageFolder, async (browser, address) => {
  const version = readFileSync(join(dirname(nativeDriver), 'generated/version.txt'), 'utf8').trim();
  const recording = playthroughAsRecording(version);
  const hashes = straightHashes(recording);
  assert.equal(hashes.length, frameEnds(recording).length);
  const steps = [aNativeRecordingPlaysToItsFrame, seeksLandOnStraightPlaysFrames,
                 refusalsLeaveTheGameAlone];
  const only = process.env.QOR_REPLAY_STEPS?.split(',');
  for (const step of steps.filter((each) => !only || only.includes(each.name))) {
    await step(browser, address, step === refusalsLeaveTheGameAlone ? version : recording, hashes);
    console.log(`ok ${step.name}`);
  }
});
