// The page's speed polar in a real browser, against kelvaron --polar on the
// same files: its table and CSV, its picture against kelvaron-plot
// --polar's, the sail plan's problems in the model's words, file text kept
// as text, and the variants' VMGs and pictures.
//   KELVARON_EXE=/path/to/kelvaron [KELVARON_PLOT_EXE=/path/to/kelvaron-plot] \
//     node --test web/test/polar.test.js
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchBrowser } = require('./browser.js');

const sWeb = path.resolve(__dirname, '..');
const sRoot = path.dirname(sWeb);
const sPage = path.join(sWeb, 'dist', 'index.html');
const sExamples = path.join(sRoot, 'examples');
const sKelvaron = process.env.KELVARON_EXE;
const sPlot = process.env.KELVARON_PLOT_EXE;

const sloop = () => fs.readFileSync(path.join(sExamples, 'sloop.kvp'));
const sloopSails = () => fs.readFileSync(path.join(sExamples, 'sloop.sails'));

// kelvaron --polar SAILS PROJECT in a folder of its own, the files under
// the names given: its status, standard output and error.
function runPolar(sSails, abSails, sProject, abProject) {
  assert.ok(sKelvaron, 'KELVARON_EXE must name the built kelvaron program');
  const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-polar-'));
  try {
    fs.writeFileSync(path.join(sDir, sSails), abSails);
    fs.writeFileSync(path.join(sDir, sProject), abProject);
    const oRun = spawnSync(path.resolve(sKelvaron), ['--polar', sSails, sProject], { cwd: sDir });
    return { nStatus: oRun.status, abOut: oRun.stdout, sErr: oRun.stderr.toString('utf8') };
  } finally {
    fs.rmSync(sDir, { recursive: true, force: true });
  }
}

// kelvaron-plot --polar SAILS --narrow PROJECT in a folder of its own with
// the example's sail plan: the picture's bytes.
function plotPolar(sProject, abProject) {
  const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-plot-polar-'));
  try {
    fs.writeFileSync(path.join(sDir, 'sloop.sails'), sloopSails());
    fs.writeFileSync(path.join(sDir, sProject), abProject);
    const oRun = spawnSync(path.resolve(sPlot), ['--polar', 'sloop.sails', '--narrow', '-o', 'p.svg', sProject],
      { cwd: sDir });
    assert.equal(oRun.status, 0, oRun.stderr.toString());
    return fs.readFileSync(path.join(sDir, 'p.svg'));
  } finally {
    fs.rmSync(sDir, { recursive: true, force: true });
  }
}

