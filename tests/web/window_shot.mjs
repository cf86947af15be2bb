// A picture of the page's window as it first shows, before its first tick, on a 1024 x 768
// viewport at a device pixel ratio: the window's box alone, in device pixels.
// Usage: node window_shot.mjs BROWSER SITE_DIR RATIO OUT.png
import { check, inBrowser, openPage, run, startServer } from './page_lib.mjs';

const [browserName, site, ratio, out] = process.argv.slice(2);
await run(async () => {
  const server = await startServer(site);
  try {
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url,
                                  { width: 1024, height: 768, deviceScaleFactor: Number(ratio) });
      await page.waitForSelector('#window:not([hidden])');
      const clip = await page.$eval('#window', (win) => {
        const { left, top, width, height } = win.getBoundingClientRect();
        return { x: left, y: top, width, height };
      });
      await page.screenshot({ path: out, clip });
      const ticks = await page.evaluate(() => window.readings.length);
      check(ticks === 0, 'the window ticked while it was being captured: its first look was over too soon');
    });
  } finally {
    await server.stop();
  }
}, `${browserName}'s window at ratio ${ratio} in ${out}`);
