// Key to sound on the page in headless Chromium, shots on level 1 with the flashlight on, median
// over the shots, through the sound worklet and (black box only) through the chunks scheduled
// ahead that a browser without AudioWorklet plays, in alternate batches; two ways:
//  - black box, when CAPTURE_SOURCE names the monitor of the sound server's sink that Chromium
//    plays into: from just before the key is sent to the browser to the first loud sample (above
//    0.2) captured from that monitor, each captured block timed by its arrival here;
//  - from the page's own clocks: the keydown event's time stamp to the moment the browser says
//    the shot's first loud sample leaves for the output device. A tap on the audio thread after
//    the worklet (sound_tap.mjs) says at which frame of the audio clock the worklet mixed that
//    sample; AudioContext.getOutputTimestamp maps the audio clock to performance.now at the
//    output, its latency included.
// Also the part spent before the worklet mixes the sample, and the browser's own output latency.
// Not a test: scripts/measure-page-sound.sh prints it.
// node tests/web/measure_page_sound.mjs PAGE_FOLDER [SHOTS [CAPTURE_SOURCE]]
import {spawn} from 'node:child_process';
import {launchChromium} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';
import {tapWorkletSound} from './sound_tap.mjs';

const [pageFolder, shotsArgument, captureSource] = process.argv.slice(2);
const kShots = Number(shotsArgument) || 15;
const kLoud = 0.2;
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
  await page.addInitScript(tapTheKeys);
  await page.addInitScript(tapWorkletSound, kLoud);
  if (!worklet) {
    await page.addInitScript(() => Object.defineProperty(BaseAudioContext.prototype,
                                                          'audioWorklet', {get: () => undefined}));
  }
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  await page.keyboard.press('Space');
  await page.waitForFunction(() => audio.state === 'running' && (soundWorklet || soundQueued));
  await page.keyboard.press('KeyN');
  await frames(30);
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
  if (recorder) {
    await new Promise((resolve) => setTimeout(resolve, 300));
    figures.heard = firstLoudCapturedAfter(sentAt);
    if (figures.heard !== undefined) figures.heard -= sentAt;
  }
  return figures;
}

// Batches of shots through the worklet and, with a capture, through the chunks, taken in turn.
const kBatch = 5;
const shots = {worklet: [], chunks: []};
const want = (worklet) => (worklet || recorder !== null) &&
                          shots[worklet ? 'worklet' : 'chunks'].length < kShots;
for (let worklet = true; want(true) || want(false); worklet = !worklet) {
  if (!want(worklet)) continue;
  const taken = shots[worklet ? 'worklet' : 'chunks'];
  await startLevel(worklet);
  for (let i = 0; i < kBatch && want(worklet) && Number(await field('ammo')) > 0; ++i) {
    taken.push(await shoot(worklet));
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
}
report('worklet: keydown to the output time, from the page\'s clocks',
       shots.worklet.map((shot) => shot.total));
report('worklet: of which keydown to the worklet mixing it',
       shots.worklet.map((shot) => shot.beforeOutput));
const {outputLatency, baseLatency} = shots.worklet.at(-1);
console.log(`the browser's own latency: outputLatency ${outputLatency.toFixed(1)} ms, ` +
            `baseLatency ${baseLatency.toFixed(1)} ms`);
