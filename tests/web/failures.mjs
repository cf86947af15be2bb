// A page that cannot start says why in one line, in place of the window: its module missing or
// damaged, no WebAssembly, its script, style or portrait missing, scripts turned off, opened as a
// file where the browser will not run its script from one.
// Usage: node failures.mjs BROWSER SITE_DIR CASE
import { rm, truncate } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { alteredSite, check, eventually, fail, inBrowser, run, startServer } from './page_lib.mjs';

const [browserName, site, which] = process.argv.slice(2);
const because = (reason) => `The apology could not start: ${reason}.`;
const removed = (name) => (dir) => rm(join(dir, name));
const none = async () => {};
const unstarted = 'The apology has not started: its script has not loaded (some browsers load it only ' +
  'from a web server, not from a file).';

// Each case: how the site or the browser is changed, and the line the page shows.
const cases = {
  'module-missing': { change: removed('apology.wasm'), line: because('apology.wasm did not load (HTTP 404)') },
  'module-damaged': { change: (dir) => truncate(join(dir, 'apology.wasm'), 100),
                      line: /^The apology could not start: apology\.wasm is damaged \(.+\)\.$/ },
  'no-webassembly': { change: none, before: () => delete window.WebAssembly,
                      line: because('this browser has no WebAssembly, which it needs') },
  'script-missing': { change: removed('app.js'), line: unstarted },
  // Unpacked and opened with a double click: Chromium refuses a file's page its module.
  'opened-as-file': { change: none, asFile: true, line: unstarted },
  'style-missing': { change: removed('style.css'), line: because('style.css did not load') },
  'portrait-missing': { change: removed('portrait.png'), line: because('portrait.png did not load') },
  'scripts-off': { change: none, scriptsOff: true,
                   line: 'The apology needs JavaScript, which is turned off in this browser.' },
};
const test = cases[which];
if (!test) throw new Error(`no case "${which}"`);
const matches = (text) => (typeof test.line === 'string' ? text === test.line : test.line.test(text));

await run(async () => {
  const altered = await alteredSite(site, test.change);
  const server = await startServer(altered.dir);
  try {
    await inBrowser(browserName, async (browser) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      if (test.before) await page.evaluateOnNewDocument(test.before);
      if (test.scriptsOff && browserName === 'chromium') await page.setJavaScriptEnabled(false);
      await page.goto(test.asFile ? pathToFileURL(join(altered.dir, 'index.html')).href : server.url);
      // What a reader sees of the whole page: the one line, once it is there.
      const visibleText = () => page.evaluate(() => document.body.innerText.trim());
      if (!await eventually(page, async () => matches(await visibleText()))) {
        fail(`${which}: the page reads ${JSON.stringify(await visibleText())}`);
      }
      const windowShown = await page.$eval('#window', (win) => !win.hidden);
      check(!windowShown, `${which}: the window is shown as well`);
    }, { scriptsOff: test.scriptsOff });
  } finally {
    await server.stop();
    await altered.remove();
  }
}, `${browserName}, ${which}: ${test.line}`);
