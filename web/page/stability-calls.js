// The hull's stability by the model, here or in the worker: the hull's
// file read into the model that computes (the worker holds a mesh of its
// own), then its GZ curve from 0 to 180 degrees.
const { withBytesOn, withCStringOn } = require('./model-calls.js');

// The hull read last by each model: one file's bytes are read once.
const mnHullReadOf = new WeakMap();

// oJob: { nHull, abBytes, sName } of the hull file (nHull tells a new one),
// { sBy, dValue, sUnits, sForward, sUp, bHalf } its float as the hull's
// fields say, { sVcg, sLcg } the centre of gravity's texts. The model's
// answer, as kelvaron_stability_compute gives it.
function stabilityOn(oModel, oJob) {
  const withText = (sText, fn) => withCStringOn(oModel, sText, fn);
  if (mnHullReadOf.get(oModel) !== oJob.nHull) {
    const oRead = withBytesOn(oModel, oJob.abBytes, (p) => JSON.parse(withText(oJob.sName, (pName) =>
      oModel.UTF8ToString(oModel._kelvaron_hull_read(p, oJob.abBytes.length, pName)))));
    if (oRead.error) return { error: oRead.error };
    mnHullReadOf.set(oModel, oJob.nHull);
  }
  return JSON.parse(withText(oJob.sBy, (pBy) => withText(oJob.sUnits, (pUnits) =>
    withText(oJob.sForward, (pForward) => withText(oJob.sUp, (pUp) =>
      withText(oJob.sVcg, (pVcg) => withText(oJob.sLcg, (pLcg) =>
        oModel.UTF8ToString(oModel._kelvaron_stability_compute(pBy, oJob.dValue, pUnits, pForward,
          pUp, oJob.bHalf ? 1 : 0, pVcg, pLcg)))))))));
}

// The hull file nHull is already in oModel (the page's model read it).
const markHullRead = (oModel, nHull) => mnHullReadOf.set(oModel, nHull);

Object.assign(exports, { stabilityOn, markHullRead });
