// The web backend through the seam alone (BackendPage.cpp) in headless Chromium: what the
// canvases show against the frames presented, keys through the queue, the nested boxes with
// the beats going on under them, the close mark, the focus and the end of the loop.
'use strict';

const {openPage, waitFor, canvasAgainstFrame, check} = require('./PageDriver');

const log = (page) => page.evaluate(() => UTF8ToString(Module._backend_page_log()));
const beats = (page) => page.evaluate(() => Module._backend_page_beats());
const ticks = (page) => page.evaluate(() => Module._backend_page_ticks());
const logHas = (page, line) => waitFor(page, `"${line}" in the log`,
    (text) => UTF8ToString(Module._backend_page_log()).split('\n').includes(text), line);
const boxes = (page) => page.evaluate(() => document.querySelectorAll('.zv-shade').length);

async function main() {
  const session = await openPage(process.argv[2]);
  const {page} = session;
  try {
    await waitFor(page, 'the first window', () => typeof Module !== 'undefined' &&
                  Module.page && Module.page.windows[1] && Module.page.windows[1].shown);
    await waitFor(page, 'beats', () => Module._backend_page_beats() > 5);

    // The whole view and then only the changed squares reach the canvas, byte for byte.
    let difference = await canvasAgainstFrame(page, 1);
    check(difference.count === 0, `the first canvas shows its frame (${JSON.stringify(difference)})`);
    // Only the rectangles presented reach the canvas: a pixel changed outside them does not
    // show, while the square goes on moving, until the whole view is presented.
    await page.keyboard.press('KeyU');
    await logHas(page, 'Первое changed unpresented');
    const from = await beats(page);
    await waitFor(page, 'more beats', (start) => Module._backend_page_beats() > start + 5, from);
    difference = await canvasAgainstFrame(page, 1);
    check(difference.count === 1 && difference.first[0].x === 319 && difference.first[0].y === 199,
          `only the changed rectangles are put (${JSON.stringify(difference)})`);
    await page.keyboard.press('KeyV');
    await logHas(page, 'Первое presented whole');
    difference = await canvasAgainstFrame(page, 1);
    check(difference.count === 0, 'the whole view puts the pixel too');
    const title = await page.title();
    check(title === 'Первое', `the page is titled after the window in front (${title})`);
    check(await page.evaluate(() => Module.page.windows[2].frame.style.display === 'none'),
          'the second window is hidden until shown');

    // Keys: the program's state takes every key, the window in front its own, letters by
    // their place whatever the layout says.
    await page.keyboard.press('KeyS');
    await logHas(page, 'Второе shown');
    await logHas(page, 'Второе whole view');
    check((await page.title()) === 'Второе', 'the shown window comes in front');
    difference = await canvasAgainstFrame(page, 2);
    check(difference.count === 0, 'the second canvas shows its whole view');
    await page.keyboard.press('KeyH');
    await logHas(page, 'Второе hidden');
    await page.keyboard.press('KeyA');
    await logHas(page, 'key went down 65 1');
    await logHas(page, 'key went up 65');
    await logHas(page, 'Первое down 65');
    await logHas(page, 'Первое press 97');

    // The outer box opens from a key; the key that opened it stays out of it. A beat opens
    // the inner box over it: the beats go on under both boxes, that interval's too while one
    // of its beats waits in the box.
    await page.keyboard.press('KeyB');
    await waitFor(page, 'two boxes', () => document.querySelectorAll('.zv-shade').length === 2);
    const blocked = await beats(page);
    const under = await ticks(page);
    await waitFor(page, 'beats under the boxes', ([b, t]) => Module._backend_page_beats() > b + 5 &&
                  Module._backend_page_ticks() > t + 5, [blocked, under]);
    check(true, 'both intervals beat on under the boxes');
    difference = await canvasAgainstFrame(page, 1);
    check(difference.count === 0, 'the canvas under the boxes shows its frame');
    check((await page.title()) === 'Сообщение', 'the page is titled after the box in front');
    const texts = await page.evaluate(() => [...document.querySelectorAll('.zv-box')].map(
        (box) => box.querySelector('.zv-box-text').textContent + ':' +
                 [...box.querySelectorAll('.zv-box-buttons button')].map((b) => b.textContent)
                     .join('/')));
    check(texts.join(' ') === 'Внешний?:Да/Нет Внутренний:OK', `the boxes' texts (${texts})`);
    // Enter presses the inner box's OK; its handler then closes the outer one from outside,
    // which returns last.
    await page.keyboard.press('Enter');
    await logHas(page, 'outer box 7 open 0');
    const lines = (await log(page)).split('\n');
    check(lines.indexOf('inner box 1') >= 0 &&
          lines.indexOf('inner box 1') < lines.indexOf('outer box 7 open 0'),
          'the inner box returns first, the outer with the answer given from outside');
    check(await boxes(page) === 0, 'no box is left');

    // Esc gives a box's escape answer, the close mark mrCancel.
    await page.keyboard.press('KeyE');
    await waitFor(page, 'the escape box', () => document.querySelectorAll('.zv-shade').length === 1);
    await page.keyboard.press('Escape');
    await logHas(page, 'escape box 7');
    await page.keyboard.press('KeyE');
    await waitFor(page, 'the box again', () => document.querySelectorAll('.zv-shade').length === 1);
    await page.click('.zv-box .zv-close');
    await logHas(page, 'escape box 2');

    // The input box edits its text, shown selected; Enter is its OK.
    await page.keyboard.press('KeyI');
    await waitFor(page, 'the input box', () => document.querySelector('.zv-box-input') !== null);
    await page.keyboard.press('End');
    await page.keyboard.type('!');
    await page.keyboard.press('Enter');
    await logHas(page, 'input box 1 имя!');

    // The mouse in client pixels, the wheel in notches, the cursor hidden on asking.
    const box = await page.evaluate(() => {
      const r = Module.page.windows[1].canvas.getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    await page.mouse.click(box.x + 10.5, box.y + 20.5);
    await logHas(page, 'Первое mouse down 0 10 20');
    await logHas(page, 'Первое mouse up 0 10 20');
    // A press holds the mouse: the release beyond the canvas still comes, in client pixels.
    await page.mouse.move(box.x + 10.5, box.y + 20.5);
    await page.mouse.down();
    await page.mouse.move(box.x - 19.5, box.y + 20.5);
    await page.mouse.up();
    await logHas(page, 'Первое mouse up 0 -20 20');
    await page.mouse.move(box.x + 10.5, box.y + 20.5);
    await page.mouse.wheel({deltaY: 100});
    await logHas(page, 'Первое wheel notch down');
    await page.keyboard.press('KeyC');
    await logHas(page, 'later ran');
    check(await page.evaluate(() => Module.page.windows[1].canvas.style.cursor === 'none'),
          'the cursor hides');

    // Full screen magnifies the view by the largest whole factor that fits (4 for 320 × 200
    // in 1280 × 900), and the mouse still comes in client pixels. The frame's button does
    // what F11 does.
    await page.keyboard.press('KeyF');
    await logHas(page, 'Первое full screen 1');
    await waitFor(page, 'full screen', () => document.fullscreenElement !== null &&
                  Module.page.windows[1].canvas.style.width === '1280px');
    const whole = await page.evaluate(() => {
      const r = Module.page.windows[1].canvas.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    });
    check(whole.width === 1280 && whole.height === 800, `the view magnified 4 times (${JSON.stringify(whole)})`);
    await page.mouse.click(whole.x + 4 * 100 + 2, whole.y + 4 * 50 + 2);
    await logHas(page, 'Первое mouse down 0 100 50');
    await page.mouse.click(whole.x + 4 * 100 + 2, 895);
    await logHas(page, 'Первое mouse down 0 100 199');
    difference = await canvasAgainstFrame(page, 1);
    check(difference.count === 0, 'the full-screen canvas shows its frame');
    await page.keyboard.press('KeyF');
    await logHas(page, 'Первое full screen 0');
    await waitFor(page, 'a window again', () => document.fullscreenElement === null &&
                  Module.page.windows[1].canvas.style.width === '320px');
    // The frame's button puts the window full screen; the program sees it so.
    await page.click('.zv-window .zv-full');
    await waitFor(page, 'full screen from the button', () => document.fullscreenElement !== null);
    await page.keyboard.press('KeyF');
    await logHas(page, 'Первое full screen 0');
    await waitFor(page, 'a window once more', () => document.fullscreenElement === null);

    // The close mark asks the window, which refuses here.
    await page.click('.zv-window .zv-close');
    await logHas(page, 'Первое closing');
    check(await page.evaluate(() => Module.page.windows[1].shown), 'a refused close keeps it');

    // The page losing the focus tells the program, and so does its tab going out of sight;
    // each coming back tells it the focus came.
    const focusNotes = () => page.evaluate(() => UTF8ToString(Module._backend_page_log())
        .split('\n').filter((line) => line.startsWith('focus ')).length);
    let notes = await focusNotes();
    await page.evaluate(() => {
      document.hasFocus = () => false;
      window.dispatchEvent(new Event('blur'));
    });
    await logHas(page, 'focus left');
    check(await page.evaluate(() => Module.page.active() === false), 'the page counts as left');
    await page.evaluate(() => {
      delete document.hasFocus;
      window.dispatchEvent(new Event('focus'));
    });
    await logHas(page, 'focus came');
    notes += 2;
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, 'the hidden tab told', (count) => UTF8ToString(Module._backend_page_log())
        .split('\n').filter((line) => line.startsWith('focus ')).length === count + 1, notes);
    check((await log(page)).trimEnd().split('\n').filter((line) => line.startsWith('focus '))
              .pop() === 'focus left', 'a hidden tab counts as the focus left');
    await page.evaluate(() => {
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, 'the tab in sight again', (count) => UTF8ToString(
        Module._backend_page_log()).split('\n').filter((line) => line.startsWith('focus '))
        .length === count + 2, notes);

    // The controls: the program's own changes tell it nothing; the person's choices from the
    // list, the arrow keys and typing do. Keys in the edit stay out of the window.
    await page.keyboard.press('KeyO');
    await logHas(page, 'controls 1 Два 1');
    check(await page.evaluate(() => {
      const holder = Module.page.windows[2].client.querySelector('.zv-combo-holder');
      return holder.style.left === '8px' && holder.style.width === '150px' &&
             holder.style.fontSize === '16px';
    }), 'the list sits where the program placed it, its 12 points as 16 pixels');
    check(await page.evaluate(() =>
        Module.page.windows[2].frame.querySelector('.zv-full').style.display === 'none' &&
        Module.page.windows[1].frame.querySelector('.zv-full').style.display === ''),
          'a window holding controls offers no full screen');
    await page.click('.zv-combo-drop');
    const rows = await page.evaluate(() => [...document.querySelectorAll('.zv-combo-item')].map(
        (row) => row.textContent + ':' + row.style.height));
    check(rows.join() === 'Один:20px,Два:20px,Три:20px,Четыре:20px', `the list's rows (${rows})`);
    await page.evaluate(() => document.querySelectorAll('.zv-combo-item')[2].dispatchEvent(
        new MouseEvent('mousedown', {bubbles: true})));
    await logHas(page, 'list changed 2 Три');
    await page.keyboard.press('ArrowDown');
    await logHas(page, 'list changed 3 Четыре');
    await page.keyboard.press('KeyX');
    await logHas(page, 'list changed -1 Четыреx');
    check(!(await log(page)).includes('Второе down 88'), 'a key in the edit stays out of the window');
    await page.click('.zv-check input');
    await page.focus('canvas');
    await page.keyboard.press('KeyK');
    await logHas(page, 'check 0 list -1');
    await page.keyboard.press('KeyH');

    // Controllers through the Gamepad API, in its standard layout: a look tells the buttons
    // gone down and the triggers moved since the last, as events, then how they stand.
    await page.evaluate(() => {
      const button = (pressed, value = pressed ? 1 : 0) => ({pressed, value});
      const buttons = () => Array.from({length: 17}, () => button(false));
      window.pads = [null, {connected: true, mapping: 'standard', buttons: buttons(),
                            axes: [0, 0, 0, 0]},
                     {connected: true, mapping: '', buttons: buttons(), axes: [0, 0, 0, 0]}];
      navigator.getGamepads = () => window.pads;
    });
    await page.keyboard.press('KeyG');
    await logHas(page, 'pad events held 1:0 sticks 0,0,0,0');
    await page.evaluate(() => {
      const pad = window.pads[1];
      pad.buttons[0] = {pressed: true, value: 1};
      pad.buttons[9] = {pressed: true, value: 1};
      pad.buttons[14] = {pressed: true, value: 1};
      pad.buttons[7] = {pressed: false, value: 0.75};
      pad.axes = [0.5, -1, 0.25, 2];
      window.pads[2].buttons[0] = {pressed: true, value: 1};
    });
    await page.keyboard.press('KeyG');
    // A (1), Start (8), left on the pad (512), the right trigger past half (64); the stick
    // beyond its travel counts as full; the controller of no standard layout is not read.
    await logHas(page, 'pad events 1:0:1:0 1:0:8:0 1:0:512:0 1:1:64:75 held 1:585 sticks 50,-100,25,100');
    await page.keyboard.press('KeyG');
    await logHas(page, 'pad events held 1:585 sticks 50,-100,25,100');

    // The music through Web Audio: heard at the output while it plays, silence once stopped,
    // and then the output rests.
    const loudAtOutput = () => waitFor(page, 'the music at the output', () => {
      const samples = new Float32Array(Module.audio.analyser.fftSize);
      Module.audio.analyser.getFloatTimeDomainData(samples);
      return samples.some((v) => Math.abs(v) > 0.01);
    });
    await waitFor(page, 'the output resting before any sound',
                  () => Module.audio.context.state === 'suspended');
    await page.keyboard.press('KeyM');
    await logHas(page, 'music 1 1');
    await loudAtOutput();
    check(await page.evaluate(() => Module.audio.context.state === 'running'),
          'the output runs while the music plays');
    // Sound held back by the browser starts again on the next key, as on a page's first.
    await page.evaluate(() => Module.audio.context.suspend());
    await waitFor(page, 'the sound held back', () => Module.audio.context.state === 'suspended');
    await page.keyboard.press('KeyA');
    await waitFor(page, 'the sound after a key', () => Module.audio.context.state === 'running');
    await loudAtOutput();
    check(true, 'a key lets held-back sound start');
    await page.keyboard.press('KeyN');
    await logHas(page, 'music stopped 0');
    await waitFor(page, 'silence at the output', () => {
      const samples = new Float32Array(Module.audio.analyser.fftSize);
      Module.audio.analyser.getFloatTimeDomainData(samples);
      return samples.every((v) => v === 0);
    });
    await waitFor(page, 'the output to rest', () => Module.audio.context.state === 'suspended');
    check(true, 'the output rests once nothing plays');

    await page.keyboard.press('KeyQ');
    await logHas(page, 'loop ended 3');
    await waitFor(page, 'the ended page', () =>
        document.getElementById('zorvanta-status').textContent.includes('Игра окончена'));
    check(await page.evaluate(() => document.querySelectorAll('.zv-window').length === 0),
          'the ended program\'s windows are gone');
    check(session.problems.length === 0, `no errors on the page (${session.problems})`);
  } finally {
    await session.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
