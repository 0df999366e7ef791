// The page in a real browser (Debian's chromium, headless, driven by
// playwright-core), opened from the disk: its numbers and files against the
// console program's, its refusals, its escaping of file text, and its speed.
//   KELVARON_EXE=/path/to/kelvaron node --test web/test/page.test.js
// KELVARON_PLOT_EXE (optional) adds the comparison of the pictures with
// kelvaron-plot's, KELVARON_HULL_EXE (optional) that of the canoe body from
// a hull file with kelvaron-hull's, KELVARON_PAGE_TABLE_EXE (optional) the
// table over a column list with one more; CHROMIUM names another browser
// binary.
'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launchBrowser } = require('./browser.js');
const { worked, workedCell } = require('./sloop-worked.js');

const sWeb = path.resolve(__dirname, '..');
const sRoot = path.dirname(sWeb);
const sPage = path.join(sWeb, 'dist', 'index.html');
const sExamples = path.join(sRoot, 'examples');
const sCharacterization = path.join(sRoot, 'tests', 'characterization');
const sKelvaron = process.env.KELVARON_EXE;
const sPlot = process.env.KELVARON_PLOT_EXE;
const sHullTool = process.env.KELVARON_HULL_EXE;
const sPageTable = process.env.KELVARON_PAGE_TABLE_EXE;

// The saved project's creation date, masked as the characterization does.
const maskDate = (ab) => Buffer.from(ab).toString('latin1')
  .replace(/^; Kelvaron data file, created .*$/m, '; Kelvaron data file, created <date>');

// One console run of a project text in a fresh folder: its console text and
// the files it leaves.
function runConsole(abText, sName = 'project.kvp') {
  assert.ok(sKelvaron, 'KELVARON_EXE must name the built kelvaron program');
  const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-web-'));
  try {
    fs.writeFileSync(path.join(sDir, sName), abText);
    const oRun = spawnSync(path.resolve(sKelvaron), [sName], { cwd: sDir });
    const read = (s) => (fs.existsSync(path.join(sDir, s)) ? fs.readFileSync(path.join(sDir, s)) : null);
    let oSvg = null;
    if (sPlot && oRun.status === 0) {
      execFileSync(path.resolve(sPlot), [], { cwd: sDir });
      oSvg = { drag: read('drag.svg'), optimum: read('optimum.svg') };
    }
    return {
      nStatus: oRun.status,
      sOut: oRun.stdout.toString('latin1'),
      sErr: oRun.stderr.toString('latin1'),
      drag: read('drag.prn'),
      optimum: read('optimum.prn'),
      project: read('Kelvaron.kvp'),
      oSvg,
    };
  } finally {
    fs.rmSync(sDir, { recursive: true, force: true });
  }
}

// The data lines of drag.prn as arrays of cells.
const dragRows = (ab) => Buffer.from(ab).toString('latin1').split('\n').slice(1)
  .filter((s) => /^\d/.test(s)).map((s) => s.split(', '));

const sloop = () => fs.readFileSync(path.join(sExamples, 'sloop.kvp'));
const canoeBody = () => fs.readFileSync(path.join(sExamples, 'canoe-body.obj'));

// The ten keys kelvaron-hull sets.
const asHullKey = ['Lwl', 'Loa', 'Bwl', 'Boa', 'Tc', 'Aw', 'Cp', 'LCB', 'DisplV', 'WettedArea'];

// kelvaron-hull on a hull file with a project beside it: its [HULL_DATA]
// values as printed, the project after --into and the lines drawing.
function runHullTool(sHull, abHull, asArgs, sProject, abProject) {
  const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-hull-'));
  try {
    fs.writeFileSync(path.join(sDir, sHull), abHull);
    fs.writeFileSync(path.join(sDir, sProject), abProject);
    const oRun = spawnSync(path.resolve(sHullTool),
      [sHull, ...asArgs, '--into', sProject, '--svg', 'lines.svg'], { cwd: sDir });
    assert.equal(oRun.status, 0, oRun.stderr.toString());
    const oValue = {};
    for (const sLine of oRun.stdout.toString().split('\n')) {
      const aMatch = /^(\w+)=(.*)$/.exec(sLine);
      if (aMatch) oValue[aMatch[1]] = aMatch[2];
    }
    return { oValue, abProject: fs.readFileSync(path.join(sDir, sProject)),
      abSvg: fs.readFileSync(path.join(sDir, 'lines.svg')) };
  } finally {
    fs.rmSync(sDir, { recursive: true, force: true });
  }
}

// kelvaron-hull's [STABILITY] section for a hull file, as it prints it.
function runStabilityTool(abHull, asArgs) {
  const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-hull-'));
  try {
    fs.writeFileSync(path.join(sDir, 'hull.obj'), abHull);
    const oRun = spawnSync(path.resolve(sHullTool), ['hull.obj', ...asArgs, '--heel', '0:180:5'], { cwd: sDir });
    assert.equal(oRun.status, 0, oRun.stderr.toString());
    const sOut = oRun.stdout.toString('latin1');
    assert.ok(sOut.includes('\n[STABILITY]\n'), sOut);
    return sOut.slice(sOut.indexOf('[STABILITY]\n'));
  } finally {
    fs.rmSync(sDir, { recursive: true, force: true });
  }
}

// A text's numbers below 1e-10 in size as 0.
const maskNoise = (s) => s.replace(/-?\d(\.\d+)?e-(1\d|[2-9]\d|\d{3})\b/g, '0');

// A box 4 m long, 1 m wide and 1 m deep on the base plane, its faces
// turned outward; without its deck when bOpen.
function boxObj(bOpen) {
  const asVertex = [];
  for (const z of [0, 1]) {
    for (const [x, y] of [[-2, -0.5], [2, -0.5], [2, 0.5], [-2, 0.5]]) asVertex.push(`v ${x} ${y} ${z}`);
  }
  const aanFace = [[1, 3, 2], [1, 4, 3], [1, 2, 6], [1, 6, 5], [4, 8, 7], [4, 7, 3], [1, 5, 8], [1, 8, 4],
    [2, 3, 7], [2, 7, 6], ...(bOpen ? [] : [[5, 6, 7], [5, 7, 8]])];
  return Buffer.from(`${asVertex.join('\n')}\n${aanFace.map((an) => `f ${an.join(' ')}`).join('\n')}\n`);
}

