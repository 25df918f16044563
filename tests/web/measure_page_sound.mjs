// Key to sound on the page in headless Chromium, shots on level 1 with the flashlight on, median
// over the shots, through the sound worklet and (black box only) through the chunks scheduled
// ahead that a browser without AudioWorklet plays, and the same for the least page that sounds
// on a key (a context with the game's rate and latency hint, a short click started on keydown):
// the floor of any page in this browser on this sound server. In alternate batches; two ways:
//  - black box, when CAPTURE_SOURCE names the monitor of the sound server's sink that Chromium
//    plays into: from just before the key is sent to the browser to the first loud sample (above
//    0.2) captured from that monitor, each captured block timed by its arrival here;
//  - from the page's own clocks: the keydown event's time stamp to the moment the browser says
//    the shot's first loud sample leaves for the output device. A tap on the audio thread after
//    the worklet (sound_tap.mjs) says at which frame of the audio clock the worklet mixed that
//    sample; AudioContext.getOutputTimestamp maps the audio clock to performance.now at the
//    output, its latency included.
// Also the part spent before the worklet mixes the sample, and the browser's own output latency.
// With a capture, the dropouts of each path: every context plays a quiet steady tone beside its
// page's sound, so a run of silent frames in the capture while a batch plays is a block the
// browser or the sound server did not get in time.
// LATENCY_HINT, when given, replaces the latency hint every context asks for (a number of
// seconds, or "interactive", "balanced", "playback"), to try another callback size on the game's
// page as it is.
// Not a test: scripts/measure-page-sound.sh prints it.
// node tests/web/measure_page_sound.mjs PAGE_FOLDER [SHOTS [CAPTURE_SOURCE [LATENCY_HINT]]]
import {spawn} from 'node:child_process';
import {gameIsShowing, launchChromium} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';
import {tapWorkletSound} from './sound_tap.mjs';

const [pageFolder, shotsArgument, captureSource, hintArgument] = process.argv.slice(2);
const kShots = Number(shotsArgument) || 15;
const kLoud = 0.2;
const kSilentRun = 32;  // frames; the steady tone is never silent for so long
const latencyHint = hintArgument === undefined ? null
                    : Number.isNaN(Number(hintArgument)) ? hintArgument : Number(hintArgument);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// Before the page loads: each keydown's time stamp and the audio clock's frame as the page
// handles it; the first block the worklet mixed with a loud sample from the last key on.
function tapTheKeys() {
  window.keys = [];
  window.soundChunks = [];
  window.loudAfterKey = () => soundChunks.find((chunk) => chunk.frameAt >= keys.at(-1).frame);
  addEventListener('keydown', (event) => {
    const running = typeof audio !== 'undefined' && audio;
    keys.push({stamp: event.timeStamp,
               frame: running ? Math.round(audio.currentTime * audio.sampleRate) : 0});
  }, true);
}

// Before the page's own script: every context asks for `hint` (unless null) and plays a steady
// tone at `level`, under the loud threshold, straight to its output.
function shapeContexts({hint, level}) {
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(options = {}) {
      super(hint === null ? options : {...options, latencyHint: hint});
      const tone = this.createOscillator();
      const gain = this.createGain();
      tone.frequency.value = 997;
      gain.gain.value = level;
      tone.connect(gain).connect(this.destination);
      tone.start();
    }
  };
}
const contextShape = {hint: latencyHint, level: 0.05};

// The sound server's monitor as 48 kHz stereo floats, each block noted with its end's frame
// count and the time it arrived: a frame was captured no later than its block's arrival.
const capture = {blocks: [], frames: 0, samples: []};
function startCapture() {
  const recorder = spawn('parec', ['-d', captureSource, '--raw', '--format=float32le',
                                   '--rate=48000', '--channels=2', '--latency-msec=1']);
  let rest = Buffer.alloc(0);
  recorder.stdout.on('data', (data) => {
    const arrived = performance.now();
    const bytes = Buffer.concat([rest, data]);
    const whole = bytes.length - (bytes.length % 8);
    for (let at = 0; at < whole; at += 4) capture.samples.push(bytes.readFloatLE(at));
    rest = bytes.subarray(whole);
    capture.frames += whole / 8;
    capture.blocks.push({arrived, endFrame: capture.frames});
  });
  return recorder;
}

