// The CPU the whole of headless Chromium takes for a second at the menu and a second of play
// in the game's page, beside a page of the same canvases drawing nothing on a 24 ms beat (the
// floor), in one run, each second measured three times and the middle one compared; and the
// size of the program's wasm, plain and gzipped.
//   node PageCpuShare.js PAGE_FOLDER FLOOR_FOLDER
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {openPage, waitFor} = require('../../tests/web/PageDriver');

// The time on a CPU of the process and everything it started, in seconds, from the scheduler's
// count of each thread in nanoseconds (the clock ticks of /proc/PID/stat come 10 ms at a time).
function treeSeconds(root) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (error) {
      // Gone meanwhile.
    }
  }
  let total = 0;
  for (const pid of parents.keys()) {
    let at = pid;
    while (at > 1 && at !== root) at = parents.get(at);
    if (at !== root) continue;
    try {
      for (const thread of fs.readdirSync(`/proc/${pid}/task`)) {
        total += Number(fs.readFileSync(`/proc/${pid}/task/${thread}/schedstat`, 'utf8')
                            .split(' ')[0]);
      }
    } catch (error) {
      // Gone meanwhile.
    }
  }
  return total / 1e9;
}

// The browser's share of a core over one second, three times: the middle one, and all three.
async function measure(session) {
  const pid = session.browser.process().pid;
  const shares = [];
  for (let second = 0; second < 3; ++second) {
    const from = treeSeconds(pid);
    const start = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const wall = Number(process.hrtime.bigint() - start) / 1e9;
    shares.push((treeSeconds(pid) - from) / wall);
  }
  return {middle: [...shares].sort((a, b) => a - b)[1], all: shares};
}

async function main() {
  const [pageFolder, floorFolder] = process.argv.slice(2);

  const floorSession = await openPage(floorFolder);
  await waitFor(floorSession.page, 'the floor\'s beats', () => beats > 20);
  const floor = await measure(floorSession);
  await floorSession.close();
  const pixelSession = await openPage(floorFolder, () => {
    window.putsPixel = true;
  });
  await waitFor(pixelSession.page, 'the pixel page\'s beats', () => beats > 20);
  const pixel = await measure(pixelSession);
  await pixelSession.close();

  const session = await openPage(pageFolder);
  const {page} = session;
  const front = (caption) => waitFor(page, `"${caption}" in front`, (name) => {
    const w = Module.page && Module.page.frontWindow();
    return w && w.caption === name;
  }, caption);
  await front('Меню');
  await waitFor(page, 'the menu\'s beats', () => Module.page.beatsGiven[24] > 20);
  const menu = await measure(session);

  const origin = await page.evaluate(() => {
    const r = Module.page.frontWindow().canvas.getBoundingClientRect();
    return {x: r.left, y: r.top};
  });
  await page.mouse.click(origin.x + 90, origin.y + 100);
  await front('Zorvanta: ИГРА');
  const game = await page.evaluate(() => {
    const r = Module.page.frontWindow().canvas.getBoundingClientRect();
    return {x: r.left, y: r.top};
  });
  // Play: moving, aiming and firing all the second.
  await page.keyboard.down('KeyD');
  await page.keyboard.down('KeyS');
  await page.mouse.move(game.x + 600, game.y + 200);
  await page.mouse.down();
  const play = await measure(session);
  await page.mouse.up();
  await page.keyboard.up('KeyD');
  await page.keyboard.up('KeyS');
  await session.close();

  const wasm = fs.readFileSync(path.join(pageFolder, 'zorvanta.wasm'));
  const gzipped = zlib.gzipSync(wasm, {level: 9}).length;
  const percent = (share) => (share * 100).toFixed(1);
  const cores = (m) => `${percent(m.middle)} % of a core (seconds: ${m.all.map(percent).join(', ')})`;
  console.log(`floor (4 canvases, a 24 ms beat drawing nothing): ${cores(floor)}`);
  console.log(`one pixel put a beat: ${cores(pixel)}`);
  const against = (m) => `${(m.middle / floor.middle).toFixed(2)} times the floor, ` +
                         `${(m.middle / pixel.middle).toFixed(2)} times a pixel a beat`;
  console.log(`menu:  ${cores(menu)}, ${against(menu)}`);
  console.log(`play:  ${cores(play)}, ${against(play)}`);
  console.log(`zorvanta.wasm: ${(wasm.length / 1024).toFixed(0)} KiB, ` +
              `${(gzipped / 1024).toFixed(0)} KiB gzipped`);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
