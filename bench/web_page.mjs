// The web page's figures (make bench-web): its download size, compressed as a web server sends it
// (gzip -9 and brotli), and its time to the first frame in headless Chromium, from the start of the
// navigation to the game's first drawn frame (assets loaded, saves read, scene built), over RUNS
// fresh loads on this machine with the page served from it.
//
//   node bench/web_page.mjs [RUNS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { pageDir, startBrowser, startServer, waitForGame } from '../tests/web/harness.mjs';

const runs = Number(process.argv[2] || 5);
const files = ['index.html', 'index.js', 'index.worker.js', 'index.wasm', 'index.data'];
const mb = (n) => (n / 1e6).toFixed(2);

let raw = 0, gzip = 0, brotli = 0;
for (const f of files) {
  const data = fs.readFileSync(path.join(pageDir, f));
  const g = zlib.gzipSync(data, { level: 9 }).length;
  const b = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += data.length;
  gzip += g;
  brotli += b;
  console.log(`${f.padEnd(16)} ${mb(data.length).padStart(7)} MB   gzip ${mb(g).padStart(6)} MB   brotli ${mb(b).padStart(6)} MB`);
}
console.log(`${'page'.padEnd(16)} ${mb(raw).padStart(7)} MB   gzip ${mb(gzip).padStart(6)} MB   brotli ${mb(brotli).padStart(6)} MB`);

const server = await startServer();
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const session = await startBrowser();  // a new profile: nothing cached, no saves
    try {
      await session.page.goto(server.url);
      await waitForGame(session.page);
      times.push(await session.page.evaluate(() => Module.wsFirstFrameAt));
    } finally {
      await session.close();
    }
  }
} finally {
  server.stop();
}
times.sort((a, b) => a - b);
console.log(`first frame: median ${Math.round(times[times.length >> 1])} ms, ` +
            `min ${Math.round(times[0])} ms, max ${Math.round(times[times.length - 1])} ms over ${runs} loads`);
