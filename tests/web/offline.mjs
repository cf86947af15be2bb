// The page's kept releases: visits in turn, each in the browser opened again on the same profile,
// through a host of the test's own that serves one of two releases (R1, R2, told apart by a mark in
// each one's page, script, style sheet and module), drops chosen requests as a flaky network does,
// or is down. At each visit the window shows, its first tick is the command's, and the page runs
// every file of the one release expected, never a mix, even a file it asks for once the worker of
// a release found meanwhile has taken over.
//   one-folder        the page at the host's root starts with the host down
//   two-folders       two releases in two folders of one host, both visited: the first still starts
//   new-release-module-lost   the host switched to R2 whose module does not come: R1 runs whole;
//                     R2 whole is taken at the visit after the one that finds it, and starts offline
//   new-release-lost-after-page   the host switched to R2, the network lost after the page: R1
//                     runs whole, and still starts offline
// Usage: node offline.mjs BROWSER SITE_DIR APOLOGY CASE WORKER_WRITER...
//   WORKER_WRITER: the command that writes a release's service worker, as the build runs it
import { execFileSync } from 'node:child_process';
import { appendFile, cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer, request as httpRequest } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterTick, check, checkTick, fail, inBrowser, openPage, run, startServer } from './page_lib.mjs';

const [browserName, site, command, kase, writer, ...writerArgs] = process.argv.slice(2);
const viewport = { width: 1024, height: 768 };

const isPage = (url) => /\/(index\.html)?$/.test(new URL(url, 'http://host').pathname);
// Each case: its hosts (each folder of one and the release in it), and the visits in turn: the
// page's folder, the host up (the first, where none is named) or down, the requests lost, and the
// release the page must run.
const cases = {
  'one-folder': {
    hosts: { R1: { '': 'R1' } },
    visits: [{ runs: 'R1' }, { host: 'down', runs: 'R1' }],
  },
  'two-folders': {
    hosts: { both: { 'a/': 'R1', 'b/': 'R2' } },
    visits: [{ path: 'a/', runs: 'R1' }, { path: 'b/', runs: 'R2' }, { path: 'a/', host: 'down', runs: 'R1' }],
  },
  'new-release-module-lost': {
    hosts: { R1: { '': 'R1' }, R2: { '': 'R2' } },
    visits: [{ runs: 'R1' },
             { host: 'R2', lost: (url) => url.endsWith('/apology.wasm'), runs: 'R1' },
             { host: 'R2', runs: 'R1' }, { host: 'R2', runs: 'R2' }, { host: 'down', runs: 'R2' }],
  },
  'new-release-lost-after-page': {
    hosts: { R1: { '': 'R1' }, R2: { '': 'R2' } },
    visits: [{ runs: 'R1' }, { host: 'R2', lost: (url) => !isPage(url), runs: 'R1' },
             { host: 'down', runs: 'R1' }],
  },
};
const test = cases[kase];
if (!test) fail(`no case "${kase}"`);

