// What the browser tests share: a server of their own on 127.0.0.1, a real browser (Debian's
// chromium, or firefox-esr over WebDriver BiDi), a record of the clock readings the page takes,
// and the command's tick for a reading.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { formatReading } from './core.mjs';

// Installed by scripts/install-deps web; a machine without it skips.
const puppeteer = (await import('puppeteer-core').catch(() => null))?.default;

const here = dirname(fileURLToPath(import.meta.url));

// Thrown to end a test, so that every server and browser it started is stopped on the way out.
class Failure extends Error {}
class Skip extends Error {}

export function fail(message) {
  throw new Failure(message);
}

export function check(condition, message) {
  if (!condition) fail(message);
}

// Serves `dir` through scripts/serve-web until stop().
export async function startServer(dir) {
  const server = spawn(process.execPath, [join(here, '../../scripts/serve-web'), dir, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`serve-web ended (${code})`)));
  });
  return { url, stop: () => new Promise((resolve) => { server.once('exit', resolve); server.kill(); }) };
}

// A copy of the page's folder that `change(dir)` alters, removed by the returned function.
export async function alteredSite(site, change) {
  const dir = await mkdtemp(join(tmpdir(), 'apology-web-'));
  await cp(site, dir, { recursive: true });
  await change(dir);
  return { dir, remove: () => rm(dir, { recursive: true, force: true }) };
}

const executables = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr' };

// The browser named, headless; exits 77 where it is not installed. `scriptsOff` turns pages'
// scripts off in Firefox, whose WebDriver BiDi cannot (Chromium's pages can, one by one).
// Other options go to puppeteer as they are (headless: false on a desktop).
export async function launch(name, { scriptsOff = false, ...options } = {}) {
  const executablePath = executables[name];
  if (!executablePath) fail(`no browser "${name}"`);
  if (!puppeteer) throw new Skip('puppeteer-core is not installed in tests/web (scripts/install-deps web)');
  if (!existsSync(executablePath)) throw new Skip(`${executablePath} is not installed (scripts/install-deps web)`);
  // Headless, a browser needs no session bus: on the desktop's, it would start the desktop's
  // notification service (which outlives the test) and its portals.
  const env = options.headless === false ? process.env
    : { ...process.env, DBUS_SESSION_BUS_ADDRESS: 'unix:path=/dev/null' };
  if (name === 'firefox') {
    const extraPrefsFirefox = scriptsOff ? { 'javascript.enabled': false } : {};
    return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, extraPrefsFirefox,
                             env, ...options });
  }
  // Chromium's sandbox cannot start as root.
  const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({ executablePath, headless: true, args, env, ...options });
}

// Runs before the page's own script: every clock reading the page takes with `new Date()` is
// kept, in order, in window.readings, and what the window shows after each tick in
// window.ticks. Given readings, the clock reads them in turn instead, each on today's date.
function recordReadings(given) {
  const Real = Date;
  const readings = [];
  const ticks = [];
  // What the window shows now: its place and size, its label, and the readings taken so far.
  const windowNow = () => {
    const win = document.getElementById('window');
    const box = win.getBoundingClientRect();
    return {
      shown: !win.hidden && box.width > 0,
      left: box.left, top: box.top, width: box.width, height: box.height,
      text: document.getElementById('label').textContent,
      readings: readings.length,
      reading: readings.at(-1),
      screen: [document.documentElement.clientWidth, document.documentElement.clientHeight],
    };
  };
  Object.defineProperty(window, 'readings', { value: readings });
  Object.defineProperty(window, 'ticks', { value: ticks });
  Object.defineProperty(window, 'windowNow', { value: windowNow });
  window.Date = class extends Real {
    constructor(...args) {
      super(...args);
      if (args.length === 0) {
        const next = given[readings.length % (given.length || 1)];
        if (next) this.setHours(next.hour, next.minute, next.second, next.hundredths * 10);
        readings.push({ hour: this.getHours(), minute: this.getMinutes(),
                        second: this.getSeconds(), hundredths: Math.floor(this.getMilliseconds() / 10) });
      }
    }
  };
  // A tick sets the label last: once its task is over, the window shows that tick.
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver(() => {
      if (readings.length > ticks.length) ticks.push(windowNow());
    }).observe(document.getElementById('label'), { childList: true, characterData: true, subtree: true });
  });
}

// Runs a test: PASS and `passed` where `test` returns, else FAIL or SKIP (exit 77) and why.
export async function run(test, passed) {
  try {
    await test();
    console.log(`PASS: ${passed}`);
  } catch (error) {
    if (error instanceof Skip) {
      console.log(`SKIP: ${error.message}`);
      process.exitCode = 77;
    } else {
      console.error(error instanceof Failure ? `FAIL: ${error.message}` : error);
      process.exitCode = 1;
    }
  }
}

// Asks `condition(page)` every 100 ms until it holds; false if it never does within `seconds`.
// Run from here, not in the page, so that it works where the page's scripts are off.
export async function eventually(page, condition, seconds = 10) {
  for (let tries = seconds * 10; tries > 0; tries--) {
    if (await condition(page)) return true;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
}

// A page at `url` of the given viewport, its clock readings recorded, or given; `before`, where
// given, runs in it before its own script too.
export async function openPage(browser, url, viewport, readings = [], before = undefined) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recordReadings, readings);
  if (before) await page.evaluateOnNewDocument(before);
  await page.goto(url);
  return page;
}

// What the window shows now (see recordReadings).
export function snapshot(page) {
  return page.evaluate(() => window.windowNow());
}

// What the window showed once its `count`th tick was done: the page keeps each tick's, so none
// is missed however late this asks.
export async function afterTick(page, count) {
  await page.waitForFunction((n) => window.ticks.length >= n, { timeout: 15000, polling: 50 }, count);
  const seen = await page.evaluate((n) => window.ticks[n - 1], count);
  check(seen.readings === count, `tick ${count}: the page read the clock ${seen.readings} times`);
  return seen;
}

// The command's tick for a reading on a screen.
export function commandTick(command, reading, [width, height]) {
  return JSON.parse(execFileSync(command, ['--at', formatReading(reading), '--screen',
                                           `${width}x${height}`, '--json'], { encoding: 'latin1' }));
}

// A tick the page showed is the command's for the reading it took on its viewport.
export function checkTick(command, seen, what) {
  const expected = commandTick(command, seen.reading, seen.screen);
  const at = `${what} (${formatReading(seen.reading)} on ${seen.screen.join('x')})`;
  check(seen.shown, `${at}: the window is not shown`);
  check(seen.left === expected.left && seen.top === expected.top,
        `${at}: the window is at (${seen.left}, ${seen.top}), the command says (${expected.left}, ${expected.top})`);
  check(seen.text === expected.sentence,
        `${at}: the label reads ${JSON.stringify(seen.text)}, the command says ${JSON.stringify(expected.sentence)}`);
}

// Runs `test(browser)` in the named browser (launched with `options`) and closes it whatever
// happens.
export async function inBrowser(name, test, options) {
  const browser = await launch(name, options);
  try {
    await test(browser);
  } finally {
    await browser.close();
    // Puppeteer puts back a Firefox profile's own preferences once the browser has gone, after
    // close() returns: a launch on the profile meanwhile fails on the files it moves.
    const backups = ['prefs.js', 'user.js'].map((file) => join(options?.userDataDir ?? '', `${file}.puppeteer`));
    for (let tries = 100; options?.userDataDir && tries > 0 && backups.some(existsSync); tries--) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
}
