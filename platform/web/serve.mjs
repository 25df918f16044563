// Serves a folder over HTTP on 127.0.0.1 (a page's WebAssembly does not load from file://).
// node platform/web/serve.mjs FOLDER [PORT]: prints the address once it listens; port 0 picks a
// free one. The folder is required: served from wherever it is started, a default would serve
// whatever lies there.
// A file's packed copy beside it (FILE.br, FILE.gz) is sent instead when the browser accepts it
// and the copy is not older than the file.
import {createServer} from 'node:http';
import {constants, realpathSync} from 'node:fs';
import {open, realpath, stat} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // the browser compiles it while it arrives only with this type
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Best first.
const kPackings = [{encoding: 'br', suffix: '.br'}, {encoding: 'gzip', suffix: '.gz'}];

// The server listens on the loopback address only, so no other machine reaches it; and it answers
// only under one of these names with its port, so a page of another site whose name was pointed
// at 127.0.0.1 (DNS rebinding) reads nothing. `[::1]` is this machine too, for a browser that
// asks under that name through a forwarder; the server itself does not listen there.
const kAddress = '127.0.0.1';
const kOwnNames = ['127.0.0.1', 'localhost', '[::1]'];

const kAllowedMethods = 'GET, HEAD';
const kDefaultPort = 8960;

// Opening never follows a link in the last place (the real path was checked a moment before) and
// never waits for a writer (a FIFO swapped in after that check). Windows has neither flag.
const kOpenFlags = constants.O_RDONLY | (constants.O_NOFOLLOW ?? 0) | (constants.O_NONBLOCK ?? 0);

// The file a request names inside the folder, or null for an address that is not one.
export function fileOfRequest(folder, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://host').pathname);
  } catch {
    return null;  // a malformed %-escape ("/%"), or no address at all
  }
  if (path.includes('\0')) return null;
  return join(folder, normalize(path === '/' ? '/index.html' : path));
}

// Whether a request's Host header names this server as it is reached from this machine.
function isOwnHost(host, port) {
  const asked = (host ?? '').toLowerCase();
  return kOwnNames.some((name) => asked === `${name}:${port}`);
}

// Which packings the browser takes, from its Accept-Encoding ("gzip, deflate, br;q=0.9").
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const refused = parameters.some((p) => /^\s*q\s*=\s*0(\.0*)?\s*$/.test(p));
    if (name && !refused) accepted.add(name.trim());
  }
  return accepted;
}

function isInside(root, path) {
  return path.startsWith(root.endsWith(sep) ? root : root + sep);
}

// A regular file whose real path lies inside the real folder `root`, opened, or null. A link
// inside the folder is followed only as far as it stays inside.
async function openInside(root, path) {
  let handle;
  try {
    const real = await realpath(path);
    if (!isInside(root, real)) return null;
    handle = await open(real, kOpenFlags);
    const about = await handle.stat();
    if (!about.isFile()) throw new Error('not a regular file');
    return {handle, size: about.size, mtimeMs: about.mtimeMs};
  } catch {
    await handle?.close();
    return null;
  }
}

// The packed copy when one is there, accepted and not older than the file, else the file itself;
// null when the file is not there. A copy older than its file is stale: the file was rebuilt
// since, and only the file has its current bytes. Checked at each request rather than once at
// start, since a build run while the server serves can leave copies behind at any time.
async function openBestCopy(root, file, acceptEncoding) {
  const plain = await openInside(root, file);
  if (!plain) return null;
  const accepted = acceptedEncodings(acceptEncoding);
  for (const {encoding, suffix} of kPackings) {
    if (!accepted.has(encoding)) continue;
    const packed = await openInside(root, file + suffix);
    if (packed && packed.mtimeMs >= plain.mtimeMs) {
      await plain.handle.close();
      return {...packed, encoding};
    }
    await packed?.handle.close();
  }
  return {...plain, encoding: null};
}

function answerEmpty(response, status, headers = {}) {
  response.writeHead(status, headers);
  response.end();
}