// The first loud frame captured after `since` (this process's clock): when it arrived, less the
// frames behind it in its block.
function firstLoudCapturedAfter(since) {
  const first = capture.blocks.findIndex((block) => block.arrived > since);
  if (first < 0) return undefined;
  const fromFrame = first === 0 ? 0 : capture.blocks[first - 1].endFrame;
  for (let frame = fromFrame; frame < capture.frames; ++frame) {
    if (Math.max(Math.abs(capture.samples[2 * frame]), Math.abs(capture.samples[2 * frame + 1])) >
        kLoud) {
      const block = capture.blocks.find((b) => b.endFrame > frame);
      return block.arrived - (block.endFrame - 1 - frame) / 48;
    }
  }
  return undefined;
}

// The runs of at least kSilentRun silent frames captured from frame `from` to frame `to`: their
// count and their length in milliseconds.
function dropoutsBetween(from, to) {
  let count = 0;
  let frames = 0;
  let run = 0;
  const endRun = () => {
    if (run >= kSilentRun) {
      ++count;
      frames += run;
    }
    run = 0;
  };
  for (let frame = from; frame < to; ++frame) {
    if (capture.samples[2 * frame] === 0 && capture.samples[2 * frame + 1] === 0) {
      ++run;
    } else {
      endRun();
    }
  }
  endRun();
  return {count, milliseconds: frames / 48};
}

// Milliseconds from `sentAt` to the first loud frame captured after it, once the capture has
// had time to bring it; undefined if none came.
async function heardSince(sentAt) {
  await new Promise((resolve) => setTimeout(resolve, 300));
  const heard = firstLoudCapturedAfter(sentAt);
  return heard === undefined ? undefined : heard - sentAt;
}

const recorder = captureSource ? startCapture() : null;
const server = await serveFolder(pageFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium({heard: Boolean(captureSource)});
let page = null;
const field = (name) => page.evaluate((n) => Module.field(n), name);
const frames = (count) => page.evaluate((n) => new Promise((resolve) => {
  const until = Module.framesShown + n;
  const wait = () => (Module.framesShown >= until ? resolve() : requestAnimationFrame(wait));
  wait();
}), count);

// A fresh level 1 with the flashlight on, the sound running, through the worklet or (with
// AudioWorklet taken away, as in a browser without it) through chunks scheduled ahead. A batch
// of shots ends before the level's first scare (at 30 s), whose sting and blackout would be
// measured instead.
async function startLevel(worklet) {
  await page?.close();
  page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.addInitScript(shapeContexts, contextShape);
  await page.addInitScript(tapTheKeys);
  await page.addInitScript(tapWorkletSound, kLoud);
  if (!worklet) {
    await page.addInitScript(() => Object.defineProperty(BaseAudioContext.prototype,
                                                          'audioWorklet', {get: () => undefined}));
  }
  await page.goto(address);
  await gameIsShowing(page);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => audio.state === 'running' && (soundWorklet || soundQueued));
  await page.keyboard.press('KeyN');
  await frames(30);
}

// The least page that sounds on a key: the browser's own source node starts a 10 ms click as the
// keydown is handled, with no worklet, no game and nothing scheduled ahead.
function leastSoundingPage() {
  window.audio = new AudioContext({sampleRate: 48000, latencyHint: 'interactive'});
  const click = audio.createBuffer(1, 480, 48000);
  click.getChannelData(0).fill(0.8);
  addEventListener('keydown', () => {
    const source = audio.createBufferSource();
    source.buffer = click;
    source.connect(audio.destination);
    source.start();
  });
}

async function startLeastPage() {
  await page?.close();
  page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.setContent('<!DOCTYPE html><title>click</title>');
  await page.evaluate(shapeContexts, contextShape);
  await page.evaluate(leastSoundingPage);
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => audio.state === 'running');
}

