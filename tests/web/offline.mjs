// The page offline: once visited (its service worker installed and in control), the browser
// closed and opened again on the same profile with the server stopped, the page still starts
// from the kept files: the window shows, and its first tick is the command's.
//   one-folder   the page at the host's root
//   two-folders  two releases in two folders of one host, both visited: the first still starts
// Usage: node offline.mjs BROWSER SITE_DIR APOLOGY CASE
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterTick, check, checkTick, fail, inBrowser, openPage, run, startServer } from './page_lib.mjs';

const [browserName, site, command, kase] = process.argv.slice(2);
const viewport = { width: 1024, height: 768 };

// The host's folder and the paths of the releases in it to visit, the first to start offline.
async function host(dir) {
  if (kase === 'one-folder') return { root: site, visits: [''] };
  if (kase !== 'two-folders') fail(`no case "${kase}"`);
  await cp(site, join(dir, 'a'), { recursive: true });
  await cp(site, join(dir, 'b'), { recursive: true });
  // Another release: its files (here, as its service worker names them) are not the first's.
  const worker = join(dir, 'b', 'sw.js');
  await writeFile(worker, (await readFile(worker, 'utf8')).replace(/(const cacheName = `[^`]*)`/, '$1-b`'));
  return { root: dir, visits: ['a/', 'b/'] };
}

await run(async () => {
  const userDataDir = await mkdtemp(join(tmpdir(), 'apology-offline-'));
  const hostDir = await mkdtemp(join(tmpdir(), 'apology-offline-host-'));
  try {
    const { root, visits } = await host(hostDir);
    const server = await startServer(root);
    try {
      await inBrowser(browserName, async (browser) => {
        for (const path of visits) {
          const page = await openPage(browser, server.url + path, viewport);
          await page.waitForSelector('#window:not([hidden])');
          const controlled = await page.waitForFunction(
            () => navigator.serviceWorker?.ready.then(() => navigator.serviceWorker.controller !== null),
            { timeout: 20000 }).then((handle) => handle.jsonValue(), () => false);
          check(controlled, `after the first visit of /${path} no service worker controls the page`);
          await page.close();
        }
      }, { userDataDir });
    } finally {
      await server.stop();
    }
    await inBrowser(browserName, async (browser) => {
      const page = await openPage(browser, server.url + visits[0], viewport).catch((error) =>
        fail(`with the server stopped the page did not load: ${error.message.split('\n')[0]}`));
      await page.waitForSelector('#window:not([hidden])', { timeout: 20000 }).catch(async () => {
        const said = await page.$eval('body', (body) => body.innerText.trim()).catch(() => '');
        check(false, `with the server stopped the window did not show; the page says ${JSON.stringify(said)}`);
      });
      checkTick(command, await afterTick(page, 1), 'the first tick offline');
    }, { userDataDir });
  } finally {
    await rm(userDataDir, { recursive: true, force: true });
    await rm(hostDir, { recursive: true, force: true });
  }
}, `${browserName} starts the page with its server stopped, after a first visit (${kase})`);
