// What the web tests share: the page served on this machine (web/serve.py), Debian's Chromium headless
// over the DevTools protocol (puppeteer-core), the game's object tree read through the page's test
// hook, canvas units turned into the page's pixels, and a small PNG reader for screenshots.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.WS_WEB_DIR || path.join(root, 'build/web');
export const assetsDir = path.join(root, 'assets');
const chromium = process.env.WS_CHROMIUM || '/usr/bin/chromium';

// Waits have no time limit of their own that a slow machine could hit: this one only ends a run that
// hangs for good.
export const HANG = 600_000;

// Polls fn (on this side, not in the page) until it holds; fails only a run that hangs for good.
export async function until(fn, what = fn.toString()) {
  const start = Date.now();
  while (!(await fn())) {
    if (Date.now() - start > HANG) throw new Error(`never happened: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function startServer() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no page in ${pageDir}: run make web`);
  const proc = spawn('python3', [path.join(root, 'web/serve.py'), pageDir, '--port', '0'], {
    env: { ...process.env, WS_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /(http:\/\/\S+)/.exec(out);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error(`web/serve.py ended (${code}) before serving`)));
  });
  return { url, stop: () => proc.kill() };
}

// A browser with a profile of its own (so IndexedDB starts empty) and one page in a phone's portrait
// viewport with touch (or another viewport, with a mouse); prepare(page) sets up another page the same way.
export async function startBrowser({ width = 540, height = 960, scale = 2, touch = true } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ws-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    protocolTimeout: HANG,
    args: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--autoplay-policy=user-gesture-required', '--mute-audio'],
  });
  const log = [];
  const prepare = async (page) => {
    page.setDefaultTimeout(HANG);
    await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: touch, hasTouch: touch });
    page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`pageerror: ${e.stack || e.message}`));
  };
  const page = await browser.newPage();
  await prepare(page);
  return {
    browser, page, log, prepare,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Until the game has drawn its first frame (and so read the saves and built the scene).
export async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.wsFirstFrameAt !== undefined, { polling: 50 });
}

// Until the game has played `count` more frames.
export async function waitFrames(page, count) {
  const start = await page.evaluate(() => Module.wsFrames());
  await page.waitForFunction((n) => Module.wsFrames() >= n, { polling: 16 }, start + count);
}

export const dump = (page) => page.evaluate(() => Module.wsDump());

// Every object of the tree (depth first) with its path.
export function objects(tree) {
  const out = [];
  const walk = (n) => { out.push(n); (n.children || []).forEach(walk); };
  walk(tree);
  return out;
}
export const find = (tree, pathOrName) =>
  objects(tree).find((n) => n.path === pathOrName || n.path.endsWith('/' + pathOrName));

// Waits until fn(tree) holds, looking once a frame; returns the tree it held for. Fails only a run that
// hangs for good.
export async function waitForTree(page, fn) {
  const start = Date.now();
  for (;;) {
    const tree = await dump(page);
    if (fn(tree)) return tree;
    if (Date.now() - start > HANG) throw new Error(`the game never showed: ${fn.toString()}`);
    await waitFrames(page, 1);
  }
}

// The centre of an object's rect (canvas units: origin at the centre, y up, 1920 units high) in the
// page's CSS pixels.
export async function pagePoint(page, node) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [x, y, w, h] = node.rect;
  const unit = box.height / 1920;
  return { x: box.left + box.width / 2 + (x + w / 2) * unit, y: box.top + box.height / 2 - (y + h / 2) * unit };
}

// A finger on the screen: down at `from`, moved in `steps` steps to `to` (a frame between each), up.
export async function touchDrag(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from.x, from.y);
  await waitFrames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await waitFrames(page, 1);
  }
  await waitFrames(page, 1);
  await page.touchscreen.touchEnd();
}

// The level file of a language's first normal level, from the catalogue the game reads.
export function firstLevel(language = 0) {
  const catalogue = JSON.parse(fs.readFileSync(path.join(assetsDir, 'DataFile/Catalogue.json'), 'utf8'));
  const lang = catalogue.languages.find((l) => l.index === language);
  const level = lang.levels.find((l) => l.ID === 0);
  const file = JSON.parse(fs.readFileSync(path.join(assetsDir, level.levelFile + '.json'), 'utf8'));
  const words = JSON.parse(file.dataWordPosition).private_ad.map((t) => JSON.parse(t));
  return { id: level.ID, gameMode: file.gameMode, words };
}

// A PNG (8-bit RGB or RGBA, not interlaced, as Chromium writes them) as RGBA pixels.
export function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const len = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('unsupported PNG');
      colorType = data[9];
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error(`unsupported PNG colour type ${colorType}`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// How much of a picture is drawn: the number of distinct colours (to 4 bits a channel) and the share
// of pixels that differ from the most common colour.
export function pictureStats({ width, height, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height; ++i) {
    const key = ((pixels[i * 4] >> 4) << 8) | ((pixels[i * 4 + 1] >> 4) << 4) | (pixels[i * 4 + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const top = Math.max(...counts.values());
  return { colours: counts.size, drawnShare: 1 - top / (width * height) };
}
