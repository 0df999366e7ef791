// A hull's mesh: read by the model, floated as the fields say, its values
// put into the project as kelvaron-hull --into puts them, and its lines.
const { $ } = require('./dom.js');
const { withBytesOn } = require('./model-calls.js');
const { oModelOf, oState, oHull, kHullProject, kHullSvg } = require('./state.js');
const values = require('./values.js');
const pictures = require('./pictures.js');
const project = require('./project.js');
const stability = require('./stability.js');

function openHull(oFile) {
  oFile.arrayBuffer().then((ab) => readHull(new Uint8Array(ab), oFile.name),
    () => showHullStatus('bad', `${oFile.name} cannot be read.`));
}

// Another project: the hull read before is no longer the one shown.
function forgetHull() {
  oHull.sName = '';
  oHull.nTriangles = 0;
  showHullPicture(new Uint8Array(0), '');
  $('hull-details').hidden = true;
  showHullStatus('', '');
  stability.forgetStability();
}

function showHullStatus(sKind, sText) {
  const oStatus = $('hull-status');
  oStatus.textContent = sText;
  oStatus.className = `hull-status note ${sKind}`;
}

function hullOutput(n) {
  const oModel = oModelOf.oModel;
  const p = oModel._kelvaron_hull_output(n);
  return oModel.HEAPU8.slice(p, p + oModel._kelvaron_hull_output_size(n));
}

// The mesh into the model, then its values into the project.
function readHull(abBytes, sName) {
  const oModel = oModelOf.oModel;
  const oAnswer = withBytesOn(oModel, abBytes, (p) => JSON.parse(values.withCString(sName, (pName) =>
    oModel.UTF8ToString(oModel._kelvaron_hull_read(p, abBytes.length, pName)))));
  oHull.sName = oAnswer.error ? '' : sName;
  oHull.nTriangles = oAnswer.triangles || 0;
  stability.hullRead(abBytes, sName, oHull.nTriangles);
  if (oAnswer.error) {
    showHullStatus('bad', oAnswer.error);
    showHullPicture(new Uint8Array(0), '');
    $('hull-details').hidden = true;
    return;
  }
  // No draft or displacement given: the project's own canoe-body draft.
  if (!$('hull-draft').value.trim() && !$('hull-displacement').value.trim() && oState.oResult) {
    const nTc = oModelOf.aoField.findIndex((f) => f.section === 'HULL_DATA' && f.key === 'Tc');
    const dTc = oState.oResult.metric[nTc];
    if (Number.isFinite(dTc) && dTc > 0) $('hull-draft').value = values.sShown(dTc);
  }
  applyHull();
}

// The model's hull computation on the project text and the fields' frame.
function computeHull(sBy, dValue) {
  const oModel = oModelOf.oModel;
  const abProject = oState.abText;
  const withText = values.withCString;
  return withBytesOn(oModel, abProject, (p) => JSON.parse(withText(sBy, (pBy) =>
    withText($('hull-units').value, (pUnits) => withText($('hull-forward').value, (pForward) =>
      withText($('hull-up').value, (pUp) => oModel.UTF8ToString(oModel._kelvaron_hull_compute(p,
        abProject.length, pBy, dValue, pUnits, pForward, pUp, $('hull-half').checked ? 1 : 0))))))));
}

// The hull floating as the fields say, its values put into the project
// as kelvaron-hull --into puts them, and the project recomputed.
function applyHull() {
  if (!oHull.sName) return;
  const sDispl = $('hull-displacement').value.trim();
  const sBy = sDispl ? 'displacement' : 'draft';
  const sValue = sDispl || $('hull-draft').value.trim();
  const oAnswer = computeHull(sBy, sValue ? Number(sValue) : NaN);
  $('hull-details').hidden = !!oAnswer.error;
  if (oAnswer.error) {
    showHullStatus('bad', oAnswer.error);
    showHullPicture(new Uint8Array(0), '');
    stability.hullFloated(null);
    return;
  }
  showHullStatus('good', `${oHull.sName}: ${oHull.nTriangles} triangles, floating at ` +
    `${sBy === 'draft' ? `a draft of ${sValue} m` : `a displacement of ${sValue} m³`}; ` +
    "the canoe body's fields are set from it.");
  $('hull-report').textContent = `${oAnswer.report}; into the project:\n` +
    oAnswer.changes.split('\n').filter(Boolean).map((s) => `;   ${s}`).join('\n');
  showHullPicture(hullOutput(kHullSvg), `Lines of ${oHull.sName}`);
  project.loadProject(hullOutput(kHullProject), oState.sSource, true);
  stability.hullFloated(sBy, Number(sValue));
}

function showHullPicture(abSvg, sCaption) {
  oHull.abSvg = abSvg;
  pictures.showPicture('hull-picture', abSvg, 'The hull\'s lines at the waterline: profile, waterplane and body plan');
  $('hull-caption').textContent = sCaption;
}

Object.assign(exports, { openHull, forgetHull, applyHull });
