// Finishes the page's folder after the build: writes the service worker with the files it keeps
// and their version (a digest of their bytes), then packs every text and code file as .gz and
// .br beside itself for servers that send a packed copy when the browser accepts one, and last
// lists every file's SHA-256 in SHA256SUMS (as sha256sum -c reads it). Packing stores no name
// and no time, so the same files pack to the same bytes.
// node platform/web/finish-page.mjs SOURCE_WEB_FOLDER PAGE_FOLDER
import {createHash} from 'node:crypto';
import {readdirSync, readFileSync, renameSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const [source, page] = process.argv.slice(2);

// Written beside and renamed, so a server never sends half a file.
function writeWhole(path, bytes) {
  writeFileSync(`${path}.part`, bytes);
  renameSync(`${path}.part`, path);
}

const icons = readdirSync(join(page, 'icons')).sort().map((name) => `icons/${name}`);
const pageFiles = ['index.html', 'page.js', 'touch.js', 'replay.js', 'sound_worklet.js', 'qor.js',
                   'qor.wasm', 'qor_sound.wasm', 'qor.webmanifest'];
const kept = [...pageFiles, ...icons];
const digest = createHash('sha256');
for (const file of kept) digest.update(file).update(readFileSync(join(page, file)));
const version = digest.digest('hex').slice(0, 16);
const worker = readFileSync(join(source, 'sw.js'), 'utf8')
                   .replace('@QOR_PAGE_VERSION@', version)
                   .replace('/* @QOR_PAGE_FILES@ */ []', JSON.stringify(['./', ...kept]));
if (worker.includes('@QOR_PAGE_')) throw new Error('finish-page: sw.js has a blank left');
writeWhole(join(page, 'sw.js'), worker);

for (const file of [...pageFiles, 'sw.js']) {
  const bytes = readFileSync(join(page, file));
  writeWhole(join(page, `${file}.gz`), gzipSync(bytes, {level: 9}));
  const best = {[constants.BROTLI_PARAM_QUALITY]: 11,
                [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length};
  writeWhole(join(page, `${file}.br`), brotliCompressSync(bytes, {params: best}));
}
// Every file of the page but the list itself, by its path in the page, in byte order.
function pageFilesUnder(folder, prefix = '') {
  return readdirSync(join(folder, prefix)).flatMap((name) => {
    const path = prefix ? `${prefix}/${name}` : name;
    return statSync(join(folder, path)).isDirectory() ? pageFilesUnder(folder, path) : [path];
  });
}
const sums = pageFilesUnder(page)
                 .filter((path) => path !== 'SHA256SUMS' && !path.endsWith('.part'))
                 .sort((a, b) => (Buffer.compare(Buffer.from(a), Buffer.from(b))))
                 .map((path) => `${createHash('sha256').update(readFileSync(join(page, path)))
                                      .digest('hex')}  ${path}\n`);
writeWhole(join(page, 'SHA256SUMS'), sums.join(''));
console.log(`finish-page: version ${version}`);
