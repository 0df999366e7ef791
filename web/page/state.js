// What the page holds: the model and its lists, the project being edited,
// the hull read, and the numbers of the model's outputs.

// The outputs of kelvaron_output by number.
const kDrag = 0, kOptimum = 1, kProject = 2, kDragSvg = 3, kOptimumSvg = 4, kName = 5;
const kDragSvgFull = 6, kDragSvgYacht = 7;
const asOutputName = ['drag.prn', 'optimum.prn', 'Kelvaron.kvp', 'drag.svg', 'optimum.svg'];
// The outputs of kelvaron_hull_output.
const kHullProject = 0, kHullSvg = 1;
// A file larger than this is computed in a worker, so that the page
// answers while the model reads it; smaller ones take milliseconds here.
const nSyncBytes = 256 * 1024;

const oEncoder = new TextEncoder();
const oDecoder = new TextDecoder('utf-8');

// The model's compiled WebAssembly, the model made of it, its keys in the
// file's order and its resistance table's columns.
const oModelOf = { oCompiled: null, oModel: null, aoField: [], aoDragColumn: [] };

// The page's project: the text computed, the fields' own texts in the
// file's units, and the name's bytes as read (until the name is edited).
const oState = {
  abText: new Uint8Array(0),
  asText: [],
  // Fields whose text the model's diagnosis flags on the line it read:
  // their text is kept as written, shown and saved so.
  abKept: [],
  // Texts typed into a field shown in the other units that the reader
  // does not take whole, by field: { sText, aoProblem }. They are not
  // converted, so the project keeps its value for them meanwhile.
  aoTyped: [],
  abName: null,
  sSource: '',
  bAsLoaded: true,   // the text is the loaded file's, line numbers hold
  bDisplayMetric: true,
  oResult: null,
  aabOutput: [],
};
// The hull mesh the model holds, by its file's name, and its lines.
const oHull = { sName: '', nTriangles: 0, abSvg: new Uint8Array(0) };

Object.assign(exports, {
  kDrag, kOptimum, kProject, kDragSvg, kOptimumSvg, kName, kDragSvgFull, kDragSvgYacht,
  asOutputName, kHullProject, kHullSvg, nSyncBytes, oEncoder, oDecoder, oModelOf, oState, oHull,
});
