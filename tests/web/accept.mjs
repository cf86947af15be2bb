// Accept in a real browser: the focus starts on it; pressed (click, tap, Return or Space) it
// opens the credit box, modal, with the release's credit, no title, OK and Cancel, while the
// window goes on jumping behind it; OK, Cancel, Return or Escape end it: the ticks stop, the
// window and the box go, one line says so, and its button starts the window again.
// The box and its text show whole within the viewport, however narrow.
// Usage: node accept.mjs BROWSER SITE_DIR APOLOGY CREDIT_TEXT click|tap|Return|Space OK|Cancel|Return|Escape
//        [WIDTHxHEIGHT]   (1024x768 where none is given)
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { loadCore } from './core.mjs';
import { afterTick, check, checkTick, inBrowser, openPage, run, snapshot,
  startServer } from './page_lib.mjs';

const [browserName, site, command, creditText, press, close, viewportText = '1024x768'] = process.argv.slice(2);
const [width, height] = viewportText.split('x').map(Number);
const core = await loadCore(join(site, 'apology.wasm'));
const [startLeft, startTop] = new Int32Array(core.memory.buffer, core.apology_start_place(width, height), 2);

const keys = { Return: 'Enter', Space: ' ', Escape: 'Escape' };
const focused = (page) => page.evaluate(() => document.activeElement?.id);

async function pressAccept(page) {
  if (press === 'click') await page.click('#accept');
  else if (press === 'tap') await page.tap('#accept');
  else await page.keyboard.press(keys[press]);
}

async function closeBox(page) {
  if (close === 'OK') await page.click('#ok');
  else if (close === 'Cancel') await page.click('#cancel');
  else await page.keyboard.press(keys[close]);
}

await run(async () => {
  const server = await startServer(site);
  try {
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url, { width, height, hasTouch: press === 'tap' });
      await page.waitForSelector('#window:not([hidden])');
      check(await focused(page) === 'accept', `the focus starts on ${await focused(page)}, not Accept`);

      await pressAccept(page);
      await page.waitForSelector('#credit[open]', { timeout: 5000 });
      const box = await page.evaluate(() => {
        const dialog = document.getElementById('credit');
        return {
          modal: dialog.matches(':modal'),
          text: document.getElementById('credit-text').textContent,
          buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent),
          titled: Boolean(dialog.getAttribute('aria-label') || dialog.getAttribute('aria-labelledby') ||
                          dialog.querySelector('h1, h2, h3, h4, h5, h6')),
        };
      });
      check(box.modal, 'the credit box is not modal');
      check(box.text === creditText, `the credit box says ${JSON.stringify(box.text)}, not ${JSON.stringify(creditText)}`);
      check(box.buttons.join() === 'OK,Cancel', `the credit box's buttons are ${box.buttons.join(', ')}`);
      check(!box.titled, 'the credit box has a title');
      check(await focused(page) === 'ok', `the focus in the credit box is on ${await focused(page)}, not OK`);
      const clipped = await page.evaluate(() => {
        const dialog = document.getElementById('credit');
        const text = document.getElementById('credit-text');
        const [outer, inner] = [dialog, text].map((element) => element.getBoundingClientRect());
        const { clientWidth, clientHeight } = document.documentElement;
        return [
          (outer.left < 0 || outer.top < 0 || outer.right > clientWidth || outer.bottom > clientHeight) &&
            'reaches out of the viewport',
          (dialog.scrollWidth > dialog.clientWidth || dialog.scrollHeight > dialog.clientHeight) &&
            'scrolls, its content larger than it',
          (text.scrollWidth > text.clientWidth || inner.left < outer.left || inner.right > outer.right ||
           inner.top < outer.top || inner.bottom > outer.bottom) && 'clips its text',
        ].filter(Boolean);
      });
      check(clipped.length === 0, `on ${viewportText} the credit box ${clipped.join(' and ')}`);

      const before = await snapshot(page);
      checkTick(command, await afterTick(page, before.readings + 1), 'a tick with the credit box open');
      check(await page.evaluate(() => document.getElementById('credit').open), 'a tick closed the credit box');

      await closeBox(page);
      await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
      const end = await page.evaluate(() => ({
        windowHidden: document.getElementById('window').hidden,
        boxOpen: document.getElementById('credit').open,
        line: document.body.innerText.trim(),
        readings: window.readings.length,
      }));
      check(end.windowHidden && !end.boxOpen, 'the window or the credit box is still there');
      check(end.line === 'The apology was accepted. Start again',
            `the page reads ${JSON.stringify(end.line)} once the apology is accepted`);
      check(await focused(page) === 'again', `the focus is on ${await focused(page)}, not Start again`);
      // Longer than a tick's interval: no tick comes once the apology is accepted.
      await sleep(3000);
      check(await page.evaluate(() => window.readings.length) === end.readings, 'the ticks went on after the end');

      await page.click('#again');
      const again = await snapshot(page);
      check(again.shown && again.text === 'SORRY!' && again.left === startLeft && again.top === startTop,
            `started again, the window shows ${JSON.stringify(again.text)} at (${again.left}, ${again.top})`);
      check(await focused(page) === 'accept', 'started again, the focus is not on Accept');
      checkTick(command, await afterTick(page, end.readings + 1), 'the first tick after starting again');
    });
  } finally {
    await server.stop();
  }
}, `${browserName} on ${viewportText}: Accept by ${press}, the credit box, closed by ${close}, ended and started again`);
