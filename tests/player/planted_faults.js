// SPDX-License-Identifier: MIT
// Plants one-line faults into a copy of the player, one copy each, and runs the engine
// checks that should catch it (headless chromium) against that copy: each fault must make a
// check fail that passes on the player as it is. Prints every fault with its line and the
// check that caught it; exits 1 when a fault went through or a line was not found.
// Usage: node planted_faults.js QUENDRIX-DRIVE PLAYER.JS
'use strict';

const { execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { missing } = require('./engines.js');

// [what, the line as the player has it, what it becomes, the checks that must catch it]
const FAULTS = [
  ['the slide\'s time runs while its picture loads',
    /^(\s*)slideStart = clock\(\) - \(atEnd \? effectMs\(index\) : 0\);$/m,
    '$1slideStart = Math.min(clock(), slideStart + slideMs((index + count - 1) % count)) - (atEnd ? effectMs(index) : 0);',
    ['waiting']],
  ['Rotate never rotates',
    /^(\s*)drawTurned\(g\.ctx, g, \(1 - e\) \* quarters \* \(Math\.PI \/ 2\), 1\);$/m,
    '$1drawTurned(g.ctx, g, 0 * quarters * (Math.PI / 2), 1);',
    ['effects']],
  ['Bounce without a bounce',
    /^(\s*)g\.ctx\.drawImage\(g\.plate, 0, -bounceLift\(t, clamp\(Math\.round\(bounce\), 0, 8\)\) \* g\.H\);$/m,
    '$1g.ctx.drawImage(g.plate, 0, -bounceLift(t, 0) * g.H);',
    ['bounce']],
  ['the picture is never drawn',
    /^(\s*)pctx\.drawImage\(picture\.bitmap, box\.x \* k, box\.y \* k, box\.width \* k, box\.height \* k\);$/m,
    '$1// pctx.drawImage(picture.bitmap, box.x * k, box.y * k, box.width * k, box.height * k);',
    ['effects']],
  ['pictures are not fitted',
    /^(\s*)const fit = Math\.min\(1, w \/ nw, h \/ nh\);$/m,
    '$1const fit = 1;',
    ['effects']],
];

function run(drive, player, checks) {
  return new Promise((resolve) => {
    execFile(process.execPath, [path.join(__dirname, 'engine_test.js'), 'chromium', drive, player, '--checks', checks.join(',')],
      { maxBuffer: 1 << 24, timeout: 240000 }, (error, stdout, stderr) => {
        const passed = new Set(), failed = new Map();
        let last = null;
        for (const line of stdout.split('\n')) {
          const ok = /^ok {3}chromium (.*) \(\d+ ms\)$/.exec(line);
          const fail = /^FAIL chromium (.*):$/.exec(line);
          if (ok) passed.add(ok[1]);
          else if (fail) failed.set((last = fail[1]), []);
          else if (last && line.startsWith('    ')) failed.get(last).push(line.trim());
          else last = null;
        }
        resolve({ code: error ? error.code : 0, passed, failed, output: stdout + stderr });
      });
  });
}

async function main() {
  const [drive, playerFile] = process.argv.slice(2);
  const gone = missing('chromium');
  if (gone) {
    console.log(`${process.env.CI ? 'FAIL' : 'SKIPPED'}: the planted faults are tried in chromium, which needs ${gone}`);
    return process.env.CI ? 1 : 77;
  }
  const source = fs.readFileSync(playerFile, 'utf8');
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'quendrix-faults-'));
  let bad = 0;
  try {
    const copies = FAULTS.map(([, line, becomes], k) => {
      if (!line.test(source)) return null;
      const file = path.join(root, `fault-${k}`, 'quendrix-player.js');
      fs.mkdirSync(path.dirname(file));
      fs.writeFileSync(file, source.replace(line, becomes));
      return file;
    });
    const everyCheck = [...new Set(FAULTS.flatMap((f) => f[3]))];
    const [baseline, ...runs] = await Promise.all([
      run(drive, playerFile, everyCheck),
      ...FAULTS.map((fault, k) => (copies[k] ? run(drive, copies[k], fault[3]) : null)),
    ]);
    FAULTS.forEach(([what, line, becomes], k) => {
      if (!copies[k]) {
        ++bad;
        console.log(`NOT FOUND  ${what}: no line matches ${line} (the player changed: mend the fault's line)`);
        return;
      }
      const planted = source.match(line)[0].trim();
      const caught = [...runs[k].failed].filter(([name]) => baseline.passed.has(name));
      if (caught.length) {
        console.log(`caught     ${what}\n           ${planted}\n        -> ${becomes.replace('$1', '')}`);
        for (const [name, why] of caught) console.log(`           fails "${name}": ${why[0] || ''}`);
      } else {
        ++bad;
        console.log(`NOT CAUGHT ${what}\n           ${planted}\n        -> ${becomes.replace('$1', '')}`);
        const withheld = [...runs[k].failed.keys()].filter((name) => !baseline.passed.has(name));
        if (withheld.length) console.log(`           (failing already without the fault: ${withheld.join('; ')})`);
        if (runs[k].code && !runs[k].failed.size) console.log(runs[k].output.slice(-2000));
      }
    });
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
  console.log(bad ? `planted faults: ${bad} of ${FAULTS.length} not caught` : `planted faults: all ${FAULTS.length} caught`);
  return bad ? 1 : 0;
}

main().then((code) => process.exit(code), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
