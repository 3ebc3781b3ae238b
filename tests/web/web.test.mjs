// The browser build in headless chromium: make web-test (after make web).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  webDir, startServer, launchBrowser, openGame, firstFrame, distinctColours, meanColour,
  changedShare, colouredCentre, touchDrag, eventually,
} from './support.mjs';

// A phone in portrait: 405 x 720 CSS pixels at devicePixelRatio 2.
const phone = { viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, hasTouch: true,
                isMobile: true };
const nativeGame = process.env.QUILTOR_NATIVE ||
  path.resolve(webDir, '../default/app/quiltor');

let server;
let browser;

before(async () => {
  for (const file of ['quiltor.html', 'quiltor.js', 'quiltor.wasm', 'quiltor.data', 'sw.js'])
    assert.ok(existsSync(path.join(webDir, file)), `${file} missing in ${webDir}: run make web`);
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

// The game's own output: what it printed (console.log), in order.
const printed = (lines) => lines.filter((l) => l.type === 'log').map((l) => l.text);

async function autoplayLines(page, lines, range) {
  await page.goto(`${server.url}quiltor.html?--headless+--autoplay+${range}`);
  await page.waitForFunction(() => window.Module && window.Module.quiltorMainReturned, null,
                             { timeout: 120000 });
  return printed(lines);
}

test('the page loads and draws the level map, sharp at the device pixel ratio', async () => {
  const context = await browser.newContext(phone);
  const { page, lines } = await openGame(context, `${server.url}quiltor.html`);
  const ms = await firstFrame(page);
  console.log(`# first map frame ${ms.toFixed(0)} ms after the page started loading`);
  await page.waitForTimeout(500);
  const shot = await page.screenshot();
  assert.ok(await distinctColours(page, shot) > 20, 'the screenshot is (nearly) one colour');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  assert.deepEqual(canvas, { width: 810, height: 1440 });
  assert.deepEqual(lines.filter((l) => l.type === 'error'), []);
  await context.close();
});

test('without WebAssembly or WebGL the page says what is missing', async () => {
  const noWebAssembly = await browser.newContext();
  try {
    const page = await noWebAssembly.newPage();
    await page.addInitScript(() => { delete window.WebAssembly; });
    await page.goto(`${server.url}quiltor.html`);
    await page.waitForTimeout(1000);
    assert.match(await page.textContent('#status'), /cannot run WebAssembly/);
  } finally {
    await noWebAssembly.close();
  }
  const noWebGL = await launchBrowser(['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await noWebGL.newPage();
    await page.goto(`${server.url}quiltor.html`);
    await page.waitForTimeout(1000);
    assert.match(await page.textContent('#status'), /WebGL .*unavailable/);
  } finally {
    await noWebGL.close();
  }
});

test('the canvas follows a turn of the phone', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, `${server.url}quiltor.html`);
  await firstFrame(page);
  await page.setViewportSize({ width: 720, height: 405 });
  await page.waitForFunction(() => document.getElementById('canvas').width === 1440,
                             null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => document.getElementById('canvas').height), 810);
  await context.close();
});

test('a touch drag from the pool places a figure on level 1', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, `${server.url}quiltor.html?--level+1`);
  await firstFrame(page);
  await page.waitForTimeout(500);
  const board = { x: 0, y: 140, w: 810, h: 800 };
  const pool = { x: 20, y: 1010, w: 230, h: 250 };
  const before = await page.screenshot();
  // A finger is one pointer: the browser must not send its mouse events too.
  await page.evaluate(() => {
    window.mouseEvents = 0;
    for (const type of ['mousedown', 'mouseup'])
      window.addEventListener(type, () => ++window.mouseEvents, true);
  });
  // The pool's first figure (the orange one), found by its colour, onto the
  // board's left column: a carried figure rides above the finger.
  const figure = await colouredCentre(page, before, pool);
  assert.ok(figure && figure.pixels > 1000, 'no figure at the start of the pool');
  const from = { x: figure.x / 2, y: figure.y / 2 };
  await touchDrag(page, from, { x: from.x + 10, y: from.y - 140 });
  const [boardChange, poolChange] = await eventually(async () => {
    const afterDrop = await page.screenshot();
    return [await changedShare(page, before, afterDrop, board),
            await changedShare(page, before, afterDrop, pool)];
  }, ([b, p]) => b > 0.03 && p > 0.1);
  assert.ok(boardChange > 0.03, `the board hardly changed (${boardChange})`);
  assert.ok(poolChange > 0.1, `the figure did not leave the pool (${poolChange})`);
  assert.equal(await page.evaluate(() => window.mouseEvents), 0);
  await context.close();
});

