// The fields' values as the page shows and writes them: read by the
// model's reader, formatted by its writer, in the file's or the other
// units, and the project file the fields make.
const { withCStringOn, runModelOn } = require('./model-calls.js');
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
// A field is shown converted unless its text is kept as written: a text
// the reader did not take whole has no value to convert.
const bFieldConverted = (n) => bShownConverted(oModelOf.aoField[n]) && !oState.abKept[n];
// Its unit as shown, or in the file's units for a text kept as written.
function sUnitOf(oField, bFileUnits) {
  const bMetric = bFileUnits ? bFileMetric() : oState.bDisplayMetric;
  return sRaised(bMetric ? oField.metricUnit : oField.imperialUnit);
}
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
  if (oState.aoTyped[nField]) return oState.aoTyped[nField].sText;
  if (!bFieldConverted(nField)) return sText;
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

// The problems the model's diagnosis gives a field, and whether one of
// them is on the line its value was read from: then the reader did not
// take that text as written (or the value is out of bounds), and the
// field keeps the text itself rather than the number read from it.
function oFieldDiagnosis(oD, oField) {
  const aoProblem = oD.problems.filter((o) => o.key === oField.key &&
    (!o.section || o.section === oField.section));
  // The value read is the key's last; the list must be whole to know it.
  let oRead = null;
  if (oD.values.length === oD.valueCount) {
    for (const o of oD.values) if (o.key === oField.key && o.section === oField.section) oRead = o;
  }
  const bText = oField.kind !== 'units' && oField.kind !== 'name';
  const sKept = bText && oRead && aoProblem.some((o) => o.line === oRead.line) ? oRead.text : null;
  return { aoProblem, sKept };
}

// The problems of a text typed into a field shown in the other units,
// which has no value to convert unless the reader takes it whole: the
// model's diagnosis of the form's project with the text written as
// typed, less those it gives the number the reader takes from it (a
// bound the number breaks in the file's units is no fault of the text).
function aoTypedProblems(nField, sTyped) {
  const oField = oModelOf.aoField[nField];
  const sKept = oState.asText[nField];
  const aoOnLine = (sText) => {
    oState.asText[nField] = sText;
    try {
      const oD = runModelOn(oModelOf.oModel, composeText(), '').oResult.diagnosis;
      const oRead = oD.values.filter((o) => o.key === oField.key && o.section === oField.section).pop();
      return oRead ? oFieldDiagnosis(oD, oField).aoProblem.filter((o) => o.line === oRead.line) : [];
    } finally {
      oState.asText[nField] = sKept;
    }
  };
  const aoTyped = aoOnLine(sTyped);
  if (!aoTyped.length) return [];
  const asOfNumber = new Set(aoOnLine(sExact(readReal(sTyped))).map((o) => o.text));
  return aoTyped.filter((o) => !asOfNumber.has(o.text))
    .map((o) => ({ section: o.section, key: o.key, line: 0, text: o.text, moreOfKind: 0 }));
}

// The diagnosis with the problems of the texts typed and not yet taken.
function oWithTyped(oD) {
  const aoTyped = oState.aoTyped.flatMap((o) => (o ? o.aoProblem : []));
  if (!aoTyped.length) return oD;
  return { ...oD, problems: [...oD.problems, ...aoTyped], problemCount: oD.problemCount + aoTyped.length };
}

// The saved project with each kept field's text in place of the number
// the writer gives it, so that a flagged value is saved as it was
// written, never silently changed. A project without kept fields is
// left byte for byte.
function abWithKeptTexts(ab) {
  if (!oState.abKept.some(Boolean)) return ab;
  const mnKept = new Map();
  oModelOf.aoField.forEach((oField, n) => {
    if (oState.abKept[n]) mnKept.set(`${oField.section}/${oField.key}`, n);
  });
  const oDecoderLatin1 = new TextDecoder('latin1');
  const aab = [];
  let sSection = '';
  let nStart = 0;
  while (nStart < ab.length) {
    let nEnd = ab.indexOf(10, nStart);
    if (nEnd < 0) nEnd = ab.length;
    const abLine = ab.subarray(nStart, nEnd);
    // Sections and keys are ASCII; the rest of a line passes as bytes.
    const sLine = oDecoderLatin1.decode(abLine);
    const aSection = /^\[([A-Z_]+)\]$/.exec(sLine);
    const nEq = sLine.indexOf('=');
    const sId = nEq > 0 ? `${sSection}/${sLine.slice(0, nEq)}` : '';
    if (aSection) sSection = aSection[1];
    if (mnKept.has(sId)) {
      aab.push(oEncoder.encode(`${sLine.slice(0, nEq)}=${oState.asText[mnKept.get(sId)]}`));
      mnKept.delete(sId);
    } else {
      aab.push(abLine);
    }
    if (nEnd < ab.length) aab.push(Uint8Array.of(10));
    nStart = nEnd + 1;
  }
  const abOut = new Uint8Array(aab.reduce((n, a) => n + a.length, 0));
  let nAt = 0;
  for (const a of aab) { abOut.set(a, nAt); nAt += a.length; }
  return abOut;
}

// The project's record in a text the model reads at once: a large file's
// as the form writes it, the same values.
const abRecordText = () => (oState.abText.length > nSyncBytes ? composeText() : oState.abText);

const nBoatSpeedField = () => oModelOf.aoField.findIndex((f) => f.key === 'BoatSpeed');

Object.assign(exports, {
  withCString, readReal, bFileMetric, bConverts, bShownConverted, bFieldConverted, sUnitOf,
  oFieldDiagnosis, aoTypedProblems, oWithTyped, abWithKeptTexts, sExact, sSaved, sShown,
  sShownText, sFix, composeText, abRecordText, nBoatSpeedField,
});