// A wasm custom section named `name` holding `text`: the module stays the same module.
function customSection(name, text) {
  const body = Buffer.concat([Buffer.from([name.length]), Buffer.from(name), Buffer.from(text)]);
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// The released page in `dir`, made release `name` by a mark in its page, script, style sheet and
// module, its service worker written for those files as the build writes it.
async function makeRelease(dir, name) {
  await cp(site, dir, { recursive: true });
  const page = join(dir, 'index.html');
  await writeFile(page, (await readFile(page, 'utf8')).replace('<html ', `<html data-release="${name}" `));
  await appendFile(join(dir, 'app.js'), `document.documentElement.dataset.script = '${name}';\n`);
  await appendFile(join(dir, 'style.css'), `:root { --release: ${name}; }\n`);
  await appendFile(join(dir, 'apology.wasm'), customSection('release', name));
  execFileSync(writer, [`-DSITE=${dir}`, `-DOUTPUT=${join(dir, 'sw.js')}`, ...writerArgs]);
}

// Runs before the page's script: the release mark of the module it instantiates.
function recordModule() {
  const instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = async (...args) => {
    const result = await instantiate(...args);
    const [mark] = WebAssembly.Module.customSections(result.module, 'release');
    window.moduleRelease = mark ? new TextDecoder().decode(mark) : 'none';
    return result;
  };
}

// What the test's host serves: a server of one host folder (or none: down), through a proxy of
// one address (a browser keeps a service worker per address) that drops the connection of each
// request `lost(url)` names.
async function startHost() {
  let upstream = null;
  let lost = () => false;
  const proxy = createServer((request, response) => {
    if (!upstream || lost(request.url)) {
      request.socket.destroy();
      return;
    }
    const forward = httpRequest(new URL(request.url, upstream), { method: request.method, headers: request.headers },
                                (answer) => {
                                  response.writeHead(answer.statusCode, answer.headers);
                                  answer.pipe(response);
                                });
    forward.on('error', () => request.socket.destroy());
    request.pipe(forward);
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`,
    set(server, lose = () => false) {
      upstream = server?.url ?? null;
      lost = lose;
    },
    stop: () => new Promise((resolve) => {
      proxy.close(resolve);
      proxy.closeAllConnections();
    }),
  };
}

// One visit: the page shows, ticks as the command says, runs release `runs` alone; then its
// service worker is in control and done with any release it found.
async function visit(page, where, runs) {
  await page.waitForSelector('#window:not([hidden])', { timeout: 20000 }).catch(async () => {
    const said = await page.$eval('body', (body) => body.innerText.trim()).catch(() => '');
    fail(`${where}: the window did not show; the page says ${JSON.stringify(said)}`);
  });
  checkTick(command, await afterTick(page, 1), `${where}: the first tick`);
  const ran = await page.evaluate(() => ({
    page: document.documentElement.dataset.release,
    script: document.documentElement.dataset.script,
    style: getComputedStyle(document.documentElement).getPropertyValue('--release').trim(),
    module: window.moduleRelease,
  }));
  check(Object.values(ran).every((name) => name === runs),
        `${where}: the page ran ${Object.entries(ran).map(([file, name]) => `${file} ${name}`).join(', ')}, ` +
        `not ${runs} alone`);
  const controlled = await page.waitForFunction(
    () => navigator.serviceWorker?.ready.then(() => navigator.serviceWorker.controller !== null),
    { timeout: 20000 }).then(() => true, () => false);
  check(controlled, `${where}: no service worker controls the page`);
  // Looks for a new release on the host, as the browser does at a visit, and lets it install
  // whole or fail before the next visit.
  await page.evaluate(() => navigator.serviceWorker.ready.then((ready) => ready.update()).catch(() => {}));
  const settled = await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return !registration.installing && !registration.waiting;
  }, { timeout: 20000, polling: 200 }).then(() => true, () => false);
  check(settled, `${where}: the service worker is still installing a release`);
  // A file the page asks for later, once a new release's worker may have taken over, is still its
  // own release's.
  const late = await page.evaluate(async () => {
    const module = await WebAssembly.compileStreaming(fetch('apology.wasm'));
    const [mark] = WebAssembly.Module.customSections(module, 'release');
    return mark ? new TextDecoder().decode(mark) : 'none';
  }).catch((error) => `none (${error.message})`);
  check(late === runs, `${where}: the module asked for after the start is ${late}'s, not ${runs}'s`);
}

await run(async () => {
  const dir = await mkdtemp(join(tmpdir(), 'apology-offline-'));
  const servers = {};
  let host;
  try {
    for (const [name, folders] of Object.entries(test.hosts)) {
      for (const [folder, release] of Object.entries(folders)) await makeRelease(join(dir, name, folder), release);
      servers[name] = await startServer(join(dir, name));
    }
    host = await startHost();
    const userDataDir = join(dir, 'profile');
    const [firstHost] = Object.keys(test.hosts);
    for (const [index, { path = '', host: state = firstHost, lost, runs }] of test.visits.entries()) {
      const where = `visit ${index + 1} (/${path}, host ${state}${lost ? ', some requests lost' : ''})`;
      host.set(state === 'down' ? null : servers[state], lost);
      await inBrowser(browserName, async (browser) => {
        const page = await openPage(browser, host.url + path, viewport, [], recordModule).catch((error) =>
          fail(`${where}: the page did not load: ${error.message.split('\n')[0]}`));
        await visit(page, where, runs);
      }, { userDataDir });
    }
  } finally {
    await host?.stop();
    for (const server of Object.values(servers)) await server.stop();
    await rm(dir, { recursive: true, force: true });
  }
}, `${browserName}: the page runs one release whole at each visit (${kase})`);
