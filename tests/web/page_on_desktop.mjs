// The page in a real, windowed browser on the desktop in DISPLAY, for the tests that look at it
// from outside: says "shown" once the window is drawn, and keeps it open until SIGTERM. The
// clock reads the accessibility tests' chosen readings in turn.
// Usage: node page_on_desktop.mjs BROWSER SITE_DIR
import { inBrowser, openPage, run, startServer } from './page_lib.mjs';
import { CHOSEN_READINGS } from './chosen_readings.mjs';

const [browserName, site] = process.argv.slice(2);
const ended = new Promise((resolve) => process.once('SIGTERM', resolve));
const server = await startServer(site);
// (A browser that cannot start says SKIP or FAIL, and why, for the test to pass on.)
await run(async () => {
  try {
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url, { width: 1024, height: 768 }, CHOSEN_READINGS);
      await page.waitForSelector('#window:not([hidden])');
      console.log('shown');
      await ended;
    }, { headless: false });
  } finally {
    await server.stop();
  }
}, 'the page was shown until the test ended');
