// Times one frame of each of the player's effects at 640 x 480 in headless chromium.
// Prints `effect NAME min MS median MS max MS` per effect (NAME with _ for blanks) on
// standard output; the yardstick (one pass that copies each pixel) and the goal on standard error.
'use strict';

const path = require('node:path');
const { Browser, findChromium } = require('../../tests/player/chromium.js');

const GOAL_MS = 4;
const FRAMES = 100;

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.error('bench/player: no chromium at /usr/bin/chromium (scripts/setup installs it)');
    return 1;
  }
  const browser = await Browser.launch(chromium);
  try {
    await browser.open('file://' + path.join(__dirname, 'bench.html'));
    const rows = await browser.evaluate(`runBench(${FRAMES})`);
    const ms = (value) => value.toFixed(3);
    let over = 0;
    for (const { name, effect, copy } of rows) {
      console.log(`effect ${name.replace(/ /g, '_')} min ${ms(effect.min)} median ${ms(effect.median)} max ${ms(effect.max)}`);
      const ratio = copy.median > 0 ? (effect.median / copy.median).toFixed(1) : 'n/a';
      console.error(`  ${name}: median ${ms(effect.median)} ms, ${ratio} x a pass over the pixels (${ms(copy.median)} ms); goal ${GOAL_MS} ms`);
      if (effect.median > GOAL_MS) ++over;
    }
    console.error(`bench/player: ${rows.length - over} of ${rows.length} effects within ${GOAL_MS} ms per frame (median of ${FRAMES})`);
    if (browser.errors.length) console.error(`bench/player: console: ${browser.errors.join(' | ')}`);
    return 0;
  } finally {
    await browser.close();
  }
}

main().then((code) => process.exit(code), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
