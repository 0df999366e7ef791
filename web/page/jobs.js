// The model on a project text, here or in the worker by its size.
const { $ } = require('./dom.js');
const { runModelOn } = require('./model-calls.js');
const { oModelOf, nSyncBytes } = require('./state.js');

// Two workers, made once the page has started (main.js), from the page's
// own copy of the model and of this script (a Blob URL: the page has no
// address to load from): one for the project's computations, one for the
// speed polars, a large project's some hundred milliseconds, so that a
// file chosen meanwhile never waits behind a polar.
let oWorker = null;
let oPolarWorker = null;
const mfnWaiting = new Map();  // job number -> its callback
let nLastJob = 0;
// A worker's answer, by its kind; a computation's by its job number.
function answered(oEvent) {
  if (oEvent.data.sKind === 'compare') {
    if (fnCompared) fnCompared(oEvent.data);
    return;
  }
  if (oEvent.data.sKind === 'polar') {
    polarArrived(oEvent.data);
    return;
  }
  if (oEvent.data.sKind === 'stability') {
    if (fnStability) fnStability(oEvent.data.oAnswer, oEvent.data.nJob);
    return;
  }
  const fnDone = mfnWaiting.get(oEvent.data.nJob);
  mfnWaiting.delete(oEvent.data.nJob);
  if (fnDone) fnDone(oEvent.data);
}
function worker() {
  if (oWorker) return oWorker;
  // The model's WebAssembly is compiled by now: each worker instantiates it.
  const sSource = `${$('model-script').textContent}\n${$('app-script').textContent}\n`;
  const sUrl = URL.createObjectURL(new Blob([sSource], { type: 'text/javascript' }));
  oWorker = new Worker(sUrl);
  oPolarWorker = new Worker(sUrl);
  oWorker.onmessage = answered;
  oPolarWorker.onmessage = answered;
  for (const o of [oWorker, oPolarWorker]) o.postMessage({ sKind: 'module', oModule: oModelOf.oCompiled });
  return oWorker;
}
function polarWorker() {
  worker();
  return oPolarWorker;
}

// The kept variants at the comparison's speeds, in the worker: oJob as
// worker.js takes it; fnAnswer gets each slice of the answer.
let fnCompared = null;
function compareInWorker(oJob, fnAnswer) {
  fnCompared = fnAnswer;
  worker().postMessage({ sKind: 'compare', ...oJob });
}

// A hull's stability in the worker: oJob as stability-calls.js takes it;
// fnAnswer gets the model's answer and the job's number, oJob.nJob.
let fnStability = null;
function stabilityInWorker(oJob, fnAnswer) {
  fnStability = fnAnswer;
  worker().postMessage({ sKind: 'stability', oJob });
}

// Speed polars in the worker, one at a time, so that a quick run of edits
// or many variants never stack up in it: by slot ('current', or a
// variant's), only the latest job is kept; the current design's goes
// first. fnDone gets the model's answer (polar-calls.js).
const moPolarWanted = new Map();  // slot -> { oJob, fnDone }
let oPolarInFlight = null;
let nPolarJob = 0;
function polarInWorker(sSlot, oJob, fnDone) {
  moPolarWanted.set(sSlot, { oJob, fnDone });
  sendPolar();
}
function sendPolar() {
  if (oPolarInFlight || !moPolarWanted.size) return;
  const sSlot = moPolarWanted.has('current') ? 'current' : moPolarWanted.keys().next().value;
  oPolarInFlight = { sSlot, ...moPolarWanted.get(sSlot), nJob: ++nPolarJob };
  moPolarWanted.delete(sSlot);
  polarWorker().postMessage({ sKind: 'polar', nJob: oPolarInFlight.nJob, oJob: oPolarInFlight.oJob });
}
function polarArrived(oData) {
  const oDone = oPolarInFlight;
  if (!oDone || oDone.nJob !== oData.nJob) return;
  oPolarInFlight = null;
  // A newer job for the same slot replaces this answer.
  if (!moPolarWanted.has(oDone.sSlot)) oDone.fnDone(oData.oAnswer);
  sendPolar();
}
// Jobs not yet sent, for slots no longer shown.
function forgetPolars(fnKeep) {
  for (const sSlot of [...moPolarWanted.keys()]) if (!fnKeep(sSlot)) moPolarWanted.delete(sSlot);
}

const runModel = (abText, sDate) => runModelOn(oModelOf.oModel, abText, sDate);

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

Object.assign(exports, { worker, runModel, compute, compareInWorker, stabilityInWorker, polarInWorker, forgetPolars });
