// What the browser tests share: a static server on 127.0.0.1 for build/web,
// and Debian's chromium driven by playwright-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.QUILTOR_WEB_DIR || path.resolve(here, '../../build/web');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves webDir on a free port of 127.0.0.1 only; stop() ends it and every
// open connection, as a server that went away would.
export async function startServer() {
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, '');
    const file = path.join(webDir, name || 'quiltor.html');
    if (!file.startsWith(webDir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

// Headless chromium with WebGL through SwiftShader and nothing reaching out
// to the network on its own.
export async function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run', '--disable-default-apps', ...extraArgs,
    ],
  });
}

// A page of the game with its console collected as {type, text}.
export async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
  page.on('pageerror', (error) => lines.push({ type: 'error', text: 'pageerror: ' + error.message }));
  await page.goto(url);
  return { page, lines };
}

// Resolves once the game has drawn its first frame; its time since load in ms.
export async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module && window.Module.firstFrameMs !== undefined,
                             null, { timeout });
  return page.evaluate(() => window.Module.firstFrameMs);
}

// Pixel questions about screenshots (PNG buffers), answered by the page's own
// image decoder. Rectangles are in screenshot pixels: {x, y, w, h}.
async function imageQuery(page, pngs, query, rect) {
  return page.evaluate(async ({ images, query, rect }) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const r = rect || { x: 0, y: 0, w: bitmap.width, h: bitmap.height };
      const canvas = new OffscreenCanvas(r.w, r.h);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, -r.x, -r.y);
      return context.getImageData(0, 0, r.w, r.h).data;
    };
    const data = await Promise.all(images.map(decode));
    if (query === 'colours') {
      const seen = new Set();
      for (let i = 0; i < data[0].length; i += 4)
        seen.add((data[0][i] << 16) | (data[0][i + 1] << 8) | data[0][i + 2]);
      return seen.size;
    }
    if (query === 'saturated') {
      // The centre of the strongly coloured pixels (the figures), or null.
      let n = 0, sx = 0, sy = 0;
      const w = rect ? rect.w : 0;
      for (let i = 0; i < data[0].length; i += 4) {
        const c = [data[0][i], data[0][i + 1], data[0][i + 2]];
        if (Math.max(...c) - Math.min(...c) < 80) continue;
        const p = i / 4;
        sx += p % w;
        sy += Math.floor(p / w);
        ++n;
      }
      return n ? { x: rect.x + sx / n, y: rect.y + sy / n, pixels: n } : null;
    }
    if (query === 'mean') {
      const sum = [0, 0, 0];
      for (let i = 0; i < data[0].length; i += 4)
        for (let c = 0; c < 3; ++c) sum[c] += data[0][i + c];
      return sum.map((v) => v / (data[0].length / 4));
    }
    // 'changed': the share of pixels that differ between the two pictures.
    let changed = 0;
    for (let i = 0; i < data[0].length; i += 4)
      if (Math.abs(data[0][i] - data[1][i]) + Math.abs(data[0][i + 1] - data[1][i + 1]) +
          Math.abs(data[0][i + 2] - data[1][i + 2]) > 24)
        ++changed;
    return changed / (data[0].length / 4);
  }, { images: pngs.map((p) => p.toString('base64')), query, rect });
}

export const distinctColours = (page, png, rect) => imageQuery(page, [png], 'colours', rect);
export const colouredCentre = (page, png, rect) => imageQuery(page, [png], 'saturated', rect);
export const meanColour = (page, png, rect) => imageQuery(page, [png], 'mean', rect);
export const changedShare = (page, a, b, rect) => imageQuery(page, [a, b], 'changed', rect);

// A one-finger drag through the browser's touch input, in CSS pixels, with
// frames in between so the game sees the finger move.
export async function touchDrag(page, from, to, steps = 15) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, point) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [],
  });
  await touch('touchStart', from);
  await page.waitForTimeout(100);
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', {
      x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps,
    });
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(100);
  await touch('touchEnd');
  await cdp.detach();
}

// Polls `probe` until `done(value)` holds or `ms` pass; the last value. A busy
// machine draws late, and a fixed wait would make the tests flaky there.
export async function eventually(probe, done, ms = 10000) {
  const end = Date.now() + ms;
  let value = await probe();
  while (!done(value) && Date.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, 200));
    value = await probe();
  }
  return value;
}
