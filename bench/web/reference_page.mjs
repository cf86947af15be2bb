// The web bench's reference: the page as it first shows with no module and no script, a fixed
// sentence (the label's caption) and the window placed by a style sheet written here from the
// module's layout, as the page's script places it. The rest of the page's files stay as they are.
// Usage: node reference_page.mjs SITE_DIR OUT_DIR
import { cp, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { loadCore, textAt } from '../../tests/web/core.mjs';

const [site, out] = process.argv.slice(2);
const core = await loadCore(join(site, 'apology.wasm'));
const ints = (address, count) => Array.from(new Int32Array(core.memory.buffer, address, count));
const colour = (address) => `rgb(${Array.from(new Uint8Array(core.memory.buffer, address, 3)).join(', ')})`;
const box = (address) => {
  const [left, top, width, height] = ints(address, 4);
  return `left: ${left}px; top: ${top}px; width: ${width}px; height: ${height}px;`;
};
const [width, height] = ints(core.apology_form_size(), 2);
const [left, top] = ints(core.apology_start_place(1024, 768), 2);
const background = colour(core.apology_form_colour());
const css = `/* The window where the page's script first puts it on a 1024 x 768 viewport. */
#window { left: ${left}px; top: ${top}px; width: ${width}px; height: ${height}px; background: ${background}; }
#portrait { ${box(core.apology_image_box())} }
#label { ${box(core.apology_label_box())} background: ${background}; color: ${colour(core.apology_label_colour())}; font-size: ${core.apology_label_font_size()}px; }
#accept { ${box(core.apology_accept_box())} font-size: ${core.apology_form_font_size()}px; }
`;

// Each change names what it replaces, so that a page that has moved on fails here, not quietly.
let html = await readFile(join(site, 'index.html'), 'utf8');
const change = (from, to) => {
  if (!from.test(html)) throw new Error(`reference_page.mjs: index.html has no ${from}`);
  html = html.replace(from, to);
};
change(/<script type="module" src="app\.js"><\/script>\n?/, '');
change(/(<link rel="stylesheet" href="style\.css">)/, '$1\n<link rel="stylesheet" href="reference.css">');
change(/(<div id="window"[^>]*?) hidden>/, '$1>');
change(/(<img id="portrait"[^>]*?) alt="">/, `$1 alt="${textAt(core, core.apology_portrait_name())}">`);
change(/(<p id="label"[^>]*>)(<\/p>)/, `$1${textAt(core, core.apology_label_caption())}$2`);
// Focused, as the page focuses it.
change(/(<button id="accept"[^>]*)>(<\/button>)/, `$1 autofocus>${textAt(core, core.apology_accept_caption())}$2`);
change(/<p id="failure"[^>]*>.*<\/p>\n?/, '');

await rm(out, { recursive: true, force: true });
await cp(site, out, { recursive: true,
                      filter: (path) => !/(app\.js|apology\.wasm|sw\.js)$/.test(path) });
await writeFile(join(out, 'index.html'), html);
await writeFile(join(out, 'reference.css'), css);
