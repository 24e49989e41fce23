// The game's page in headless Chromium, along the road a player takes: the menu with its saucer
// moving, the options with both controls changed, both help pages, a game with moves, aim,
// fire, a nova, P, the return question answered No and Yes, a focus loss pausing the game, the
// sound heard and not, a defeat over the open question, a new game and the exit. Each canvas
// is compared with the frame the program composed for it; screenshots of the page go to the
// folder given second.
'use strict';

const fs = require('fs');
const path = require('path');
const {openPage, waitFor, canvasAgainstFrame, check} = require('./PageDriver');

const kMenu = 'Меню';
const kOptions = 'Опции';
const kHelp = 'Помощь';
const kGame = 'Zorvanta: ИГРА';
const kPaused = 'Zorvanta: ПАУЗА';
const kReturnQuestion = 'Вы действительно хотите вернуться в меню?';
const kDefeat = 'Вы проиграли!!!';

async function main() {
  const shots = process.argv[3];
  fs.mkdirSync(shots, {recursive: true});
  const session = await openPage(process.argv[2]);
  const {page} = session;

  // The window shown in front with this caption, as the page's number of it.
  const front = (caption) => waitFor(page, `the window "${caption}" in front`, (name) => {
    const w = Module.page && Module.page.frontWindow();
    return w !== null && w !== undefined && w.caption === name && w.shown;
  }, caption);
  const frontId = () => page.evaluate(() => Module.page.frontWindow().id);
  const clickAt = async (x, y, options = {}) => {
    const origin = await page.evaluate(() => {
      const r = Module.page.frontWindow().canvas.getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    await page.mouse.click(origin.x + x + 0.5, origin.y + y + 0.5, options);
  };
  const moveTo = async (x, y) => {
    const origin = await page.evaluate(() => {
      const r = Module.page.frontWindow().canvas.getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    await page.mouse.move(origin.x + x + 0.5, origin.y + y + 0.5);
  };
  // The canvas in front equals the frame it was given, however often it changed before.
  const shows = async (what) => {
    const difference = await canvasAgainstFrame(page, await frontId());
    check(difference.count === 0, `${what}: the canvas shows the composed frame ` +
          `(${difference.count} pixels differ ${JSON.stringify(difference.first)})`);
  };
  // A checksum of the canvas in front, and the beats the page has given at 24 ms, in the page.
  await page.evaluate(() => {
    window.canvasSum = () => {
      const w = Module.page.frontWindow();
      const data = w.context.getImageData(0, 0, w.width, w.height).data;
      let sum = 0;
      for (let i = 0; i < data.length; i += 3) sum = (sum * 31 + data[i]) >>> 0;
      return sum;
    };
    window.beatsGiven = () => Module.page.beatsGiven[24] || 0;
    window.loudest = () => {
      const samples = new Float32Array(Module.audio.analyser.fftSize);
      Module.audio.analyser.getFloatTimeDomainData(samples);
      return samples.reduce((most, v) => Math.max(most, Math.abs(v)), 0);
    };
  });
  const canvasSum = () => page.evaluate(() => canvasSum());
  const beatsGiven = () => page.evaluate(() => beatsGiven());
  const changes = (what, from) => waitFor(page, what, (sum) => canvasSum() !== sum, from);
  // Waits for the page to give this many beats more.
  const beatsPass = async (count) => {
    const from = await beatsGiven();
    await waitFor(page, `${count} beats`, ([start, n]) => beatsGiven() >= start + n,
                  [from, count]);
  };
  // Two enemies touching the ship in the tick that ends the game each tell the defeat: the
  // game's tick goes on through its enemies once the first box is answered, on the desktop as
  // here. Each such box is answered as the first was, and nothing else may be left open.
  const answerLaterDefeats = async (answer) => {
    for (let more = 0; more < 5 && (await boxText()).join() === kDefeat; ++more) {
      await answer();
      await waitFor(page, 'the next defeat answered', (text) => ![...document.querySelectorAll(
          '.zv-box-text')].some((box) => box.textContent === text), kDefeat);
    }
  };
  const shot = (name) => page.screenshot({path: path.join(shots, `${name}.png`)});
  const boxText = () => page.evaluate(() => [...document.querySelectorAll('.zv-box-text')]
      .map((text) => text.textContent));
  try {
    // The menu, its saucer moving.
    await front(kMenu);
    check((await page.title()) === kMenu, 'the page is titled after the menu');
    await shows('the menu');
    await changes('the saucer to move', await canvasSum());
    check(true, 'the saucer moves');
    await shows('the menu a moment later');
    await shot('menu');

    // The options: the detail chosen from the list, the sound switched off.
    await clickAt(90, 260);
    await front(kOptions);
    await shows('the options');
    const controls = await page.evaluate(() => {
      const client = Module.page.frontWindow().client;
      return {combo: client.querySelector('.zv-combo') !== null,
              check: client.querySelector('.zv-check input') !== null,
              text: client.querySelector('.zv-combo').value,
              caption: client.querySelector('.zv-check span').textContent,
              checked: client.querySelector('.zv-check input').checked};
    });
    check(controls.combo && controls.check && controls.text === 'Очень низкие' &&
          controls.caption === 'Звук' && controls.checked,
          `the options hold their controls as the program set them (${JSON.stringify(controls)})`);
    await page.click('.zv-combo', {clickCount: 3});
    await page.keyboard.type('Высокие');
    await waitFor(page, 'the detail to follow the list',
                  () => Module._zorvanta_test_explosion_detail() === 3);
    check(true, 'the list sets the explosion detail');
    await page.click('.zv-check input');
    check(!(await page.evaluate(() => document.querySelector('.zv-check input').checked)),
          'the sound switch is off');
    await shows('the options after the changes');
    await shot('options');
    await clickAt(190, 460);
    await front(kMenu);

    // Both help pages.
    await clickAt(90, 190);
    await front(kHelp);
    await shows('the first help page');
    const firstPage = await canvasSum();
    await shot('help-1');
    await clickAt(330, 470);
    await changes('the second help page', firstPage);
    await shows('the second help page');
    await shot('help-2');
    await clickAt(190, 460);
    await front(kMenu);

    // A game, silent with the switch off: moves, aim, fire, a nova.
    await clickAt(90, 100);
    await front(kGame);
    check((await page.title()) === kGame, 'the page is titled after the game');
    check(await page.evaluate(() => Module.page.frontWindow().canvas.style.cursor === 'none'),
          'the game hides the cursor over its view');
    const ship = () => page.evaluate(() => [Module._zorvanta_test_ship_x(),
                                            Module._zorvanta_test_ship_y()]);
    const [startX, startY] = await ship();
    await page.keyboard.down('KeyD');
    await page.keyboard.down('KeyW');
    await moveTo(600, 150);
    await page.mouse.down();
    await waitFor(page, 'shots flying', () => Module._zorvanta_test_shots_flying() > 0);
    check(true, 'the held button fires');
    await beatsPass(25);
    await page.mouse.up();
    await page.keyboard.up('KeyD');
    await page.keyboard.up('KeyW');
    const [endX, endY] = await ship();
    check(endX > startX && endY < startY,
          `D and W move the ship right and up (${startX},${startY} to ${endX},${endY})`);
    check((await page.evaluate(() => [Module._zorvanta_test_aim_x(),
                                      Module._zorvanta_test_aim_y()])).join() === '600,150',
          'the mouse aims in the view\'s pixels');
    const novas = await page.evaluate(() => Module._zorvanta_test_novas());
    await clickAt(300, 300, {button: 'right'});
    await waitFor(page, 'the nova', (before) => Module._zorvanta_test_novas() === before - 1,
                  novas);
    check(true, 'the right button sets off a nova');
    await shows('the game');
    const silentFrom = await beatsGiven();
    await waitFor(page, 'ten beats of silence', (from) => {
      if (loudest() !== 0) throw new Error('the game sounds with the sound switched off');
      return beatsGiven() >= from + 10;
    }, silentFrom);
    check(true, 'the game is silent with the sound switched off');
    await shot('game');

    // The close mark asks the return question too; Esc answers No.
    await page.click('.zv-window:not([style*="display: none"]) .zv-close');
    await waitFor(page, 'the question from the close mark',
                  () => document.querySelectorAll('.zv-box').length === 1);
    check((await boxText()).join() === kReturnQuestion, 'the close mark asks to return');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the question answered', () => document.querySelectorAll('.zv-box').length === 0);
    await front(kGame);

    // P pauses and resumes.
    await page.keyboard.press('KeyP');
    await front(kPaused);
    const paused = await canvasSum();
    await beatsPass(10);
    check((await canvasSum()) === paused, 'nothing moves while paused');
    await shows('the paused game');
    await page.keyboard.press('KeyP');
    await front(kGame);

    // Esc asks whether to return: No goes on with the game, Yes returns to the menu.
    await page.keyboard.press('Escape');
    await waitFor(page, 'the return question', () => document.querySelectorAll('.zv-box').length === 1);
    check((await boxText()).join() === kReturnQuestion, 'the return question is asked');
    await shot('question');
    await changes('the game to go on under the question', await canvasSum());
    check(true, 'the game goes on under the question');
    await page.click('.zv-box-buttons button:nth-child(2)');
    await waitFor(page, 'the question gone', () => document.querySelectorAll('.zv-box').length === 0);
    await front(kGame);
    await page.keyboard.press('Escape');
    await waitFor(page, 'the question again', () => document.querySelectorAll('.zv-box').length === 1);
    await page.keyboard.press('Enter');
    await front(kMenu);
    check(true, 'Yes returns to the menu');

    // The sound switched on again, a new game is heard; a focus loss pauses it.
    await clickAt(90, 260);
    await front(kOptions);
    await page.click('.zv-check input');
    await clickAt(190, 460);
    await front(kMenu);
    await clickAt(90, 100);
    await front(kGame);
    await waitFor(page, 'the music', () => Module.audio && Module.audio.sources.size > 0);
    await waitFor(page, 'the game to be heard', () => loudest() > 0.01);
    check(true, 'the game is heard');
    await page.evaluate(() => {
      document.hasFocus = () => false;
      window.dispatchEvent(new Event('blur'));
    });
    await front(kPaused);
    check(true, 'a focus loss pauses the game');
    await page.evaluate(() => {
      delete document.hasFocus;
      window.dispatchEvent(new Event('focus'));
    });
    await page.keyboard.press('KeyP');
    await front(kGame);

    // A defeat while the return question is open: the defeat's box over the question, which
    // it closes; then the menu.
    await page.keyboard.press('Escape');
    await waitFor(page, 'the question', () => document.querySelectorAll('.zv-box').length === 1);
    await page.evaluate(() => Module._zorvanta_test_set_health(0));
    await waitFor(page, 'the defeat over the question',
                  () => document.querySelectorAll('.zv-box').length === 2, undefined, 90);
    check((await boxText()).join('|') === `${kReturnQuestion}|${kDefeat}`,
          'the defeat is told over the question');
    await shot('defeat');
    await page.keyboard.press('Enter');
    await front(kMenu);
    await answerLaterDefeats(() => page.keyboard.press('Enter'));
    check((await boxText()).length === 0, `both boxes are gone (${await boxText()})`);
    await shows('the menu after the defeat');

    // A controller of the standard layout: A starts a game from the menu, the left stick
    // moves the ship, B answers the return question No, and A the defeat's box, which the
    // game's tick waits in while the controller is read on.
    await page.evaluate(() => {
      window.pad = {connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                    buttons: Array.from({length: 17}, () => ({pressed: false, value: 0}))};
      navigator.getGamepads = () => [window.pad];
    });
    const padPress = async (index) => {
      await page.evaluate((i) => { window.pad.buttons[i] = {pressed: true, value: 1}; }, index);
      await beatsPass(15);
      await page.evaluate((i) => { window.pad.buttons[i] = {pressed: false, value: 0}; }, index);
      await beatsPass(3);
    };
    await beatsPass(15);
    await padPress(0);
    await front(kGame);
    check(true, 'A on a controller starts a game');
    const [padStartX] = await ship();
    await page.evaluate(() => { window.pad.axes = [1, 0, 0, 0]; });
    await waitFor(page, 'the stick to move the ship',
                  (x) => Module._zorvanta_test_ship_x() > x + 50, padStartX);
    await page.evaluate(() => { window.pad.axes = [0, 0, 0, 0]; });
    check(true, 'the left stick moves the ship');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the question', () => document.querySelectorAll('.zv-box').length === 1);
    await padPress(1);
    await waitFor(page, 'B to answer No', () => document.querySelectorAll('.zv-box').length === 0);
    await front(kGame);
    check(true, 'B answers the question No');
    await page.evaluate(() => Module._zorvanta_test_set_health(0));
    await waitFor(page, 'the defeat', () => document.querySelectorAll('.zv-box').length === 1,
                  undefined, 90);
    await padPress(0);
    await front(kMenu);
    await answerLaterDefeats(() => padPress(0));
    check((await boxText()).length === 0, `A answers the defeat's box (${await boxText()})`);

    // A new game, back to the menu, and the exit.
    await clickAt(90, 100);
    await front(kGame);
    await shows('the new game');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the question', () => document.querySelectorAll('.zv-box').length === 1);
    await page.keyboard.press('Enter');
    await front(kMenu);
    await clickAt(90, 480);
    await waitFor(page, 'the ended page', () =>
        document.getElementById('zorvanta-status').textContent.includes('Игра окончена'));
    check(await page.evaluate(() => document.querySelectorAll('.zv-window').length === 0),
          'the exit closes every window');
    await shot('ended');
    await page.click('#zorvanta-status button');
    await front(kMenu);
    check(true, 'the page starts the game again');

    // Closing the help ends the program, as it does on the desktop.
    await clickAt(90, 190);
    await front(kHelp);
    await page.click('.zv-window:not([style*="display: none"]) .zv-close');
    await waitFor(page, 'the ended page again', () =>
        document.getElementById('zorvanta-status').textContent.includes('Игра окончена'));
    check(true, 'the help\'s close mark ends the program');
    check(session.problems.length === 0, `no errors on the page (${session.problems})`);
  } finally {
    await session.close();
  }
}

// A browser without Web Audio: the program says the game plays silent, and it plays.
async function withoutAudio() {
  const session = await openPage(process.argv[2], () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  const {page} = session;
  try {
    await waitFor(page, 'the menu', (menu) => typeof Module !== 'undefined' && Module.page &&
                  Module.page.frontWindow() !== null && Module.page.frontWindow().caption === menu,
                  kMenu);
    const origin = await page.evaluate(() => {
      const r = Module.page.frontWindow().canvas.getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    await page.mouse.click(origin.x + 90.5, origin.y + 100.5);
    await waitFor(page, 'a silent game', (game) => Module.page.frontWindow().caption === game,
                  kGame);
    const startX = await page.evaluate(() => Module._zorvanta_test_ship_x());
    await page.keyboard.down('KeyD');
    await waitFor(page, 'the ship to move', (x) => Module._zorvanta_test_ship_x() > x + 20, startX);
    await page.keyboard.up('KeyD');
    check(session.problems.length === 1 &&
          session.problems[0] === 'zorvanta: the page has no Web Audio: the game plays silent',
          `without Web Audio the game plays, silent (${session.problems})`);
  } finally {
    await session.close();
  }
}

main().then(withoutAudio).catch((error) => {
  console.error(error.message);
  process.exit(1);
});
