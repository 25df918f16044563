// The browser build's frame in headless Chromium, where players run it: the headless driver built
// for a page (build/web-cmake/qor-headless-page.js) runs a driver script in a fresh page, and the
// page's main thread's processor time for the run is read from the browser's own counters.
// Prints one line a run: the script's name, the processor seconds, and what the driver printed on
// its standard output.
// Not a test: scripts/measure-web.sh takes its figure from these lines.
// node tests/web/measure_frame_chromium.mjs DRIVER_FOLDER RUNS SCRIPT...
import fs from 'node:fs';
import path from 'node:path';

import {launchChromium} from './launch_chromium.mjs';
import {serveFolder} from '../../platform/web/serve.mjs';

const [folder, runs, ...scripts] = process.argv.slice(2);
const kPage = '/measure-frame.html';
// The driver reads its script and keeps its save in the page's own memory.
const kPageText = `<!doctype html><script>
var Module = {printed: [], print: (line) => Module.printed.push(line)};
Module.ready = new Promise((resolve) => { Module.onRuntimeInitialized = resolve; });
</script><script src="qor-headless-page.js"></script>`;

// In the page: runs the driver on the script and gives back what it printed.
async function runDriver(script) {
  await Module.ready;
  Module.FS.mkdir('/save');
  Module.FS.writeFile('/script.txt', script);
  Module.callMain(['/script.txt']);
  return Module.printed.join('\n');
}

// The page's main thread's processor time so far, in seconds: the browser's task time counted in
// thread ticks rather than wall time, so that other work on the machine does not stretch it.
async function mainThreadSeconds(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const server = await serveFolder(folder);
const browser = await launchChromium();
try {
  for (let run = 0; run < Number(runs); ++run) {
    for (const file of scripts) {
      const script = fs.readFileSync(file, 'utf8').replace(/^savedir .*$/m, 'savedir /save');
      const page = await browser.newPage();
      await page.route(`**${kPage}`,
                       (route) => route.fulfill({contentType: 'text/html', body: kPageText}));
      const session = await page.context().newCDPSession(page);
      await session.send('Performance.enable', {timeDomain: 'threadTicks'});
      await page.goto(`http://127.0.0.1:${server.address().port}${kPage}`);
      const before = await mainThreadSeconds(session);
      const printed = await page.evaluate(runDriver, script);
      const after = await mainThreadSeconds(session);
      const output = printed.replace(/\s+/g, ' ');
      console.log(`${path.basename(file)} ${(after - before).toFixed(4)} ${output}`);
      await page.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