// The [HULL_DATA] values a project file holds, as written.
const hullValuesIn = (ab) => {
  const sHull = ab.toString('latin1').split(/^\[HULL_DATA\]/m)[1].split(/\n\[/)[0];
  return Object.fromEntries(asHullKey.map((s) => [s, new RegExp(`^${s}=(.*?)\\r?$`, 'm').exec(sHull)[1]]));
};

// The example canoe body's triangles as STL, each vertex moved by fnMove:
// binary (single precision) or ASCII.
function canoeStl(bBinary, fnMove) {
  const aadVertex = [], aanFace = [];
  for (const sLine of canoeBody().toString().split('\n')) {
    const as = sLine.trim().split(/\s+/);
    if (as[0] === 'v') aadVertex.push(fnMove(as.slice(1, 4).map(Number)));
    if (as[0] === 'f') aanFace.push(as.slice(1, 4).map((s) => Number(s) - 1));
  }
  if (!bBinary) {
    const as = ['solid canoe'];
    for (const an of aanFace) {
      as.push(' facet normal 0 0 0', '  outer loop',
        ...an.map((n) => `   vertex ${aadVertex[n].map((d) => d.toPrecision(9)).join(' ')}`),
        '  endloop', ' endfacet');
    }
    return Buffer.from(`${as.join('\n')}\nendsolid canoe\n`);
  }
  const ab = Buffer.alloc(84 + 50 * aanFace.length);
  ab.writeUInt32LE(aanFace.length, 80);
  aanFace.forEach((an, i) => an.forEach((n, c) => aadVertex[n].forEach((d, k) =>
    ab.writeFloatLE(d, 84 + 50 * i + 12 + 12 * c + 4 * k))));
  return ab;
}
const sloopWith = (sKey, sValue) => Buffer.from(sloop().toString('latin1')
  .replace(new RegExp(`^${sKey}=.*$`, 'm'), `${sKey}=${sValue}`), 'latin1');

describe('Kelvaron in the browser', () => {
  let oBrowser;
  let oPage;
  const asRequest = [];
  const asDialog = [];
  const asPageError = [];
  let sScratch;

  before(async () => {
    assert.ok(fs.existsSync(sPage), `${sPage} is missing: run bash web/build.sh`);
    sScratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-page-'));
    oBrowser = await launchBrowser();
    const oContext = await oBrowser.newContext({ acceptDownloads: true, viewport: { width: 1400, height: 1000 } });
    oPage = await oContext.newPage();
    oPage.on('request', (r) => asRequest.push(r.url()));
    oPage.on('dialog', (d) => { asDialog.push(d.message()); d.dismiss(); });
    oPage.on('pageerror', (e) => asPageError.push(e.message));
    await oPage.goto(`file://${sPage}`);
    await oPage.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  });

  after(async () => {
    if (oBrowser) await oBrowser.close();
    if (sScratch) fs.rmSync(sScratch, { recursive: true, force: true });
  });

  // The table as the page shows it: one array of cell texts per row.
  const tableRows = () => oPage.$$eval('#drag-table tbody tr',
    (aoRow) => aoRow.map((oRow) => [...oRow.cells].map((c) => c.textContent)));
  // The variants' figures, computed in the worker, all in.
  const comparisonDone = () => oPage.waitForSelector('#variants-box:not([data-pending])', { timeout: 60000 });
  // Its total resistance column, row by row.
  const tableTotals = () => oPage.$$eval('#drag-table tbody td.total', (a) => a.map((c) => c.textContent));

  async function openFile(sName, abText) {
    const sFile = path.join(sScratch, sName);
    fs.writeFileSync(sFile, abText);
    const sBefore = await oPage.textContent('#status');
    await oPage.setInputFiles('#project-file', sFile);
    await oPage.waitForFunction((s) => document.getElementById('project-source').textContent.startsWith(s), sName);
    return sBefore;
  }

  // Chromium drops downloads that come faster than a person clicks.
  let dLastDownload = 0;
  async function download(sButton) {
    const dWait = dLastDownload + 250 - Date.now();
    if (dWait > 0) await new Promise((fnDone) => setTimeout(fnDone, dWait));
    dLastDownload = Date.now();
    const [oDownload] = await Promise.all([oPage.waitForEvent('download'), oPage.click(`#${sButton}`)]);
    const sFile = path.join(sScratch, `dl-${Date.now()}-${oDownload.suggestedFilename()}`);
    await oDownload.saveAs(sFile);
    return { sName: oDownload.suggestedFilename(), ab: fs.readFileSync(sFile) };
  }

  async function expectDownloadsOf(oConsole) {
    const oDrag = await download('download-drag');
    assert.equal(oDrag.sName, 'drag.prn');
    assert.ok(oDrag.ab.equals(oConsole.drag), 'drag.prn differs from the console run');
    const oOptimum = await download('download-optimum');
    assert.equal(oOptimum.sName, 'optimum.prn');
    assert.ok(oOptimum.ab.equals(oConsole.optimum), 'optimum.prn differs from the console run');
    const oProject = await download('download-project');
    assert.equal(oProject.sName, 'Kelvaron.kvp');
    assert.equal(maskDate(oProject.ab), maskDate(oConsole.project));
  }

  it('opens from the disk with the example sloop, asking for nothing else', async () => {
    assert.equal(await oPage.textContent('#project-name-shown'), 'Example sloop');
    // Besides the page, only the workers' script, which is the page's own
    // text from one Blob URL (the two workers start with the page).
    assert.deepEqual(asRequest.filter((s) => !s.startsWith('blob:')), [`file://${sPage}`]);
    assert.ok(new Set(asRequest.filter((s) => s.startsWith('blob:'))).size <= 1, String(asRequest));
    assert.deepEqual(asPageError, []);
  });

  it("shows the console program's drag.prn for the example, then the model's further columns", async () => {
    const oConsole = runConsole(sloop());
    assert.equal(oConsole.nStatus, 0);
    const aasPrn = dragRows(oConsole.drag);
    const aasPage = await tableRows();
    assert.equal(aasPage.length, 26);
    aasPage.forEach((asPage, n) => {
      const asPrn = aasPrn[n];
      // Every column of drag.prn as the file prints it, then the power.
      assert.deepEqual(asPage.slice(0, 11), asPrn, `row ${n}`);
      // Power in kW from the unrounded figures: within the file's rounding of
      // the total (0.05 N) and the speed (0.005 m/s), and the cell's own.
      const dPower = Number(asPrn[10]) * Number(asPrn[1]) / 1000;
      const dSlack = (0.05 * Number(asPrn[1]) + 0.005 * Number(asPrn[10])) / 1000 + 0.005;
      assert.ok(Math.abs(Number(asPage[11]) - dPower) <= dSlack, `power of row ${n}: ${asPage[11]} vs ${dPower}`);
    });
    // Fn 0.300 by hand (sloop-worked.txt): its total as printed, its power
    // in kW.
    assert.deepEqual([aasPage[7][0], aasPage[7][10], aasPage[7][11]],
      ['0.300', workedCell('fn0300.drag_prn', 10), worked('fn0300.power_kw_shown')]);
    await expectDownloadsOf(oConsole);
  });

  it("heads the table with every column of the model's list, in its order", async () => {
    // The list as the model gives it, and the head the page shows.
    const aoColumn = await oPage.evaluate(() => window.kelvaronPage.dragColumns());
    const asHead = await oPage.$$eval('#drag-table thead th', (a) => a.map((o) => o.dataset.column));
    assert.deepEqual(asHead, aoColumn.map((o) => o.name));
    // drag.prn's eleven, the speeds in all three units among them, and the
    // effective power that only the model's table has.
    assert.deepEqual(aoColumn.filter((o) => o.header !== null).map((o) => o.name).slice(0, 4),
      ['froude', 'speed', 'speed_feet', 'speed_knots']);
    assert.ok(asHead.includes('effective_power_kw'));
    // The power in W, kept for programs under its old name, is not shown.
    assert.ok(!asHead.includes('effective_power'));
    assert.equal(await oPage.$$eval('#drag-table tbody tr:first-child > *', (a) => a.length), aoColumn.length);
  });

  // A column added to the list: the bindings' own table code over the
  // library's columns and "effective_power_hp" (tests/page-table-json.cpp),
  // drawn by the page's own table.
  it('shows a column added to the list in its table, as the others', { skip: !sPageTable &&
    'KELVARON_PAGE_TABLE_EXE not set' }, async () => {
    const oJson = JSON.parse(execFileSync(sPageTable, [path.join(sExamples, 'sloop.kvp')]).toString());
    const oShown = await oPage.evaluate((o) => {
      const oTable = window.kelvaronPage.dragTable(o.columns, o.table);
      return {
        asHead: [...oTable.querySelectorAll('thead th')].map((c) => c.dataset.column),
        sUnit: oTable.querySelector('thead th[data-column="effective_power_hp"] .column-unit').textContent,
        aasRow: [...oTable.querySelectorAll('tbody tr')].map((r) => [...r.children].map((c) => c.textContent)),
      };
    }, oJson);
    const aoLibrary = await oPage.evaluate(() => window.kelvaronPage.dragColumns());
    assert.deepEqual(oShown.asHead, [...aoLibrary.map((o) => o.name), 'effective_power_hp']);
    assert.equal(oShown.sUnit, 'hp');
    // Fn 0.300: drag.prn's cells as printed, the power in kW, then
    // 1995.629 W / 735.49875 W per metric hp = 2.7133 hp.
    assert.deepEqual(oShown.aasRow[7], [...worked('fn0300.drag_prn').split(', '),
      worked('fn0300.power_kw_shown'), '2.71']);
    // Every row has the file's cells as the console writes them.
    const aasPrn = dragRows(runConsole(sloop()).drag);
    assert.deepEqual(oShown.aasRow.map((a) => a.slice(0, 11)), aasPrn);
  });

  it('marks the design and the range beyond Fn 0.45 in table and pictures', async () => {
    // The range beyond is in the picture of the whole table.
    await oPage.check('#full-range');
    const asDesign = await oPage.$$eval('#drag-table tr.design th', (a) => a.map((c) => c.textContent));
    assert.deepEqual(asDesign, ['0.300']);
    const asBeyond = await oPage.$$eval('#drag-table tr.beyond th', (a) => a.map((c) => c.textContent));
    assert.equal(asBeyond[0], '0.475');
    assert.equal(asBeyond.length, 12);  // 0.475 to 0.750
    // And the table says in words that those rows are not to be trusted.
    const sNote = await oPage.$eval('#drag-table', (o) => o.closest('section, div').parentElement.textContent);
    assert.match(sNote, /Fn above 0\.45\) have no towing-tank runs behind them/);
    assert.match(sNote, /not to be trusted/);
    const oMarks = await oPage.evaluate(() => ({
      sFroude: document.querySelector('#drag-picture #design-froude').dataset.froude,
      sBeyond: document.querySelector('#drag-picture #beyond-range').dataset.froude,
      sSaving: document.querySelector('#optimum-picture #saving').textContent,
      sBest: document.querySelector('#optimum-picture #optimum').dataset.total,
    }));
    // The console report's optimum at Fn 0.300, the design's total there and
    // the saving, worked in sloop-worked.txt.
    const sBest = worked('optimum.total_shown');
    assert.deepEqual(oMarks, {
      sFroude: '0.300',
      sBeyond: '0.450',
      sSaving: `at Froude number 0.300, ${workedCell('fn0300.drag_prn', 3)} knots: ` +
        `design ${workedCell('fn0300.drag_prn', 10)} N, lowest ${sBest} N, ` +
        `saving ${worked('optimum.saving_shown')} %`,
      sBest,
    });
    await oPage.uncheck('#full-range');
  });

  it('draws the same pictures as kelvaron-plot', { skip: !sPlot && 'KELVARON_PLOT_EXE not set' }, async () => {
    const oConsole = runConsole(sloop());
    const oDrag = await download('download-drag-svg');
    const oOptimum = await download('download-optimum-svg');
    assert.equal(oDrag.ab.toString(), oConsole.oSvg.drag.toString());
    assert.equal(oOptimum.ab.toString(), oConsole.oSvg.optimum.toString());
  });

  // The sloop weighs 6150 kg x 9.80665 / 1000 = 60.311 N per unit of S;
  // the report's RMS of S at Fn 0.300 is 0.2181 (validation/froude.csv):
  // +-13.15 N, beside the residuary 234.5 N of drag.prn. Its nearest series
  // hull is no. 7 of validation/REPORT.md.
  it('draws the measured error around the total and gives it, with the nearest series hull, as text', async () => {
    await openFile('band-sloop.kvp', sloop());
    await oPage.check('#full-range');
    const oBand = await oPage.evaluate(() => {
      const oPolygon = document.querySelector('#drag-picture polygon#measured-band');
      const oRegion = document.querySelector('#drag-picture g#no-measured-data');
      return {
        nPoints: oPolygon ? oPolygon.getAttribute('points').trim().split(/\s+/).length : 0,
        sFroude: oPolygon && oPolygon.dataset.froude,
        sRegion: oRegion && oRegion.querySelector('text').textContent,
        sRegionFroude: oRegion && oRegion.dataset.froude,
        nRegionRects: oRegion ? oRegion.querySelectorAll('rect').length : 0,
      };
    });
    // One pair of points for each sample of the model's curve from Fn 0.125
    // to 0.450: 13 rows of 8 and the last.
    assert.deepEqual(oBand, {
      nPoints: 2 * (13 * 8 + 1), sFroude: '0.450', sRegion: 'no measured data', sRegionFroude: '0.450', nRegionRects: 1,
    });
    const sBand = await oPage.textContent('#measured-error #residuary-band');
    assert.ok(sBand.startsWith('Residuary 234.5 N, measured RMS at Fn 0.300: ±13.2 N '), sBand);
    const sHull = await oPage.textContent('#measured-error #nearest-hull');
    assert.equal(sHull, 'Nearest series hull: no. 7 (LCB -2.3, Cp 0.562, Lwl/vol^(1/3) 5.14, Bwl/Tc 4.95, ' +
      'Lwl/Bwl 3.17); its S, the residuary resistance per unit displacement weight × 1000, differs from ' +
      'the tank by 0.355 RMS, at most 0.666 (at Fn 0.450).');
    // The console's check says the same of the same file.
    const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-check-'));
    try {
      fs.writeFileSync(path.join(sDir, 'sloop.kvp'), sloop());
      const oCheck = spawnSync(path.resolve(sKelvaron), ['--check', 'sloop.kvp'], { cwd: sDir });
      const sCheck = oCheck.stdout.toString('latin1').replace(/\n +/g, ' ');
      assert.ok(sCheck.includes(sBand.replace('±', '+-').split(' (')[0]), sCheck);
      assert.ok(sCheck.includes(`Nearest series hull: no. 7 (LCB -2.3, Cp 0.562, Lwl/vol^(1/3) 5.14`), sCheck);
    } finally {
      fs.rmSync(sDir, { recursive: true, force: true });
    }
    // A design faster than the tank's runs: no band to give at its Froude
    // number (the residuary 5456.5 N of the Fn 0.500 row), the picture's
    // band unchanged.
    await openFile('fast-sloop.kvp', sloopWith('BoatSpeed', '0.5'));
    assert.equal(await oPage.textContent('#measured-error #residuary-band'),
      'Residuary 5456.5 N at Fn 0.500: no measured data above Fn 0.450, where the towing-tank runs stop.');
    assert.equal(await oPage.locator('#drag-picture #measured-band').count(), 1);
    await oPage.uncheck('#full-range');
  });

  // Files the reader takes in its own way: other units, sections out of
  // order, and a name in Latin-1 with carriage returns and an overlong line.
  const aoOpened = [
    { sName: 'sloop-imperial.kvp', ab: () => fs.readFileSync(path.join(sExamples, 'sloop-imperial.kvp')) },
    {
      sName: 'sloop-environment-first.kvp',
      ab: () => fs.readFileSync(path.join(sRoot, 'tests', 'data', 'sloop-environment-first.kvp')),
    },
    {
      sName: 'latin1-crlf.kvp',
      ab: () => Buffer.concat([
        Buffer.from('[SYSTEM]\r\nProjectName=Sj\xf6fr\xe5n \xe9t\xe9\r\n', 'latin1'),
        Buffer.from(`;${'x'.repeat(300)}\r\n`, 'latin1'),
        Buffer.from(sloop().toString('latin1').split('\n').slice(5).join('\r\n'), 'latin1'),
      ]),
    },
  ];
  for (const oCase of aoOpened) {
    it(`opens ${oCase.sName} and downloads what the console program writes for it`, async () => {
      const ab = oCase.ab();
      await openFile(oCase.sName, ab);
      const oConsole = runConsole(ab, oCase.sName);
      assert.equal(oConsole.nStatus, 0, oConsole.sOut);
      assert.deepEqual(await tableTotals(), dragRows(oConsole.drag).map((a) => a[10]));
      await expectDownloadsOf(oConsole);
    });
  }

  it('opens a file dropped on the page', async () => {
    const ab = sloopWith('ProjectName', 'Dropped sloop');
    await oPage.evaluate((anBytes) => {
      const oTransfer = new DataTransfer();
      oTransfer.items.add(new File([new Uint8Array(anBytes)], 'dropped.kvp'));
      for (const sType of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(sType, { bubbles: true, cancelable: true, dataTransfer: oTransfer }));
      }
    }, [...ab]);
    await oPage.waitForFunction(() => document.getElementById('project-source').textContent === 'dropped.kvp');
    assert.equal(await oPage.textContent('#project-name-shown'), 'Dropped sloop');
    assert.equal(await oPage.isHidden('#drop-overlay'), true);
  });

  it('recomputes at once when Cp changes, as a run of the edited file would', async () => {
    await openFile('sloop.kvp', sloop());
    const asBefore = await tableTotals();
    await oPage.fill('#field-HULL_DATA-Cp', '0.57');
    const asAfter = await tableTotals();
    assert.notDeepEqual(asAfter, asBefore);
    const oConsole = runConsole(sloopWith('Cp', '0.57'));
    assert.deepEqual(asAfter, dragRows(oConsole.drag).map((a) => a[10]));
    await expectDownloadsOf(oConsole);
    // By keyboard: Tab goes on to LCB, and typing there recomputes too.
    await oPage.focus('#field-HULL_DATA-Cp');
    await oPage.keyboard.press('Tab');
    assert.equal(await oPage.evaluate(() => document.activeElement.id), 'field-HULL_DATA-LCB');
    await oPage.keyboard.press('Control+A');
    await oPage.keyboard.type('-3');
    const oLcb = runConsole(Buffer.from(sloopWith('Cp', '0.57').toString().replace('LCB=-2.5', 'LCB=-3')));
    assert.deepEqual(await tableTotals(), dragRows(oLcb.drag).map((a) => a[10]));
  });

  it('labels every field with its key, meaning and unit, and each section with its title', async () => {
    await openFile('sloop.kvp', sloop());
    const aoField = await oPage.$$eval('#project-form [data-field]', (aoInput) => aoInput.map((o) => ({
      sKey: o.labels.length ? o.labels[0].querySelector('.key').textContent : '',
      sMeaning: o.labels.length ? o.labels[0].querySelector('.meaning').textContent : '',
      sUnit: document.getElementById(o.getAttribute('aria-describedby')).textContent,
      sSection: o.closest('fieldset').dataset.section,
      sTitle: o.closest('fieldset').querySelector('legend').firstChild.textContent,
    })));
    // The 27 keys of the file, by section.
    assert.equal(aoField.length, 27);
    const mOf = Object.fromEntries(aoField.map((o) => [`${o.sSection}/${o.sKey}`, o]));
    // The model's unit names, their powers raised; a ratio such as LCB's
    // has none (its meaning says "% of Lwl").
    assert.deepEqual(['HULL_DATA/Lwl', 'HULL_DATA/Aw', 'HULL_DATA/DisplV', 'KEEL_DATA/WettedArea',
      'ENVIRONMENT/WaterDensity', 'ENVIRONMENT/HeelAngle', 'HULL_DATA/LCB'].map((s) => mOf[s].sUnit),
    ['m', 'm²', 'm³', 'm²', 'kg/m³', 'deg', '']);
    // The model's words for each key and section.
    assert.equal(mOf['HULL_DATA/Lwl'].sMeaning, 'The length of the waterline');
    assert.match(mOf['HULL_DATA/LCB'].sMeaning, /^The centre of buoyancy in % of Lwl/);
    assert.ok(aoField.every((o) => o.sMeaning.length > 0), 'every key has a meaning');
    assert.deepEqual([...new Set(aoField.map((o) => o.sTitle))],
      ['System', 'Canoe body', 'Keel', 'Rudder', 'Conditions']);
  });

  it("shows the file's values in the other units, and converts what is typed back", async () => {
    await openFile('sloop.kvp', sloop());
    const asTotals = await tableTotals();
    await oPage.check('#units-imperial');
    // 10 m / 0.0254 = 393.70078740 in; 22 m2 / 0.09290304 = 236.80602917
    // ft2, shown to six significant digits as the saved file writes them.
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Lwl'), '393.701');
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Aw'), '236.806');
    assert.equal(await oPage.textContent('#field-HULL_DATA-Lwl-unit'), 'in');
    assert.deepEqual(await tableTotals(), asTotals, 'a view, not a change');
    await oPage.fill('#field-HULL_DATA-Lwl', '400');
    const oConsole = runConsole(sloopWith('Lwl', String(400 * 0.0254)));
    assert.deepEqual(await tableTotals(), dragRows(oConsole.drag).map((a) => a[10]));
    // Written in inches: the saved file says so, with the writer's "%g".
    await oPage.click('#convert-project');
    const sSaved = (await download('download-project')).ab.toString();
    assert.match(sSaved, /^InputUnits=Imperial$/m);
    assert.match(sSaved, /^Lwl=400$/m);
    assert.match(sSaved, /^Aw=236\.806$/m);
    await oPage.check('#units-metric');
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Lwl'), '10.16');
  });

  // Refused hulls and fatal checks: the console's message, no numbers.
  const aoRefused = [
    { sName: 'cp-062.kvp', ab: () => sloopWith('Cp', '0.62'), sMessage: 'Cp larger than 0.60.' },
    // 3 / 0.1 = 30 is above the regression's 19.32.
    { sName: 'bt-high.kvp', ab: () => sloopWith('Tc', '0.1'), sMessage: 'Bwl/Tc-ratio larger than 19.32.' },
    // A warning stops the run as an error does.
    { sName: 'loa-short.kvp', ab: () => sloopWith('Loa', '9'), sMessage: 'Lwl larger than Loa.' },
  ];
  for (const oCase of aoRefused) {
    it(`refuses ${oCase.sName} with the check's message and shows no table`, async () => {
      const ab = oCase.ab();
      await openFile(oCase.sName, ab);
      const oConsole = runConsole(ab, oCase.sName);
      assert.equal(oConsole.nStatus, 255);
      assert.equal(oConsole.drag, null);
      const sStatus = await oPage.textContent('#status');
      assert.ok(oConsole.sOut.includes(oCase.sMessage));
      assert.ok(sStatus.includes(oCase.sMessage), sStatus);
      assert.match(sStatus, /refuses/);
      assert.equal(await oPage.locator('#drag-table').count(), 0);
      assert.equal(await oPage.locator('#drag-picture svg, #optimum-picture svg').count(), 0);
      for (const sButton of ['download-drag', 'download-optimum', 'download-project']) {
        assert.equal(await oPage.isDisabled(`#${sButton}`), true, sButton);
      }
    });
  }

  it('refuses a hull typed into the form, and computes again once it is fixed', async () => {
    await openFile('sloop.kvp', sloop());
    await oPage.fill('#field-HULL_DATA-Cp', '0.62');
    assert.equal(await oPage.locator('#drag-table').count(), 0);
    assert.ok((await oPage.textContent('#status')).includes('Cp larger than 0.60.'));
    await oPage.fill('#field-HULL_DATA-Cp', '0.55');
    assert.equal((await tableRows()).length, 26);
  });

  it('keeps the table but no optimum when the run stops at the optimizer', async () => {
    const ab = sloopWith('BoatSpeed', '0');
    await openFile('no-speed.kvp', ab);
    const oConsole = runConsole(ab, 'no-speed.kvp');
    assert.equal(oConsole.nStatus, 1);
    assert.equal(oConsole.optimum, null);
    assert.ok((await oPage.textContent('#status')).includes(oConsole.sErr.trim()));
    assert.equal((await tableRows()).length, 26);
    assert.equal(await oPage.isDisabled('#download-optimum'), true);
    // No design's Froude number, so no measured error to give at it; the
    // picture keeps its band.
    assert.equal(await oPage.locator('#measured-error').count(), 0);
    assert.equal(await oPage.locator('#drag-picture #measured-band').count(), 1);
    const oDrag = await download('download-drag');
    assert.ok(oDrag.ab.equals(oConsole.drag));
    assert.equal(maskDate((await download('download-project')).ab), maskDate(oConsole.project));
  });

  // Names that would be markup. The reader ends a value at "=", so the
  // first arrives cut, as the console program saves it.
  const aoHostile = [
    { sName: '<img src=x onerror=alert(1)>', sRead: '<img src' },
    { sName: '<script>alert(1)</script>&amp;<b>', sRead: '<script>alert(1)</script>&amp;<b>' },
  ];
  for (const oCase of aoHostile) {
    it(`shows the project name ${oCase.sName} as text, in the page and in the pictures`, async () => {
      const ab = sloopWith('ProjectName', oCase.sName);
      await openFile('hostile.kvp', ab);
      assert.ok(runConsole(ab).project.toString().includes(`\nProjectName=${oCase.sRead}\n`));
      assert.equal(await oPage.textContent('#project-name-shown'), oCase.sRead);
      assert.equal(await oPage.inputValue('#field-SYSTEM-ProjectName'), oCase.sRead);
      assert.equal(await oPage.textContent('#drag-picture svg text.title'), `Calm-water resistance of ${oCase.sRead}`);
      // Typed into the form: the file it makes is read by the same rules.
      await oPage.fill('#field-SYSTEM-ProjectName', '<svg onload=alert(2)>');
      assert.equal(await oPage.textContent('#optimum-picture svg text.title'),
        'Total resistance by Cp and LCB of <svg onload');
      assert.equal(await oPage.locator('img, b, svg svg').count(), 0);
      // The page's own: the example's project and sail plan, the model's
      // WebAssembly and its script, the page's script.
      assert.equal(await oPage.locator('script').count(), 5);
      assert.deepEqual(asDialog, []);
    });
  }

  it('computes every recorded characterization case as the console program did', async () => {
    const sExpected = path.join(sCharacterization, 'expected');
    const asCase = fs.readdirSync(path.join(sCharacterization, 'cases'))
      .filter((s) => /^(arg|noarg|prior)-.*\.kvp$/.test(s));
    assert.ok(asCase.length > 400);
    // A section of a recorded text: its bytes, or null when absent.
    const section = (sText, sTitle) => {
      const oMatch = new RegExp(`^== ${sTitle.replace('.', '\\.')} \\((\\d+) bytes\\)\\n`, 'm').exec(sText);
      return oMatch ? sText.substr(oMatch.index + oMatch[0].length, Number(oMatch[1])) : null;
    };
    const aoResult = await oPage.evaluate((asBase64) => asBase64.map((s) => {
      const ab = Uint8Array.from(atob(s), (c) => c.charCodeAt(0));
      const { oResult, aabOutput } = window.kelvaronPage.runModel(ab, 'April 07, 2001, 16:26');
      const latin1 = (a) => String.fromCharCode(...a);
      return {
        sFailure: oResult.failure,
        sMessage: oResult.check ? oResult.check.message : '',
        asOutput: aabOutput.slice(0, 3).map((a) => (a.length ? latin1(a) : null)),
      };
    }), asCase.map((s) => fs.readFileSync(path.join(sCharacterization, 'cases', s)).toString('base64')));
    const asWrong = [];
    asCase.forEach((sCase, n) => {
      const sText = fs.readFileSync(path.join(sExpected, sCase.replace(/\.kvp$/, '.txt'))).toString('latin1');
      const oPageResult = aoResult[n];
      const asExpected = ['drag.prn', 'optimum.prn', 'Kelvaron.kvp'].map((s) => section(sText, s));
      const asGot = oPageResult.asOutput.map((s, nOut) => (nOut === 2 && s !== null ? maskDate(Buffer.from(s, 'latin1')) : s));
      if (JSON.stringify(asGot) !== JSON.stringify(asExpected)) asWrong.push(`${sCase}: files`);
      const sErr = section(sText, 'stderr');
      if (oPageResult.sFailure && sErr !== `${oPageResult.sFailure}\n`) asWrong.push(`${sCase}: failure`);
      if (!section(sText, 'stdout').includes(oPageResult.sMessage)) asWrong.push(`${sCase}: message`);
    });
    assert.deepEqual(asWrong, []);
  });

  it('recomputes table, grid and pictures in a few milliseconds', async () => {
    await openFile('sloop.kvp', sloop());
    const adMs = await oPage.evaluate(() => window.kelvaronPage.measure(21));
    const dMedian = [...adMs].sort((a, b) => a - b)[10];
    console.log(`# one full recomputation: median ${dMedian.toFixed(2)} ms of 21 ` +
      `(min ${Math.min(...adMs).toFixed(2)}, max ${Math.max(...adMs).toFixed(2)})`);
    // Far above what it takes; below it typing would lag.
    assert.ok(dMedian < 250, `${dMedian} ms`);
  });

  // The number of problems `kelvaron --check` lists for a file.
  function consoleProblems(abText) {
    const sDir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvaron-check-'));
    try {
      fs.writeFileSync(path.join(sDir, 'p.kvp'), abText);
      const sOut = spawnSync(path.resolve(sKelvaron), ['--check', 'p.kvp'], { cwd: sDir }).stdout.toString('latin1');
      const oMatch = /^Problems: (\d+|none)$/m.exec(sOut);
      assert.ok(oMatch, sOut);
      return oMatch[1] === 'none' ? 0 : Number(oMatch[1]);
    } finally {
      fs.rmSync(sDir, { recursive: true, force: true });
    }
  }

  // A run that completes can still hold mistakes: "10,5" is read as 10.
  const aoVerdict = [
    { sName: 'sloop.kvp', ab: sloop, sKind: 'good', rxText: /^The hull passes the check\.$/ },
    { sName: 'comma.kvp', ab: () => sloopWith('Lwl', '10,5'), sKind: 'warn',
      rxText: /^1 problem to fix; the first \(Lwl, line 11\): "10,5" is read as 10/ },
    { sName: 'cp-refused.kvp', ab: () => sloopWith('Cp', '0.62'), sKind: 'bad', rxText: /problems? to fix; the first/ },
    { sName: 'no-lwl.kvp', ab: () => sloopWith('Lwl', ''), sKind: 'bad', rxText: /problems? to fix; the first/ },
  ];
  for (const oCase of aoVerdict) {
    it(`gives ${oCase.sName} a verdict that counts the problems --check lists`, async () => {
      const ab = oCase.ab();
      await openFile(oCase.sName, ab);
      const oVerdict = await oPage.evaluate(() => {
        const o = document.getElementById('verdict');
        return { sProblems: o.dataset.problems, sText: o.textContent, sKind: o.parentElement.className };
      });
      assert.equal(Number(oVerdict.sProblems), consoleProblems(ab));
      assert.match(oVerdict.sText, oCase.rxText);
      assert.equal(oVerdict.sKind, `status ${oCase.sKind}`);
      // Green exactly when there is nothing to fix.
      assert.equal(oVerdict.sKind === 'status good', oVerdict.sProblems === '0');
    });
  }

  it('fits the drag picture to yacht speeds, and draws the whole table on request', async () => {
    // The highest table row marked on the picture.
    const dLastRow = () => oPage.$$eval('#drag-picture #rows [data-froude]',
      (ao) => Math.max(...ao.map((o) => Number(o.getAttribute('data-froude')))));
    await openFile('sloop.kvp', sloop());
    assert.equal(await oPage.isChecked('#full-range'), false);
    // The curves stay inside the plot and the region without data is
    // hatched: the picture keeps its clip and its pattern on the page.
    assert.equal(await oPage.$$eval('#drag-picture clipPath, #drag-picture pattern',
      (ao) => ao.length), 2);
    // By default the speeds a yacht sails at: past Fn 0.45, short of 0.75.
    const dFitted = await dLastRow();
    assert.ok(dFitted >= 0.45 && dFitted < 0.7, `fitted to ${dFitted}`);
    await oPage.check('#full-range');
    assert.equal(await dLastRow(), 0.75);
    await oPage.uncheck('#full-range');
    // A design beyond 0.45 stays on the picture.
    await openFile('fast.kvp', sloopWith('BoatSpeed', '0.5'));
    const dFast = await dLastRow();
    assert.ok(dFast > 0.5 && dFast < 0.75, `fitted to ${dFast}`);
    // The download stays kelvaron-plot's picture.
    assert.equal(await oPage.evaluate(() => window.kelvaronPage.runModel(
      new TextEncoder().encode('x'), 'April 07, 2001, 16:26').aabOutput.length), 8);
  });

  // The sloop: Lwl 10 m, so 1 kn = 0.514444 m/s is Fn 0.514444 /
  // sqrt(9.80665 x 10) = 0.0519492, and 7 kn Fn 0.363644 (six digits).
  it('takes the design speed in knots beside BoatSpeed and gives the total at that exact speed', async () => {
    await openFile('sloop.kvp', sloop());
    // Fn 0.3 = 5.77488 kn; a row of the table, so the total is drag.prn's.
    assert.equal(await oPage.inputValue('#design-knots'), '5.77488');
    const sAt = await oPage.textContent('#design-at-speed');
    assert.ok(sAt.startsWith(`At ${workedCell('fn0300.drag_prn', 3)} kn (Fn 0.3) the design's total ` +
      `resistance is ${workedCell('fn0300.drag_prn', 10)} N, effective power ` +
      `${worked('fn0300.power_kw_shown')} kW`), sAt);
    await oPage.fill('#design-knots', '7');
    assert.equal(await oPage.inputValue('#field-ENVIRONMENT-BoatSpeed'), '0.363644');
    const sEdited = sloopWith('BoatSpeed', '0.363644');
    const oConsole = runConsole(sEdited);
    await expectDownloadsOf(oConsole);
    const oModel = await oPage.evaluate((s) => window.kelvaronPage.speedPoint(s, 0.363644, false), sEdited.toString());
    assert.equal(Number(await oPage.getAttribute('#design-at-speed', 'data-total')), oModel.point.total);
    // Between the rows 0.350 and 0.375 of drag.prn.
    const aasRow = dragRows(oConsole.drag);
    assert.ok(oModel.point.total > Number(aasRow[9][10]) && oModel.point.total < Number(aasRow[10][10]));
    // The map is computed at the optimizer's row below, 0.350.
    assert.match(await oPage.textContent('#optimum-froude'), /^The map is computed at Froude number 0\.350 \(/);
    // And BoatSpeed typed gives the knots.
    await oPage.fill('#field-ENVIRONMENT-BoatSpeed', '0.25');
    assert.equal(await oPage.inputValue('#design-knots'), '4.8124');
  });

  // Lwl 20 m on the sloop's 3 m beam: Lwl/Bwl 6.67, above the check's 5.0.
  it("gives no resistance at the design speed of a refused hull, in the check's own words", async () => {
    const abLong = sloopWith('Lwl', '20');
    const oConsole = runConsole(abLong);
    assert.equal(oConsole.nStatus, 255);
    const sLine = oConsole.sOut.split('\n').find((s) => /Lwl\/Bwl-ratio larger than 5\.0/.test(s));
    assert.ok(sLine, oConsole.sOut);
    await openFile('long.kvp', abLong);
    const sAt = await oPage.textContent('#design-at-speed');
    // The model's words for the refusal; the check's own message is the
    // status's.
    assert.equal(sAt, 'No resistance at the design speed: the hull check refuses this design (code 100).');
    const sStatus = await oPage.textContent('#status');
    assert.ok(sStatus.includes('Lwl/Bwl-ratio larger than 5.0'), sStatus);
    assert.equal(await oPage.inputValue('#design-knots'), '');
    // A speed typed in knots is still the model's Froude number on 20 m:
    // 7 kn = 3.60111 m/s, / sqrt(9.80665 x 20) = 0.257135.
    await oPage.fill('#design-knots', '7');
    assert.equal(await oPage.inputValue('#field-ENVIRONMENT-BoatSpeed'), '0.257135');
  });

  it('keeps variants over a reload, compares them at three speeds and draws their totals', async () => {
    await oPage.evaluate(() => localStorage.clear());
    await oPage.reload();
    await oPage.waitForSelector('body[data-ready="true"]');
    await openFile('sloop.kvp', sloop());
    await oPage.click('#keep-variant');
    await oPage.fill('#field-HULL_DATA-Lwl', '10.5');
    await oPage.click('#keep-variant');
    await oPage.fill('#field-HULL_DATA-Lwl', '9.5');
    await oPage.fill('#variants li:nth-child(2) .variant-name', 'Longer waterline');
    await oPage.dispatchEvent('#variants li:nth-child(2) .variant-name', 'change');
    await oPage.reload();
    await oPage.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await oPage.$$eval('#variants .variant-name', (a) => a.map((o) => o.value)),
      ['Example sloop 1', 'Longer waterline']);
    // The current design after the reload is the example again; Lwl 9.5.
    await oPage.fill('#field-HULL_DATA-Lwl', '9.5');
    await oPage.fill('#compare-knots-2', '5');
    await oPage.fill('#compare-knots-3', '6.5');
    await comparisonDone();
    const aoRow = await oPage.$$eval('#compare-table tbody tr', (a) => a.map((o) => ({
      sName: o.cells[0].textContent,
      adTotal: [...o.querySelectorAll('td.total')].map((c) => Number(c.dataset.total)),
    })));
    const asText = [sloop(), sloopWith('Lwl', '10.5'), sloopWith('Lwl', '9.5')].map((ab) => ab.toString());
    // The design speed: Fn 0.3 on the current Lwl, 9.5 m.
    const dDesignKnots = await oPage.evaluate((sText) => window.kelvaronPage.speedPoint(sText, 0.3, false).point.knots,
      asText[2]);
    const aoExpected = await oPage.evaluate(([asProject, adKnots]) => asProject.map((s) => adKnots.map(
      (d) => window.kelvaronPage.speedPoint(s, d, true).point.total)), [asText, [dDesignKnots, 5, 6.5]]);
    assert.deepEqual(aoRow.map((o) => o.sName), ['Current design', 'Example sloop 1', 'Longer waterline']);
    assert.deepEqual(aoRow.map((o) => o.adTotal), [aoExpected[2], aoExpected[0], aoExpected[1]]);
    // The current design at its own speed is at the row Fn 0.300 of the
    // console's drag.prn for it.
    const asRow = dragRows(runConsole(sloopWith('Lwl', '9.5')).drag)[7];
    assert.equal(asRow[0], '0.300');
    assert.equal(aoRow[0].adTotal[0].toFixed(1), asRow[10]);
    // The differences from the current design, as the table gives them.
    const sDiff = await oPage.textContent('#compare-table tbody tr:nth-child(2) td:nth-child(4)');
    const dDiff = aoExpected[0][0] - aoExpected[2][0];
    assert.ok(sDiff.startsWith(`${dDiff >= 0 ? '+' : ''}${dDiff.toFixed(1)} N`), sDiff);
    // One curve per variant over the picture, in the variant's colour.
    const asCurve = await oPage.$$eval('#drag-picture #variant-curves polyline.variant-curve',
      (a) => a.map((o) => o.getAttribute('stroke')));
    assert.equal(asCurve.length, 2);
    assert.notEqual(asCurve[0], asCurve[1]);
    // Downloaded as kept, opened again, removed.
    const [oDownload] = await Promise.all([oPage.waitForEvent('download'),
      oPage.click('#variants li:nth-child(2) .variant-download')]);
    const sSaved = path.join(sScratch, 'variant.kvp');
    await oDownload.saveAs(sSaved);
    const sStored = await oPage.evaluate(() => atob(JSON.parse(localStorage.getItem('kelvaron.variants'))[1].sText));
    assert.ok(fs.readFileSync(sSaved).equals(Buffer.from(sStored, 'latin1')), 'the download is the kept text');
    assert.match(fs.readFileSync(sSaved).toString(), /^Lwl=10\.5$/m);
    assert.equal(oDownload.suggestedFilename(), 'Longer_waterline.kvp');
    await oPage.click('#variants li:nth-child(2) .variant-open');
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Lwl'), '10.5');
    await oPage.click('#variants li:nth-child(1) .variant-remove');
    await oPage.reload();
    await oPage.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await oPage.$$eval('#variants .variant-name', (a) => a.map((o) => o.value)), ['Longer waterline']);
  });

  // Variants stored as the page stores them: a name and the text's base64.
  const storedVariant = (sName, ab) => ({ sName, sText: ab.toString('base64') });
  async function reloadWithVariants(sStored) {
    await oPage.evaluate((s) => {
      localStorage.clear();
      if (s !== null) localStorage.setItem('kelvaron.variants', s);
    }, sStored);
    await oPage.reload();
    await oPage.waitForSelector('body[data-ready="true"]');
  }
  const variantNames = (oOn = oPage) => oOn.$$eval('#variants .variant-name', (a) => a.map((o) => o.value));
  const storedVariants = (oOn = oPage) => oOn.evaluate(() => JSON.parse(localStorage.getItem('kelvaron.variants')));

  it('skips a stored variant it cannot read, and keeps it through the next Keep', async () => {
    const aoStored = [storedVariant('First', sloop()), { sName: 'Broken', sText: 'not base64 at all!' }, 42,
      storedVariant('Second', sloopWith('Lwl', '10.5'))];
    await reloadWithVariants(JSON.stringify(aoStored));
    assert.deepEqual(await variantNames(), ['First', 'Second']);
    assert.match(await oPage.textContent('#variants-note'), /^2 stored entries of the variants cannot be read/);
    await oPage.click('#keep-variant');
    const aoAfter = await storedVariants();
    assert.deepEqual(aoAfter.slice(0, 4), aoStored);
    assert.equal(aoAfter.length, 5);
    assert.equal(aoAfter[4].sName, 'Example sloop 3');
    assert.deepEqual(await variantNames(), ['First', 'Second', 'Example sloop 3']);
    // Removing one leaves the unreadable ones where they were.
    await oPage.click('#variants li:nth-child(1) .variant-remove');
    assert.deepEqual((await storedVariants()).map((o) => (o && o.sName) || o), ['Broken', 42, 'Second', 'Example sloop 3']);
    // Text that is no list at all is kept under a key of its own before
    // the first Keep writes a list.
    await reloadWithVariants('{"not a list');
    assert.deepEqual(await variantNames(), []);
    await oPage.click('#keep-variant');
    assert.equal(await oPage.evaluate(() => localStorage.getItem('kelvaron.variants.unreadable')), '{"not a list');
    assert.deepEqual((await storedVariants()).map((o) => o.sName), ['Example sloop 1']);
    await reloadWithVariants(null);
  });

  it("keeps what another tab kept, and shows it there at once", async () => {
    await reloadWithVariants(null);
    const oOther = await oPage.context().newPage();
    try {
      await oOther.goto(`file://${sPage}`);
      await oOther.waitForSelector('body[data-ready="true"]');
      await oPage.click('#keep-variant');
      // The other tab's list follows the storage.
      await oOther.waitForFunction(() => document.querySelectorAll('#variants .variant-name').length === 1);
      // A Keep there adds to what this tab kept, and this one shows it.
      await oOther.fill('#field-HULL_DATA-Lwl', '10.5');
      await oOther.click('#keep-variant');
      assert.deepEqual((await storedVariants()).map((o) => o.sName), ['Example sloop 1', 'Example sloop 2']);
      await oPage.waitForFunction(() => document.querySelectorAll('#variants .variant-name').length === 2);
      // A name changed here, a variant removed there: both stay done.
      await oPage.fill('#variants li:nth-child(2) .variant-name', 'Longer');
      await oPage.dispatchEvent('#variants li:nth-child(2) .variant-name', 'change');
      await oOther.waitForFunction(() => document.querySelector('#variants li:nth-child(2) .variant-name').value === 'Longer');
      await oOther.click('#variants li:nth-child(1) .variant-remove');
      assert.deepEqual((await storedVariants()).map((o) => o.sName), ['Longer']);
      assert.match(Buffer.from((await storedVariants())[0].sText, 'base64').toString(), /^Lwl=10\.5$/m);
      await oPage.waitForFunction(() => document.querySelectorAll('#variants .variant-name').length === 1);
      assert.deepEqual(await variantNames(), ['Longer']);
    } finally {
      await oOther.close();
    }
    await reloadWithVariants(null);
  });

  // 1,000 sloops, Lwl 9.000 to 10.998 m.
  it('compares 1,000 kept variants in the worker: an edit keeps the page answering', async () => {
    const aabText = Array.from({ length: 1000 }, (_, n) => sloopWith('Lwl', (9 + n * 0.002).toFixed(3)));
    await reloadWithVariants(JSON.stringify(aabText.map((ab, n) => storedVariant(`Lwl ${n}`, ab))));
    await oPage.fill('#compare-knots-2', '5');
    await oPage.fill('#compare-knots-3', '7');
    await comparisonDone();
    // The page's own thread for one edit of Cp, the recomputation of the
    // form, table, pictures and comparison included.
    const editMs = (sId, sValue) => oPage.evaluate(([s, v]) => {
      const oInput = document.getElementById(s);
      oInput.value = v;
      const dStart = performance.now();
      oInput.dispatchEvent(new Event('input'));
      return performance.now() - dStart;
    }, [sId, sValue]);
    const dCp = await editMs('field-HULL_DATA-Cp', '0.56');
    assert.ok(dCp < 600, `an edit of Cp took ${dCp} ms`);
    // Lwl moves the design speed: the variants are asked for anew, in the
    // worker, while the page answers.
    const dLwl = await editMs('field-HULL_DATA-Lwl', '9.8');
    assert.ok(dLwl < 600, `an edit of Lwl took ${dLwl} ms`);
    await comparisonDone();
    // The worker's figures are the model's: the first and the last variant
    // at the three speeds, beside the model at each.
    const aoRow = await oPage.$$eval('#compare-table tbody tr', (a) => a.map((o) =>
      [...o.querySelectorAll('td.total')].map((c) => Number(c.dataset.total))));
    assert.equal(aoRow.length, 1001);
    // The design speed: Fn 0.3 on the current Lwl, 9.8 m; then 5 and 7 kn.
    const dDesignKnots = await oPage.evaluate((s) => window.kelvaronPage.speedPoint(s, 0.3, false).point.knots,
      sloopWith('Lwl', '9.8').toString());
    const adKnots = [dDesignKnots, 5, 7];
    for (const n of [0, 999]) {
      const adModel = await oPage.evaluate(([s, ad]) => ad.map((d) => window.kelvaronPage.speedPoint(s, d, true).point.total),
        [aabText[n].toString(), adKnots]);
      assert.deepEqual(aoRow[n + 1], adModel, `variant ${n}`);
    }
    assert.equal(await oPage.locator('#drag-picture #variant-curves polyline.variant-curve').count(), 1000);
    await reloadWithVariants(null);
  });

  // A field whose text the reader does not take whole ("10,5" is read as
  // 10) keeps that text, is marked with the diagnosis's words, and keeps
  // the verdict amber through other edits until it is mended; the saved
  // project keeps the text too, and the phone's Design panel counts it.
  it('keeps a flagged text in its field, marked, through other edits, until it is mended', async () => {
    const fieldState = (sKey) => oPage.evaluate((s) => {
      const oInput = document.getElementById(`field-HULL_DATA-${s}`);
      const oNote = document.getElementById(`${oInput.id}-problem`);
      return { sValue: oInput.value, bFlagged: oInput.closest('.field').classList.contains('flagged'),
        sNote: !oNote || oNote.hidden ? '' : oNote.textContent, sInvalid: oInput.getAttribute('aria-invalid'),
        sUnit: document.getElementById(`${oInput.id}-unit`).textContent };
    }, sKey);
    const verdict = () => oPage.evaluate(() => {
      const o = document.getElementById('verdict');
      return { nProblems: Number(o.dataset.problems), sKind: o.parentElement.className };
    });
    const sComma = sloopWith('Cp', '0.56').toString('latin1').replace(/^Lwl=.*$/m, 'Lwl=10,5');
    await openFile('comma-lwl.kvp', Buffer.from(sComma, 'latin1'));
    const rxComma = /"10,5" is read as 10: the reader stops at the comma; write 10\.5/;
    let oLwl = await fieldState('Lwl');
    assert.equal(oLwl.sValue, '10,5');
    assert.equal(oLwl.bFlagged, true);
    assert.match(oLwl.sNote, rxComma);
    assert.equal(oLwl.sInvalid, 'true');
    assert.equal((await fieldState('Cp')).bFlagged, false);
    // Shown in imperial units, the text stays as written, in the file's unit.
    await oPage.check('#units-imperial');
    assert.deepEqual([(await fieldState('Lwl')).sValue, (await fieldState('Lwl')).sUnit], ['10,5', 'm']);
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Bwl'), '118.11');
    await oPage.check('#units-metric');
    // Another edit: the verdict keeps the problem, the field its text.
    await oPage.fill('#field-HULL_DATA-Cp', '0.561');
    assert.deepEqual(await verdict(), { nProblems: 1, sKind: 'status warn' });
    oLwl = await fieldState('Lwl');
    assert.equal(oLwl.sValue, '10,5');
    assert.match(oLwl.sNote, rxComma);
    // The saved project is the console's for the same text, but for the
    // flagged line, which keeps what was written rather than the 10 read.
    const sEdited = sComma.replace(/^Cp=.*$/m, 'Cp=0.561');
    const oConsole = runConsole(Buffer.from(sEdited, 'latin1'));
    assert.match(oConsole.project.toString('latin1'), /^Lwl=10$/m);
    const sSaved = (await download('download-project')).ab;
    assert.equal(maskDate(sSaved), maskDate(oConsole.project).replace(/^Lwl=10$/m, 'Lwl=10,5'));
    // On a phone the Design panel says so, above the form.
    await oPage.setViewportSize({ width: 390, height: 844 });
    await oPage.click('#tab-design');
    assert.equal(await oPage.isVisible('#design-problems'), true);
    assert.match(await oPage.textContent('#design-problems'), /^1 problem to fix\.Marked below, in the field Lwl\./);
    assert.match(await oPage.textContent('#tab-design'), /1 problem/);
    assert.equal(await oPage.isVisible('#field-HULL_DATA-Lwl-problem'), true);
    await oPage.$eval('#field-HULL_DATA-Lwl', (o) => o.scrollIntoView({ block: 'center' }));
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-390-flagged.png') });
    await oPage.setViewportSize({ width: 1400, height: 1000 });
    // A typed "3,2" is no more taken silently than a file's.
    await oPage.fill('#field-HULL_DATA-Bwl', '3,2');
    assert.deepEqual(await verdict(), { nProblems: 2, sKind: 'status warn' });
    assert.match((await fieldState('Bwl')).sNote, /"3,2" is read as 3: the reader stops at the comma/);
    await oPage.fill('#field-HULL_DATA-Bwl', '3');
    // Mended: green, unmarked, and the page computes the 10.5 m waterline.
    await oPage.fill('#field-HULL_DATA-Lwl', '10.5');
    assert.deepEqual(await verdict(), { nProblems: 0, sKind: 'status good' });
    oLwl = await fieldState('Lwl');
    assert.deepEqual([oLwl.bFlagged, oLwl.sNote, oLwl.sInvalid], [false, '', null]);
    assert.equal(await oPage.isVisible('#design-problems'), false);
    const oMended = runConsole(Buffer.from(sEdited.replace('Lwl=10,5', 'Lwl=10.5'), 'latin1'));
    assert.deepEqual(await tableTotals(), dragRows(oMended.drag).map((a) => a[10]));
    await expectDownloadsOf(oMended);
  });

  it('takes no text typed in the other units that the reader does not take whole', async () => {
    const verdict = () => oPage.$eval('#verdict', (o) => [Number(o.dataset.problems), o.parentElement.className]);
    await openFile('sloop.kvp', sloop());
    const asTotals = await tableTotals();
    await oPage.check('#units-imperial');
    // 393,7 would be read as 393 in: not converted, marked, counted, and
    // the project keeps its 10 m meanwhile, through another edit too.
    await oPage.fill('#field-HULL_DATA-Lwl', '393,7');
    assert.deepEqual(await verdict(), [1, 'status warn']);
    assert.match(await oPage.textContent('#field-HULL_DATA-Lwl-problem'),
      /"393,7" is read as 393: the reader stops at the comma; write 393\.7/);
    assert.deepEqual(await tableTotals(), asTotals);
    await oPage.fill('#field-HULL_DATA-Cp', '0.56');
    assert.deepEqual(await verdict(), [1, 'status warn']);
    assert.equal(await oPage.inputValue('#field-HULL_DATA-Lwl'), '393,7');
    // 393.7 in = 9.99998 m.
    await oPage.fill('#field-HULL_DATA-Lwl', '393.7');
    assert.deepEqual(await verdict(), [0, 'status good']);
    const oConsole = runConsole(Buffer.from(sloopWith('Cp', '0.56').toString('latin1')
      .replace(/^Lwl=.*$/m, `Lwl=${393.7 * 0.0254}`), 'latin1'));
    assert.deepEqual(await tableTotals(), dragRows(oConsole.drag).map((a) => a[10]));
    await oPage.check('#units-metric');
  });

  // A phone's 390 px and a desk's 1400 px: each picture fits its box, the
  // table's Froude number, speed and total show without scrolling, the
  // ranges' verdicts fit, and text is at least 11 px as rendered, the
  // pictures' (their font size times the scale they are drawn at) in the
  // full size view on the phone.
  const layoutOf = () => oPage.evaluate(() => {
    const oBoxOf = (o) => o.getBoundingClientRect();
    const bInside = (o, oIn) => {
      const a = oBoxOf(o), b = oBoxOf(oIn);
      return a.left >= b.left - 1 && a.right <= b.right + 1;
    };
    // Shown, and the element at its centre is itself (not scrolled under).
    const bShown = (o) => {
      const a = oBoxOf(o);
      const oAt = document.elementFromPoint((a.left + a.right) / 2, (a.top + a.bottom) / 2);
      return Boolean(oAt) && (o === oAt || o.contains(oAt));
    };
    const aoSvg = [...document.querySelectorAll('#results-panel .svg-box svg')]
      .filter((o) => o.getBoundingClientRect().width > 0);
    const smallestSvgText = (oSvg) => {
      const dScale = oBoxOf(oSvg).width / oSvg.viewBox.baseVal.width;
      return Math.min(...[...oSvg.querySelectorAll('text')].map((t) => parseFloat(getComputedStyle(t).fontSize) * dScale));
    };
    const oTable = document.getElementById('drag-table');
    const oScroll = oTable.parentElement;
    oTable.scrollIntoView({ block: 'start' });
    window.scrollBy(0, -80);
    const aoKey = ['froude', 'speed_knots', 'total'].map((s) => oTable.querySelector(`thead th[data-column="${s}"]`));
    const oFirstRow = oTable.tBodies[0].rows[0];
    const aoCell = [oFirstRow.cells[0], oFirstRow.querySelector('td.total'), oTable.caption];
    const oRanges = document.querySelector('table.ranges');
    // The page's own text, wherever it shows in the results.
    const aoText = [...document.querySelectorAll('#results-panel *')].filter((o) => !o.closest('svg') &&
      o.getClientRects().length && [...o.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()));
    return {
      aoPicture: aoSvg.map((o) => ({ sId: o.parentElement.id, bFits: bInside(o, o.parentElement) &&
        bInside(o.parentElement, o.closest('figure')), dText: smallestSvgText(o) })),
      asHidden: [...aoKey, ...aoCell].filter((o) => !bInside(o, oScroll) || !bShown(o)).map((o) => o.textContent),
      bRangesFit: [...oRanges.rows].every((r) => bInside(r.cells[r.cells.length - 1], oRanges.parentElement)),
      dPageText: Math.min(...aoText.map((o) => parseFloat(getComputedStyle(o).fontSize))),
    };
  });
  it('fits pictures and tables to a phone, with legible text: screenshots web/dist/screen-*-fit.png', async () => {
    await openFile('sloop.kvp', sloop());
    for (const [nWidth, nHeight] of [[390, 844], [1400, 1000]]) {
      await oPage.setViewportSize({ width: nWidth, height: nHeight });
      if (nWidth < 900) await oPage.click('#tab-results');
      const oLayout = await layoutOf();
      for (const oPicture of oLayout.aoPicture) assert.equal(oPicture.bFits, true, `${oPicture.sId} at ${nWidth} px`);
      assert.deepEqual(oLayout.asHidden, [], `columns off screen at ${nWidth} px`);
      assert.equal(oLayout.bRangesFit, true, `the ranges' verdicts off screen at ${nWidth} px`);
      assert.ok(oLayout.dPageText >= 11, `${oLayout.dPageText} px text at ${nWidth} px`);
      if (nWidth > 900) {
        for (const oPicture of oLayout.aoPicture) assert.ok(oPicture.dText >= 11, `${oPicture.sId}: ${oPicture.dText} px`);
      }
      await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-${nWidth}-fit.png`) });
      await oPage.$eval('#drag-picture', (o) => o.scrollIntoView({ block: 'start' }));
      await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-${nWidth}-fit-picture.png`) });
      // Full size, over the whole window: every text at least 11 px.
      for (const sBox of ['drag-picture', 'optimum-picture']) {
        const oButton = oPage.locator(`figure:has(#${sBox}) > .picture-full`);
        await oButton.click();
        const oFull = await oPage.evaluate((s) => {
          const oSvg = document.querySelector(`#${s} svg`);
          const oFigure = oSvg.closest('figure').getBoundingClientRect();
          const dScale = oSvg.getBoundingClientRect().width / oSvg.viewBox.baseVal.width;
          return { dText: Math.min(...[...oSvg.querySelectorAll('text')].map((t) => parseFloat(getComputedStyle(t).fontSize) * dScale)),
            bWindow: oFigure.left <= 0 && oFigure.top <= 0 && oFigure.right >= innerWidth && oFigure.bottom >= innerHeight };
        }, sBox);
        assert.ok(oFull.dText >= 11, `${sBox} full size at ${nWidth} px: ${oFull.dText} px`);
        assert.equal(oFull.bWindow, true);
        if (sBox === 'drag-picture') await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-${nWidth}-full.png`) });
        await oPage.keyboard.press('Escape');
        assert.equal(await oButton.textContent(), 'Full size');
      }
      if (nWidth < 900) await oPage.click('#tab-design');
    }
    await oPage.setViewportSize({ width: 1400, height: 1000 });
  });

  // Every size of screen: the table reachable and not covered, nothing
  // that stays on screen taller than a header line.
  for (const [nWidth, nHeight] of [[1400, 1000], [390, 844]]) {
    it(`shows form and results uncovered at ${nWidth} x ${nHeight}: screenshot to web/dist/screen-${nWidth}.png`, async () => {
      await oPage.setViewportSize({ width: nWidth, height: nHeight });
      await openFile('sloop.kvp', sloop());
      const bNarrow = await oPage.isVisible('#tab-results');
      assert.equal(bNarrow, nWidth < 900);
      if (bNarrow) {
        assert.equal(await oPage.isVisible('#project-form'), true);
        assert.equal(await oPage.isVisible('#drag-table'), false);
        await oPage.click('#tab-results');
      }
      await oPage.$eval('#drag-table', (o) => o.scrollIntoView({ block: 'center' }));
      const oCovered = await oPage.evaluate(() => {
        // The centre of what shows of the table: inside its scroll box and
        // the window.
        const oTable = document.getElementById('drag-table');
        const oRect = oTable.getBoundingClientRect();
        const oBox = oTable.parentElement.getBoundingClientRect();
        const dLeft = Math.max(oRect.left, oBox.left, 0), dRight = Math.min(oRect.right, oBox.right, innerWidth);
        const dTop = Math.max(oRect.top, oBox.top, 0), dBottom = Math.min(oRect.bottom, oBox.bottom, innerHeight);
        const oAt = document.elementFromPoint((dLeft + dRight) / 2, (dTop + dBottom) / 2);
        // What stays on screen while the page scrolls.
        const aoStuck = [...document.querySelectorAll('body *')].filter((o) => {
          const sPosition = getComputedStyle(o).position;
          return (sPosition === 'fixed' || sPosition === 'sticky') && o.offsetParent !== null &&
            !o.closest('.table-scroll') && o.getBoundingClientRect().height > 0;
        }).map((o) => ({ sId: o.id || o.className, dHeight: o.getBoundingClientRect().height }));
        return { bInside: oTable.contains(oAt), dArea: (dRight - dLeft) * (dBottom - dTop), aoStuck,
          bOverflow: document.documentElement.scrollWidth > innerWidth };
      });
      assert.equal(oCovered.bInside, true);
      assert.ok(oCovered.dArea > 10000, `${oCovered.dArea} px2 of the table show`);
      assert.equal(oCovered.bOverflow, false, 'the page is wider than the screen');
      for (const oStuck of oCovered.aoStuck) {
        // The form beside the results stays, beside them, on a wide screen.
        if (!bNarrow && oStuck.sId === 'design-panel') continue;
        assert.ok(oStuck.dHeight <= 56, `${oStuck.sId} stays on screen ${oStuck.dHeight} px tall`);
      }
      await oPage.evaluate(() => document.activeElement.blur());
      await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-${nWidth}.png`) });
      if (bNarrow) {
        await oPage.click('#tab-design');
        await oPage.screenshot({ path: path.join(sWeb, 'dist', `screen-${nWidth}-design.png`) });
      }
      await oPage.setViewportSize({ width: 1400, height: 1000 });
      if (bNarrow) await oPage.click('#tab-design').catch(() => {});
    });
  }

  // 7-byte pieces "Lwl=10 " to 50 MB on one line: hundreds of thousands of
  // problems. The page keeps answering and lists only a few of them.
  it('stays responsive with a 50 MB project and shows its results within seconds', async () => {
    const sFile = path.join(sScratch, 'huge.kvp');
    fs.writeFileSync(sFile, 'Lwl=10 '.repeat(Math.floor(50 * 1024 * 1024 / 7)));
    await oPage.evaluate(() => {
      window.oGap = { dMax: 0, dLast: performance.now() };
      window.nTick = setInterval(() => {
        const d = performance.now();
        window.oGap.dMax = Math.max(window.oGap.dMax, d - window.oGap.dLast);
        window.oGap.dLast = d;
      }, 20);
    });
    const dStart = Date.now();
    await oPage.setInputFiles('#project-file', sFile);
    await oPage.waitForSelector('body[data-busy="true"]', { timeout: 5000 });
    // A click while the model works: the units radio answers at once.
    const dClick = Date.now();
    await oPage.click('#units-imperial', { timeout: 1000 });
    const dAnswer = Date.now() - dClick;
    assert.equal(await oPage.isChecked('#units-imperial'), true);
    assert.equal(await oPage.getAttribute('body', 'data-busy'), 'true', 'the click came after the work');
    await oPage.waitForFunction(() => document.getElementById('project-source').textContent === 'huge.kvp',
      null, { timeout: 30000 });
    const dResults = Date.now() - dStart;
    const oAfter = await oPage.evaluate(() => {
      clearInterval(window.nTick);
      return {
        dMaxGap: window.oGap.dMax,
        nProblems: Number(document.getElementById('verdict').dataset.problems),
        nListed: document.querySelectorAll('#diagnosis .problems li').length,
        nNodes: document.getElementsByTagName('*').length,
      };
    });
    console.log(`# 50 MB project: a click answered in ${dAnswer} ms, results in ${dResults} ms, ` +
      `longest pause of the page ${oAfter.dMaxGap.toFixed(0)} ms, ${oAfter.nProblems} problems, ` +
      `${oAfter.nListed} listed, ${oAfter.nNodes} elements`);
    assert.ok(dAnswer < 1000, `${dAnswer} ms`);
    assert.ok(oAfter.dMaxGap < 1000, `${oAfter.dMaxGap} ms`);
    assert.ok(dResults < 10000, `${dResults} ms`);
    assert.ok(oAfter.nProblems > 100, String(oAfter.nProblems));
    assert.ok(oAfter.nListed <= 200 && oAfter.nListed > 0, String(oAfter.nListed));
    assert.ok(oAfter.nNodes < 5000, String(oAfter.nNodes));
    assert.match(await oPage.textContent('#diagnosis'), /… and \d+ more of this kind\./);
    assert.match(await oPage.textContent('#diagnosis'), /… and \d+ more, not listed here/);
    await oPage.check('#units-metric');
    // And the page is itself again for a small file.
    await openFile('sloop.kvp', sloop());
    assert.equal((await tableRows()).length, 26);
  });

  // A file dropped on the page as a person drops it.
  async function dropFile(sName, ab) {
    await oPage.evaluate(([sFile, anBytes]) => {
      const oTransfer = new DataTransfer();
      oTransfer.items.add(new File([new Uint8Array(anBytes)], sFile));
      for (const sType of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(sType, { bubbles: true, cancelable: true, dataTransfer: oTransfer }));
      }
    }, [sName, [...ab]]);
  }
  // What the hull box says once it has read sName (or refused it).
  async function hullStatusAfter(fnLoad, sName) {
    await oPage.evaluate(() => { document.getElementById('hull-status').textContent = ''; });
    await fnLoad();
    await oPage.waitForFunction((s) => document.getElementById('hull-status').textContent.includes(s), sName);
    return oPage.textContent('#hull-status');
  }
  const hullFields = () => oPage.evaluate((as) => Object.fromEntries(as.map((s) =>
    [s, document.getElementById(`field-HULL_DATA-${s}`).value])), asHullKey);
  async function setHullOptions(sUnits, sForward, sDraft, sDisplacement) {
    await oPage.selectOption('#hull-units', sUnits);
    await oPage.selectOption('#hull-forward', sForward);
    await oPage.fill('#hull-displacement', sDisplacement);
    await oPage.fill('#hull-draft', sDraft);
  }

  it("fills the canoe body from a dropped OBJ hull as kelvaron-hull --into does, with its lines and the console's files",
    { skip: !sHullTool && 'KELVARON_HULL_EXE not set' }, async () => {
      await openFile('sloop.kvp', sloop());
      await setHullOptions('m', '+x', '0.55', '');
      const sSays = await hullStatusAfter(() => dropFile('canoe-body.obj', canoeBody()), 'canoe-body.obj');
      assert.match(sSays, /^canoe-body\.obj: 6238 triangles, floating at a draft of 0\.55 m/);
      const oTool = runHullTool('canoe-body.obj', canoeBody(), ['--draft', '0.55'], 'sloop.kvp', sloop());
      const oFields = await hullFields();
      assert.deepEqual(oFields, Object.fromEntries(asHullKey.map((s) => [s, oTool.oValue[s]])));
      // The example's design (examples/make-canoe-body.py): 10 m by 3.2 m
      // on the waterline at its draft of 0.55 m.
      assert.deepEqual([oFields.Lwl, oFields.Bwl, oFields.Tc], ['10', '3.2', '0.55']);
      // The lines: the tool's drawing, shown and downloaded.
      assert.ok(await oPage.locator('#hull-picture svg path').count() > 5);
      assert.equal(await oPage.isHidden('#hull-figure'), false);
      const oLines = await download('download-hull-svg');
      assert.equal(oLines.sName, 'lines.svg');
      assert.equal(oLines.ab.toString(), oTool.abSvg.toString());
      // And the run of the project the tool wrote.
      await expectDownloadsOf(runConsole(oTool.abProject));
      assert.match(await oPage.textContent('#project-source'), /^sloop\.kvp, edited/);
      assert.deepEqual(asPageError, []);
    });

  // A binary STL in millimetres with the bow at -x (turned half round about
  // the vertical), chosen with the file button; an ASCII STL at a
  // displacement into a project in inches and feet.
  it('reads binary and ASCII STL in the units and frame chosen, into metric and imperial projects',
    { skip: !sHullTool && 'KELVARON_HULL_EXE not set' }, async () => {
      const abMm = canoeStl(true, ([x, y, z]) => [-1000 * x, -1000 * y, 1000 * z + 400]);
      await openFile('sloop.kvp', sloop());
      await setHullOptions('mm', '-x', '0.55', '');
      const sFile = path.join(sScratch, 'canoe-mm.stl');
      fs.writeFileSync(sFile, abMm);
      await hullStatusAfter(() => oPage.setInputFiles('#hull-file', sFile), 'canoe-mm.stl');
      const oMm = runHullTool('canoe-mm.stl', abMm, ['--units', 'mm', '--forward', '-x', '--draft', '0.55'],
        'sloop.kvp', sloop());
      assert.deepEqual(await hullFields(), hullValuesIn(oMm.abProject));
      await expectDownloadsOf(runConsole(oMm.abProject));

      const abImperial = fs.readFileSync(path.join(sExamples, 'sloop-imperial.kvp'));
      await openFile('sloop-imperial.kvp', abImperial);
      await setHullOptions('m', '+x', '', '6');
      const abAscii = canoeStl(false, (ad) => ad);
      await hullStatusAfter(() => dropFile('canoe-ascii.stl', abAscii), 'canoe-ascii.stl');
      const oAscii = runHullTool('canoe-ascii.stl', abAscii, ['--displacement', '6'],
        'sloop-imperial.kvp', abImperial);
      // Inches, square and cubic feet, as the tool writes them.
      const oFields = await hullFields();
      assert.deepEqual(oFields, hullValuesIn(oAscii.abProject));
      assert.notEqual(oFields.Lwl, oAscii.oValue.Lwl);
      assert.equal(await oPage.isChecked('#units-imperial'), true);
      await expectDownloadsOf(runConsole(oAscii.abProject, 'sloop-imperial.kvp'));
      await setHullOptions('m', '+x', '0.55', '');
    });

  it('refuses a hull file it cannot read or float, saying why and leaving the fields', async () => {
    await openFile('sloop.kvp', sloop());
    const oBefore = await hullFields();
    const abClaim = Buffer.alloc(1024, 1);
    abClaim.fill(32, 0, 80);
    abClaim.writeUInt32LE(100000000, 80);
    const aoCase = [
      { sName: 'claims.stl', ab: abClaim,
        rxSays: /^'claims\.stl' cannot be read: binary STL claiming 100000000 triangles \(5000000084 bytes\) in 1024 bytes$/ },
      { sName: 'words.obj', ab: Buffer.from('v 0 0 zero\n'),
        rxSays: /^'words\.obj' cannot be read: not a readable OBJ file \(line 1: a vertex without three numbers\)$/ },
      { sName: 'hull.ply', ab: Buffer.from('ply\nend_header\n'),
        rxSays: /^'hull\.ply' is PLY: the page reads STL and OBJ; kelvaron-hull reads PLY, IGES and STEP too$/ },
      { sName: 'random.stl', ab: Buffer.from(Array.from({ length: 3000 }, (_, n) => (n * 7919) % 251)),
        rxSays: /^'random\.stl' cannot be read: / },
    ];
    for (const oCase of aoCase) {
      const sSays = await hullStatusAfter(() => dropFile(oCase.sName, oCase.ab), oCase.sName);
      assert.match(sSays, oCase.rxSays);
      assert.equal(await oPage.isHidden('#hull-figure'), true, oCase.sName);
    }
    // Read, but floating where it cannot: above the hull's top.
    await setHullOptions('m', '+x', '5', '');
    const sAbove = await hullStatusAfter(() => dropFile('canoe-body.obj', canoeBody()), 'canoe-body.obj');
    assert.match(sAbove, /^'canoe-body\.obj' gives no canoe body: .*above the hull's top/);
    assert.deepEqual(await hullFields(), oBefore);
    await setHullOptions('m', '+x', '0.55', '');
    assert.deepEqual(asPageError, []);
    assert.deepEqual(asDialog, []);
  });

  it("shows a hull file's name as text only", async () => {
    const sName = '<img src=x onerror=alert(1)>&amp;.obj';
    await openFile('sloop.kvp', sloop());
    const sSays = await hullStatusAfter(() => dropFile(sName, canoeBody()), sName);
    assert.ok(sSays.startsWith(sName), sSays);
    assert.equal(await oPage.textContent('#hull-picture svg text'), sName);
    assert.equal(await oPage.textContent('#hull-caption'), `Lines of ${sName}`);
    assert.equal(await oPage.locator('img').count(), 0);
    assert.deepEqual(asDialog, []);
  });

  // The GZ curve of a dropped hull: the page's [STABILITY] section and its
  // GZ line are kelvaron-hull's for the same float and centre of gravity,
  // byte for byte. The canoe body is heeled in the worker, the boxes on the
  // page; the open box floods once its upper edge reaches the water (at
  // 45 degrees for a draft of half its depth and half its beam), and its
  // name would be markup if it were not kept as text.
  it('draws the GZ curve of a dropped hull with a VCG, its section and GZ line as kelvaron-hull prints them',
    { skip: !sHullTool && 'KELVARON_HULL_EXE not set' }, async () => {
      const aoCase = [
        { sName: 'canoe-body.obj', ab: canoeBody(), sUnits: 'm', sDraft: '0.55', sVcg: '0.1', sLcg: '' },
        { sName: 'canoe-body.obj', ab: canoeBody(), sUnits: 'm', sDraft: '0.55', sVcg: '0.45', sLcg: '-0.5' },
        { sName: 'box.obj', ab: boxObj(false), sUnits: 'm', sForward: '-x', sDraft: '0.5', sVcg: '0.3', sLcg: '' },
        { sName: '<img src=x onerror=alert(1)>.obj', ab: boxObj(true), sUnits: 'm', sDraft: '0.5', sVcg: '0.4',
          sLcg: '', bFloods: true },
      ];
      for (const oCase of aoCase) {
        await openFile('sloop.kvp', sloop());
        const sForward = oCase.sForward || '+x';
        await setHullOptions(oCase.sUnits, sForward, oCase.sDraft, '');
        await hullStatusAfter(() => dropFile(oCase.sName, oCase.ab), oCase.sName);
        await oPage.fill('#hull-lcg', oCase.sLcg);
        await oPage.fill('#hull-vcg', oCase.sVcg);
        const sCaption = `GZ curve of ${oCase.sName}, VCG ${oCase.sVcg}${oCase.sLcg ? `, LCG ${oCase.sLcg}` : ''}` +
          ` ${oCase.sUnits} in the file`;
        await oPage.waitForFunction((s) => document.getElementById('stability-caption').textContent === s, sCaption);
        const sTool = runStabilityTool(oCase.ab, ['--units', oCase.sUnits, '--forward', sForward, '--draft', oCase.sDraft,
          '--vcg', oCase.sVcg, ...(oCase.sLcg ? ['--lcg', oCase.sLcg] : [])]);
        const sGz = sTool.split('\n')[1];
        assert.match(sGz, /^GZ=0:0,5:/);
        assert.equal(await oPage.textContent('#stability-line'), sGz, oCase.sName);
        // The section too, but for the rounding noise of what is zero (the
        // boxes' trim), which the browser's arithmetic gives another way.
        const oSection = await download('download-stability');
        assert.equal(oSection.sName, 'stability.txt');
        assert.equal(maskNoise(oSection.ab.toString('latin1')), maskNoise(sTool), oCase.sName);
        // The figures as text: the section's own last lines.
        const asFigure = await oPage.locator('#stability-figures li').allTextContents();
        assert.deepEqual(asFigure, sTool.trimEnd().split('\n').slice(-4).map((s) => s.slice(2)));
        assert.match(asFigure[0], /^GM [-\d.e]+ m from the upright waterplane, [-\d.e]+ m from the slope at 0$/);
        // The curve drawn, its title the file's name as text.
        assert.equal(await oPage.isHidden('#stability-figure'), false);
        assert.equal(await oPage.locator('#stability-picture svg path').count(), 3);
        assert.equal(await oPage.textContent('#stability-picture svg text'), `GZ curve of ${oCase.sName}`);
        const asFault = await oPage.locator('#stability-faults li').allTextContents();
        if (oCase.bFloods) {
          assert.ok(!sGz.includes(',50:') && sGz.includes(',40:'), sGz);
          assert.equal(asFault.length, 1);
          assert.match(asFault[0], /^No GZ from \d+ to 180 degrees \(flooded\): the surface is open above the waterline/);
        } else {
          assert.deepEqual(asFault, []);
        }
      }
      await setHullOptions('m', '+x', '0.55', '');
      const oSvg = await download('download-stability-svg');
      assert.equal(oSvg.sName, 'gz.svg');
      assert.ok(oSvg.ab.toString().includes('&lt;img src=x onerror=alert(1)&gt;.obj'));
      assert.equal(await oPage.locator('img').count(), 0);
      assert.deepEqual(asDialog, []);
      assert.deepEqual(asPageError, []);
    });

  it('says what is wrong with a VCG or LCG that is no number, and draws the curve again once it is one', async () => {
    await openFile('sloop.kvp', sloop());
    await setHullOptions('m', '+x', '0.5', '');
    await hullStatusAfter(() => dropFile('box.obj', boxObj(false)), 'box.obj');
    const stabilityStatus = () => oPage.textContent('#stability-status');
    await oPage.fill('#hull-lcg', '');
    await oPage.fill('#hull-vcg', '');
    assert.equal(await stabilityStatus(), 'A VCG draws the GZ curve from 0 to 180 degrees.');
    assert.equal(await oPage.isHidden('#stability-figure'), true);
    for (const [sVcg, sLcg, rxSays] of [
      ['abc', '', /^the VCG 'abc' is not a number: give the centre of gravity's height on the file's up axis/],
      ['0.3 m', '', /^the VCG '0\.3 m' is not a number/],
      ['1e999', '', /^the VCG '1e999' is not a number/],
      ['0.3', '<b>x</b>', /^the LCG '<b>x<\/b>' is not a number: .*forward axis.*or none for the upright LCB$/],
    ]) {
      await oPage.fill('#hull-vcg', '0.3');
      await oPage.fill('#hull-lcg', sLcg);
      await oPage.fill('#hull-vcg', sVcg);
      assert.match(await stabilityStatus(), rxSays);
      assert.equal(await oPage.getAttribute('#stability-status', 'class'), 'stability-status note bad');
      assert.equal(await oPage.isHidden('#stability-figure'), true, sVcg);
      assert.equal(await oPage.textContent('#stability-line'), '');
    }
    assert.equal(await oPage.locator('#stability-status b').count(), 0);
    await oPage.fill('#hull-lcg', '');
    await oPage.fill('#hull-vcg', '0.3');
    assert.match(await stabilityStatus(), /^GZ from 0 to 180 degrees drawn with the results; largest GZ /);
    assert.equal(await oPage.isHidden('#stability-figure'), false);
    // Another project: the curve goes with the hull.
    await openFile('sloop.kvp', sloop());
    await oPage.waitForSelector('#stability-box', { state: 'hidden' });
    assert.equal(await oPage.isHidden('#stability-figure'), true);
  });

  it('looks right with a GZ curve: screenshots at 1400 x 1000 and 390 x 844', async () => {
    await openFile('sloop.kvp', sloop());
    await setHullOptions('m', '+x', '0.55', '');
    await hullStatusAfter(() => dropFile('canoe-body.obj', canoeBody()), 'canoe-body.obj');
    await oPage.fill('#hull-lcg', '');
    await oPage.fill('#hull-vcg', '0.1');
    await oPage.waitForFunction(() => document.getElementById('stability-caption').textContent.includes('VCG 0.1 m'));
    await oPage.evaluate(() => document.activeElement.blur());
    await oPage.locator('#stability-figure').scrollIntoViewIfNeeded();
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-gz-1400.png') });
    await oPage.setViewportSize({ width: 390, height: 844 });
    assert.equal(await oPage.evaluate(() => document.documentElement.scrollWidth > innerWidth), false);
    await oPage.locator('#stability-box').scrollIntoViewIfNeeded();
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-gz-390-design.png') });
    await oPage.click('#tab-results');
    await oPage.locator('#stability-figure').scrollIntoViewIfNeeded();
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-gz-390.png') });
    await oPage.click('#tab-design');
    await oPage.setViewportSize({ width: 1400, height: 1000 });
    await openFile('sloop.kvp', sloop());
  });

  it('looks right with a hull read: screenshots at 1400 x 1000 and 390 x 844', async () => {
    await openFile('sloop.kvp', sloop());
    await hullStatusAfter(() => dropFile('canoe-body.obj', canoeBody()), 'canoe-body.obj');
    await oPage.evaluate(() => document.activeElement.blur());
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-hull-1400.png') });
    await oPage.setViewportSize({ width: 390, height: 844 });
    assert.equal(await oPage.evaluate(() => document.documentElement.scrollWidth > innerWidth), false);
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-hull-390-design.png') });
    await oPage.click('#tab-results');
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screen-hull-390.png') });
    await oPage.click('#tab-design');
    await oPage.setViewportSize({ width: 1400, height: 1000 });
    // Another project opened: the hull's lines and word go with it.
    assert.equal(await oPage.isHidden('#hull-figure'), false);
    await openFile('sloop.kvp', sloop());
    assert.equal(await oPage.isHidden('#hull-figure'), true);
    assert.equal(await oPage.textContent('#hull-status'), '');
  });

  it('looks right: screenshot to web/dist/screenshot.png', async () => {
    await openFile('sloop.kvp', sloop());
    // Tall enough that the form, which scrolls beside the results, shows whole.
    await oPage.setViewportSize({ width: 1400, height: 2300 });
    await oPage.evaluate(() => document.activeElement.blur());
    await oPage.screenshot({ path: path.join(sWeb, 'dist', 'screenshot.png'), fullPage: true });
    await oPage.setViewportSize({ width: 1400, height: 1000 });
    assert.deepEqual(asPageError, []);
    // The worker's script is the page's own, from a Blob URL.
    assert.deepEqual(asRequest.filter((s) => !(s.startsWith('file://') && s.endsWith('index.html')) &&
      !s.startsWith('blob:')), []);
  });
});
