// The web edition's figures in one browser, the page beside the reference page (no module, no
// script, a fixed sentence: reference_page.mjs), in turn run by run, each run in a browser of its
// own on a 1024 x 768 viewport:
//   load_ms        navigation start to the first animation frame with the window drawn (the
//                  window shown, its portrait decoded, no face still loading)
//   pss_kib, private_kib
//                  the renderer's (content process's) PSS, 1 s after that frame, and the part of
//                  it that is its own (private clean and dirty), which other processes on a shared
//                  machine mapping the same libraries do not move
//   late_pss_kib, late_private_kib
//                  the same, LATE_S seconds after that frame (when given): the steady state of a
//                  page left open, once the browser has stopped its idle service worker
//   idle_cpu_us, idle_wakeups
//                  the renderer's main thread between ticks, from 0.4 s after a tick to 0.4 s
//                  before the next (the same spans of the reference page's time), a span each
//   tick_cpu_us    the main thread from 0.4 s before a tick to 0.4 s after it, a tick each
//   animation_frames  requestAnimationFrame calls the page made
// and in Chromium, from a trace of the page's ticks (CDP Tracing):
//   tick_work_us   the main thread's tasks of one tick: its timer's and the frame it drew
//   between_ticks  page work (script, timers, animation frames, layout, paint) outside those
// Prints one JSON object: each figure's median for "page" and "reference", and the samples.
// Usage: node measure.mjs BROWSER PAGE_DIR REFERENCE_DIR RUNS TICKS [LATE_S]
import { readFileSync, readdirSync } from 'node:fs';
import { eventually, launch, startServer } from '../../tests/web/page_lib.mjs';

const [browserName, pageDir, referenceDir, runsText, ticksText, lateText] = process.argv.slice(2);
const lateMs = lateText ? Number(lateText) * 1000 : undefined;
const runs = Number(runsText);
const ticks = Number(ticksText);
const tickMs = 2500;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One renderer for the page, so that it can be told from the others: Chromium's web content in
// one process beside its own WebUI's, Firefox's in one content process.
const options = {
  chromium: { args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--renderer-process-limit=1',
                     '--disable-features=SpareRendererForSitePerProcess'] },
  firefox: { extraPrefsFirefox: { 'dom.ipc.processCount': 1, 'dom.ipc.processPrelaunch.enabled': false,
                                  'fission.autostart': false } },
}[browserName];

const children = (pid) => readdirSync('/proc').filter((entry) => /^\d+$/.test(entry)).filter((entry) => {
  try {
    return readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ')[1] === String(pid);
  } catch {
    return false;
  }
});
const descendants = (pid) => children(pid).flatMap((child) => [child, ...descendants(child)]);

function rendererPid(browser) {
  const found = descendants(browser.process().pid).filter((pid) => {
    try {
      if (browserName === 'firefox') return readFileSync(`/proc/${pid}/comm`, 'utf8').trim() === 'Web Content';
      // (Chromium writes its command line over as one string.)
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      return args.includes('--type=renderer') && !args.includes('--top-chrome-webui');
    } catch {
      return false;
    }
  });
  if (found.length !== 1) throw new Error(`${found.length} renderers for the page, not one: ${found}`);
  return Number(found[0]);
}

function memoryKib(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm'))[1]);
  return { pss_kib: field('Pss'), private_kib: field('Private_Clean') + field('Private_Dirty') };
}
// The main thread's time on a processor (ns) and its voluntary context switches: its wakeups.
function mainThread(pid) {
  const cpuNs = Number(readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]);
  const wakeups = Number(readFileSync(`/proc/${pid}/task/${pid}/status`, 'utf8')
    .match(/^voluntary_ctxt_switches:\s+(\d+)/m)[1]);
  return { cpuNs, wakeups };
}

// Runs before the page's own scripts: the first animation frame with the window drawn, and the
// page's own requestAnimationFrame calls, counted apart from this watcher's.
function watchFirstFrame() {
  const frame = window.requestAnimationFrame.bind(window);
  window.pageAnimationFrames = 0;
  window.requestAnimationFrame = (callback) => {
    window.pageAnimationFrames++;
    return frame(callback);
  };
  const drawn = () => {
    const win = document.getElementById('window');
    const portrait = document.getElementById('portrait');
    return win && !win.hidden && win.getBoundingClientRect().width > 0 && portrait.complete &&
      portrait.naturalWidth > 0 && document.fonts.status === 'loaded';
  };
  const look = (time) => {
    if (drawn()) window.firstDrawnFrame = time;
    else frame(look);
  };
  frame(look);
}

// Page work in a Chromium trace, on the renderer's main thread: per tick, the task that ran its
// timer and the tasks of the frame it drew (within 100 ms); and what page work ran outside them.
const renderingEvents = new Set(['UpdateLayoutTree', 'Layout', 'PrePaint', 'Paint', 'Commit']);
const pageEvents = new Set(['FunctionCall', 'TimerFire', 'FireAnimationFrame', 'EventDispatch',
                            ...renderingEvents]);
