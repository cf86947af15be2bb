// The page offline: once visited (its service worker installed and in control), the browser
// closed and opened again on the same profile with the server stopped, the page still starts
// from the kept files: the window shows, and its first tick is the command's.
// Usage: node offline.mjs BROWSER SITE_DIR APOLOGY
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterTick, check, checkTick, fail, inBrowser, openPage, run, startServer } from './page_lib.mjs';

const [browserName, site, command] = process.argv.slice(2);
const viewport = { width: 1024, height: 768 };

await run(async () => {
  const userDataDir = await mkdtemp(join(tmpdir(), 'apology-offline-'));
  try {
    const server = await startServer(site);
    try {
      await inBrowser(browserName, async (browser) => {
        const page = await openPage(browser, server.url, viewport);
        await page.waitForSelector('#window:not([hidden])');
        const controlled = await page.waitForFunction(
          () => navigator.serviceWorker?.ready.then(() => navigator.serviceWorker.controller !== null),
          { timeout: 20000 }).then((handle) => handle.jsonValue(), () => false);
        check(controlled, 'after the first visit no service worker controls the page');
      }, { userDataDir });
    } finally {
      await server.stop();
    }
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url, viewport).catch((error) =>
        fail(`with the server stopped the page did not load: ${error.message.split('\n')[0]}`));
      await page.waitForSelector('#window:not([hidden])', { timeout: 20000 }).catch(async () => {
        const said = await page.$eval('body', (body) => body.innerText.trim()).catch(() => '');
        check(false, `with the server stopped the window did not show; the page says ${JSON.stringify(said)}`);
      });
      checkTick(command, await afterTick(page, 1), 'the first tick offline');
    }, { userDataDir });
  } finally {
    await rm(userDataDir, { recursive: true, force: true });
  }
}, `${browserName} starts the page with its server stopped, after a first visit`);
