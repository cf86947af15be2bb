// Ticks computed by the web edition's module equal the command's, byte for byte: a table of
// clock readings and screens, readings spread over the day, and successive ticks past midnight.
// Usage: node module_matches_command.mjs APOLOGY_WASM APOLOGY
import { execFileSync } from 'node:child_process';
import { formatReading, loadCore, tickLine } from './core.mjs';

const [wasmPath, command] = process.argv.slice(2);
const core = await loadCore(wasmPath);
const fromHundredths = (t) => ({
  hour: Math.floor(t / 360000), minute: Math.floor(t / 6000) % 60,
  second: Math.floor(t / 100) % 60, hundredths: t % 100,
});
const apology = (...args) => execFileSync(command, [...args, '--json'], { encoding: 'latin1' });

let failed = 0;
function expectSame(what, ours, theirs) {
  if (ours === theirs) return;
  failed++;
  console.error(`FAIL: ${what}\n  module:  ${ours}\n  command: ${theirs}`);
}

// Readings and screens where a fault would show: the reference ticks, the day's edges, screens
// at, below and far beyond the margins, and the viewports the browser tests use.
const cases = [
  ['12:34:56.78', [1024, 768]], ['10:00:00.02', [1024, 768]], ['00:00:00.00', [640, 480]],
  ['23:59:59.99', [1366, 768]], ['12:00:00.50', [300, 275]], ['07:07:07.07', [299, 274]],
  ['18:30:00.00', [1, 1]], ['01:02:03.04', [360, 640]], ['21:09:48.31', [3840, 2160]],
  ['13:13:13.13', [65535, 65535]], ['05:59:01.99', [177, 248]],
];
for (const [at, screen] of cases) {
  const [h, m, s, c] = at.split(/[:.]/).map(Number);
  const line = tickLine(core, { hour: h, minute: m, second: s, hundredths: c }, screen);
  expectSame(`${at} on ${screen.join('x')}`, line, apology('--at', at, '--screen', screen.join('x')).trimEnd());
}

// Readings over the whole day on screens of many sizes, from a fixed sequence.
let seed = 20270104;
const next = (bound) => {
  seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
  return seed % bound;
};
for (let i = 0; i < 200; i++) {
  const reading = fromHundredths(next(8640000));
  const screen = [1 + next(4000), 1 + next(3000)];
  const at = formatReading(reading);
  expectSame(`${at} on ${screen.join('x')}`, tickLine(core, reading, screen),
             apology('--at', at, '--screen', screen.join('x')).trimEnd());
}

// A run of ticks 2.5 s apart across midnight, in one module and one command.
const first = 8640000 - 250 * 500;
const lines = apology('--at', formatReading(fromHundredths(first)), '--screen', '800x600', '-n', '1000')
  .trimEnd().split('\n');
lines.forEach((line, i) => {
  const reading = fromHundredths((first + 250 * i) % 8640000);
  expectSame(`tick ${i} of the run`, tickLine(core, reading, [800, 600]), line);
});

if (failed) {
  console.error(`${failed} ticks differ`);
  process.exit(1);
}
console.log(`PASS: ${cases.length + 200 + lines.length} ticks in WebAssembly equal the command's`);
