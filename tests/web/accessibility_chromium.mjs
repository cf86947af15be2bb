// The page as Chromium's full accessibility tree gives it to a screen reader: the window a
// region named by the caption, the portrait with its description, the label a polite live
// region whose text at each tick is exactly the sentence shown and the command's for the
// reading (spaces and the grave accent kept, the whole of a sentence the box clips), and the
// credit box a modal dialog, with no title, described by the credit text.
// Usage: node accessibility_chromium.mjs SITE_DIR APOLOGY
import { join } from 'node:path';
import { loadCore, textAt } from './core.mjs';
import { afterTick, check, commandTick, inBrowser, openPage, run, startServer } from './page_lib.mjs';
import { CHOSEN_READINGS } from './chosen_readings.mjs';

const [site, command] = process.argv.slice(2);
const core = await loadCore(join(site, 'apology.wasm'));
const caption = textAt(core, core.apology_caption());
const portraitName = textAt(core, core.apology_portrait_name());
const portraitDescription = textAt(core, core.apology_portrait_description());
const creditText = textAt(core, core.apology_credit_text());

// The tree's nodes that are not ignored, each with its text: its own name, or for a node
// without one, its descendants' static text run together as a screen reader reads it.
async function axTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const text = (node) => (node.role?.value === 'StaticText' ? node.name.value
    : (node.childIds ?? []).map((id) => text(byId.get(id))).join(''));
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value,
    name: node.name?.value ?? '',
    description: node.description?.value ?? '',
    properties: Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value.value])),
    text: text(node),
  }));
}

const only = (tree, what, test) => {
  const found = tree.filter(test);
  check(found.length === 1, `the tree has ${found.length} ${what}, not one`);
  return found[0];
};
const liveRegion = (tree) => only(tree, 'polite live regions', (node) => node.properties.live === 'polite');

await run(async () => {
  const server = await startServer(site);
  try {
    await inBrowser('chromium', async (browser) => {
      const page = await openPage(browser, server.url, { width: 1024, height: 768 }, CHOSEN_READINGS);
      await page.waitForSelector('#window:not([hidden])');
      const cdp = await page.createCDPSession();

      const start = await axTree(cdp);
      only(start, `regions named "${caption}"`, (node) => node.role === 'region' && node.name === caption);
      only(start, 'portraits with their description', (node) => node.role === 'image' &&
           node.name === portraitName && node.description === portraitDescription);
      const label = liveRegion(start);
      check(label.properties.atomic === true, 'the live region is not read whole at each change (atomic)');
      check(label.text === 'SORRY!', `before the first tick the live region reads ${JSON.stringify(label.text)}`);

      for (let tick = 1; tick <= CHOSEN_READINGS.length; tick++) {
        const seen = await afterTick(page, tick);
        const { sentence } = commandTick(command, seen.reading, seen.screen);
        check(seen.text === sentence, `tick ${tick}: the label shows ${JSON.stringify(seen.text)}, the command says ${JSON.stringify(sentence)}`);
        const heard = liveRegion(await axTree(cdp)).text;
        check(heard === sentence, `tick ${tick}: the live region reads ${JSON.stringify(heard)}, the label shows ${JSON.stringify(sentence)}`);
      }

      await page.keyboard.press('Enter'); // the focus starts on Accept
      await page.waitForSelector('#credit[open]');
      const dialog = only(await axTree(cdp), 'dialogs', (node) => node.role === 'dialog');
      check(dialog.properties.modal === true, 'the credit box is not announced as modal');
      check(dialog.name === '', `the credit box has the title ${JSON.stringify(dialog.name)}, not none`);
      // A description is read as flat text: runs of blanks as one.
      check(dialog.description === creditText.replace(/\s+/g, ' '),
            `the credit box is described as ${JSON.stringify(dialog.description)}, not by the credit text ${JSON.stringify(creditText)}`);
      check(dialog.text.startsWith(creditText),
            `the credit box reads ${JSON.stringify(dialog.text)}, not the credit text ${JSON.stringify(creditText)} as it stands`);
    });
  } finally {
    await server.stop();
  }
}, `Chromium's tree: the region, the portrait, ${CHOSEN_READINGS.length} ticks heard as shown, the credit box`);
