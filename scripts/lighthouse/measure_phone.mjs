// The page as a phone sees it, served from 127.0.0.1: Lighthouse's default mobile audit
// (simulated 4x slower processor and slow network) ROUNDS times and its desktop audit once, each
// with its performance score, total blocking time, time to interactive, largest paint and the
// longest a first tap may wait; then, in Chromium with its processor slowed 4x, the longest task
// once the first frame shows, the frames a second in level 1, and whether a touch reaches the
// game within its own task. Not a test: scripts/measure-page-phone.sh prints it.
// node scripts/lighthouse/measure_phone.mjs PAGE_FOLDER ROUNDS
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import {chromium} from '../../tests/web/node_modules/playwright-core/index.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';

const [pageFolder, rounds = '2'] = process.argv.slice(2);
const kChrome = process.env.CHROME_PATH || '/usr/bin/chromium';
const kSlowdown = 4;
const kLevelSeconds = 10;

const figure = (audits, id, unit) => {
  const value = audits[id]?.numericValue;
  return value === undefined ? 'n/a' : unit === 's' ? `${(value / 1000).toFixed(2)} s` :
                                                      `${Math.round(value)} ms`;
};

async function audit(address, config) {
  const chrome = await chromeLauncher.launch({
    chromePath: kChrome,
    chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu', '--mute-audio',
                  '--disable-background-networking', '--disable-component-update'],
  });
  try {
    const result = await lighthouse(address, {port: chrome.port, onlyCategories: ['performance'],
                                              logLevel: 'error'}, config);
    const {audits, categories} = result.lhr;
    return `performance ${categories.performance.score.toFixed(2)}, ` +
           `total blocking time ${figure(audits, 'total-blocking-time')}, ` +
           `interactive ${figure(audits, 'interactive', 's')}, ` +
           `largest paint ${figure(audits, 'largest-contentful-paint', 's')}, ` +
           `first tap may wait ${figure(audits, 'max-potential-fid')}`;
  } finally {
    await chrome.kill();
  }
}

// In the page, before it loads: every long task (over 50 ms) with its start, so those after the
// first frame can be told apart.
function noteLongTasks() {
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) longTasks.push([entry.startTime, entry.duration]);
  }).observe({type: 'longtask', buffered: true});
}

// Counts the frames the game shows over a span of level 1 (torch on).
function framesOver(seconds) {
  return new Promise((resolve) => {
    const first = Module.framesShown;
    const start = performance.now();
    setTimeout(() => resolve((Module.framesShown - first) / ((performance.now() - start) / 1000)),
               seconds * 1000);
  });
}

// Notes, for every key the game is handed, the event being handled when it was: a touch's key
// handed over within the touch's own task is seen during its pointerdown; one handed over later
// (a timer, the next frame) during none.
function noteWhenTheGameGetsKeys() {
  const call = Module._qorKeyDown;
  window.keysDuring = [];
  Module._qorKeyDown = (code) => {
    keysDuring.push(window.event ? window.event.type : 'no event');
    return call(code);
  };
}

async function slowedPhone(address) {
  const browser = await chromium.launch({executablePath: kChrome,
                                         args: ['--no-sandbox', '--disable-gpu']});
  try {
    const context = await browser.newContext({viewport: {width: 844, height: 390},
                                              deviceScaleFactor: 3, isMobile: true,
                                              hasTouch: true});
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: kSlowdown});
    await page.addInitScript(noteLongTasks);
    await page.goto(address);
    await page.waitForFunction(() => window.Module && Module.framesShown > 2, null,
                               {timeout: 120000});
    const tap = async (id) => {
      const box = await page.locator(`[data-control="${id}"]`).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    };
    await tap('start');
    await tap('light');
    await page.evaluate(noteWhenTheGameGetsKeys);
    await tap('fire');
    const during = await page.evaluate(() => keysDuring.join(' '));
    const fps = await page.evaluate(framesOver, kLevelSeconds);
    const {longest, after} = await page.evaluate(() => {
      const later = longTasks.filter(([start]) => start >= Module.firstFrameAt);
      return {longest: Math.max(0, ...longTasks.map(([, duration]) => duration)),
              after: Math.max(0, ...later.map(([, duration]) => duration))};
    });
    return `processor slowed ${kSlowdown}x: level 1 at ${fps.toFixed(1)} frames a second; ` +
           `longest task ${Math.round(longest)} ms in all, ${Math.round(after)} ms once the ` +
           `first frame shows; FIRE's key reached the game during: ${during}`;
  } finally {
    await browser.close();
  }
}

const server = await serveFolder(pageFolder);
const address = `http://127.0.0.1:${server.address().port}/`;
try {
  for (let round = 1; round <= Number(rounds); ++round) {
    console.log(`mobile ${round}: ${await audit(address)}`);
  }
  console.log(`desktop: ${await audit(address, desktopConfig)}`);
  console.log(await slowedPhone(address));
} finally {
  server.close();
}