function traceFigures(events, pid) {
  const main = events.filter((event) => event.pid === pid && event.tid === pid && event.ph === 'X');
  const tasks = main.filter((event) => event.name === 'RunTask' || event.name === 'ThreadControllerImpl::RunTask')
    .filter((task, i, all) => !all.some((other) => other !== task && other.ts <= task.ts &&
                                         task.ts + task.dur <= other.ts + other.dur));
  const inside = (task) => main.filter((event) => event.ts >= task.ts && event.ts < task.ts + task.dur);
  const tickWork = [];
  const claimed = new Set();
  for (const timer of main.filter((event) => event.name === 'TimerFire')) {
    let work = 0;
    for (const task of tasks) {
      const ownsTimer = task.ts <= timer.ts && timer.ts < task.ts + task.dur;
      const drawsFrame = task.ts > timer.ts && task.ts < timer.ts + 100000 &&
        inside(task).some((event) => renderingEvents.has(event.name));
      if (ownsTimer || (drawsFrame && !claimed.has(task))) {
        claimed.add(task);
        work += task.dur;
      }
    }
    tickWork.push(work);
  }
  const betweenTicks = tasks.filter((task) => !claimed.has(task))
    .flatMap(inside).filter((event) => pageEvents.has(event.name)).map((event) => event.name);
  return { tickWork, betweenTicks };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

async function measure(url, kind) {
  const browser = await launch(browserName, options);
  try {
    const page = (await browser.pages())[0];
    await page.setViewport({ width: 1024, height: 768 });
    await page.evaluateOnNewDocument(watchFirstFrame);
    await page.goto(url);
    // (Asked from here: Firefox's waitForFunction does not see what the watcher sets.)
    if (!await eventually(page, (p) => p.evaluate(() => window.firstDrawnFrame !== undefined), 20)) {
      throw new Error(`${kind}: no frame with the window drawn within 20 s`);
    }
    const { loadMs, drawnAt } = await page.evaluate(() => ({
      loadMs: window.firstDrawnFrame, drawnAt: performance.timeOrigin + window.firstDrawnFrame }));
    const pid = rendererPid(browser);
    await sleep(drawnAt + 1000 - Date.now());
    const sample = { kind, load_ms: loadMs, ...memoryKib(pid), idle_cpu_us: [], idle_wakeups: [],
                     tick_cpu_us: [] };
    // The ticks come every 2.5 s from when the window first showed; nothing asks the page anything
    // until they are over, so that nothing but the page wakes its main thread.
    const at = (time) => sleep(time - Date.now()).then(() => mainThread(pid));
    for (let tick = 1; tick <= ticks; tick++) {
      const time = drawnAt + tick * tickMs;
      const before = await at(time - 400);
      const after = await at(time + 400);
      const next = await at(time + tickMs - 400);
      sample.tick_cpu_us.push((after.cpuNs - before.cpuNs) / 1000);
      sample.idle_cpu_us.push((next.cpuNs - after.cpuNs) / 1000);
      sample.idle_wakeups.push(next.wakeups - after.wakeups);
    }
    if (browserName === 'chromium') {
      await page.tracing.start({ categories: ['toplevel', 'devtools.timeline'] });
      await sleep(ticks * tickMs);
      const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
      Object.assign(sample, traceFigures(trace.traceEvents, pid));
    }
    if (lateMs !== undefined) {
      if (Date.now() > drawnAt + lateMs) throw new Error(`${kind}: the ticks outlasted LATE_S`);
      await sleep(drawnAt + lateMs - Date.now());
      const late = memoryKib(pid);
      Object.assign(sample, { late_pss_kib: late.pss_kib, late_private_kib: late.private_kib });
    }
    sample.animation_frames = await page.evaluate(() => window.pageAnimationFrames);
    return sample;
  } finally {
    await browser.close();
  }
}

const servers = { page: await startServer(pageDir), reference: await startServer(referenceDir) };
try {
  const samples = [];
  for (let run = 0; run < runs; run++) {
    // In turn, the order shifting each run, so that a busy machine weighs on both alike.
    for (const kind of run % 2 ? ['reference', 'page'] : ['page', 'reference']) {
      samples.push(await measure(servers[kind].url, kind));
    }
  }
  const of = (kind, pick) => median(samples.filter((sample) => sample.kind === kind).flatMap(pick));
  const figures = {};
  for (const kind of ['page', 'reference']) {
    figures[kind] = {
      load_ms: of(kind, (s) => s.load_ms),
      pss_kib: of(kind, (s) => s.pss_kib),
      private_kib: of(kind, (s) => s.private_kib),
      idle_cpu_us: of(kind, (s) => s.idle_cpu_us),
      idle_wakeups: of(kind, (s) => s.idle_wakeups),
      tick_cpu_us: of(kind, (s) => s.tick_cpu_us),
      ...(lateMs === undefined ? {} : { late_pss_kib: of(kind, (s) => s.late_pss_kib),
                                        late_private_kib: of(kind, (s) => s.late_private_kib) }),
      animation_frames: Math.max(...samples.filter((s) => s.kind === kind).map((s) => s.animation_frames)),
    };
    if (browserName === 'chromium') {
      const mine = samples.filter((s) => s.kind === kind);
      figures[kind].tick_work_us = mine.some((s) => s.tickWork.length) ? of(kind, (s) => s.tickWork) : 0;
      figures[kind].tick_work_max_us = Math.max(0, ...mine.flatMap((s) => s.tickWork));
      figures[kind].ticks_traced = mine.reduce((n, s) => n + s.tickWork.length, 0);
      figures[kind].between_ticks = mine.flatMap((s) => s.betweenTicks);
    }
  }
  console.log(JSON.stringify({ browser: browserName, runs, ticks, figures, samples }));
} finally {
  await servers.page.stop();
  await servers.reference.stop();
}
