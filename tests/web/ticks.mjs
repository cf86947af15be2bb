// The window in a real browser: the page's title the caption, where the window starts on a
// viewport, its size, then ticks each equal to the command's for the reading the page took and
// the viewport it had; the viewport turned between two ticks is followed at the next.
// Usage: node ticks.mjs BROWSER SITE_DIR APOLOGY WIDTHxHEIGHT[@RATIO] START_LEFT,START_TOP
import { join } from 'node:path';
import { loadCore, textAt } from './core.mjs';
import { afterTick, check, checkTick, inBrowser, openPage, run, snapshot,
  startServer } from './page_lib.mjs';

const [browserName, site, command, viewportText, startText] = process.argv.slice(2);
const [, width, height, ratio] = viewportText.match(/^(\d+)x(\d+)(?:@(\d+))?$/)
  .map((part) => Number(part ?? 1));
const [startLeft, startTop] = startText.split(',').map(Number);
const core = await loadCore(join(site, 'apology.wasm'));
const caption = textAt(core, core.apology_caption());

await run(async () => {
  const server = await startServer(site);
  try {
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url, { width, height, deviceScaleFactor: ratio });
      await page.waitForSelector('#window:not([hidden])');
      const title = await page.title();
      check(title === caption, `the page's title is ${JSON.stringify(title)}, not the caption ${JSON.stringify(caption)}`);
      const first = await snapshot(page);
      check(first.readings === 0 && first.text === 'SORRY!',
            `before the first tick the label reads ${JSON.stringify(first.text)}`);
      check(first.left === startLeft && first.top === startTop,
            `on ${viewportText} the window starts at (${first.left}, ${first.top}), not (${startLeft}, ${startTop})`);
      check(first.width === 177 && first.height === 248,
            `the window is ${first.width} x ${first.height}, not 177 x 248`);
      check(first.screen[0] === width && first.screen[1] === height,
            `the page sees a ${first.screen.join(' x ')} viewport, not ${width} x ${height}`);
      checkTick(command, await afterTick(page, 1), 'tick 1');
      checkTick(command, await afterTick(page, 2), 'tick 2');
      // Turned, as a phone or a tablet is: the next tick jumps within the new viewport.
      await page.setViewport({ width: height, height: width, deviceScaleFactor: ratio });
      const turned = await afterTick(page, 3);
      check(turned.screen[0] === height && turned.screen[1] === width,
            `after the turn the page sees ${turned.screen.join(' x ')}`);
      checkTick(command, turned, 'tick 3, after the turn');
    });
  } finally {
    await server.stop();
  }
}, `${browserName} on ${viewportText}: starts at (${startLeft}, ${startTop}), 3 ticks equal the command's`);
