// What the page tests share: a static server for a built page, headless Chromium through
// puppeteer-core, waits with deadlines, and the comparison of a canvas with the frame the
// program composed for it.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'text/plain'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function chromiumPath() {
  for (const candidate of ['/usr/bin/chromium', '/usr/bin/chromium-browser',
                           '/usr/bin/google-chrome']) {
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no Chromium: install Debian\'s chromium');
}

// `beforeLoad`, when given, runs in the page before any of its scripts.
async function openPage(folder, beforeLoad = null) {
  const server = await serve(path.resolve(folder));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
           '--window-size=1280,900'],
  });
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 900});
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  if (beforeLoad !== null) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  return {
    server, browser, page, problems,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Waits until the function, run in the page, gives a true value; fails after the deadline.
async function waitFor(page, what, test, argument, seconds = 10) {
  try {
    await page.waitForFunction(test, {timeout: seconds * 1000, polling: 20}, argument);
  } catch (error) {
    throw new Error(`waited ${seconds} s for ${what}`);
  }
}

// The pixels where the canvas differs from the frame the program last presented for the
// window, at most a few of them, and how many there are.
async function canvasAgainstFrame(page, windowId) {
  return page.evaluate((id) => {
    const w = Module.page.windows[id];
    const pointer = Module._web_presented_pixels(id);
    if (!w || pointer === 0) return {count: -1, first: []};
    const shown = w.context.getImageData(0, 0, w.width, w.height).data;
    const frame = Module.HEAPU32.subarray(pointer >> 2, (pointer >> 2) + w.width * w.height);
    let count = 0;
    const first = [];
    for (let i = 0; i < frame.length; ++i) {
      const v = frame[i];
      const r = (v >>> 16) & 0xff, g = (v >>> 8) & 0xff, b = v & 0xff;
      if (shown[i * 4] !== r || shown[i * 4 + 1] !== g || shown[i * 4 + 2] !== b ||
          shown[i * 4 + 3] !== 255) {
        if (first.length < 4) first.push({x: i % w.width, y: Math.floor(i / w.width)});
        ++count;
      }
    }
    return {count, first};
  }, windowId);
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

module.exports = {openPage, waitFor, canvasAgainstFrame, check};
