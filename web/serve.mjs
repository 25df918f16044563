// Serves a folder over HTTP on 127.0.0.1 (a page's WebAssembly does not load from file://).
// node web/serve.mjs FOLDER [PORT]: prints the address once it listens; port 0 picks a free one.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

export function serveFolder(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = join(folder, normalize(path === '/' ? '/index.html' : path));
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                               'Cache-Control': 'no-cache'});
      response.end(body);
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