// A CSV line's cells; the words of a point without equilibrium are quoted
// and may hold commas.
const csvCells = (sLine) => [...sLine.matchAll(/("[^"]*"|[^,]*)(,|$)/g)]
  .slice(0, -1).map((a) => a[1].replace(/^"|"$/g, ''));
const csvRows = (ab) => ab.toString('latin1').split('\n').filter(Boolean).map(csvCells);
const linesOf = (s) => s.split('\n').filter((sLine) => sLine !== '');

describe('The speed polar in the browser', () => {
  let oBrowser;
  let oPage;
  const asDialog = [];
  const asPageError = [];
  let sScratch;

  before(async () => {
    assert.ok(fs.existsSync(sPage), `${sPage} is missing: run bash web/build.sh`);
    sScratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-polar-page-'));
    oBrowser = await launchBrowser();
    const oContext = await oBrowser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 1000 } });
    oPage = await oContext.newPage();
    oPage.on('dialog', (d) => { asDialog.push(d.message()); d.dismiss(); });
    oPage.on('pageerror', (e) => asPageError.push(e.message));
    await oPage.goto(`file://${sPage}`);
    await oPage.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  });

  after(async () => {
    if (oBrowser) await oBrowser.close();
    if (sScratch) fs.rmSync(sScratch, { recursive: true, force: true });
  });

  // The polar the worker computes for what the page shows now, shown.
  const polarShown = () => oPage.waitForSelector('#polar-box:not([data-pending]) #polar-status:not(:empty)',
    { state: 'attached', timeout: 30000 });
  const polarTable = () => oPage.evaluate(() => {
    const oTable = document.getElementById('polar-table');
    return {
      asHead: [...oTable.querySelectorAll('thead th')].map((c) => c.textContent),
      aasRow: [...oTable.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
    };
  });
  const messages = () => oPage.$$eval('#polar-messages li', (a) => a.map((o) => o.textContent));
  // A picture as its elements in order: each one's name, attributes and
  // text; of the svg element only its viewBox (the page fits the picture
  // to its box and hoists its style sheet).
  const elementsOf = (oSvg) => [['svg', oSvg.getAttribute('viewBox')]].concat([...oSvg.querySelectorAll('*')]
    .filter((o) => o.localName !== 'style').map((o) => [o.localName,
      ...o.getAttributeNames().sort().map((s) => `${s}=${o.getAttribute(s)}`), o.children.length ? '' : o.textContent]));
  const sElementsOf = `(${elementsOf})`;
  const shownPicture = (sSelector) => oPage.$eval(sSelector, (o, s) => eval(s)(o), sElementsOf);
  const shownPictures = (sSelector) => oPage.$$eval(sSelector, (a, s) => a.map(eval(s)), sElementsOf);
  const filePicture = (abSvg) => oPage.evaluate(([sSvg, s]) => eval(s)(new DOMParser()
    .parseFromString(sSvg, 'image/svg+xml').documentElement), [abSvg.toString('utf8'), sElementsOf]);

  // Chosen with the sail plan's button, or dropped on the page (bDrop).
  async function openSails(sName, abText, bDrop) {
    const sFile = path.join(sScratch, sName);
    fs.writeFileSync(sFile, abText);
    if (bDrop) {
      await oPage.evaluate(([s, anBytes]) => {
        const oTransfer = new DataTransfer();
        oTransfer.items.add(new File([new Uint8Array(anBytes)], s));
        for (const sType of ['dragenter', 'dragover', 'drop']) {
          document.body.dispatchEvent(new DragEvent(sType, { bubbles: true, cancelable: true, dataTransfer: oTransfer }));
        }
      }, [sName, [...abText]]);
    } else {
      await oPage.setInputFiles('#sails-file', sFile);
    }
    await oPage.waitForFunction((s) => document.getElementById('sails-name').textContent === s, sName);
    await polarShown();
  }

  async function openProject(sName, abText) {
    const sFile = path.join(sScratch, sName);
    fs.writeFileSync(sFile, abText);
    await oPage.setInputFiles('#project-file', sFile);
    await oPage.waitForFunction((s) => document.getElementById('project-source').textContent.startsWith(s), sName);
    await polarShown();
  }

  async function download(sButton) {
    const [oDownload] = await Promise.all([oPage.waitForEvent('download'), oPage.click(`#${sButton}`)]);
    const sFile = path.join(sScratch, `dl-${Date.now()}-${oDownload.suggestedFilename()}`);
    await oDownload.saveAs(sFile);
    return { sName: oDownload.suggestedFilename(), ab: fs.readFileSync(sFile) };
  }

  it("shows the example sloop's polar with its sail plan as kelvaron --polar computes it", async () => {
    await polarShown();
    assert.equal(await oPage.textContent('#sails-name'), 'examples/sloop.sails');
    const oConsole = runPolar('sloop.sails', sloopSails(), 'sloop.kvp', sloop());
    assert.equal(oConsole.nStatus, 0, oConsole.sErr);
    const aasCsv = csvRows(oConsole.abOut);
    // Header and every row as the console prints them: 7 wind speeds,
    // each with 8 angles, its beat and its run.
    const oShown = await polarTable();
    assert.deepEqual(oShown.asHead, aasCsv[0]);
    assert.deepEqual(oShown.aasRow, aasCsv.slice(1));
    assert.equal(oShown.aasRow.length, 7 * 10);
    assert.deepEqual(await messages(), linesOf(oConsole.sErr));
    assert.match(await oPage.textContent('#polar-status'), /70 points, each in equilibrium/);
    const oCsv = await download('download-polar');
    assert.equal(oCsv.sName, 'polar.csv');
    assert.ok(oCsv.ab.equals(oConsole.abOut), 'polar.csv differs from kelvaron --polar');
    assert.deepEqual(asPageError, []);
  });

  // The page draws no polar of its own: it shows kelvaron-plot --polar
  // --narrow's picture (its geometry checked by hand in
  // tests/plot-polar_test.cpp), imported as the page imports every picture.
  it("shows kelvaron-plot --polar --narrow's picture, and polar.svg is that file", { skip: !sPlot && 'KELVARON_PLOT_EXE not set' }, async () => {
    const abFile = plotPolar('sloop.kvp', sloop());
    const oSvg = await download('download-polar-svg');
    assert.equal(oSvg.sName, 'polar.svg');
    assert.ok(oSvg.ab.equals(abFile), 'polar.svg differs from kelvaron-plot --polar --narrow');
    assert.deepEqual(await shownPicture('#polar-picture svg'), await filePicture(abFile));
  });

  it("takes wind speeds and angles as --tws and --twa, and gives a point without equilibrium the model's words", async () => {
    // At 1 kn of wind she does not reach the resistance model's lowest
    // speed: no equilibrium, the model's words in the row's last cell.
    await oPage.fill('#polar-tws', '1,8');
    await oPage.fill('#polar-twa', '52,150');
    await polarShown();
    const oRun = spawnSync(path.resolve(sKelvaron), ['--polar', 'examples/sloop.sails', '--tws', '1,8', '--twa', '52,150',
      'examples/sloop.kvp'], { cwd: sRoot });
    assert.equal(oRun.status, 1);
    const aasCsv = csvRows(oRun.stdout);
    const oShown = await polarTable();
    assert.deepEqual(oShown.aasRow, aasCsv.slice(1));
    assert.ok(oShown.aasRow.every((as) => as.length === aasCsv[0].length));
    assert.match(oShown.aasRow[0].at(-1), /^no equilibrium: the drive is below the resistance/);
    assert.equal(await oPage.$$eval('#polar-table tr.unsolved', (a) => a.length), 4);
    assert.deepEqual(await messages(), linesOf(oRun.stderr.toString()));
    assert.match(await oPage.getAttribute('#polar-status', 'class'), /\bwarn\b/);
    const oCsv = await download('download-polar');
    assert.ok(oCsv.ab.equals(oRun.stdout));
    // A list the model cannot read: its own words, no polar.
    await oPage.fill('#polar-twa', '10,ninety');
    await polarShown();
    assert.deepEqual(await messages(), linesOf(spawnSync(path.resolve(sKelvaron), ['--polar', 'examples/sloop.sails',
      '--twa', '10,ninety', 'examples/sloop.kvp'], { cwd: sRoot }).stderr.toString()));
    await oPage.fill('#polar-tws', '');
    await oPage.fill('#polar-twa', '');
    await polarShown();
    assert.equal((await polarTable()).aasRow.length, 70);
  });

  it("says what is wrong with a sail plan in the model's words, and draws nothing", async () => {
    // No number for P on line 8, I left out: each with its line and key.
    const abBad = Buffer.from(sloopSails().toString('latin1').replace(/^P=11\.5$/m, 'P=eleven')
      .replace(/^I=12\.6\n/m, ''), 'latin1');
    const sProject = await oPage.textContent('#project-source');
    await openSails('bad.sails', abBad, true);
    // Dropped, it is the sail plan; the project stays.
    assert.equal(await oPage.textContent('#project-source'), sProject);
    const oConsole = runPolar('bad.sails', abBad, 'sloop.kvp', sloop());
    assert.equal(oConsole.nStatus, 255);
    const asShown = await messages();
    assert.deepEqual(asShown, linesOf(oConsole.sErr));
    assert.ok(asShown.some((s) => /bad\.sails:8: \[RIG\] P: /.test(s)), String(asShown));
    assert.ok(asShown.some((s) => /\[RIG\] I: /.test(s)), String(asShown));
    assert.match(await oPage.getAttribute('#polar-status', 'class'), /\bbad\b/);
    assert.equal((await polarTable()).aasRow.length, 0);
    assert.equal(await oPage.$('#polar-picture svg'), null);
    assert.equal(await oPage.isDisabled('#download-polar'), true);
    // The example's plan again: the polar is back.
    await oPage.click('#example-sails-button');
    await polarShown();
    assert.equal((await polarTable()).aasRow.length, 70);
  });

  it("keeps a sail plan's name and text and a project's name as text", async () => {
    const sHostile = '<img src=x onerror=alert(1)>';
    const sName = `${sHostile}.sails`;
    const abSails = Buffer.from(sloopSails().toString('latin1')
      .replace(/^\[RIG\]$/m, `[RIG]\n${sHostile}=<script>alert(2)</script>`), 'latin1');
    await openSails(sName, abSails);
    assert.equal(await oPage.textContent('#sails-name'), sName);
    const oConsole = runPolar(sName, abSails, 'sloop.kvp', sloop());
    const asShown = await messages();
    assert.deepEqual(asShown, linesOf(oConsole.sErr));
    assert.ok(asShown.some((s) => s.includes(sHostile)), String(asShown));
    // The project's name in the polar's title, escaped by the model.
    const sProject = '<b>bold</b> & "q" <i>it</i>';
    await openProject('named.kvp', Buffer.from(sloop().toString('latin1')
      .replace(/^ProjectName=.*$/m, `ProjectName=${sProject}`), 'latin1'));
    await oPage.click('#example-sails-button');
    await polarShown();
    assert.equal(await oPage.$eval('#polar-picture svg text.title', (o) => o.textContent), `Speed polar of ${sProject}`);
    const oFound = await oPage.evaluate(() => ({
      nInjected: document.querySelectorAll('img, b, i, script:not([id]), #polar-box svg svg, #polar-messages *:not(li)').length,
      bHandlers: [...document.querySelectorAll('#polar-box *')].some((o) => o.getAttributeNames().some((s) => /^on/i.test(s))),
    }));
    assert.deepEqual(oFound, { nInjected: 0, bHandlers: false });
    assert.deepEqual(asDialog, []);
    assert.deepEqual(asPageError, []);
    await openProject('sloop.kvp', sloop());
  });

  it("compares kept variants by each wind speed's beat and run VMG, with their polars side by side", async () => {
    await oPage.click('#keep-variant');
    // A longer waterline for the variant: faster everywhere.
    const abLonger = Buffer.from(sloop().toString('latin1').replace(/^Lwl=.*$/m, 'Lwl=10.8'), 'latin1');
    await openProject('longer.kvp', abLonger);
    await oPage.waitForSelector('#polar-compare:not([hidden]):not([data-pending])', { timeout: 60000 });
    const aoVmg = (abProject) => {
      const aas = csvRows(runPolar('sloop.sails', sloopSails(), 'p.kvp', abProject).abOut);
      const nVmg = aas[0].indexOf('vmg [kn]');
      return aas.slice(1).filter((as) => as[0] !== 'point').map((as) => as[nVmg]);
    };
    // Current design (the longer) first, then the kept sloop, beat and
    // run of each wind speed side by side.
    const aasShown = await oPage.$$eval('#vmg-table tbody tr',
      (aoRow) => aoRow.map((r) => [...r.querySelectorAll('td')].map((c) => Number(c.dataset.vmg).toFixed(3))));
    const asCurrent = aoVmg(abLonger), asVariant = aoVmg(sloop());
    assert.equal(aasShown.length, 7);
    aasShown.forEach((as, n) => assert.deepEqual(as,
      [asCurrent[2 * n], asCurrent[2 * n + 1], asVariant[2 * n], asVariant[2 * n + 1]], `row ${n}`));
    // Each design's picture is kelvaron-plot's of its project.
    const aoShown = await shownPictures('#polar-variants figure svg');
    assert.equal(aoShown.length, 2);
    if (sPlot) {
      assert.deepEqual(aoShown, [await filePicture(plotPolar('longer.kvp', abLonger)),
        await filePicture(plotPolar('sloop.kvp', sloop()))]);
    }
    assert.deepEqual(await oPage.$$eval('#polar-variants figcaption', (a) => a.map((o) => o.textContent)),
      ['Current design', 'Example sloop 1']);
  });

  it('looks right: screenshots web/dist/screen-polar-*.png at 1400 x 1000 and 390 x 844', async () => {
    for (const [nWidth, nHeight] of [[1400, 1000], [390, 844]]) {
      await oPage.setViewportSize({ width: nWidth, height: nHeight });
      if (nWidth < 900) await oPage.click('#tab-results');
      await oPage.$eval('#polar-box', (o) => o.scrollIntoView({ block: 'start' }));
      const oLayout = await oPage.evaluate(() => {
        const oSvg = document.querySelector('#polar-picture svg');
        const a = oSvg.getBoundingClientRect(), b = document.getElementById('polar-box').getBoundingClientRect();
        const dScale = a.width / oSvg.viewBox.baseVal.width;
        return { bFits: a.left >= b.left && a.right <= b.right, bOverflow: document.documentElement.scrollWidth > innerWidth,
          dText: Math.min(...[...oSvg.querySelectorAll('text')].map((t) => parseFloat(getComputedStyle(t).fontSize) * dScale)) };
      });
      assert.equal(oLayout.bFits, true, `the polar at ${nWidth} px`);
      assert.equal(oLayout.bOverflow, false, `the page is wider than ${nWidth} px`);
      // On a phone the picture's full size view is there for its smallest text.
      assert.ok(oLayout.dText >= (nWidth > 900 ? 11 : 9), `${oLayout.dText} px text at ${nWidth} px`);
      await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-polar-${nWidth}.png`) });
      // The whole section: the picture's key and the table under it.
      await oPage.locator('#polar-box').screenshot({ path: path.join(sWeb, 'dist', `screen-polar-${nWidth}-whole.png`) });
      await oPage.$eval('#polar-compare', (o) => o.scrollIntoView({ block: 'start' }));
      await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-polar-${nWidth}-variants.png`) });
      if (nWidth < 900) await oPage.click('#tab-design');
    }
    await oPage.setViewportSize({ width: 1400, height: 1000 });
  });
});
