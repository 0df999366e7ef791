// The page's speed against its floors, in one run, alternating:
//  - a floor page that reads the chosen file's bytes and shows its name,
//  - the page with the example sloop chosen, until its results are shown,
//  - the page with a 1 MB project of 150,000 keys (the sloop's hull
//    section with its length given again on every line), until its results
//    are shown, against `kelvaron --check` of the same file,
// each as the median of the rounds, and the ratios; and the sloop once
// more with every region of the results laid out, those out of the window
// too (their content-visibility undone).
//   node web/bench/page-bench.js [KELVARON] [ROUNDS]
// (default build/kelvaron and 15 rounds; web/dist/index.html from
// bash web/build.sh, and web/node_modules from npm ci in web/).
// KELVARON_PAGE=... times another build of the page instead;
// KELVARON_PAGE_BEFORE=... times an older one beside it, in the same rounds,
// alternating, for a before and after of one run.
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
const sBefore = process.env.KELVARON_PAGE_BEFORE ? path.resolve(process.env.KELVARON_PAGE_BEFORE) : '';
for (const s of [sKelvaron, sPage, sBefore].filter(Boolean)) {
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

// The page's speed polar, which the worker computes after the results are
// shown, is done: one page's work in the background does not run into the
// next page's time.
const settled = (oPage) => oPage.waitForFunction(() => !document.getElementById('polar-box').dataset.pending);

// Each page in a context, and so a process, of its own.
async function openPage(oBrowser, sFile, sStyle) {
  const oPage = await (await oBrowser.newContext()).newPage();
  const dOpen = Date.now();
  await oPage.goto(`file://${sFile}`);
  await oPage.waitForFunction(() => document.body.dataset.ready === 'true');
  const dReady = Date.now() - dOpen;
  if (sStyle) await oPage.addStyleTag({ content: sStyle });
  // One round of each, untimed, so that every path has run once (the
  // worker's first file is timed on its own).
  await chosenToShown(oPage, sSloopFile, 'sloop.kvp');
  const dFirstLarge = await chosenToShown(oPage, sLargeFile, 'large.kvp');
  await settled(oPage);
  return { oPage, dReady, dFirstLarge, sloop: [], large: [] };
}

async function main() {
  const sChromium = process.env.CHROMIUM || '/usr/bin/chromium';
  const oBrowser = await chromium.launch({ executablePath: sChromium, args: ['--allow-file-access-from-files'] });
  try {
    const oFloor = await (await oBrowser.newContext()).newPage();
    await oFloor.goto(`file://${sFloorPage}`);
    await chosenToShown(oFloor, sSloopFile, 'sloop.kvp');
    const aoPage = [{ sName: 'page', ...await openPage(oBrowser, sPage) }];
    if (sBefore) aoPage.push({ sName: 'before', ...await openPage(oBrowser, sBefore) });
    // Every region laid out when the timer stops, on screen or not.
    const oLaidOut = await openPage(oBrowser, sPage, '.results > * { content-visibility: visible !important; }');
    const adFloor = [], adCheck = [];
    checkMs();
    for (let n = 0; n < nRounds; ++n) {
      adFloor.push(await chosenToShown(oFloor, sSloopFile, 'sloop.kvp'));
      for (const o of aoPage) {
        o.sloop.push(await chosenToShown(o.oPage, sSloopFile, 'sloop.kvp'));
        o.large.push(await chosenToShown(o.oPage, sLargeFile, 'large.kvp'));
        await settled(o.oPage);
      }
      oLaidOut.sloop.push(await chosenToShown(oLaidOut.oPage, sSloopFile, 'sloop.kvp'));
      await settled(oLaidOut.oPage);
      adCheck.push(checkMs());
    }
    const dFloor = median(adFloor), dCheck = median(adCheck);
    const f = (d) => `${d.toFixed(1)} ms`.padStart(9);
    console.log(`medians of ${nRounds} rounds, alternating; load average ${os.loadavg().map((d) => d.toFixed(1)).join(' ')}`);
    console.log(`floor page, file read and name shown:        ${f(dFloor)}`);
    console.log(`kelvaron --check of the large file:          ${f(dCheck)}`);
    for (const o of aoPage) {
      const dSloop = median(o.sloop), dLarge = median(o.large);
      console.log(`${o.sName === 'page' ? 'the page' : 'the page before'} (${o.sName === 'page' ? sPage : sBefore}), ready after ${o.dReady} ms:`);
      console.log(`  the sloop chosen to results shown:         ${f(dSloop)}  ${(dSloop / dFloor).toFixed(1)}x the floor page`);
      console.log(`  1 MB, ${nKeys} keys, chosen to results shown: ${f(dLarge)}  ${(dLarge / dCheck).toFixed(2)}x native` +
        `  (first time ${f(o.dFirstLarge).trim()})`);
    }
    const dLaidOut = median(oLaidOut.sloop);
    console.log(`the page's sloop with every region laid out: ${f(dLaidOut)}  ${(dLaidOut / dFloor).toFixed(1)}x the floor page`);
  } finally {
    await oBrowser.close();
  }
}

main().catch((oError) => {
  console.error(oError);
  process.exit(1);
});
