// The fields' values as the page shows and writes them: read by the
// model's reader, formatted by its writer, in the file's or the other
// units, and the project file the fields make.
const { withCStringOn } = require('./model-calls.js');
const { oModelOf, oState, oEncoder, nSyncBytes } = require('./state.js');

// A unit's name as the model writes it ("m2", "kg/m3"), its powers raised.
const sRaised = (sUnit) => sUnit.replace(/([a-z])([23])$/, (s, sBase, sPower) => sBase + (sPower === '2' ? '²' : '³'));

const withCString = (sText, fn) => withCStringOn(oModelOf.oModel, sText, fn);
const readReal = (sText) => withCString(sText, (p) => oModelOf.oModel._kelvaron_read_real(p));

// Units of a field: the file's, or the ones shown.
function bFileMetric() {
  const n = oModelOf.aoField.findIndex((f) => f.key === 'InputUnits');
  return oState.asText[n] === 'Metric';
}
// The model's: the two systems differ for lengths, areas and volumes.
const bConverts = (oField) => oField.converted;
const bShownConverted = (oField) => bConverts(oField) && oState.bDisplayMetric !== bFileMetric();
const sUnitOf = (oField) => sRaised(oState.bDisplayMetric ? oField.metricUnit : oField.imperialUnit);
// Shortest text that reads back as the same double.
const sExact = (d) => String(d);
// A value as the saved file writes it: six significant digits.
const sSaved = (d) => oModelOf.oModel.UTF8ToString(oModelOf.oModel._kelvaron_format_value(d));
// Converted values are shown as the saved file would write them; the file
// keeps its own.
const sShown = (d) => (Number.isFinite(d) ? sSaved(d) : String(d));
function sShownText(nField) {
  const oField = oModelOf.aoField[nField];
  const sText = oState.asText[nField];
  if (!bShownConverted(oField)) return sText;
  const dFile = readReal(sText);
  return sShown(oState.bDisplayMetric ? dFile * oField.toMetric : dFile / oField.toMetric);
}
const sFix = (d, n) => (d === null || d === undefined ? 'nan' : d.toFixed(n));

// The project file the fields make, in the writer's layout.
function composeText() {
  const aParts = ['; Kelvaron project file, as edited in the page\n'];
  let sSection = '';
  oModelOf.aoField.forEach((oField, n) => {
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

// The project's record in a text the model reads at once: a large file's
// as the form writes it, the same values.
const abRecordText = () => (oState.abText.length > nSyncBytes ? composeText() : oState.abText);

const nBoatSpeedField = () => oModelOf.aoField.findIndex((f) => f.key === 'BoatSpeed');

Object.assign(exports, {
  withCString, readReal, bFileMetric, bConverts, bShownConverted, sUnitOf, sExact, sSaved, sShown,
  sShownText, sFix, composeText, abRecordText, nBoatSpeedField,
});
