// Frames a second of the page in headless Chromium over 10 s of level 1 with the torch on, beside
// a page that only counts display refreshes (what the browser itself gives in the same sitting),
// and where a shown frame's time goes: the game's frame in WebAssembly and the canvas copy.
// Not a test: scripts/measure-web.sh prints it with the page's other figures.
// node tests/web/measure_fps.mjs PAGE_FOLDER
import {gameIsShowing, launchChromium} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';

const kSeconds = 10;
// Up, Left, Right, Down, Right, Left, Down, Up on the title: the player cannot die, so the whole
// span is level 1.
const kCheatCode = ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowLeft',
                    'ArrowDown', 'ArrowUp'];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
};

// Counts refreshes for the span; with `timed`, also times each call of the named functions.
function countFrames(span) {
  return new Promise((resolve) => {
    let refreshes = 0;
    const count = () => {
      refreshes += 1;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    const firstShown = window.Module ? Module.framesShown : 0;
    const start = performance.now();
    setTimeout(() => resolve({
      refreshes,
      shown: window.Module ? Module.framesShown - firstShown : refreshes,
      seconds: (performance.now() - start) / 1000,
      screen: window.Module ? Module.field('st') : '',
      times: window.frameTimes || {},
    }), span * 1000);
  });
}

// Wraps the game's frame and the canvas copy to note how long each call takes.
function timeTheFrame() {
  window.frameTimes = {game: [], copy: []};
  const timed = (owner, name, into) => {
    const call = owner[name];
    owner[name] = function(...args) {
      const start = performance.now();
      const result = call.apply(this, args);
      into.push(performance.now() - start);
      return result;
    };
  };
  timed(Module, '_qorAnimationFrame', frameTimes.game);
  timed(CanvasRenderingContext2D.prototype, 'putImageData', frameTimes.copy);
}

const server = await serveFolder(process.argv[2]);
const browser = await launchChromium();
try {
  const trivial = await browser.newPage({viewport: {width: 960, height: 600}});
  await trivial.setContent('<!doctype html><body style="background:#000"></body>');
  const bare = await trivial.evaluate(countFrames, kSeconds);
  await trivial.close();
  console.log(`fps of a page that only counts refreshes: ${(bare.refreshes / bare.seconds).toFixed(1)}`);

  const page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await gameIsShowing(page);
  for (const key of kCheatCode) await page.keyboard.press(key);
  await page.keyboard.press('Space');
  await page.keyboard.press('KeyN');
  await page.evaluate(timeTheFrame);
  const game = await page.evaluate(countFrames, kSeconds);
  if (game.screen !== '1') throw new Error(`the span ended on screen ${game.screen}, not level 1`);
  console.log(`fps=${(game.shown / game.seconds).toFixed(1)} frames=${game.shown}` +
              ` refreshes=${game.refreshes} seconds=${game.seconds.toFixed(2)} screen=${game.screen}`);
  console.log(`median ms per call: game frame ${median(game.times.game).toFixed(2)},` +
              ` canvas copy ${median(game.times.copy).toFixed(2)}`);
} finally {
  await browser.close();
  server.close();
}
