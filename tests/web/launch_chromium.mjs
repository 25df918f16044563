// The headless Chromium every page test and measurement drives: Debian's own build, quiet (no
// background traffic, no first-run pages), and muted unless the sound must reach the sound server.
// A page test runs inside runPageTest, which serves its folder, launches the browser and ends the
// process with the test's outcome.
import {chromium} from 'playwright-core';
import {serveFolder} from '../../platform/web/serve.mjs';

export function launchChromium({heard = false} = {}) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
    ignoreDefaultArgs: heard ? ['--mute-audio'] : [],
  });
}

// Serves `folder` on an ephemeral port and runs `test(browser, address)` in a fresh Chromium.
// Whatever happens, the browser and the server are closed and `cleanUp` runs; the process then
// exits with 0 when the test returned and 1 when it threw (its error on standard error).
export async function runPageTest(folder, test, {cleanUp = () => {}} = {}) {
  const server = await serveFolder(folder);
  const address = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launchChromium();
  let failed = false;
  try {
    await test(browser, address);
  } catch (error) {
    console.error(error);
    failed = true;
  } finally {
    await browser.close();
    server.close();
    cleanUp();
  }
  process.exit(failed ? 1 : 0);
}

// Resolves once the game has shown its first frames. A loaded machine may take long to compile
// the page's code, so the wait is generous.
export const gameIsShowing = (page) => page.waitForFunction(
    () => window.Module && Module.framesShown > 2, null, {timeout: 120000});
