// Kelvaron's page: the form of a project file, recomputed by the model on
// every change, its canoe body perhaps from a hull's mesh. File text
// reaches the page only through textContent; the pictures come from the
// model as XML with their text escaped.
'use strict';

(function () {
  // What each key means to a designer; the units come from the model.
  const aoMeaning = {
    'SYSTEM/ProjectName': 'Project name',
    'SYSTEM/InputUnits': 'Units of the values in the file',
    'SYSTEM/OutputUnits': 'Output units',
    'HULL_DATA/HullId': 'Hull id',
    'HULL_DATA/Lwl': 'Length of the waterline',
    'HULL_DATA/Loa': 'Length over all',
    'HULL_DATA/Bwl': 'Beam of the waterline',
    'HULL_DATA/Boa': 'Beam over all',
    'HULL_DATA/Tc': 'Draft of the canoe body',
    'HULL_DATA/T': 'Total draft, keel included',
    'HULL_DATA/WettedArea': 'Wetted area of the canoe body (0: from the form)',
    'HULL_DATA/Aw': 'Waterplane area',
    'HULL_DATA/Cp': 'Prismatic coefficient',
    'HULL_DATA/LCB': 'LCB from half the waterline, forward +',
    'HULL_DATA/DisplV': 'Displaced volume of the canoe body',
    'KEEL_DATA/KeelId': 'Keel id',
    'KEEL_DATA/MeanChord': 'Mean chord',
    'KEEL_DATA/WettedArea': 'Wetted area (0: no keel)',
    'KEEL_DATA/Volume': 'Volume',
    'KEEL_DATA/Weight': 'Weight (carried as written)',
    'RUDDER_DATA/RudderId': 'Rudder id',
    'RUDDER_DATA/MeanChord': 'Mean chord',
    'RUDDER_DATA/WettedArea': 'Wetted area (0: no rudder)',
    'RUDDER_DATA/Volume': 'Volume',
    'ENVIRONMENT/HeelAngle': 'Heel angle',
    'ENVIRONMENT/WaterDensity': 'Water density',
    'ENVIRONMENT/BoatSpeed': 'Froude number to optimize at',
  };
  const aoSectionTitle = {
    SYSTEM: 'System',
    HULL_DATA: 'Canoe body',
    KEEL_DATA: 'Keel',
    RUDDER_DATA: 'Rudder',
    ENVIRONMENT: 'Conditions',
  };
  // Units the model gives as pure numbers, named for the reader.
  const aoPlainUnit = {
    'HULL_DATA/LCB': '% Lwl',
    'ENVIRONMENT/BoatSpeed': 'Fn',
  };
  const asUnitShown = { m2: 'm²', m3: 'm³', ft2: 'ft²', ft3: 'ft³', 'kg/m3': 'kg/m³', deg: '°' };
  const asOutputName = ['drag.prn', 'optimum.prn', 'Kelvaron.kvp', 'drag.svg', 'optimum.svg'];
  const kDrag = 0, kOptimum = 1, kProject = 2, kDragSvg = 3, kOptimumSvg = 4, kName = 5;
  const kDragSvgFull = 6, kDragSvgYacht = 7;
  // A file larger than this is computed in a worker, so that the page
  // answers while the model reads it; smaller ones take milliseconds here.
  const nSyncBytes = 256 * 1024;
  // The most problems the page lists; the rest are counted.
  const nMaxListed = 200;
  // Colours of the kept variants' curves, in turn.
  // None is a colour of the picture's own curves.
  const asVariantColour = ['#d4007f', '#6a3dc0', '#00897b', '#8d5524', '#0061c2', '#7c8a00'];
  const sVariantsKey = 'kelvaron.variants';
  // Hull files by their names: the ones the page reads, and the ones only
  // kelvaron-hull does (the model says so when one is dropped).
  const rxHullFile = /\.(stl|obj|ply|igs|iges|stp|step)$/i;
  const kHullProject = 0, kHullSvg = 1;
  const asMonth = ['January', 'February', 'March', 'April', 'May', 'June', 'July',
    'August', 'September', 'October', 'November', 'December'];

  const oEncoder = new TextEncoder();
  const oDecoder = new TextDecoder('utf-8');
  let oModel = null;   // the compiled model
  let aoField = [];    // the model's keys, in the file's order
  let aoDragColumn = [];  // the model's resistance table columns
  // The page's project: the text computed, the fields' own texts in the
  // file's units, and the name's bytes as read (until the name is edited).
  const oState = {
    abText: new Uint8Array(0),
    asText: [],
    abName: null,
    sSource: '',
    bAsLoaded: true,   // the text is the loaded file's, line numbers hold
    bDisplayMetric: true,
    oResult: null,
    aabOutput: [],
  };
  // The hull mesh the model holds, by its file's name, and its lines.
  const oHull = { sName: '', nTriangles: 0, abSvg: new Uint8Array(0) };

  const $ = (sId) => document.getElementById(sId);
  function el(sTag, sClass, sText) {
    const oNode = document.createElement(sTag);
    if (sClass) oNode.className = sClass;
    if (sText !== undefined) oNode.textContent = sText;
    return oNode;
  }

  // The saved project's date as the console program writes it.
  function sDateNow() {
    const oNow = new Date();
    const p2 = (n) => String(n).padStart(2, '0');
    return `${asMonth[oNow.getMonth()]} ${p2(oNow.getDate())}, ${oNow.getFullYear()}, ` +
      `${p2(oNow.getHours())}:${p2(oNow.getMinutes())}`;
  }

  // The model's calls, free of the page's state, so that the worker runs
  // the same text.
  function withCStringOn(oModel, sText, fn) {
    const nSize = oModel.lengthBytesUTF8(sText) + 1;
    const p = oModel._malloc(nSize);
    try {
      oModel.stringToUTF8(sText, p, nSize);
      return fn(p);
    } finally {
      oModel._free(p);
    }
  }

  // The model on a project text: its JSON answer and its files' bytes.
  function runModelOn(oModel, abText, sDate) {
    const nOutputs = 8;
    const p = oModel._malloc(abText.length + 1);
    try {
      oModel.HEAPU8.set(abText, p);
      const sJson = withCStringOn(oModel, sDate, (pDate) =>
        oModel.UTF8ToString(oModel._kelvaron_compute(p, abText.length, pDate)));
      const aabOutput = [];
      for (let n = 0; n < nOutputs; ++n) {
        const pOut = oModel._kelvaron_output(n);
        aabOutput.push(oModel.HEAPU8.slice(pOut, pOut + oModel._kelvaron_output_size(n)));
      }
      return { oResult: JSON.parse(sJson), aabOutput };
    } finally {
      oModel._free(p);
    }
  }

  // The worker's own code: the model, then this, answering one project at a
  // time with its job number.
  function workerMain() {
    /* global createKelvaronModel */
    const pModel = createKelvaronModel();
    self.onmessage = (oEvent) => {
      const { nJob, abText, sDate } = oEvent.data;
      pModel.then((oLoaded) => {
        let oAnswer;
        try {
          oAnswer = runModelOn(oLoaded, abText, sDate);
        } catch (oError) {
          oAnswer = { sError: String(oError) };
        }
        oAnswer.nJob = nJob;
        self.postMessage(oAnswer, (oAnswer.aabOutput || []).map((a) => a.buffer));
      }, (oError) => self.postMessage({ nJob, sError: String(oError) }));
    };
  }

  const withCString = (sText, fn) => withCStringOn(oModel, sText, fn);
  const runModel = (abText, sDate) => runModelOn(oModel, abText, sDate);

  // One worker, made when a large file first comes, from the page's own
  // copy of the model (a Blob URL: the page has no address to load from).
  let oWorker = null;
  const mfnWaiting = new Map();  // job number -> its callback
  let nLastJob = 0;
  function worker() {
    if (oWorker) return oWorker;
    const sSource = `${$('model-script').textContent}\n${withCStringOn}\n${runModelOn}\n(${workerMain})();\n`;
    const sUrl = URL.createObjectURL(new Blob([sSource], { type: 'text/javascript' }));
    oWorker = new Worker(sUrl);
    oWorker.onmessage = (oEvent) => {
      const fnDone = mfnWaiting.get(oEvent.data.nJob);
      mfnWaiting.delete(oEvent.data.nJob);
      if (fnDone) fnDone(oEvent.data);
    };
    return oWorker;
  }

  // The model on a text, here or in the worker by its size; fnDone gets
  // { oResult, aabOutput } or { sError }, only for the latest job unless
  // bEvery.
  function compute(abText, sDate, fnDone, bEvery) {
    const nJob = bEvery ? 0 : ++nLastJob;
    const fnIfLatest = (oAnswer) => { if (bEvery || nJob === nLastJob) fnDone(oAnswer); };
    if (abText.length <= nSyncBytes) {
      let oAnswer;
      try {
        oAnswer = runModel(abText, sDate);
      } catch (oError) {
        oAnswer = { sError: String(oError) };
      }
      fnIfLatest(oAnswer);
      return;
    }
    const nId = bEvery ? -(++nLastJob) : nJob;
    document.body.dataset.busy = 'true';
    mfnWaiting.set(nId, (oAnswer) => {
      if (![...mfnWaiting.keys()].length) delete document.body.dataset.busy;
      fnIfLatest(oAnswer);
    });
    worker().postMessage({ nJob: nId, abText, sDate });
  }

  const readReal = (sText) => withCString(sText, (p) => oModel._kelvaron_read_real(p));

  // Units of a field: the file's, or the ones shown.
  function bFileMetric() {
    const n = aoField.findIndex((f) => f.key === 'InputUnits');
    return oState.asText[n] === 'Metric';
  }
  const bConverts = (oField) => ['length', 'area', 'volume'].includes(oField.unitClass);
  const bShownConverted = (oField) => bConverts(oField) && oState.bDisplayMetric !== bFileMetric();
  function sUnitOf(oField) {
    const sPlain = aoPlainUnit[`${oField.section}/${oField.key}`];
    if (sPlain) return sPlain;
    const sUnit = oState.bDisplayMetric ? oField.metricUnit : oField.imperialUnit;
    return asUnitShown[sUnit] || sUnit;
  }
  // Shortest text that reads back as the same double.
  const sExact = (d) => String(d);
  // A value as the saved file writes it: six significant digits.
  const sSaved = (d) => oModel.UTF8ToString(oModel._kelvaron_format_value(d));
  // Converted values are shown as the saved file would write them; the file
  // keeps its own.
  const sShown = (d) => (Number.isFinite(d) ? sSaved(d) : String(d));
  function sShownText(nField) {
    const oField = aoField[nField];
    const sText = oState.asText[nField];
    if (!bShownConverted(oField)) return sText;
    const dFile = readReal(sText);
    return sShown(oState.bDisplayMetric ? dFile * oField.toMetric : dFile / oField.toMetric);
  }

  // The project file the fields make, in the writer's layout.
  function composeText() {
    const aParts = ['; Kelvaron project file, as edited in the page\n'];
    let sSection = '';
    aoField.forEach((oField, n) => {
      if (oField.section !== sSection) {
        sSection = oField.section;
        aParts.push(`\n[${sSection}]\n`);
      }
      if (oField.kind === 'name') {
        aParts.push('ProjectName=');
        aParts.push(oState.abName || oEncoder.encode(oState.asText[n]));
        aParts.push('\n');
      } else {
        aParts.push(`${oField.key}=${oState.asText[n]}\n`);
      }
    });
    const aab = aParts.map((x) => (typeof x === 'string' ? oEncoder.encode(x) : x));
    const ab = new Uint8Array(aab.reduce((n, a) => n + a.length, 0));
    let nAt = 0;
    for (const a of aab) { ab.set(a, nAt); nAt += a.length; }
    return ab;
  }

  // ---- The form ----------------------------------------------------------

  function buildForm() {
    const oForm = $('project-form');
    let oSet = null;
    aoField.forEach((oField, n) => {
      if (!oSet || oSet.dataset.section !== oField.section) {
        oSet = el('fieldset', 'section');
        oSet.dataset.section = oField.section;
        const oLegend = el('legend', '', aoSectionTitle[oField.section] || oField.section);
        oLegend.appendChild(el('span', 'section-key', ` [${oField.section}]`));
        oSet.appendChild(oLegend);
        oForm.appendChild(oSet);
      }
      const sId = `field-${oField.section}-${oField.key}`;
      const oRow = el('div', 'field');
      const oLabel = el('label');
      oLabel.htmlFor = sId;
      oLabel.appendChild(el('span', 'key', oField.key));
      oLabel.appendChild(el('span', 'meaning', aoMeaning[`${oField.section}/${oField.key}`] || ''));
      let oInput;
      if (oField.kind === 'units') {
        oInput = el('select');
        for (const sOption of ['Metric', 'Imperial']) {
          const oOption = el('option', '', sOption);
          oOption.value = sOption;
          oInput.appendChild(oOption);
        }
      } else {
        oInput = el('input');
        oInput.type = 'text';
        oInput.spellcheck = false;
        if (oField.kind !== 'name') oInput.inputMode = oField.kind === 'integer' ? 'numeric' : 'decimal';
      }
      oInput.id = sId;
      oInput.name = `${oField.section}.${oField.key}`;
      oInput.dataset.field = String(n);
      const oUnit = el('span', 'unit');
      oUnit.id = `${sId}-unit`;
      oInput.setAttribute('aria-describedby', oUnit.id);
      oRow.append(oLabel, oInput, oUnit);
      oSet.appendChild(oRow);
      oInput.addEventListener(oField.kind === 'units' ? 'change' : 'input', () => onEdit(n, oInput));
      if (oField.key === 'BoatSpeed') oSet.append(...designSpeedRow());
    });
    oForm.addEventListener('submit', (e) => e.preventDefault());
  }

  // The design speed in knots, which writes BoatSpeed, and the design's
  // total at it.
  function designSpeedRow() {
    const oRow = el('div', 'field derived');
    const oLabel = el('label');
    oLabel.htmlFor = 'design-knots';
    oLabel.append(el('span', 'key', 'Design speed'), el('span', 'meaning', 'BoatSpeed as a speed on this Lwl'));
    const oInput = el('input');
    oInput.type = 'text';
    oInput.id = 'design-knots';
    oInput.inputMode = 'decimal';
    oInput.spellcheck = false;
    oInput.addEventListener('input', onKnotsEdit);
    oRow.append(oLabel, oInput, el('span', 'unit', 'kn'));
    const oAt = el('p', 'note design-at-speed');
    oAt.id = 'design-at-speed';
    return [oRow, oAt];
  }

  // Every field from the texts, except the one being typed in.
  function fillForm(nExcept) {
    aoField.forEach((oField, n) => {
      const oInput = $(`field-${oField.section}-${oField.key}`);
      if (n !== nExcept) oInput.value = sShownText(n);
      $(`${oInput.id}-unit`).textContent = sUnitOf(oField);
      oInput.closest('.field').classList.toggle('converted', bShownConverted(oField));
    });
    $(oState.bDisplayMetric ? 'units-metric' : 'units-imperial').checked = true;
    const bOther = oState.bDisplayMetric !== bFileMetric();
    const sShownUnits = oState.bDisplayMetric ? 'metric' : 'imperial';
    $('units-note').hidden = !bOther;
    $('units-note').textContent = bOther
      ? `The file holds ${bFileMetric() ? 'metric' : 'imperial'} values; they are shown ` +
        `converted to ${sShownUnits} units, and what you type is converted back.`
      : '';
    $('convert-project').hidden = !bOther;
    $('convert-project').textContent = `Write the file in ${sShownUnits} units`;
  }

  function onEdit(nField, oInput) {
    const oField = aoField[nField];
    if (oField.kind === 'name') oState.abName = null;
    if (bShownConverted(oField)) {
      const dShown = readReal(oInput.value);
      oState.asText[nField] = sExact(oState.bDisplayMetric
        ? dShown / oField.toMetric : dShown * oField.toMetric);
    } else {
      oState.asText[nField] = oInput.value;
    }
    oState.abText = composeText();
    oState.bAsLoaded = false;
    // A change of the file's units changes what every length means.
    fillForm(oField.kind === 'units' ? -1 : nField);
    recompute();
  }

  function convertProject() {
    const bToMetric = oState.bDisplayMetric;
    aoField.forEach((oField, n) => {
      if (!bConverts(oField)) return;
      const d = readReal(oState.asText[n]);
      oState.asText[n] = sExact(bToMetric ? d * oField.toMetric : d / oField.toMetric);
    });
    oState.asText[aoField.findIndex((f) => f.key === 'InputUnits')] = bToMetric ? 'Metric' : 'Imperial';
    oState.abText = composeText();
    oState.bAsLoaded = false;
    fillForm(-1);
    recompute();
  }

  // ---- Loading -----------------------------------------------------------

  // bEdited: the page's own change of the project (the hull's values put
  // in), which keeps the units shown.
  function loadProject(abText, sSource, bEdited) {
    oState.abText = abText;
    oState.sSource = sSource;
    oState.bAsLoaded = !bEdited;
    if (abText.length > nSyncBytes) {
      setStatus('busy', `Reading ${sSource} (${(abText.length / 1e6).toFixed(1)} MB)…`,
        ['The page stays usable meanwhile; the results follow when the model is done.']);
    }
    compute(abText, sDateNow(), (oAnswer) => {
      if (oAnswer.sError) {
        setStatus('bad', `${sSource} could not be computed.`, [oAnswer.sError]);
        return;
      }
      const { oResult, aabOutput } = oAnswer;
      // The fields as the reader took them, each as the text that reads
      // back to the same value.
      oState.asText = aoField.map((oField, n) => {
        const v = oResult.asRead[n];
        if (oField.kind === 'units') return v === 1 ? 'Metric' : 'Imperial';
        if (oField.kind === 'name') return oDecoder.decode(aabOutput[kName]);
        return sExact(v);
      });
      oState.abName = aabOutput[kName];
      if (!bEdited) oState.bDisplayMetric = bFileMetric();
      fillForm(-1);
      show(oResult, aabOutput);
    });
  }

  function openFile(oFile) {
    if (!oFile) return;
    if (rxHullFile.test(oFile.name)) {
      openHull(oFile);
      return;
    }
    oFile.arrayBuffer().then((ab) => {
      forgetHull();
      loadProject(new Uint8Array(ab), oFile.name);
    }, () => setStatus('bad', `${oFile.name} cannot be read.`, []));
  }

  // Another project: the hull read before is no longer the one shown.
  function forgetHull() {
    oHull.sName = '';
    oHull.nTriangles = 0;
    showHullPicture(new Uint8Array(0), '');
    $('hull-details').hidden = true;
    showHullStatus('', '');
  }

  // ---- A hull's mesh ------------------------------------------------------

  function openHull(oFile) {
    oFile.arrayBuffer().then((ab) => readHull(new Uint8Array(ab), oFile.name),
      () => showHullStatus('bad', `${oFile.name} cannot be read.`));
  }

  function showHullStatus(sKind, sText) {
    const oStatus = $('hull-status');
    oStatus.textContent = sText;
    oStatus.className = `hull-status note ${sKind}`;
  }

  const hullOutput = (n) => {
    const p = oModel._kelvaron_hull_output(n);
    return oModel.HEAPU8.slice(p, p + oModel._kelvaron_hull_output_size(n));
  };

  // The mesh into the model, then its values into the project.
  function readHull(abBytes, sName) {
    const p = oModel._malloc(abBytes.length + 1);
    let oAnswer;
    try {
      oModel.HEAPU8.set(abBytes, p);
      oAnswer = JSON.parse(withCString(sName, (pName) =>
        oModel.UTF8ToString(oModel._kelvaron_hull_read(p, abBytes.length, pName))));
    } finally {
      oModel._free(p);
    }
    oHull.sName = oAnswer.error ? '' : sName;
    oHull.nTriangles = oAnswer.triangles || 0;
    if (oAnswer.error) {
      showHullStatus('bad', oAnswer.error);
      showHullPicture(new Uint8Array(0), '');
      $('hull-details').hidden = true;
      return;
    }
    // No draft or displacement given: the project's own canoe-body draft.
    if (!$('hull-draft').value.trim() && !$('hull-displacement').value.trim() && oState.oResult) {
      const dTc = oState.oResult.metric[aoField.findIndex((f) => f.section === 'HULL_DATA' && f.key === 'Tc')];
      if (Number.isFinite(dTc) && dTc > 0) $('hull-draft').value = sShown(dTc);
    }
    applyHull();
  }

  // The hull floating as the fields say, its values put into the project
  // as kelvaron-hull --into puts them, and the project recomputed.
  function applyHull() {
    if (!oHull.sName) return;
    const sDispl = $('hull-displacement').value.trim();
    const sBy = sDispl ? 'displacement' : 'draft';
    const sValue = sDispl || $('hull-draft').value.trim();
    const dValue = sValue ? Number(sValue) : NaN;
    const abProject = oState.abText;
    const p = oModel._malloc(abProject.length + 1);
    let oAnswer;
    try {
      oModel.HEAPU8.set(abProject, p);
      oAnswer = JSON.parse(withCString(sBy, (pBy) => withCString($('hull-units').value, (pUnits) =>
        withCString($('hull-forward').value, (pForward) => withCString($('hull-up').value, (pUp) =>
          oModel.UTF8ToString(oModel._kelvaron_hull_compute(p, abProject.length, pBy, dValue,
            pUnits, pForward, pUp, $('hull-half').checked ? 1 : 0)))))));
    } finally {
      oModel._free(p);
    }
    $('hull-details').hidden = !!oAnswer.error;
    if (oAnswer.error) {
      showHullStatus('bad', oAnswer.error);
      showHullPicture(new Uint8Array(0), '');
      return;
    }
    showHullStatus('good', `${oHull.sName}: ${oHull.nTriangles} triangles, floating at ` +
      `${sBy === 'draft' ? `a draft of ${sValue} m` : `a displacement of ${sValue} m³`}; ` +
      "the canoe body's fields are set from it.");
    $('hull-report').textContent = `${oAnswer.report}; into the project:\n` +
      oAnswer.changes.split('\n').filter(Boolean).map((s) => `;   ${s}`).join('\n');
    showHullPicture(hullOutput(kHullSvg), `Lines of ${oHull.sName}`);
    loadProject(hullOutput(kHullProject), oState.sSource, true);
  }

  function showHullPicture(abSvg, sCaption) {
    oHull.abSvg = abSvg;
    showPicture('hull-picture', abSvg, 'The hull\'s lines at the waterline: profile, waterplane and body plan');
    $('hull-caption').textContent = sCaption;
  }

  // ---- Results -----------------------------------------------------------

  function recompute() {
    compute(oState.abText, sDateNow(), (oAnswer) => {
      if (oAnswer.sError) setStatus('bad', 'The project could not be computed.', [oAnswer.sError]);
      else show(oAnswer.oResult, oAnswer.aabOutput);
    });
  }

  // The verdict first: green only for a project without a problem the
  // diagnosis lists; otherwise how many and the first. Then the run's own
  // headline and its lines.
  function setStatus(sKind, sHeadline, asLines, oD) {
    const oStatus = $('status');
    oStatus.replaceChildren();
    const nProblems = oD ? oD.problemCount : 0;
    const sVerdictKind = sKind === 'good' && nProblems > 0 ? 'warn' : sKind;
    oStatus.className = `status ${sVerdictKind}`;
    const oVerdict = el('p', 'headline', sHeadline);
    oVerdict.id = 'verdict';
    oVerdict.dataset.problems = String(nProblems);
    if (nProblems > 0) {
      const oFirst = oD.problems[0];
      const sWhere = [oFirst.key, oFirst.line && oState.bAsLoaded ? `line ${oFirst.line}` : '']
        .filter(Boolean).join(', ');
      oVerdict.textContent = `${nProblems} ${nProblems === 1 ? 'problem' : 'problems'} to fix; ` +
        `the first${sWhere ? ` (${sWhere})` : ''}: ${oFirst.text}`;
      oStatus.appendChild(oVerdict);
      // Below the problems, what the run makes of the file as it reads it.
      oStatus.appendChild(el('p', 'headline', sKind === 'good'
        ? 'With the values as the reader takes them, the hull passes the check:' : sHeadline));
    } else {
      oStatus.appendChild(oVerdict);
    }
    for (const sLine of asLines) oStatus.appendChild(el('p', 'detail', sLine));
    $('tab-results').textContent = nProblems > 0 ? `Results (${nProblems} ${nProblems === 1 ? 'problem' : 'problems'})` : 'Results';
  }

  const sFix = (d, n) => (d === null || d === undefined ? 'nan' : d.toFixed(n));

  function showStatus(oResult) {
    const oCheck = oResult.check;
    const oD = oResult.diagnosis;
    const sMessage = oCheck ? oCheck.message.trim() : '';
    if (oCheck && oCheck.code !== 0) {
      setStatus('bad', `The hull check refuses this project (code ${oCheck.code}); a run ` +
        'writes no result for it.', sMessage ? sMessage.split('\n').map((s) => s.trim()) : [], oD);
      return;
    }
    if (oResult.failure) {
      const sWhere = oResult.table ? 'after the resistance table, before the optimum' : 'before any result';
      setStatus('bad', `A run of this project stops ${sWhere}:`, [oResult.failure], oD);
      return;
    }
    const oGrid = oResult.grid;
    const asLines = [];
    if (oGrid && oGrid.design) {
      const dSaving = (oGrid.designTotal - oGrid.bestTotal) / oGrid.designTotal * 100;
      asLines.push(`At Froude number ${sFix(oGrid.froude, 3)} (${sFix(oGrid.designKnots, 2)} knots) ` +
        `the design's total resistance is ${sFix(oGrid.designTotal, 1)} N.`);
      asLines.push(`The lowest of the Cp–LCB grid is ${sFix(oGrid.bestTotal, 1)} N at Cp ` +
        `${sFix(oGrid.bestCp, 4)}, LCB ${sFix(oGrid.bestLcb, 2)} %: ${sFix(dSaving, 1)} % less.`);
    }
    if (sMessage) asLines.push(sMessage);
    setStatus('good', 'The hull passes the check.', asLines, oD);
  }

  function showDiagnosis(oD) {
    const oBox = $('diagnosis');
    oBox.replaceChildren();
    if (oD.problems.length) {
      oBox.appendChild(el('h3', '', 'What to change'));
      const oList = el('ul', 'problems');
      for (const oProblem of oD.problems.slice(0, nMaxListed)) {
        const oItem = el('li');
        // The key leads to its field, where there is one.
        const oField = aoField.find((f) => f.key === oProblem.key &&
          (!oProblem.section || f.section === oProblem.section));
        if (oProblem.key && oField) {
          const oLink = el('button', 'key-link', oProblem.key);
          oLink.type = 'button';
          oLink.title = `Go to ${oProblem.key} in [${oField.section}]`;
          oLink.addEventListener('click', () => $(`field-${oField.section}-${oField.key}`).focus());
          oItem.appendChild(oLink);
        } else if (oProblem.key) {
          oItem.appendChild(el('code', 'key', oProblem.key));
        }
        if (oProblem.section) oItem.appendChild(el('span', 'muted', ` [${oProblem.section}]`));
        if (oProblem.line && oState.bAsLoaded) {
          oItem.appendChild(el('span', 'muted', ` line ${oProblem.line}`));
        }
        oItem.appendChild(el('span', '', (oProblem.key || oProblem.line ? ': ' : '') + oProblem.text));
        if (oProblem.moreOfKind > 0) {
          oItem.appendChild(el('span', 'muted', ` … and ${oProblem.moreOfKind} more of this kind.`));
        }
        oList.appendChild(oItem);
      }
      oBox.appendChild(oList);
      const nMore = oD.problemCount - Math.min(oD.problems.length, nMaxListed);
      if (nMore > 0) {
        oBox.appendChild(el('p', 'note', `… and ${nMore} more, not listed here; ` +
          '"kelvaron --check" on the file gives them.'));
      }
    }
    if (oD.ranges.length) {
      oBox.appendChild(el('h3', '', "The hull against the regression's range"));
      const oTable = el('table', 'ranges');
      const oHead = el('tr');
      for (const s of ['Quantity', 'Value', 'Range', '']) oHead.appendChild(el('th', '', s));
      oTable.appendChild(el('thead')).appendChild(oHead);
      const oBody = el('tbody');
      for (const oRange of oD.ranges) {
        const oRow = el('tr', oRange.inRange ? 'in' : 'out');
        oRow.appendChild(el('th', '', oRange.name));
        const bGiven = oRange.value !== null;
        oRow.appendChild(el('td', 'num', bGiven ? sFix(oRange.value, 3) : 'not given'));
        oRow.appendChild(el('td', 'num', oRange.hasRange === false ? '—'
          : `${sFix(oRange.low, 3)} – ${sFix(oRange.high, 3)}`));
        oRow.appendChild(el('td', '', oRange.hasRange === false ? 'no range'
          : !bGiven ? '' : oRange.inRange ? 'in range' : 'outside'));
        oBody.appendChild(oRow);
      }
      oTable.appendChild(oBody);
      oBox.appendChild(el('div', 'ranges-box')).appendChild(oTable);
    }
  }

  // How far the residuary resistance at the design's Froude number goes
  // with the towing tank, in the words of the console's check.
  function measuredErrorBox(oD) {
    const oBox = el('div', 'measured-error');
    oBox.id = 'measured-error';
    oBox.appendChild(el('h3', '', 'The residuary resistance against the towing tank'));
    const oError = oD.residuaryError;
    oBox.appendChild(el('p', 'band', oError.measured
      ? `Residuary ${sFix(oD.designResiduary, 1)} N, measured RMS at Fn ${sFix(oError.froude, 3)}: ` +
        `±${sFix(oError.rmsNewtons, 1)} N (the regression against the towing tank, 21 hulls of ` +
        'the Delft series; the band around the total in the picture).'
      : `Residuary ${sFix(oD.designResiduary, 1)} N at Fn ${sFix(oD.froude, 3)}: no measured ` +
        'data above Fn 0.450, where the towing-tank runs stop.'));
    oBox.lastChild.id = 'residuary-band';
    const oHull = oD.nearestHull;
    oBox.appendChild(el('p', 'hull', `Nearest series hull: no. ${oHull.hull} (LCB ${sFix(oHull.lcb, 1)}, ` +
      `Cp ${sFix(oHull.cp, 3)}, Lwl/vol^(1/3) ${sFix(oHull.lengthDispl, 2)}, ` +
      `Bwl/Tc ${sFix(oHull.beamDraft, 2)}, Lwl/Bwl ${sFix(oHull.lengthBeam, 2)}); its S, the ` +
      'residuary resistance per unit displacement weight × 1000, differs from the tank by ' +
      `${sFix(oHull.rmsS, 3)} RMS, at most ${sFix(oHull.largestS, 3)} (at Fn ${sFix(oHull.largestFroude, 3)}).`));
    oBox.lastChild.id = 'nearest-hull';
    return oBox;
  }

  function showTable(oResult) {
    const oBox = $('table-box');
    oBox.replaceChildren();
    if (!oResult.table) return;
    // Only a run that completes has a design's Froude number to give it at.
    if (oResult.diagnosis.completes) oBox.appendChild(measuredErrorBox(oResult.diagnosis));
    const oGrid = oResult.grid;
    const sDesignFn = oGrid && oGrid.design ? sFix(oGrid.froude, 3) : '';
    const oTable = el('table', 'drag');
    oTable.id = 'drag-table';
    oTable.appendChild(el('caption', '', 'Resistance components by Froude number (N), as drag.prn, ' +
      'with the effective power'));
    // The model's columns of drag.prn, the speed in knots only, then the
    // effective power in kW.
    const aoShown = aoDragColumn.filter((o) => (o.header === null
      ? o.name === 'effective_power' : o.unit !== 'm/s' && o.unit !== 'ft/s'));
    const oHead = el('tr');
    for (const oColumn of aoShown) {
      const oCell = el('th', '', oColumn.unit === 'W' ? `${oColumn.label} (kW)` : oColumn.label);
      oCell.scope = 'col';
      oHead.appendChild(oCell);
    }
    oTable.appendChild(el('thead')).appendChild(oHead);
    const oBody = el('tbody');
    for (const oRow of oResult.table.rows) {
      // The file's columns as printed; the power from the model.
      const asCell = aoShown.map((o) => (o.header === null ? oRow.power
        : oRow.cells[aoDragColumn.indexOf(o)]));
      const oLine = el('tr');
      if (oRow.froude > 0.45 + 1e-9) oLine.classList.add('beyond');
      if (asCell[0] === sDesignFn) oLine.classList.add('design');
      asCell.forEach((s, n) => {
        const oCell = el(n === 0 ? 'th' : 'td', aoShown[n].name === 'total' ? 'num total' : 'num', s);
        if (n === 0) oCell.scope = 'row';
        oLine.appendChild(oCell);
      });
      oBody.appendChild(oLine);
    }
    oTable.appendChild(oBody);
    oBox.appendChild(el('div', 'table-scroll')).appendChild(oTable);
    oBox.appendChild(el('p', 'note', 'Shaded rows lie beyond the validated range (Fn above 0.45); ' +
      'the outlined row is the design\'s Froude number.'));
  }

  // Only what the model draws may enter: its own elements and attributes.
  // Its text is XML-escaped, so file text arrives as text nodes whichever
  // parser reads it; the HTML parser of an inert document (no scripts, no
  // handlers) reads the 650 cells of the map five times faster than the XML
  // one, and the result is checked the same way.
  const asSvgElement = new Set(['svg', 'style', 'rect', 'text', 'line', 'polyline', 'polygon',
    'circle', 'g', 'title', 'path', 'defs', 'clipPath', 'pattern']);
  function importSvg(abSvg) {
    const oDoc = new DOMParser().parseFromString(oDecoder.decode(abSvg), 'text/html');
    const oRoot = oDoc.body.firstElementChild;
    if (!oRoot || oRoot.localName !== 'svg' || oRoot.namespaceURI !== 'http://www.w3.org/2000/svg') {
      return null;
    }
    for (const oNode of [oRoot, ...oRoot.querySelectorAll('*')]) {
      if (!asSvgElement.has(oNode.localName)) { oNode.remove(); continue; }
      for (const sName of oNode.getAttributeNames()) {
        if (/^on|href$/i.test(sName)) oNode.removeAttribute(sName);
      }
    }
    oRoot.removeAttribute('width');
    oRoot.removeAttribute('height');
    oRoot.setAttribute('role', 'img');
    return document.adoptNode(oRoot);
  }

  function showPicture(sBox, abSvg, sLabel) {
    const oBox = $(sBox);
    oBox.replaceChildren();
    oBox.closest('figure').hidden = abSvg.length === 0;
    if (!abSvg.length) return;
    const oSvg = importSvg(abSvg);
    if (!oSvg) return;
    oSvg.setAttribute('aria-label', sLabel);
    oBox.appendChild(oSvg);
  }

  function show(oResult, aabOutput) {
    oState.oResult = oResult;
    oState.aabOutput = aabOutput;
    $('project-name-shown').textContent = oDecoder.decode(aabOutput[kName]);
    $('project-source').textContent = oState.sSource
      ? `${oState.sSource}${oState.bAsLoaded ? '' : ', edited'}` : '';
    showStatus(oResult);
    showDiagnosis(oResult.diagnosis);
    showTable(oResult);
    showDragPicture();
    showPicture('optimum-picture', aabOutput[kOptimumSvg], 'Total resistance over Cp and LCB');
    showOptimumFroude(oResult);
    showDesignSpeed(oResult);
    showComparison();
    const anOutput = [kDrag, kOptimum, kProject, kDragSvg, kOptimumSvg];
    const asButton = ['download-drag', 'download-optimum', 'download-project', 'download-drag-svg',
      'download-optimum-svg'];
    anOutput.forEach((nOutput, n) => { $(asButton[n]).disabled = aabOutput[nOutput].length === 0; });
  }

  // The speeds a yacht sails at, or the whole table on request; the kept
  // variants' totals drawn over it.
  function showDragPicture() {
    const aab = oState.aabOutput;
    showPicture('drag-picture', $('full-range').checked ? aab[kDragSvgFull] : aab[kDragSvgYacht],
      'Resistance components against boat speed');
    drawVariantCurves();
  }

  function showOptimumFroude(oResult) {
    const oGrid = oResult.grid;
    const nBoat = aoField.findIndex((f) => f.key === 'BoatSpeed');
    $('optimum-froude').textContent = oGrid
      ? `The map is computed at Froude number ${sFix(oGrid.froude, 3)} (${sFix(oGrid.designKnots, 2)} ` +
        `knots): BoatSpeed ${oState.asText[nBoat]} taken to the optimizer's step of 0.025 at or below it.`
      : '';
  }

  function download(nOutput) {
    // The saved project carries the moment it is saved, as a run's does.
    if (nOutput === kProject) {
      compute(oState.abText, sDateNow(), (oAnswer) => {
        if (oAnswer.aabOutput) saveBytes(oAnswer.aabOutput[kProject], asOutputName[kProject]);
      }, true);
      return;
    }
    saveBytes(oState.aabOutput[nOutput], asOutputName[nOutput]);
  }

  function saveBytes(ab, sName) {
    if (!ab.length) return;
    const sType = /\.svg$/.test(sName) ? 'image/svg+xml' : 'application/octet-stream';
    const sUrl = URL.createObjectURL(new Blob([ab], { type: sType }));
    const oLink = el('a');
    oLink.href = sUrl;
    oLink.download = sName;
    document.body.appendChild(oLink);
    oLink.click();
    oLink.remove();
    setTimeout(() => URL.revokeObjectURL(sUrl), 10000);
  }

  // ---- Speeds -------------------------------------------------------------

  // The model's resistance of a project text at a speed in knots (bKnots)
  // or at a Froude number: { knotsPerFroude, froude, point | error }.
  function speedPoint(abText, dValue, bKnots) {
    const p = oModel._malloc(abText.length + 1);
    try {
      oModel.HEAPU8.set(abText, p);
      return JSON.parse(oModel.UTF8ToString(
        oModel._kelvaron_speed_point(p, abText.length, dValue, bKnots ? 1 : 0)));
    } finally {
      oModel._free(p);
    }
  }

  const nBoatSpeedField = () => aoField.findIndex((f) => f.key === 'BoatSpeed');

  // The design speed in knots beside BoatSpeed, the Froude number on this
  // Lwl, and the design's total at exactly that speed.
  function showDesignSpeed(oResult) {
    const oDesign = oResult.design;
    const oKnots = $('design-knots');
    const dFroude = readReal(oState.asText[nBoatSpeedField()]);
    if (document.activeElement !== oKnots) {
      const dKnots = dFroude * oDesign.knotsPerFroude;
      oKnots.value = oDesign.knotsPerFroude === null ? '' : sShown(dKnots);
    }
    const oPoint = oDesign.point;
    $('design-at-speed').textContent = oPoint
      ? `At ${sFix(oPoint.knots, 2)} kn (Fn ${sSaved(oPoint.froude)}) the design's total resistance ` +
        `is ${sFix(oPoint.total, 1)} N, effective power ${sFix(oPoint.power / 1000, 2)} kW` +
        (oPoint.measured ? ` (measured band ±${sFix(oPoint.rmsNewtons, 1)} N).` : '; no measured data at this speed.')
      : `No resistance at the design speed: ${oDesign.error || 'no speed given'}.`;
    $('design-at-speed').dataset.total = oPoint ? String(oPoint.total) : '';
  }

  function onKnotsEdit() {
    const oDesign = oState.oResult && oState.oResult.design;
    if (!oDesign || oDesign.knotsPerFroude === null) return;
    const dKnots = readReal($('design-knots').value);
    const n = nBoatSpeedField();
    oState.asText[n] = sSaved(dKnots / oDesign.knotsPerFroude);
    oState.abText = composeText();
    oState.bAsLoaded = false;
    fillForm(-1);
    recompute();
  }

  // ---- Variants -----------------------------------------------------------

  function toBase64(ab) {
    let s = '';
    for (let n = 0; n < ab.length; n += 0x8000) s += String.fromCharCode(...ab.subarray(n, n + 0x8000));
    return btoa(s);
  }
  const fromBase64 = (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0));

  function loadVariants() {
    try {
      const ao = JSON.parse(localStorage.getItem(sVariantsKey) || '[]');
      return Array.isArray(ao) ? ao.filter((o) => o && typeof o.sName === 'string' && typeof o.sText === 'string')
        .map((o) => ({ sName: o.sName, abText: fromBase64(o.sText) })) : [];
    } catch (oError) {
      return [];
    }
  }
  let aoVariant = [];

  function saveVariants() {
    try {
      localStorage.setItem(sVariantsKey, JSON.stringify(aoVariant.map((o) => ({
        sName: o.sName, sText: toBase64(o.abText) }))));
      return true;
    } catch (oError) {
      $('variants-note').textContent = `The browser would not keep the variants: ${oError.message}`;
      return false;
    }
  }

  function keepVariant() {
    const sProject = $('project-name-shown').textContent;
    aoVariant.push({ sName: `${sProject} ${aoVariant.length + 1}`, abText: oState.abText });
    if (!saveVariants()) { aoVariant.pop(); return; }
    $('variants-note').textContent = '';
    showVariants();
  }

  const sVariantColour = (n) => asVariantColour[n % asVariantColour.length];

  function showVariants() {
    const oList = $('variants');
    oList.replaceChildren();
    aoVariant.forEach((oVariant, n) => {
      const oItem = el('li', 'variant-item');
      const oSwatch = el('span', 'swatch');
      oSwatch.style.background = sVariantColour(n);
      const oName = el('input', 'variant-name');
      oName.type = 'text';
      oName.value = oVariant.sName;
      oName.setAttribute('aria-label', 'Name of the variant');
      oName.addEventListener('change', () => {
        oVariant.sName = oName.value;
        saveVariants();
        showComparison();
      });
      const button = (sClass, sText, fn) => {
        const oButton = el('button', `quiet ${sClass}`, sText);
        oButton.type = 'button';
        oButton.addEventListener('click', fn);
        return oButton;
      };
      oItem.append(oSwatch, oName,
        button('variant-open', 'Open', () => {
          forgetHull();
          loadProject(oVariant.abText, `variant ${oVariant.sName}`);
        }),
        button('variant-download', 'Download', () => saveBytes(oVariant.abText,
          `${oVariant.sName.replace(/[^\w.-]+/g, '_') || 'variant'}.kvp`)),
        button('variant-remove', 'Remove', () => {
          aoVariant.splice(aoVariant.indexOf(oVariant), 1);
          saveVariants();
          showVariants();
        }));
      oList.appendChild(oItem);
    });
    showComparison();
    drawVariantCurves();
  }

  // Each variant's total at the design's speed and the two speeds asked
  // for, beside the current design's, from the model at each speed.
  function showComparison() {
    const oTable = $('compare-table');
    oTable.replaceChildren();
    const oDesign = oState.oResult && oState.oResult.design;
    if (!aoVariant.length || !oDesign) return;
    const adKnots = [oDesign.point ? oDesign.point.knots : NaN,
      readReal($('compare-knots-2').value), readReal($('compare-knots-3').value)];
    const oHead = el('tr');
    oHead.appendChild(el('th', '', 'Design'));
    adKnots.forEach((d, n) => {
      const oCell = el('th', '', `${sFix(d, 2)} kn${n === 0 ? ' (design)' : ''}`);
      oCell.colSpan = 3;
      oHead.appendChild(oCell);
    });
    const oUnits = el('tr');
    oUnits.appendChild(el('th'));
    for (let n = 0; n < 3; ++n) {
      for (const s of ['Total N', 'kW', 'vs current']) oUnits.appendChild(el('th', 'num', s));
    }
    const oHeader = el('thead');
    oHeader.append(oHead, oUnits);
    oTable.appendChild(oHeader);
    // A large file's record as the form writes it: the same values, read in
    // a moment.
    const abCurrent = oState.abText.length > nSyncBytes ? composeText() : oState.abText;
    const aoCurrent = adKnots.map((d) => speedPoint(abCurrent, d, true).point);
    const oBody = el('tbody');
    const aoRow = [{ sName: 'Current design', aoAt: aoCurrent }]
      .concat(aoVariant.map((o) => ({ sName: o.sName,
        aoAt: adKnots.map((d) => speedPoint(o.abText, d, true).point) })));
    aoRow.forEach((oRow, nRow) => {
      const oLine = el('tr', nRow === 0 ? 'current' : 'variant');
      const oName = el('th', '', oRow.sName);
      oName.scope = 'row';
      if (nRow > 0) oName.style.borderLeft = `6px solid ${sVariantColour(nRow - 1)}`;
      oLine.appendChild(oName);
      oRow.aoAt.forEach((oAt, n) => {
        const oTotal = el('td', 'num total', oAt ? sFix(oAt.total, 1) : '—');
        if (oAt) oTotal.dataset.total = String(oAt.total);
        const oBase = aoCurrent[n];
        const dDiff = oAt && oBase ? oAt.total - oBase.total : NaN;
        oLine.append(oTotal, el('td', 'num', oAt ? sFix(oAt.power / 1000, 2) : '—'),
          el('td', 'num', nRow === 0 || !Number.isFinite(dDiff) ? '' : `${dDiff >= 0 ? '+' : ''}` +
            `${sFix(dDiff, 1)} N (${dDiff >= 0 ? '+' : ''}${sFix(dDiff / oBase.total * 100, 1)} %)`));
      });
      oBody.appendChild(oLine);
    });
    oTable.appendChild(oBody);
  }

  // The variants' totals over the drag picture, in its own coordinates:
  // the picture's total curve passes through the rows, so its scales follow
  // from the rows' speeds and totals as the file prints them.
  function drawVariantCurves() {
    const oSvg = $('drag-picture').querySelector('svg');
    const oLegend = $('variant-legend');
    oLegend.replaceChildren();
    if (!oSvg || !aoVariant.length || !oState.oResult || !oState.oResult.table) return;
    const oTotal = oSvg.querySelector('polyline#total');
    if (!oTotal) return;
    const aad = oTotal.getAttribute('points').trim().split(/\s+/).map((s) => s.split(',').map(Number));
    const nKnots = aoDragColumn.findIndex((o) => o.name === 'speed_knots');
    const nTotalColumn = aoDragColumn.findIndex((o) => o.name === 'total');
    // The first nRows rows, each nStep points apart (1 for a curve through
    // the rows, more for one sampled between them), whichever fits.
    let oX = null, oY = null;
    for (let nRows = oState.oResult.table.rows.length; nRows >= 2 && !(oX && oY); --nRows) {
      const nStep = (aad.length - 1) / (nRows - 1);
      if (!Number.isInteger(nStep)) continue;
      const aoRows = oState.oResult.table.rows.slice(0, nRows);
      const aadAt = aoRows.map((o, n) => aad[n * nStep]);
      oX = fitLine(aoRows.map((o) => Number(o.cells[nKnots])), aadAt.map((a) => a[0]));
      oY = fitLine(aoRows.map((o) => Number(o.cells[nTotalColumn])), aadAt.map((a) => a[1]));
    }
    if (!oX || !oY) return;
    // The plotting area: the grid's lines.
    const aoGrid = [...oSvg.querySelectorAll('line.grid')];
    const adEdge = (s) => aoGrid.map((o) => Number(o.getAttribute(s)));
    const dLeft = Math.min(...adEdge('x1'), ...adEdge('x2')), dRight = Math.max(...adEdge('x1'), ...adEdge('x2'));
    const dTop = Math.min(...adEdge('y1'), ...adEdge('y2')), dBottom = Math.max(...adEdge('y1'), ...adEdge('y2'));
    const sNs = 'http://www.w3.org/2000/svg';
    const make = (sTag, oAttributes) => {
      const o = document.createElementNS(sNs, sTag);
      for (const [s, v] of Object.entries(oAttributes)) o.setAttribute(s, String(v));
      return o;
    };
    const oGroup = make('g', { id: 'variant-curves' });
    const oClip = make('clipPath', { id: 'variant-clip' });
    oClip.appendChild(make('rect', { x: dLeft, y: dTop, width: dRight - dLeft, height: dBottom - dTop }));
    oGroup.appendChild(oClip);
    const dFrom = (dLeft - oX.b) / oX.a, dTo = (dRight - oX.b) / oX.a;
    aoVariant.forEach((oVariant, n) => {
      const asPoint = [];
      for (let i = 0; i <= 80; ++i) {
        const dKnots = dFrom + (dTo - dFrom) * i / 80;
        const oAt = speedPoint(oVariant.abText, dKnots, true).point;
        if (oAt) asPoint.push(`${(oX.a * dKnots + oX.b).toFixed(2)},${(oY.a * oAt.total + oY.b).toFixed(2)}`);
      }
      const oLine = make('polyline', { class: 'variant-curve', fill: 'none', stroke: sVariantColour(n),
        'stroke-width': 2, 'stroke-dasharray': '7 4', 'clip-path': 'url(#variant-clip)',
        points: asPoint.join(' ') });
      oLine.dataset.variant = String(n);
      const oTitle = make('title', {});
      oTitle.textContent = `${oVariant.sName}: total resistance`;
      oLine.appendChild(oTitle);
      oGroup.appendChild(oLine);
      const oKey = el('span', 'legend-item', oVariant.sName);
      oKey.style.borderColor = sVariantColour(n);
      oLegend.appendChild(oKey);
    });
    oSvg.appendChild(oGroup);
  }

  // y = a x + b through the points by least squares; null unless they lie
  // on it within a pixel (a picture drawn some other way).
  function fitLine(adX, adY) {
    const n = adX.length;
    if (n < 2 || adY.length !== n) return null;
    const dMx = adX.reduce((d, x) => d + x, 0) / n, dMy = adY.reduce((d, y) => d + y, 0) / n;
    let dSxy = 0, dSxx = 0;
    for (let i = 0; i < n; ++i) { dSxy += (adX[i] - dMx) * (adY[i] - dMy); dSxx += (adX[i] - dMx) ** 2; }
    if (!(dSxx > 0)) return null;
    const a = dSxy / dSxx, b = dMy - a * dMx;
    return adX.every((x, i) => Math.abs(a * x + b - adY[i]) < 1) ? { a, b } : null;
  }

  // On a narrow screen one panel at a time.
  function showTab(sTab) {
    $('layout').dataset.tab = sTab;
    $('tab-design').setAttribute('aria-pressed', String(sTab === 'design'));
    $('tab-results').setAttribute('aria-pressed', String(sTab === 'results'));
    window.scrollTo(0, 0);
  }

  // ---- Start -------------------------------------------------------------

  function wire() {
    $('project-file').addEventListener('change', (e) => {
      openFile(e.target.files[0]);
      e.target.value = '';
    });
    for (const sId of ['units-metric', 'units-imperial']) {
      $(sId).addEventListener('change', () => {
        oState.bDisplayMetric = $('units-metric').checked;
        fillForm(-1);
      });
    }
    $('convert-project').addEventListener('click', convertProject);
    $('hull-file').addEventListener('change', (e) => {
      if (e.target.files[0]) openHull(e.target.files[0]);
      e.target.value = '';
    });
    // A draft or a displacement: typing one clears the other.
    for (const [sId, sOther] of [['hull-draft', 'hull-displacement'], ['hull-displacement', 'hull-draft']]) {
      $(sId).addEventListener('input', () => {
        if ($(sId).value.trim()) $(sOther).value = '';
        applyHull();
      });
    }
    for (const sId of ['hull-units', 'hull-forward', 'hull-up', 'hull-half']) {
      $(sId).addEventListener('change', applyHull);
    }
    $('download-hull-svg').addEventListener('click', () => saveBytes(oHull.abSvg, 'lines.svg'));
    $('full-range').addEventListener('change', showDragPicture);
    $('keep-variant').addEventListener('click', keepVariant);
    for (const sId of ['compare-knots-2', 'compare-knots-3']) $(sId).addEventListener('input', showComparison);
    $('tab-design').addEventListener('click', () => showTab('design'));
    $('tab-results').addEventListener('click', () => showTab('results'));
    [['download-drag', kDrag], ['download-optimum', kOptimum], ['download-project', kProject],
      ['download-drag-svg', kDragSvg], ['download-optimum-svg', kOptimumSvg]]
      .forEach(([sId, n]) => $(sId).addEventListener('click', () => download(n)));
    // A file dropped anywhere opens; the overlay says so while it hovers.
    let nDepth = 0;
    const oOverlay = $('drop-overlay');
    const bFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
    document.addEventListener('dragenter', (e) => {
      if (!bFiles(e)) return;
      e.preventDefault();
      ++nDepth;
      oOverlay.hidden = false;
    });
    document.addEventListener('dragover', (e) => { if (bFiles(e)) e.preventDefault(); });
    document.addEventListener('dragleave', () => {
      if (--nDepth <= 0) { nDepth = 0; oOverlay.hidden = true; }
    });
    document.addEventListener('drop', (e) => {
      if (!bFiles(e)) return;
      e.preventDefault();
      nDepth = 0;
      oOverlay.hidden = true;
      openFile(e.dataTransfer.files[0]);
    });
  }

  // Times of full recomputations (table, grid, pictures, page), in ms.
  function measure(nTimes) {
    const adMs = [];
    for (let n = 0; n < nTimes; ++n) {
      const dStart = performance.now();
      recompute();
      adMs.push(performance.now() - dStart);
    }
    return adMs;
  }

  function exampleBytes() {
    const sBase64 = $('example-project').textContent.trim();
    const s = atob(sBase64);
    const ab = new Uint8Array(s.length);
    for (let n = 0; n < s.length; ++n) ab[n] = s.charCodeAt(n);
    return ab;
  }

  createKelvaronModel().then((oLoaded) => {
    oModel = oLoaded;
    aoField = JSON.parse(oModel.UTF8ToString(oModel._kelvaron_fields()));
    aoDragColumn = JSON.parse(oModel.UTF8ToString(oModel._kelvaron_drag_columns()));
    buildForm();
    wire();
    aoVariant = loadVariants();
    loadProject(exampleBytes(), 'examples/sloop.kvp');
    showVariants();
    // For the tests: the model on any text, and the page's own timing.
    window.kelvaronPage = { measure, recompute, loadProject, runModel,
      speedPoint: (sText, dValue, bKnots) => speedPoint(oEncoder.encode(sText), dValue, bKnots) };
    document.body.dataset.ready = 'true';
  }, (oError) => {
    setStatus('bad', 'The model could not be started in this browser.', [String(oError)]);
  });
})();
