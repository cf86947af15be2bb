// The page's one script: loads the core, lays the window out from the core's layout, and runs
// the ticks. Every place, size and text comes from the core; this file only draws them.

const byId = (id) => document.getElementById(id);
const win = byId('window');
const portrait = byId('portrait');
const label = byId('label');
const accept = byId('accept');
const credit = byId('credit');
const ended = byId('ended');
const failure = byId('failure');

// A failure the page puts in words: the one line shown in place of the window.
class PageError extends Error {}

async function loadCore() {
  if (typeof WebAssembly !== 'object') {
    throw new PageError('this browser has no WebAssembly, which it needs');
  }
  const url = new URL('apology.wasm', import.meta.url);
  let response;
  try {
    response = await fetch(url);
  } catch {
    throw new PageError('apology.wasm did not load');
  }
  if (!response.ok) throw new PageError(`apology.wasm did not load (HTTP ${response.status})`);
  // As WebAssembly takes it: that type alone, in any case.
  const type = response.headers.get('Content-Type');
  if (type?.trim().toLowerCase() !== 'application/wasm') {
    throw new PageError(`apology.wasm was served as ${type || 'no type'}, not application/wasm`);
  }
  let instance;
  try {
    ({ instance } = await WebAssembly.instantiateStreaming(response, {}));
  } catch (error) {
    throw new PageError(`apology.wasm is damaged (${error.message})`);
  }
  const core = instance.exports;
  if (typeof core.apology_tick !== 'function') {
    throw new PageError('apology.wasm is not this page\'s module');
  }
  core._initialize();
  return core;
}

// Views into the core's memory, which never grows.
const ints = (core, address, count) => new Int32Array(core.memory.buffer, address, count);
const bytes = (core, address, count) => new Uint8Array(core.memory.buffer, address, count);

function text(core, address, encoding = 'utf-8') {
  const memory = new Uint8Array(core.memory.buffer);
  const end = memory.indexOf(0, address);
  return new TextDecoder(encoding).decode(memory.subarray(address, end));
}

const px = (value) => `${value}px`;
const rgb = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;

function place(element, [left, top, width, height]) {
  Object.assign(element.style, { left: px(left), top: px(top), width: px(width), height: px(height) });
}

function layOut(core) {
  const [width, height] = ints(core, core.apology_form_size(), 2);
  Object.assign(win.style, { width: px(width), height: px(height) });
  win.style.background = rgb(bytes(core, core.apology_form_colour(), 3));
  win.setAttribute('aria-label', text(core, core.apology_caption()));
  place(portrait, ints(core, core.apology_image_box(), 4));
  portrait.alt = text(core, core.apology_portrait_name());
  portrait.setAttribute('aria-description', text(core, core.apology_portrait_description()));
  place(label, ints(core, core.apology_label_box(), 4));
  label.style.background = win.style.background;
  label.style.color = rgb(bytes(core, core.apology_label_colour(), 3));
  label.style.fontSize = px(core.apology_label_font_size());
  place(accept, ints(core, core.apology_accept_box(), 4));
  accept.style.fontSize = px(core.apology_form_font_size());
  accept.textContent = text(core, core.apology_accept_caption());
  byId('credit-text').textContent = text(core, core.apology_credit_text());
}

// The viewport is the screen, read afresh each time.
const screenSize = () => [document.documentElement.clientWidth, document.documentElement.clientHeight];

function moveTo(left, top) {
  win.style.top = px(top); // the row first, then the column, as the windows move
  win.style.left = px(left);
}

// The composer's one-byte characters, as the windows read them.
const sentenceDecoder = new TextDecoder('latin1');

function runTicks(core) {
  let timer;
  const tick = () => {
    const now = new Date();
    core.apology_tick(now.getHours(), now.getMinutes(), now.getSeconds(),
                      Math.floor(now.getMilliseconds() / 10), ...screenSize());
    moveTo(core.apology_left(), core.apology_top());
    label.textContent = sentenceDecoder.decode(
      bytes(core, core.apology_sentence(), core.apology_sentence_length()));
  };
  const start = () => {
    label.textContent = text(core, core.apology_label_caption());
    const [left, top] = ints(core, core.apology_start_place(...screenSize()), 2);
    moveTo(left, top);
    ended.hidden = true;
    win.hidden = false;
    accept.focus();
    timer = setInterval(tick, core.apology_interval_ms());
  };
  // Whichever way the box closes (OK, Cancel, Escape), the apology is accepted.
  credit.addEventListener('close', () => {
    clearInterval(timer);
    win.hidden = true;
    ended.hidden = false;
    byId('again').focus();
  });
  accept.addEventListener('click', () => credit.showModal());
  byId('ok').addEventListener('click', () => credit.close());
  byId('cancel').addEventListener('click', () => credit.close());
  byId('again').addEventListener('click', start);
  start();
}

async function loadPortrait() {
  try {
    await portrait.decode();
  } catch {
    throw new PageError('portrait.png did not load');
  }
}

// The label's face before the window shows, so that it never shows in another one first.
async function loadFont() {
  const { fontSize, fontFamily } = getComputedStyle(label);
  try {
    await document.fonts.load(`${fontSize} ${fontFamily}`, label.textContent);
  } catch {
    throw new PageError('ComicNeue-Regular.woff2 did not load');
  }
}

function say(message) {
  failure.textContent = `The apology could not start: ${message}.`;
  failure.classList.remove('unstarted');
  failure.hidden = false;
}

async function main() {
  failure.hidden = true;
  failure.classList.remove('unstarted');
  if (getComputedStyle(document.documentElement).getPropertyValue('--style-loaded').trim() !== '1') {
    throw new PageError('style.css did not load');
  }
  const core = await loadCore();
  layOut(core);
  label.textContent = text(core, core.apology_label_caption());
  await Promise.all([loadPortrait(), loadFont()]);
  runTicks(core);
  keepForOffline(core.apology_interval_ms());
}

// Kept for offline use where the browser allows a service worker: only in a secure context
// (https, or this machine). The page works the same without it. Registered after the first
// tick, so that the worker's start and its copying of the files come after the window's.
function keepForOffline(delayMs) {
  if (!window.isSecureContext || !('serviceWorker' in navigator)) return;
  setTimeout(() => navigator.serviceWorker.register(new URL('sw.js', import.meta.url)).catch(() => {}),
             delayMs);
}

main().catch((error) => {
  win.hidden = true;
  say(error instanceof PageError ? error.message : `an error in the page (${error.message})`);
});
