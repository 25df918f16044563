// The page as a phone sees it, served from 127.0.0.1: Lighthouse's default mobile audit
// (simulated 4x slower processor and slow network) and, in Chromium with its processor slowed 4x
// on an emulated phone, the longest task once the first frame shows, the frames a second in
// level 1 and whether a touch reaches the game within its own task; ROUNDS rounds of each, then
// the medians, and Lighthouse's desktop audit once. Given more than one page folder (the page
// before and after a change, say), the rounds take them in turn, so each round finds the
// machine under about the same load for all of them. Not a test: scripts/measure-page-phone.sh
// prints it.
// node scripts/lighthouse/measure_phone.mjs ROUNDS PAGE_FOLDER...
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import {chromium} from '../../tests/web/node_modules/playwright-core/index.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';

const [rounds, ...pageFolders] = process.argv.slice(2);
const kChrome = process.env.CHROME_PATH || '/usr/bin/chromium';
const kSlowdown = 4;
const kLevelSeconds = 10;

// The middle value, or the mean of the two in the middle of an even count.
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const half = sorted.length >> 1;
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}
const milliseconds = (value) => `${Math.round(value)} ms`;
const seconds = (value) => `${(value / 1000).toFixed(2)} s`;

// What each audit gives, by Lighthouse's name, and how it is printed.
const kAudited = [
  ['performance', 'performance', (value) => value.toFixed(2)],
  ['total-blocking-time', 'total blocking time', milliseconds],
  ['interactive', 'interactive', seconds],
  ['largest-contentful-paint', 'largest paint', seconds],
  ['max-potential-fid', 'first tap may wait', milliseconds],
];

const describeAudit = (figures) =>
  kAudited.map(([id, name, shown]) => `${name} ${shown(figures[id])}`).join(', ');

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
    const figures = {performance: categories.performance.score};
    for (const [id] of kAudited.slice(1)) figures[id] = audits[id]?.numericValue ?? NaN;
    return figures;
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
    return {fps, longest, after, during};
  } finally {
    await browser.close();
  }
}

const describeSlowed = ({fps, longest, after, during}) =>
  `level 1 at ${fps.toFixed(1)} frames a second; longest task ${Math.round(longest)} ms in all, ` +
  `${Math.round(after)} ms once the first frame shows; FIRE's key reached the game during: ` +
  during;

const servers = await Promise.all(pageFolders.map((folder) => serveFolder(folder)));
const addresses = servers.map((server) => `http://127.0.0.1:${server.address().port}/`);
const runs = pageFolders.map(() => ({mobile: [], slowed: []}));
try {
  for (let round = 1; round <= Number(rounds); ++round) {
    for (const [i, folder] of pageFolders.entries()) {
      const mobile = await audit(addresses[i]);
      runs[i].mobile.push(mobile);
      console.log(`${folder} mobile ${round}: ${describeAudit(mobile)}`);
      const slowed = await slowedPhone(addresses[i]);
      runs[i].slowed.push(slowed);
      console.log(`${folder} processor slowed ${kSlowdown}x ${round}: ${describeSlowed(slowed)}`);
    }
  }
  for (const [i, folder] of pageFolders.entries()) {
    const {mobile, slowed} = runs[i];
    const medians = Object.fromEntries(
        kAudited.map(([id]) => [id, median(mobile.map((figures) => figures[id]))]));
    console.log(`${folder} mobile, medians of ${rounds}: ${describeAudit(medians)}`);
    const handed = slowed.filter((run) => run.during === 'pointerdown').length;
    console.log(`${folder} processor slowed ${kSlowdown}x, medians of ${rounds}: ` +
                describeSlowed({fps: median(slowed.map((run) => run.fps)),
                                longest: median(slowed.map((run) => run.longest)),
                                after: median(slowed.map((run) => run.after)),
                                during: `pointerdown in ${handed} of ${rounds}`}));
    console.log(`${folder} desktop: ${describeAudit(await audit(addresses[i], desktopConfig))}`);
  }
} finally {
  for (const server of servers) server.close();
}
