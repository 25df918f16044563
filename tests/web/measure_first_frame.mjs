// Navigation to the page's first frame in headless Chromium, median of 7 loads of each kind,
// taken alternately: a first visit (everything from the page server on 127.0.0.1) and a later
// one (everything from the service worker's copy). Also the bytes a first visit moves, packed as
// the server sends them. Not a test: scripts/measure-page-start.sh prints it.
// node tests/web/measure_first_frame.mjs PAGE_FOLDER
import {launchChromium} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';

const kLoads = 7;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

const server = await serveFolder(process.argv[2]);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

// Milliseconds from the navigation's start (the page's time origin) to the first frame shown.
async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameAt !== undefined,
                             undefined, {polling: 5});
  return page.evaluate(() => Module.firstFrameAt);
}

const firstVisits = [];
const laterVisits = [];
let wireBytes = 0;
for (let load = 0; load < kLoads; ++load) {
  const context = await browser.newContext({viewport: {width: 960, height: 600}});
  const page = await context.newPage();
  await page.goto(address);
  firstVisits.push(await firstFrame(page));
  wireBytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
                                         ...performance.getEntriesByType('resource')]
                                      .reduce((sum, entry) => sum + entry.encodedBodySize, 0));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.reload();
  laterVisits.push(await firstFrame(page));
  await context.close();
}
await browser.close();
server.close();
const show = (values) => values.map((v) => v.toFixed(0)).join(' ');
console.log(`first frame, first visit: median ${median(firstVisits).toFixed(0)} ms ` +
            `(${show(firstVisits)})`);
console.log(`first frame, later visit from the service worker: median ` +
            `${median(laterVisits).toFixed(0)} ms (${show(laterVisits)})`);
console.log(`a first visit's bytes on the wire: ${wireBytes} (${(wireBytes / 1e6).toFixed(2)} MB)`);
