// The model's calls, free of the page's state, so that the page and its
// worker run the same text: each takes the loaded model first.

// The outputs kelvaron_output gives after kelvaron_compute.
const nOutputs = 8;

// The options of createKelvaronModel that instantiate the model's
// WebAssembly from oModule, compiled once by the page (main.js), here and
// in its workers alike.
function modelOptions(oModule) {
  return {
    instantiateWasm: (oImports, fnReceive) => {
      WebAssembly.instantiate(oModule, oImports).then((oInstance) => fnReceive(oInstance, oModule));
      return {};
    },
  };
}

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

// Bytes into the model's memory for the length of fn.
function withBytesOn(oModel, ab, fn) {
  const p = oModel._malloc(ab.length + 1);
  try {
    oModel.HEAPU8.set(ab, p);
    return fn(p);
  } finally {
    oModel._free(p);
  }
}

// The model on a project text: its JSON answer and its files' bytes.
function runModelOn(oModel, abText, sDate) {
  return withBytesOn(oModel, abText, (p) => {
    const sJson = withCStringOn(oModel, sDate, (pDate) =>
      oModel.UTF8ToString(oModel._kelvaron_compute(p, abText.length, pDate)));
    const aabOutput = [];
    for (let n = 0; n < nOutputs; ++n) {
      const pOut = oModel._kelvaron_output(n);
      aabOutput.push(oModel.HEAPU8.slice(pOut, pOut + oModel._kelvaron_output_size(n)));
    }
    return { oResult: JSON.parse(sJson), aabOutput };
  });
}

// The model's resistance of a project text at a speed in knots (bKnots)
// or at a Froude number (see kelvaron_speed_point).
function speedPointOn(oModel, abText, dValue, bKnots) {
  return withBytesOn(oModel, abText, (p) => JSON.parse(oModel.UTF8ToString(
    oModel._kelvaron_speed_point(p, abText.length, dValue, bKnots ? 1 : 0))));
}

Object.assign(exports, { nOutputs, modelOptions, withCStringOn, withBytesOn, runModelOn, speedPointOn });
