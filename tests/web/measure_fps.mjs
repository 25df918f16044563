// Frames a second of the page in headless Chromium over 10 s of level 1 with the torch on.
// Not a test: scripts/measure-web.sh prints it with the page's other figures.
// node tests/web/measure_fps.mjs PAGE_FOLDER
import {chromium} from 'playwright-core';
import {serveFolder} from '../../web/serve.mjs';

const kSeconds = 10;
const server = await serveFolder(process.argv[2]);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await browser.newPage({viewport: {width: 960, height: 600}});
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => window.Module && Module.framesShown > 2);
  await page.keyboard.press('Space');
  await page.keyboard.press('KeyN');
  const {frames, seconds, screen} = await page.evaluate((span) => new Promise((resolve) => {
    const firstFrames = Module.framesShown;
    const start = performance.now();
    setTimeout(() => resolve({frames: Module.framesShown - firstFrames,
                              seconds: (performance.now() - start) / 1000,
                              screen: Module.field('st')}), span * 1000);
  }), kSeconds);
  console.log(`fps=${(frames / seconds).toFixed(1)} frames=${frames} seconds=${seconds.toFixed(2)}` +
              ` screen=${screen}`);
} finally {
  await browser.close();
  server.close();
}