// Sends the copy's bytes as they are read, never more than it held when opened. A file cut while
// it is sent ends the connection, so the browser never waits for bytes that will not come. (Not
// stream.pipeline: told not to end the answer, it reports every answer as closed too early.)
function sendCopy(copy, response) {
  if (copy.size === 0) {
    copy.handle.close();
    response.end();
    return;
  }
  const bytes = copy.handle.createReadStream({start: 0, end: copy.size - 1});
  let sent = 0;
  bytes.on('data', (chunk) => {
    sent += chunk.length;
  });
  bytes.on('end', () => (sent < copy.size ? response.destroy() : response.end()));
  bytes.on('error', () => response.destroy());
  response.on('close', () => bytes.destroy());  // the browser went away: stop reading, close
  bytes.pipe(response, {end: false});
}

async function answer(root, port, request, response) {
  if (!isOwnHost(request.headers.host, port)) return answerEmpty(response, 421);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    return answerEmpty(response, 405, {'Allow': kAllowedMethods});
  }
  const file = fileOfRequest(root, request.url);
  if (!file) return answerEmpty(response, 400);
  const copy = await openBestCopy(root, file, request.headers['accept-encoding']);
  if (!copy) return answerEmpty(response, 404);
  const headers = {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                   'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding',
                   'Content-Length': copy.size};
  if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    await copy.handle.close();
    response.end();
    return;
  }
  sendCopy(copy, response);
}

// The folder's real path, or an error that says in one line why it cannot be served.
async function realFolder(folder) {
  let real;
  try {
    real = await realpath(folder);
  } catch (error) {
    const named = JSON.stringify(folder);  // a newline in a name stays on the one line
    throw new Error(error.code === 'ENOENT' ? `there is no folder ${named}` :
                                              `cannot open ${named} (${error.code})`);
  }
  if (!(await stat(real)).isDirectory()) {
    throw new Error(`${JSON.stringify(folder)} is not a folder`);
  }
  return real;
}

function listenError(error, port) {
  if (error.code === 'EADDRINUSE') {
    return new Error(`port ${port} on ${kAddress} is in use ` +
                     '(give another, or 0 for a free one)');
  }
  return new Error(`cannot listen on ${kAddress}:${port} (${error.code ?? error.message})`);
}

// Serves `folder` until closed; resolves once it listens (port 0 picks a free port) and rejects
// with a one-line reason when the folder cannot be served or the port cannot be taken.
export async function serveFolder(folder, port = 0) {
  const root = await realFolder(folder);
  const server = createServer((request, response) => {
    answer(root, server.address().port, request, response).catch(() => response.destroy());
  });
  await new Promise((resolve, reject) => {
    server.once('error', (error) => reject(listenError(error, port)));
    server.listen(port, kAddress, resolve);
  });
  return server;
}

// The port a command line names, or null when it is not a whole number from 0 to 65535.
function portOf(text) {
  if (text === undefined) return kDefaultPort;
  if (!/^[0-9]{1,5}$/.test(text) || Number(text) > 65535) return null;
  return Number(text);
}

// Compared as real paths: the module's URL is percent-encoded ("my%20games") and the command's
// path is raw and may pass through links.
function isTheProgramRun() {
  try {
    return realpathSync(fileURLToPath(import.meta.url)) === realpathSync(process.argv[1]);
  } catch {
    return false;  // no program path at all (node -e, a REPL)
  }
}

async function main([folder, portText, ...rest]) {
  if (folder === undefined || rest.length > 0) {
    console.error('usage: node serve.mjs FOLDER [PORT] (the page\'s folder, e.g. build/web; ' +
                  `PORT defaults to ${kDefaultPort}, 0 picks a free one)`);
    process.exitCode = 2;
    return;
  }
  const port = portOf(portText);
  if (port === null) {
    console.error(`serve.mjs: the port ${JSON.stringify(portText)} is not a whole number ` +
                  'from 0 to 65535');
    process.exitCode = 2;
    return;
  }
  try {
    const server = await serveFolder(folder, port);
    console.log(`http://${kAddress}:${server.address().port}/`);
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    // Not process.exit(): called here, it made node report the listen error as unhandled.
    process.exitCode = 1;
  }
}

if (isTheProgramRun()) await main(process.argv.slice(2));
