// The web edition's module under node, as the page loads it: instantiated with no imports.
import { readFile } from 'node:fs/promises';

export async function loadCore(wasmPath) {
  const { instance } = await WebAssembly.instantiate(await readFile(wasmPath), {});
  instance.exports._initialize();
  return instance.exports;
}

// The module's zero-ended text at an address, as the page reads it.
export function textAt(core, address) {
  const memory = new Uint8Array(core.memory.buffer);
  return new TextDecoder().decode(memory.subarray(address, memory.indexOf(0, address)));
}

const two = (value) => String(value).padStart(2, '0');

// A reading {hour, minute, second, hundredths} as the command writes it, HH:MM:SS.cc.
export const formatReading = ({ hour, minute, second, hundredths }) =>
  `${two(hour)}:${two(minute)}:${two(second)}.${two(hundredths)}`;

// One tick in the module, as the command's --json line for it.
export function tickLine(core, reading, [width, height]) {
  core.apology_tick(reading.hour, reading.minute, reading.second, reading.hundredths, width, height);
  const memory = new Uint8Array(core.memory.buffer);
  const start = core.apology_sentence();
  const sentence = new TextDecoder('latin1').decode(
    memory.subarray(start, start + core.apology_sentence_length()));
  return JSON.stringify({
    clock: formatReading(reading),
    screen: `${width}x${height}`,
    draws: Array.from({ length: 10 }, (_, i) => core.apology_draw(i)),
    top: core.apology_top(),
    left: core.apology_left(),
    sentence,
  });
}
