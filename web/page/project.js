// The project: loaded from a file, a variant or the hull's values,
// computed on every change, and saved.
const { $, el } = require('./dom.js');
const { compute } = require('./jobs.js');
const state = require('./state.js');
const values = require('./values.js');
const form = require('./form.js');
const hull = require('./hull.js');
const results = require('./results.js');
const status = require('./status.js');
const polar = require('./polar.js');

const { oState, oModelOf } = state;
const asMonth = ['January', 'February', 'March', 'April', 'May', 'June', 'July',
  'August', 'September', 'October', 'November', 'December'];
// Hull files by their names: the ones the page reads, and the ones only
// kelvaron-hull does (the model says so when one is dropped).
const rxHullFile = /\.(stl|obj|ply|igs|iges|stp|step)$/i;

// The saved project's date as the console program writes it.
function sDateNow() {
  const oNow = new Date();
  const p2 = (n) => String(n).padStart(2, '0');
  return `${asMonth[oNow.getMonth()]} ${p2(oNow.getDate())}, ${oNow.getFullYear()}, ` +
    `${p2(oNow.getHours())}:${p2(oNow.getMinutes())}`;
}

// bEdited: the page's own change of the project (the hull's values put
// in), which keeps the units shown.
function loadProject(abText, sSource, bEdited) {
  oState.abText = abText;
  oState.sSource = sSource;
  oState.bAsLoaded = !bEdited;
  oState.aoTyped = [];
  if (abText.length > state.nSyncBytes) {
    status.setStatus('busy', `Reading ${sSource} (${(abText.length / 1e6).toFixed(1)} MB)…`,
      ['The page stays usable meanwhile; the results follow when the model is done.']);
  }
  compute(abText, sDateNow(), (oAnswer) => {
    if (oAnswer.sError) {
      status.setStatus('bad', `${sSource} could not be computed.`, [oAnswer.sError]);
      return;
    }
    const { oResult, aabOutput } = oAnswer;
    // The fields as the reader took them, each as the text that reads
    // back to the same value; a text the diagnosis flags on the line read
    // stays as the file has it.
    const asKept = oModelOf.aoField.map((oField) => values.oFieldDiagnosis(oResult.diagnosis, oField).sKept);
    oState.abKept = asKept.map((s) => s !== null);
    oState.asText = oModelOf.aoField.map((oField, n) => {
      if (asKept[n] !== null) return asKept[n];
      const v = oResult.asRead[n];
      if (oField.kind === 'units') return v === 1 ? 'Metric' : 'Imperial';
      if (oField.kind === 'name') return state.oDecoder.decode(aabOutput[state.kName]);
      return values.sExact(v);
    });
    oState.abName = aabOutput[state.kName];
    if (!bEdited) oState.bDisplayMetric = values.bFileMetric();
    form.fillForm(-1);
    results.show(oResult, aabOutput);
    form.markFields(oResult.diagnosis);
  });
}

function openFile(oFile) {
  if (!oFile) return;
  if (rxHullFile.test(oFile.name)) {
    hull.openHull(oFile);
    return;
  }
  if (/\.sails$/i.test(oFile.name)) {
    polar.openSails(oFile);
    return;
  }
  oFile.arrayBuffer().then((ab) => {
    hull.forgetHull();
    loadProject(new Uint8Array(ab), oFile.name);
  }, () => status.setStatus('bad', `${oFile.name} cannot be read.`, []));
}

function recompute() {
  compute(oState.abText, sDateNow(), (oAnswer) => {
    if (oAnswer.sError) status.setStatus('bad', 'The project could not be computed.', [oAnswer.sError]);
    else {
      results.show(oAnswer.oResult, oAnswer.aabOutput);
      form.markFields(oAnswer.oResult.diagnosis);
    }
  });
}

function download(nOutput) {
  // The saved project carries the moment it is saved, as a run's does.
  if (nOutput === state.kProject) {
    compute(oState.abText, sDateNow(), (oAnswer) => {
      if (!oAnswer.aabOutput) return;
      saveBytes(values.abWithKeptTexts(oAnswer.aabOutput[state.kProject]), state.asOutputName[state.kProject]);
    }, true);
    return;
  }
  saveBytes(oState.aabOutput[nOutput], state.asOutputName[nOutput]);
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

// The bytes the page carries, as base64: of the example sloop's project,
// of its sail plan (sId 'example-sails') or of the model's WebAssembly
// ('model-wasm').
function exampleBytes(sId = 'example-project') {
  const sBase64 = $(sId).textContent.trim();
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(sBase64);
  const s = atob(sBase64);
  const ab = new Uint8Array(s.length);
  for (let n = 0; n < s.length; ++n) ab[n] = s.charCodeAt(n);
  return ab;
}

Object.assign(exports, { sDateNow, loadProject, openFile, recompute, download, saveBytes, exampleBytes });
