// The dropped hull's stability: with a VCG (and perhaps an LCG) in the
// file's frame and units, its GZ curve from 0 to 180 degrees as the model
// computes and draws it, the curve's figures, the angles without a
// righting arm, and the [STABILITY] section kelvaron-hull prints. File
// text reaches the page only as textContent and the model's escaped SVG.
const { $, el } = require('./dom.js');
const { oModelOf, oEncoder } = require('./state.js');
const { stabilityOn, markHullRead } = require('./stability-calls.js');
const jobs = require('./jobs.js');
const pictures = require('./pictures.js');
const project = require('./project.js');

// A larger mesh is heeled in the worker, not to hold the page: the example
// canoe body's 6,238 triangles take 45 to 60 ms in the page's model on the
// machine of the tests, and more on a phone.
const nSyncTriangles = 2000;

const oStability = {
  nHull: 0, abBytes: new Uint8Array(0), sName: '', nTriangles: 0,
  oFloat: null,  // { sBy, dValue } as the hull's fields last floated it
  nLastJob: 0, sSection: '', sGz: '', abSvg: new Uint8Array(0),
};
let bWired = false;

function showStatus(sKind, sText) {
  const oStatus = $('stability-status');
  oStatus.textContent = sText;
  oStatus.className = `stability-status note ${sKind}`;
}

function clearCurve() {
  oStability.sSection = '';
  oStability.sGz = '';
  oStability.abSvg = new Uint8Array(0);
  pictures.showPicture('stability-picture', oStability.abSvg, '');
  $('stability-figures').replaceChildren();
  $('stability-faults').replaceChildren();
  $('stability-line').textContent = '';
  $('stability-copied').textContent = '';
}

// The angles without a righting arm, a run of one kind at a time.
function showFaults(aoFault) {
  const aoRun = [];
  for (const o of aoFault) {
    const oLast = aoRun[aoRun.length - 1];
    if (oLast && oLast.sKind === o.kind) {
      oLast.dTo = o.heel;
    } else {
      aoRun.push({ sKind: o.kind, dFrom: o.heel, dTo: o.heel, sMessage: o.message });
    }
  }
  const asSaid = { flooded: 'flooded', sinks: 'she would sink', 'no-trim': 'no equilibrium' };
  $('stability-faults').replaceChildren(...aoRun.map((o) => el('li', `fault ${o.sKind}`,
    `No GZ ${o.dFrom === o.dTo ? `at ${o.dFrom}` : `from ${o.dFrom} to ${o.dTo}`} degrees ` +
    `(${asSaid[o.sKind] || o.sKind}): ${o.sMessage}`)));
}

// The model's answer for oJob's centre of gravity.
function showAnswer(oAnswer, oJob) {
  if (oAnswer.error) {
    clearCurve();
    showStatus('bad', oAnswer.error);
    return;
  }
  oStability.sSection = oAnswer.section;
  oStability.sGz = oAnswer.gz;
  oStability.abSvg = oEncoder.encode(oAnswer.svg);
  pictures.showPicture('stability-picture', oStability.abSvg,
    `GZ against heel from 0 to 180 degrees of ${oStability.sName}`);
  $('stability-caption').textContent = `GZ curve of ${oStability.sName}, VCG ${oJob.sVcg}` +
    `${oJob.sLcg ? `, LCG ${oJob.sLcg}` : ''} ${oJob.sUnits} in the file`;
  $('stability-figures').replaceChildren(...oAnswer.figures.map((s) => el('li', '', s)));
  showFaults(oAnswer.faults);
  $('stability-line').textContent = oAnswer.gz;
  $('stability-copied').textContent = '';
  showStatus('good', `GZ from 0 to 180 degrees drawn with the results; ${oAnswer.figures[1]}` +
    `${oAnswer.faults.length ? `; ${oAnswer.faults.length} angles without GZ` : ''}.`);
}

// The curve anew for the hull's float and the centre of gravity's fields.
function updateStability() {
  if (!oStability.oFloat || !oStability.sName) return;
  const sVcg = $('hull-vcg').value.trim();
  if (!sVcg) {
    clearCurve();
    showStatus('', 'A VCG draws the GZ curve from 0 to 180 degrees.');
    return;
  }
  const oJob = {
    nHull: oStability.nHull, abBytes: oStability.abBytes, sName: oStability.sName,
    ...oStability.oFloat, sUnits: $('hull-units').value, sForward: $('hull-forward').value,
    sUp: $('hull-up').value, bHalf: $('hull-half').checked, sVcg, sLcg: $('hull-lcg').value.trim(),
  };
  const nJob = ++oStability.nLastJob;
  const fnIfLatest = (oAnswer, nOf) => { if (nOf === oStability.nLastJob) showAnswer(oAnswer, oJob); };
  if (oStability.nTriangles <= nSyncTriangles) {
    fnIfLatest(stabilityOn(oModelOf.oModel, oJob), nJob);
    return;
  }
  showStatus('', 'Heeling the hull from 0 to 180 degrees…');
  jobs.stabilityInWorker({ ...oJob, nJob }, fnIfLatest);
}

function copyGz() {
  const sGz = oStability.sGz;
  if (!sGz) return;
  const fnSelect = () => {
    window.getSelection().selectAllChildren($('stability-line'));
    $('stability-copied').textContent = 'The GZ line is selected: copy it.';
  };
  if (!navigator.clipboard) { fnSelect(); return; }
  navigator.clipboard.writeText(sGz).then(
    () => { $('stability-copied').textContent = 'The GZ line is copied.'; }, fnSelect);
}

function wire() {
  if (bWired) return;
  bWired = true;
  for (const sId of ['hull-vcg', 'hull-lcg']) $(sId).addEventListener('input', updateStability);
  $('copy-gz').addEventListener('click', copyGz);
  $('download-stability').addEventListener('click', () =>
    project.saveBytes(oEncoder.encode(oStability.sSection), 'stability.txt'));
  $('download-stability-svg').addEventListener('click', () => project.saveBytes(oStability.abSvg, 'gz.svg'));
}

// A hull file read by the page's model (nTriangles, or none when it could
// not be read): its bytes kept for the worker's model.
function hullRead(abBytes, sName, nTriangles) {
  wire();
  oStability.nHull += 1;
  oStability.abBytes = nTriangles ? abBytes : new Uint8Array(0);
  oStability.sName = nTriangles ? sName : '';
  oStability.nTriangles = nTriangles;
  oStability.oFloat = null;
  if (nTriangles) markHullRead(oModelOf.oModel, oStability.nHull);
  $('stability-box').hidden = !nTriangles;
  if (!nTriangles) forgetStability();
}

// The hull floats as the fields say (sBy 'draft' or 'displacement'), or
// not at all (null).
function hullFloated(sBy, dValue) {
  oStability.oFloat = sBy ? { sBy, dValue } : null;
  if (oStability.oFloat) {
    updateStability();
  } else {
    ++oStability.nLastJob;
    clearCurve();
    showStatus('', '');
  }
}

function forgetStability() {
  oStability.sName = '';
  oStability.oFloat = null;
  ++oStability.nLastJob;
  $('stability-box').hidden = true;
  clearCurve();
  showStatus('', '');
}

Object.assign(exports, { hullRead, hullFloated, forgetStability });
