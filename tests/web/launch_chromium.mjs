// The headless Chromium every page test and measurement drives: Debian's own build, quiet (no
// background traffic, no first-run pages), and muted unless the sound must reach the sound server.
import {chromium} from 'playwright-core';

export function launchChromium({heard = false} = {}) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
    ignoreDefaultArgs: heard ? ['--mute-audio'] : [],
  });
}
