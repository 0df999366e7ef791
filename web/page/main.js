// Kelvaron's page: the form of a project file, recomputed by the model on
// every change, its canoe body perhaps from a hull's mesh. File text
// reaches the page only through textContent; the pictures come from the
// model as XML with their text escaped. This module starts the page and
// wires its controls.
/* global createKelvaronModel */
const { $ } = require('./dom.js');
const { modelOptions, speedPointOn } = require('./model-calls.js');
const { runModel, worker } = require('./jobs.js');
const state = require('./state.js');
const form = require('./form.js');
const project = require('./project.js');
const hull = require('./hull.js');
const results = require('./results.js');
const status = require('./status.js');
const variants = require('./variants.js');
const comparison = require('./comparison.js');
const pictures = require('./pictures.js');
const polar = require('./polar.js');

const { oModelOf } = state;

// On a narrow screen one panel at a time.
function showTab(sTab) {
  $('layout').dataset.tab = sTab;
  $('tab-design').setAttribute('aria-pressed', String(sTab === 'design'));
  $('tab-results').setAttribute('aria-pressed', String(sTab === 'results'));
  window.scrollTo(0, 0);
}

function wire() {
  $('project-file').addEventListener('change', (e) => {
    project.openFile(e.target.files[0]);
    e.target.value = '';
  });
  for (const sId of ['units-metric', 'units-imperial']) {
    $(sId).addEventListener('change', () => {
      state.oState.bDisplayMetric = $('units-metric').checked;
      // A text typed in the other units and not taken is dropped with them.
      if (state.oState.aoTyped.some(Boolean)) {
        state.oState.aoTyped = [];
        project.recompute();
      }
      form.fillForm(-1);
    });
  }
  $('convert-project').addEventListener('click', form.convertProject);
  $('hull-file').addEventListener('change', (e) => {
    if (e.target.files[0]) hull.openHull(e.target.files[0]);
    e.target.value = '';
  });
  // A draft or a displacement: typing one clears the other.
  for (const [sId, sOther] of [['hull-draft', 'hull-displacement'], ['hull-displacement', 'hull-draft']]) {
    $(sId).addEventListener('input', () => {
      if ($(sId).value.trim()) $(sOther).value = '';
      hull.applyHull();
    });
  }
  for (const sId of ['hull-units', 'hull-forward', 'hull-up', 'hull-half']) {
    $(sId).addEventListener('change', hull.applyHull);
  }
  $('download-hull-svg').addEventListener('click', () => project.saveBytes(state.oHull.abSvg, 'lines.svg'));
  $('full-range').addEventListener('change', results.showDragPicture);
  $('keep-variant').addEventListener('click', variants.keepVariant);
  for (const sId of ['compare-knots-2', 'compare-knots-3']) $(sId).addEventListener('input', comparison.showComparison);
  $('tab-design').addEventListener('click', () => showTab('design'));
  $('tab-results').addEventListener('click', () => showTab('results'));
  [['download-drag', state.kDrag], ['download-optimum', state.kOptimum],
    ['download-project', state.kProject], ['download-drag-svg', state.kDragSvg],
    ['download-optimum-svg', state.kOptimumSvg]]
    .forEach(([sId, n]) => $(sId).addEventListener('click', () => project.download(n)));
  // A file dropped anywhere opens; the overlay says so while it hovers.
  let nDepth = 0;
  const oOverlay = $('drop-overlay');
  const bFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  document.addEventListener('dragenter', (e) => {
    if (!bFiles(e)) return;
    e.preventDefault();
    ++nDepth;
    oOverlay.hidden = false;
  });
  document.addEventListener('dragover', (e) => { if (bFiles(e)) e.preventDefault(); });
  document.addEventListener('dragleave', () => {
    if (--nDepth <= 0) { nDepth = 0; oOverlay.hidden = true; }
  });
  document.addEventListener('drop', (e) => {
    if (!bFiles(e)) return;
    e.preventDefault();
    nDepth = 0;
    oOverlay.hidden = true;
    project.openFile(e.dataTransfer.files[0]);
  });
}

// Times of full recomputations (table, grid, pictures, page), in ms.
function measure(nTimes) {
  const adMs = [];
  for (let n = 0; n < nTimes; ++n) {
    const dStart = performance.now();
    project.recompute();
    adMs.push(performance.now() - dStart);
  }
  return adMs;
}

// The model's WebAssembly, compiled once: the workers start with it at
// once, so that a large file or a comparison finds them ready, while the
// page makes its own model of it.
WebAssembly.compile(project.exampleBytes('model-wasm')).then((oCompiled) => {
  oModelOf.oCompiled = oCompiled;
  worker();
  return createKelvaronModel(modelOptions(oCompiled));
}).then((oLoaded) => {
  const oModel = oLoaded;
  oModelOf.oModel = oModel;
  oModelOf.aoField = JSON.parse(oModel.UTF8ToString(oModel._kelvaron_fields()));
  oModelOf.aoDragColumn = JSON.parse(oModel.UTF8ToString(oModel._kelvaron_drag_columns()));
  form.buildForm();
  wire();
  pictures.wireFullSize();
  polar.startPolar();
  project.loadProject(project.exampleBytes(), 'examples/sloop.kvp');
  variants.startVariants();
  // For the tests: the model on any text, and the page's own timing.
  window.kelvaronPage = { measure, recompute: project.recompute, loadProject: project.loadProject, runModel,
    dragColumns: () => oModelOf.aoDragColumn,
    dragTable: (aoColumn, oTable) => results.dragTable(aoColumn, oTable, null),
    speedPoint: (sText, dValue, bKnots) => speedPointOn(oModel, state.oEncoder.encode(sText), dValue, bKnots) };
  document.body.dataset.ready = 'true';
}, (oError) => {
  status.setStatus('bad', 'The model could not be started in this browser.', [String(oError)]);
});
