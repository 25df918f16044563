// Serves a folder over HTTP on 127.0.0.1 (a page's WebAssembly does not load from file://).
// node platform/web/serve.mjs FOLDER [PORT]: prints the address once it listens; port 0 picks a free one.
// A file's packed copy beside it (FILE.br, FILE.gz) is sent instead when the browser accepts it.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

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

// The packed copy when one is there and accepted, else the file itself.
async function readBestCopy(file, acceptEncoding) {
  const accepted = acceptedEncodings(acceptEncoding);
  for (const {encoding, suffix} of kPackings) {
    if (!accepted.has(encoding)) continue;
    try {
      return {body: await readFile(file + suffix), encoding};
    } catch {
      // no packed copy of this kind: try the next
    }
  }
  return {body: await readFile(file), encoding: null};
}

export function serveFolder(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const file = fileOfRequest(folder, request.url);
    if (!file) {
      response.writeHead(400);
      response.end();
      return;
    }
    try {
      const {body, encoding} = await readBestCopy(file, request.headers['accept-encoding']);
      const headers = {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                       'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding',
                       'Content-Length': body.length};
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serveFolder(process.argv[2] ?? '.', Number(process.argv[3] ?? 8960));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
