// The table of scripts/profile-web.sh: the share of a steady frame each drawing routine takes in
// each build. The two compilers inline differently, so functions are counted under the routine
// they belong to.
import fs from 'node:fs';

const dir = process.argv[2];
const frames = 4500;
const routines = [
  // A kept picture's long runs are copied by the C library, whose copies a steady frame makes
  // for nothing else.
  ['pictures (masked stretches and kept copies)',
    /blitBlocks|stretchBlit|mapAxis|blocksFor|blitRows|blitPixels|drawSprite|stretchPicture|drawStretched|copyRun|memmove|memcpy/],
  ['wide pen', /strokeWide|strokeSegment/],
  ['box fills (fillPixelRows)', /fillRowsClone|fillPixelRows|fillBox/],
  ['span fills (fillPixels)', /fillClone|fillPixels|fillSpan/],
  ['polygons', /rasterPolygon/],
  ['ellipses', /rowSpan|rasterEllipse/],
  ['text', /blendRows|drawText\b|drawText\(/],
];
const routineOf = (name) => (routines.find(([, pattern]) => pattern.test(name)) ?? ['the rest'])[0];

// Milliseconds per routine of one run.
function browserRun(frameCount, run) {
  const runDir = `${dir}/browser-${frameCount}-${run}`;
  const profile = JSON.parse(fs.readFileSync(`${runDir}/${fs.readdirSync(runDir)[0]}`));
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const ms = new Map();
  profile.samples.forEach((id, i) => {
    const routine = routineOf(nodes.get(id).callFrame.functionName);
    ms.set(routine, (ms.get(routine) ?? 0) + (profile.timeDeltas[i] ?? 0) / 1000);
  });
  return ms;
}
function nativeRun(frameCount, run) {
  const ms = new Map();
  for (const line of fs.readFileSync(`${dir}/native-${frameCount}-${run}.txt`, 'utf8').split('\n')) {
    const match = line.match(/^\s*(\d+)\s+\[.\]\s+(.*?)\s*$/);
    if (!match) continue;
    const routine = routineOf(match[2]);
    ms.set(routine, (ms.get(routine) ?? 0) + Number(match[1]) * 0.25);
  }
  return ms;
}
const median = (values) => values.slice().sort((a, b) => a - b)[1];
function steadyFrame(runOf) {
  const runs = { 1500: [], 6000: [] };
  for (const count of [1500, 6000]) for (const run of [1, 2, 3]) runs[count].push(runOf(count, run));
  const perFrame = new Map();
  for (const routine of [...routines.map(([name]) => name), 'the rest']) {
    const at = (count) => median(runs[count].map((ms) => ms.get(routine) ?? 0));
    perFrame.set(routine, ((at(6000) - at(1500)) / frames) * 1000);
  }
  return perFrame;
}

const browser = steadyFrame(browserRun);
const native = steadyFrame(nativeRun);
const total = (perFrame) => [...perFrame.values()].reduce((a, b) => a + b, 0);
const [browserTotal, nativeTotal] = [total(browser), total(native)];
// The profilers slow the drivers unevenly on a shared machine, so each build's routines are
// given as shares of its own steady frame; a routine whose share is larger in the browser build
// is where that build loses most against the native one.
console.log('| routine | browser build | native | browser share / native share |');
console.log('|---|---|---|---|');
for (const [routine, us] of browser) {
  const browserShare = us / browserTotal;
  const nativeShare = native.get(routine) / nativeTotal;
  console.log(`| ${routine} | ${(100 * browserShare).toFixed(0)}% | ` +
    `${(100 * nativeShare).toFixed(0)}% | ${(browserShare / nativeShare).toFixed(2)} |`);
}