test('the browser\'s back goes from level 1 to the map and stays on the page', async () => {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, `${server.url}quiltor.html?--level+1`);
  await firstFrame(page);
  // Browsers keep the page's own history entry only after a touch; this one
  // lands on the board's empty corner.
  await page.touchscreen.tap(380, 120);
  await page.waitForTimeout(300);
  const level = await page.screenshot();
  await page.goBack();
  // The map's first tile is where the level's board was.
  const tile = { x: 45, y: 320, w: 210, h: 230 };
  const change = await eventually(async () => changedShare(page, level, await page.screenshot(),
                                                           tile), (c) => c > 0.3);
  assert.ok(change > 0.3, `back did not leave the level (${change})`);
  assert.match(page.url(), /quiltor\.html\?--level\+1$/);
  await context.close();
});

test('a solved level survives a reload, and the page plays with the server gone', async () => {
  const context = await browser.newContext(phone);
  const { page, lines } = await openGame(context, `${server.url}quiltor.html`);
  await firstFrame(page);
  await page.waitForTimeout(300);
  const levelTwo = { x: 300, y: 325, w: 210, h: 220 };
  const locked = await meanColour(page, await page.screenshot(), levelTwo);

  // Level 1 played to the end by the game itself, in this page's store.
  const played = await autoplayLines(page, lines, '1-1');
  assert.match(played.at(-1) ?? '', /^level 1 /);
  await page.waitForFunction(() => window.Module.quiltorSaves > 0 && !window.Module.quiltorSaving(),
                             null, { timeout: 10000 });

  await page.goto(`${server.url}quiltor.html`);
  await firstFrame(page);
  await page.waitForTimeout(300);
  const opened = await meanColour(page, await page.screenshot(), levelTwo);
  const distance = opened.reduce((d, v, i) => d + Math.abs(v - locked[i]), 0);
  assert.ok(distance > 40, `level 2 looks as locked as before (${locked} vs ${opened})`);

  // The service worker has the files by now: the page plays without the server.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                             { timeout: 10000 });
  await server.stop();
  await assert.rejects(fetch(`${server.url}quiltor.html`));
  await page.reload();
  await firstFrame(page);
  await page.waitForTimeout(300);
  const offline = await page.screenshot();
  assert.ok(await distinctColours(page, offline) > 20, 'offline, the page draws nothing');
  const stillOpen = await meanColour(page, offline, levelTwo);
  assert.ok(stillOpen.reduce((d, v, i) => d + Math.abs(v - opened[i]), 0) < 10,
            'offline, the progress is not the same');
  await context.close();
  server = await startServer();
});

test('without IndexedDB the game plays and says once that progress is not kept', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => { delete window.indexedDB; });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(`${server.url}quiltor.html?--headless+--autoplay+1-2`);
  await page.waitForFunction(() => window.Module && window.Module.quiltorMainReturned, null,
                             { timeout: 60000 });
  await page.waitForTimeout(300);
  assert.equal(lines.filter((l) => /^level [12] /.test(l)).length, 2);
  assert.equal(lines.filter((l) => /IndexedDB/.test(l)).length, 1, lines.join('\n'));
  await context.close();
});

test('--headless --autoplay 1-3 prints what the desktop build prints', async () => {
  assert.ok(existsSync(nativeGame), `${nativeGame} missing: build the desktop game (make build)`);
  const folder = mkdtempSync(path.join(tmpdir(), 'quiltor-web-test-'));
  let native;
  try {
    native = execFileSync(nativeGame, ['--headless', '--autoplay', '1-3', '--prefs',
                                       path.join(folder, 'prefs.sqlite')], { encoding: 'utf8' })
      .trim().split('\n');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  const context = await browser.newContext(phone);
  const { page, lines } = await openGame(context, 'about:blank');
  const started = Date.now();
  const web = await autoplayLines(page, lines, '1-3');
  console.log(`# autoplay 1-3 in the browser: ${Date.now() - started} ms`);
  assert.equal(native.length, 3);
  assert.deepEqual(web, native);
  await context.close();
});
