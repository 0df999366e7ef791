// The kept variants' resistance at the comparison's speeds and along the
// drag picture's speeds: computed in the worker, never on the page's
// thread, and kept by the variant's text, so that an edit of the current
// design computes none of them again unless a speed asked for changes.
const { compareInWorker } = require('./jobs.js');

// Points of a variant's curve over the picture's speeds, less one.
const nCurveSteps = 80;

// By a variant's stored text: its points by speed in knots (null where the
// model gives none) and its curve over one range of speeds.
const mCache = new Map();
function cacheOf(sStored) {
  if (!mCache.has(sStored)) mCache.set(sStored, { mAt: new Map(), sRange: '', adCurve: null });
  return mCache.get(sStored);
}
const sKnotsKey = (d) => String(d);
const sRangeKey = (oRange) => `${oRange.dFrom}:${oRange.dTo}:${nCurveSteps}`;

// What the page shows now, and the function that shows it again when more
// of it has come.
const oWanted = { aoVariant: [], adKnots: [], oRange: null, fnShow: null };
let bRequestDue = false;
let nLastJob = 0;
let sInFlight = '';  // what the latest job asked for, until it is done

// The point of a variant at dKnots: null for none, undefined until known.
function pointAt(oVariant, dKnots) {
  const o = mCache.get(oVariant.sStored);
  return o && o.mAt.has(sKnotsKey(dKnots)) ? o.mAt.get(sKnotsKey(dKnots)) : undefined;
}

// A variant's totals at the range's nCurveSteps + 1 speeds, or undefined.
function curveOf(oVariant, oRange) {
  const o = mCache.get(oVariant.sStored);
  return o && o.sRange === sRangeKey(oRange) ? o.adCurve : undefined;
}

// The comparison asks for adKnots, the picture for oRange (or null);
// fnShow is called once more of it is known.
function want(aoVariant, oPart, fnShow) {
  oWanted.aoVariant = aoVariant;
  Object.assign(oWanted, oPart);
  oWanted.fnShow = fnShow;
  if (bRequestDue) return;
  bRequestDue = true;
  queueMicrotask(request);
}

function request() {
  bRequestDue = false;
  const { aoVariant, adKnots, oRange } = oWanted;
  // Only the variants kept now are kept in the cache.
  const asKept = new Set(aoVariant.map((o) => o.sStored));
  for (const sStored of mCache.keys()) if (!asKept.has(sStored)) mCache.delete(sStored);
  const aoText = [];
  for (const oVariant of aoVariant) {
    const bPoints = adKnots.some((d) => pointAt(oVariant, d) === undefined);
    const bCurve = !!oRange && curveOf(oVariant, oRange) === undefined;
    if (bPoints || bCurve) aoText.push({ sKey: oVariant.sStored, abText: oVariant.abText, bPoints, bCurve });
  }
  const sAsked = JSON.stringify([adKnots, oRange && sRangeKey(oRange), aoText.map((o) => [o.sKey, o.bPoints, o.bCurve])]);
  if (!aoText.length || sAsked === sInFlight) return;
  sInFlight = sAsked;
  const nJob = ++nLastJob;
  compareInWorker({ nJob, adKnots, oRange: oRange && { ...oRange, nSteps: nCurveSteps }, aoText },
    (oAnswer) => arrived(oAnswer));
}

let bShowDue = false;
function arrived(oAnswer) {
  for (const oDone of oAnswer.aoDone) {
    const oCache = cacheOf(oDone.sKey);
    // A variant the model cannot take at all has no point and no curve.
    if (oDone.sError) {
      oDone.aoAt = oAnswer.adKnots.map(() => null);
      if (oAnswer.oRange) oDone.adCurve = [];
    }
    if (oDone.aoAt) oAnswer.adKnots.forEach((d, n) => oCache.mAt.set(sKnotsKey(d), oDone.aoAt[n]));
    if (oDone.adCurve) {
      oCache.sRange = sRangeKey(oAnswer.oRange);
      oCache.adCurve = oDone.adCurve;
    }
  }
  if (oAnswer.bLast && oAnswer.nJob === nLastJob) sInFlight = '';
  // One showing for the slices that came together.
  if (bShowDue || !oWanted.fnShow) return;
  bShowDue = true;
  setTimeout(() => {
    bShowDue = false;
    oWanted.fnShow();
  }, 0);
}

Object.assign(exports, { pointAt, curveOf, want });