// One shot: with a capture, key sent to the shot heard; through the worklet, key to output from
// the page's clocks and key to the worklet playing the first loud sample.
async function shoot(worklet) {
  await frames(45);  // the pump, and the last shot's tail
  const sentAt = performance.now();
  await page.keyboard.press('Space');
  let figures = {};
  if (worklet) {
    await page.waitForFunction(() => loudAfterKey());
    figures = await page.evaluate(() => {
      const frame = loudAfterKey().frameAt;
      const stamp = audio.getOutputTimestamp();
      const outputAt = stamp.performanceTime +
                       (frame / audio.sampleRate - stamp.contextTime) * 1000;
      const key = keys.at(-1);
      return {total: outputAt - key.stamp,
              beforeOutput: (frame - key.frame) / audio.sampleRate * 1000,
              outputLatency: audio.outputLatency * 1000, baseLatency: audio.baseLatency * 1000};
    });
  }
  if (recorder) figures.heard = await heardSince(sentAt);
  return figures;
}

// Batches of shots through each path in turn; the chunks and the least page only with a capture.
// The capture's frames from a batch's start to its end are looked through for dropouts.
const kBatch = 5;
const shots = {worklet: [], chunks: [], least: []};
const dropouts = {};
const paths = recorder ? Object.keys(shots) : ['worklet'];
for (const path of paths) dropouts[path] = {count: 0, milliseconds: 0, seconds: 0};
const want = (path) => shots[path].length < kShots;
for (let turn = 0; paths.some(want); ++turn) {
  const path = paths[turn % paths.length];
  if (!want(path)) continue;
  await (path === 'least' ? startLeastPage() : startLevel(path === 'worklet'));
  const batchFrom = capture.frames;
  await batch(path);
  const found = dropoutsBetween(batchFrom, capture.frames);
  dropouts[path].count += found.count;
  dropouts[path].milliseconds += found.milliseconds;
  dropouts[path].seconds += (capture.frames - batchFrom) / 48000;
}

async function batch(path) {
  if (path === 'least') {
    for (let i = 0; i < kBatch && want(path); ++i) {
      await page.waitForTimeout(400);  // the last click's tail
      const sentAt = performance.now();
      await page.keyboard.press('Space');
      shots.least.push({heard: await heardSince(sentAt)});
    }
    return;
  }
  for (let i = 0; i < kBatch && want(path) && Number(await field('ammo')) > 0; ++i) {
    shots[path].push(await shoot(path === 'worklet'));
  }
}
await browser.close();
server.close();
recorder?.kill();
const show = (values) => values.map((v) => v.toFixed(1)).join(' ');
const report = (what, values) => console.log(
    `${what}: median ${median(values).toFixed(1)} ms over ${values.length} of ${kShots} shots ` +
    `(${show(values)})`);
const heard = (path) => path.map((shot) => shot.heard).filter((time) => time !== undefined);
if (recorder) {
  report('black box, key sent to the shot captured, through the worklet', heard(shots.worklet));
  report('black box, key sent to the shot captured, through scheduled chunks (no worklet)',
         heard(shots.chunks));
  report('black box, key sent to the click captured, the least page that sounds on a key',
         heard(shots.least));
  for (const [path, {count, milliseconds, seconds}] of Object.entries(dropouts)) {
    console.log(`dropouts, ${path}: ${count} (${milliseconds.toFixed(1)} ms of silence) in ` +
                `${seconds.toFixed(1)} s captured`);
  }
}
report('worklet: keydown to the output time, from the page\'s clocks',
       shots.worklet.map((shot) => shot.total));
report('worklet: of which keydown to the worklet mixing it',
       shots.worklet.map((shot) => shot.beforeOutput));
const {outputLatency, baseLatency} = shots.worklet.at(-1);
console.log(`the browser's own latency: outputLatency ${outputLatency.toFixed(1)} ms, ` +
            `baseLatency ${baseLatency.toFixed(1)} ms`);
