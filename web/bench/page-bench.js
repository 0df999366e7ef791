// The page's speed against its floors, in one run, alternating:
//  - a floor page that reads the chosen file's bytes and shows its name,
//  - the page with the example sloop chosen, until its results are shown,
//  - the page with a 1 MB project of 150,000 keys (the sloop's hull
//    section with its length given again on every line), until its results
//    are shown, against `kelvaron --check` of the same file,
// each as the median of the rounds, and the ratios.
//   node web/bench/page-bench.js [KELVARON] [ROUNDS]   (KELVARON_PAGE=... another page)
// (default build/kelvaron and 15 rounds; web/dist/index.html from
// bash web/build.sh, and web/node_modules from npm ci in web/).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const sWeb = path.resolve(__dirname, '..');
const sRoot = path.dirname(sWeb);
const sKelvaron = path.resolve(process.argv[2] || path.join(sRoot, 'build', 'kelvaron'));
const nRounds = Number(process.argv[3] || 15);
// KELVARON_PAGE names another build of the page, an older one to compare.
const sPage = path.resolve(process.env.KELVARON_PAGE || path.join(sWeb, 'dist', 'index.html'));
for (const s of [sKelvaron, sPage]) {
  if (!fs.existsSync(s)) {
    console.error(`page-bench.js: no ${s}; build it first`);
    process.exit(2);
  }
}

const sScratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-page-bench-'));
process.on('exit', () => fs.rmSync(sScratch, { recursive: true, force: true }));

const sSloop = fs.readFileSync(path.join(sRoot, 'examples', 'sloop.kvp'), 'latin1');
const sSloopFile = path.join(sScratch, 'sloop.kvp');
fs.writeFileSync(sSloopFile, sSloop, 'latin1');
const nKeys = 150000;
const sLarge = sSloop.replace('DisplV=6\n', `DisplV=6\n${'Lwl=10\n'.repeat(nKeys)}`);
const sLargeFile = path.join(sScratch, 'large.kvp');
fs.writeFileSync(sLargeFile, sLarge, 'latin1');

// The floor: the bytes read and the name shown, nothing else.
const sFloorPage = path.join(sScratch, 'floor.html');
fs.writeFileSync(sFloorPage, `<!doctype html><meta charset="utf-8"><title>floor</title>
<input type="file" id="project-file"><p id="project-source"></p>
<script>
document.getElementById('project-file').addEventListener('change', (e) => {
  const oFile = e.target.files[0];
  e.target.value = '';
  oFile.arrayBuffer().then((ab) => {
    document.getElementById('project-source').textContent = oFile.name + ' ' + ab.byteLength;
  });
});
document.body.dataset.ready = 'true';
</script>`);

// In the page: the time from the file chosen (the input's change event,
// seen before the page's own handler) to #project-source naming it, with
// the page's style and layout brought up to date.
function watchInPage(sName) {
  return new Promise((fnDone) => {
    const oInput = document.getElementById('project-file');
    const oSource = document.getElementById('project-source');
    let dStart = 0;
    const oObserver = new MutationObserver(() => {
      if (!oSource.textContent.startsWith(sName) || document.body.dataset.busy) return;
      void document.body.offsetHeight;
      oObserver.disconnect();
      fnDone(performance.now() - dStart);
    });
    oInput.addEventListener('change', () => {
      dStart = performance.now();
      oObserver.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    }, { capture: true, once: true });
  });
}

async function chosenToShown(oPage, sFile, sShownAs) {
  // The page clears its input after each choice, so the same file chosen
  // again is a change again.
  const oWait = oPage.evaluate(watchInPage, sShownAs);
  await oPage.setInputFiles('#project-file', sFile);
  return oWait;
}

function checkMs() {
  const dStart = process.hrtime.bigint();
  const oRun = spawnSync(sKelvaron, ['--check', sLargeFile], { stdio: ['ignore', 'ignore', 'ignore'] });
  const d = Number(process.hrtime.bigint() - dStart) / 1e6;
  if (oRun.status === null) throw new Error('kelvaron --check did not finish');
  return d;
}

const median = (ad) => [...ad].sort((a, b) => a - b)[Math.floor(ad.length / 2)];

async function main() {
  const sChromium = process.env.CHROMIUM || '/usr/bin/chromium';
  const oBrowser = await chromium.launch({ executablePath: sChromium, args: ['--allow-file-access-from-files'] });
  try {
    const oFloor = await oBrowser.newPage();
    await oFloor.goto(`file://${sFloorPage}`);
    const oPage = await oBrowser.newPage();
    const dOpen = Date.now();
    await oPage.goto(`file://${sPage}`);
    await oPage.waitForFunction(() => document.body.dataset.ready === 'true');
    const dReady = Date.now() - dOpen;
    const aoName = { floor: [], sloop: [], large: [], check: [] };
    // One round of each, untimed, so that every path has run once (the
    // worker's first file is timed below on its own).
    await chosenToShown(oFloor, sSloopFile, 'sloop.kvp');
    await chosenToShown(oPage, sSloopFile, 'sloop.kvp');
    const dFirstLarge = await chosenToShown(oPage, sLargeFile, 'large.kvp');
    checkMs();
    for (let n = 0; n < nRounds; ++n) {
      aoName.floor.push(await chosenToShown(oFloor, sSloopFile, 'sloop.kvp'));
      aoName.sloop.push(await chosenToShown(oPage, sSloopFile, 'sloop.kvp'));
      aoName.large.push(await chosenToShown(oPage, sLargeFile, 'large.kvp'));
      aoName.check.push(checkMs());
    }
    const o = Object.fromEntries(Object.entries(aoName).map(([s, ad]) => [s, median(ad)]));
    const f = (d) => `${d.toFixed(1)} ms`;
    console.log(`page ready after ${dReady} ms; medians of ${nRounds} rounds, alternating`);
    console.log(`floor page, file read and name shown:      ${f(o.floor)}`);
    console.log(`the sloop chosen to results shown:         ${f(o.sloop)}  ${(o.sloop / o.floor).toFixed(1)}x the floor page`);
    console.log(`1 MB, ${nKeys} keys, chosen to results shown: ${f(o.large)}  (first time ${f(dFirstLarge)})`);
    console.log(`kelvaron --check of the same file:          ${f(o.check)}  page ${(o.large / o.check).toFixed(2)}x native`);
  } finally {
    await oBrowser.close();
  }
}

main().catch((oError) => {
  console.error(oError);
  process.exit(1);
});
