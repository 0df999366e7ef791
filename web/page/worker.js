// The worker's own code, from the page's script: the model, answering a
// large project's computation with its job number, and the kept variants'
// resistance at the comparison's speeds (see variant-speeds.js) in slices,
// a newer comparison taking the place of the one under way, and speed
// polars, one at a time as the page sends them (jobs.js).
/* global createKelvaronModel */
const { modelOptions, runModelOn, speedPointOn } = require('./model-calls.js');
const { stabilityOn } = require('./stability-calls.js');
const { polarOn } = require('./polar-calls.js');

// The page's compiled model comes first of all messages (jobs.js).
let fnCompiled = null;
const pModel = new Promise((fn) => { fnCompiled = fn; })
  .then((oModule) => createKelvaronModel(modelOptions(oModule)));
// How long the worker computes a comparison before it answers with what it
// has and looks at its messages again, in ms.
const nSliceMs = 40;

let oCompare = null;  // the comparison under way, and how far it is
let bSliceDue = false;

// One variant: its points at the job's speeds and its curve's totals.
function compareOne(oModel, oJob, oText) {
  const oDone = { sKey: oText.sKey };
  const pointAt = (dKnots) => speedPointOn(oModel, oText.abText, dKnots, true).point || null;
  if (oText.bPoints) oDone.aoAt = oJob.adKnots.map(pointAt);
  if (oText.bCurve) {
    const { dFrom, dTo, nSteps } = oJob.oRange;
    oDone.adCurve = [];
    for (let i = 0; i <= nSteps; ++i) {
      const oAt = pointAt(dFrom + (dTo - dFrom) * i / nSteps);
      oDone.adCurve.push(oAt ? oAt.total : null);
    }
  }
  return oDone;
}

function compareSlice(oModel) {
  bSliceDue = false;
  const oJob = oCompare;
  if (!oJob) return;
  const dEnd = performance.now() + nSliceMs;
  const aoDone = [];
  while (oJob.nAt < oJob.aoText.length && performance.now() < dEnd) {
    try {
      aoDone.push(compareOne(oModel, oJob, oJob.aoText[oJob.nAt]));
    } catch (oError) {
      aoDone.push({ sKey: oJob.aoText[oJob.nAt].sKey, sError: String(oError) });
    }
    ++oJob.nAt;
  }
  const bLast = oJob.nAt >= oJob.aoText.length;
  self.postMessage({ sKind: 'compare', nJob: oJob.nJob, adKnots: oJob.adKnots, oRange: oJob.oRange,
    aoDone, bLast });
  if (bLast) {
    oCompare = null;
  } else {
    bSliceDue = true;
    setTimeout(() => compareSlice(oModel), 0);
  }
}

self.onmessage = (oEvent) => {
  if (oEvent.data.sKind === 'module') {
    fnCompiled(oEvent.data.oModule);
    return;
  }
  if (oEvent.data.sKind === 'compare') {
    oCompare = { ...oEvent.data, nAt: 0 };
    if (!bSliceDue) {
      bSliceDue = true;
      pModel.then(compareSlice);
    }
    return;
  }
  if (oEvent.data.sKind === 'polar') {
    const { nJob } = oEvent.data;
    const fnAnswer = (oAnswer) => self.postMessage({ sKind: 'polar', nJob, oAnswer });
    pModel.then((oLoaded) => {
      try {
        fnAnswer(polarOn(oLoaded, oEvent.data.oJob));
      } catch (oError) {
        fnAnswer({ status: 255, messages: [String(oError)], columns: [], points: [], csv: '' });
      }
    }, (oError) => fnAnswer({ status: 255, messages: [String(oError)], columns: [], points: [], csv: '' }));
    return;
  }
  if (oEvent.data.sKind === 'stability') {
    const { nJob } = oEvent.data.oJob;
    const fnAnswer = (oAnswer) => self.postMessage({ sKind: 'stability', nJob, oAnswer });
    pModel.then((oLoaded) => {
      try {
        fnAnswer(stabilityOn(oLoaded, oEvent.data.oJob));
      } catch (oError) {
        fnAnswer({ error: String(oError) });
      }
    }, (oError) => fnAnswer({ error: String(oError) }));
    return;
  }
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
