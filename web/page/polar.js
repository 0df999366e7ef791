// How fast she sails: the speed polar of the project with a sail plan (the
// example sloop's, or a .sails file dropped or chosen), computed in the
// worker by the model as kelvaron --polar computes it, drawn as
// kelvaron-plot --polar --narrow draws it, its CSV as the table and the
// download, and the model's messages as they are. File text reaches the
// page only as textContent and the picture's escaped SVG.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const jobs = require('./jobs.js');
const pictures = require('./pictures.js');
const project = require('./project.js');
const polarVariants = require('./polar-variants.js');

const oPolar = {
  abSails: null,  // the sail plan's bytes; null before one is loaded
  sSailsName: '',
  nSails: 0,      // counts the sail plans loaded: the variants' cache key
  oAnswer: null,
  abCsv: new Uint8Array(0),
  abSvg: new Uint8Array(0),
};

// The polar's job for a project text: the sail plan and the options shown.
function polarJob(abProject, sProjectName) {
  return {
    abProject, sProjectName, abSails: oPolar.abSails, sSailsName: oPolar.sSailsName,
    sTws: $('polar-tws').value.trim(), sTwa: $('polar-twa').value.trim(),
    bExtrapolate: $('polar-extrapolate').checked,
  };
}
// What a variant's polar depends on besides its own text.
const sSettingsKey = () => JSON.stringify([oPolar.nSails, $('polar-tws').value.trim(),
  $('polar-twa').value.trim(), $('polar-extrapolate').checked]);
const bHasSails = () => oPolar.abSails !== null;

function setSails(abSails, sName) {
  oPolar.abSails = abSails;
  oPolar.sSailsName = sName;
  oPolar.nSails += 1;
  $('sails-name').textContent = sName;
  update();
}

function openSails(oFile) {
  if (!oFile) return;
  oFile.arrayBuffer().then((ab) => setSails(new Uint8Array(ab), oFile.name), () => {
    $('polar-status').textContent = `${oFile.name} cannot be read.`;
    $('polar-status').className = 'polar-status bad';
  });
}

// The current project's polar anew, and the variants' beside it.
function update() {
  if (!bHasSails() || !state.oState.oResult) return;
  const oJob = polarJob(state.oState.abText, state.oState.sSource || 'Kelvaron.kvp');
  $('polar-box').dataset.pending = 'true';
  jobs.polarInWorker('current', oJob, (oAnswer) => show(oAnswer, oJob));
  polarVariants.show();
}

// The model's CSV as a table: its header's cells, a row per point with
// its cells as printed; a rule above each wind speed's first row.
function polarTable(oAnswer) {
  const oTable = $('polar-table');
  oTable.replaceChildren();
  if (!oAnswer.columns.length) return;
  oTable.appendChild(el('caption', '', 'The polar as kelvaron --polar prints it: a row per true wind ' +
    'speed and angle, then the beat and the run of that wind speed'));
  const oHead = el('tr');
  for (const s of oAnswer.columns) {
    const oCell = el('th', '', s);
    oCell.scope = 'col';
    oHead.appendChild(oCell);
  }
  oTable.appendChild(el('thead')).appendChild(oHead);
  const oBody = el('tbody');
  let dTws = null;
  for (const oPoint of oAnswer.points) {
    const oRow = el('tr', `row-${oPoint.kind}${oPoint.solved ? '' : ' unsolved'}`);
    if (oPoint.tws !== dTws) oRow.classList.add('wind-start');
    dTws = oPoint.tws;
    oPoint.cells.forEach((s, n) => {
      const oCell = el(n === 0 ? 'th' : 'td', n === 0 || n === oPoint.cells.length - 1 ? '' : 'num', s);
      if (n === 0) oCell.scope = 'row';
      oRow.appendChild(oCell);
    });
    oBody.appendChild(oRow);
  }
  oTable.appendChild(oBody);
}

function show(oAnswer, oJob) {
  delete $('polar-box').dataset.pending;
  oPolar.oAnswer = oAnswer;
  oPolar.abCsv = state.oEncoder.encode(oAnswer.csv || '');
  oPolar.abSvg = state.oEncoder.encode(oAnswer.svg || '');
  const nPoints = oAnswer.points.length;
  const nUnsolved = oAnswer.points.filter((o) => !o.solved).length;
  const sWhat = `${oJob.sSailsName} on ${oJob.sProjectName}`;
  let sStatus = `No polar of ${sWhat}; the model says why below.`;
  let sKind = 'bad';
  if (oAnswer.csv && oAnswer.status === 0) {
    sStatus = `The polar of ${sWhat}: ${nPoints} points, each in equilibrium.`;
    sKind = 'good';
  } else if (oAnswer.csv) {
    sStatus = nUnsolved
      ? `The polar of ${sWhat}: ${nUnsolved} of ${nPoints} points have no equilibrium; their rows say why.`
      : `The polar of ${sWhat}, with the model's remarks below.`;
    sKind = 'warn';
  }
  $('polar-status').textContent = sStatus;
  $('polar-status').className = `polar-status ${sKind}`;
  $('polar-messages').replaceChildren(...oAnswer.messages.map((s) => el('li', '', s)));
  pictures.showPicture('polar-picture', oPolar.abSvg,
    `Boat speed against true wind angle of ${oJob.sProjectName} with ${oJob.sSailsName}`);
  polarTable(oAnswer);
  $('download-polar').disabled = !oPolar.abCsv.length;
  $('download-polar-svg').disabled = !oPolar.abSvg.length;
  polarVariants.currentShown(oAnswer);
}

function startPolar() {
  $('sails-file').addEventListener('change', (e) => {
    openSails(e.target.files[0]);
    e.target.value = '';
  });
  $('example-sails-button').addEventListener('click', () =>
    setSails(project.exampleBytes('example-sails'), 'examples/sloop.sails'));
  for (const sId of ['polar-tws', 'polar-twa']) $(sId).addEventListener('input', update);
  $('polar-extrapolate').addEventListener('change', update);
  $('download-polar').addEventListener('click', () => project.saveBytes(oPolar.abCsv, 'polar.csv'));
  $('download-polar-svg').addEventListener('click', () => project.saveBytes(oPolar.abSvg, 'polar.svg'));
  setSails(project.exampleBytes('example-sails'), 'examples/sloop.sails');
}

Object.assign(exports, { startPolar, openSails, update, polarJob, sSettingsKey, bHasSails });
