// The results of the project: the resistance table, the pictures, the
// optimum's Froude number and the design at its own speed.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const values = require('./values.js');
const status = require('./status.js');
const pictures = require('./pictures.js');
const comparison = require('./comparison.js');

const { oState, oModelOf } = state;
const { sFix } = values;

function showTable(oResult) {
  const oBox = $('table-box');
  oBox.replaceChildren();
  if (!oResult.table) return;
  // Only a run that completes has a design's Froude number to give it at.
  if (oResult.diagnosis.completes) oBox.appendChild(status.measuredErrorBox(oResult.diagnosis));
  const oGrid = oResult.grid;
  const sDesignFn = oGrid && oGrid.design ? sFix(oGrid.froude, 3) : '';
  const oTable = el('table', 'drag');
  oTable.id = 'drag-table';
  oTable.appendChild(el('caption', '', 'Resistance by Froude number: the columns of drag.prn as it ' +
    'prints them, then those only the model\'s table has'));
  // Every column of the model's table, in its order.
  const aoColumn = oModelOf.aoDragColumn;
  const oHead = el('tr');
  for (const oColumn of aoColumn) {
    const oCell = el('th', '', oColumn.label);
    if (oColumn.unit && oColumn.unit !== oColumn.label) oCell.appendChild(el('span', 'column-unit', oColumn.unit));
    oCell.scope = 'col';
    oCell.dataset.column = oColumn.name;
    oHead.appendChild(oCell);
  }
  oTable.appendChild(el('thead')).appendChild(oHead);
  const oBody = el('tbody');
  for (const oRow of oResult.table.rows) {
    const oLine = el('tr');
    if (oRow.froude > 0.45 + 1e-9) oLine.classList.add('beyond');
    if (oRow.cells[0] === sDesignFn) oLine.classList.add('design');
    oRow.cells.forEach((s, n) => {
      const oCell = el(n === 0 ? 'th' : 'td', aoColumn[n].name === 'total' ? 'num total' : 'num', s);
      if (n === 0) oCell.scope = 'row';
      oLine.appendChild(oCell);
    });
    oBody.appendChild(oLine);
  }
  oTable.appendChild(oBody);
  oBox.appendChild(el('div', 'table-scroll')).appendChild(oTable);
  oBox.appendChild(el('p', 'note', 'Shaded rows (Fn above 0.45) have no towing-tank runs behind ' +
    'them: the regression extrapolates there, and its figures are not to be trusted (its total ' +
    'may even fall as the speed rises). The outlined row is the design\'s Froude number.'));
}

function show(oResult, aabOutput) {
  oState.oResult = oResult;
  oState.aabOutput = aabOutput;
  $('project-name-shown').textContent = state.oDecoder.decode(aabOutput[state.kName]);
  $('project-source').textContent = oState.sSource
    ? `${oState.sSource}${oState.bAsLoaded ? '' : ', edited'}` : '';
  status.showStatus(oResult);
  status.showDiagnosis(oResult.diagnosis);
  showTable(oResult);
  showDragPicture();
  pictures.showPicture('optimum-picture', aabOutput[state.kOptimumSvg], 'Total resistance over Cp and LCB');
  showOptimumFroude(oResult);
  showDesignSpeed(oResult);
  comparison.showComparison();
  const anOutput = [state.kDrag, state.kOptimum, state.kProject, state.kDragSvg, state.kOptimumSvg];
  const asButton = ['download-drag', 'download-optimum', 'download-project', 'download-drag-svg',
    'download-optimum-svg'];
  anOutput.forEach((nOutput, n) => { $(asButton[n]).disabled = aabOutput[nOutput].length === 0; });
}

// The speeds a yacht sails at, or the whole table on request; the kept
// variants' totals drawn over it.
function showDragPicture() {
  const aab = oState.aabOutput;
  pictures.showPicture('drag-picture', $('full-range').checked ? aab[state.kDragSvgFull] : aab[state.kDragSvgYacht],
    'Resistance components against boat speed');
  comparison.drawVariantCurves();
}

function showOptimumFroude(oResult) {
  const oGrid = oResult.grid;
  const nBoat = oModelOf.aoField.findIndex((f) => f.key === 'BoatSpeed');
  $('optimum-froude').textContent = oGrid
    ? `The map is computed at Froude number ${sFix(oGrid.froude, 3)} (${sFix(oGrid.designKnots, 2)} ` +
      `knots): BoatSpeed ${oState.asText[nBoat]} taken to the optimizer's step of 0.025 at or below it.`
    : '';
}

// The design speed in knots beside BoatSpeed, as the model takes
// BoatSpeed on this Lwl, and the design's total at exactly that speed.
function showDesignSpeed(oResult) {
  const oDesign = oResult.design;
  const oPoint = oDesign.point;
  const oKnots = $('design-knots');
  if (document.activeElement !== oKnots) oKnots.value = oPoint ? values.sShown(oPoint.knots) : '';
  $('design-at-speed').textContent = oPoint
    ? `At ${sFix(oPoint.knots, 2)} kn (Fn ${values.sSaved(oPoint.froude)}) the design's total resistance ` +
      `is ${sFix(oPoint.total, 1)} N, effective power ${sFix(oPoint.powerKw, 2)} kW` +
      (oPoint.measured ? ` (measured band ±${sFix(oPoint.rmsNewtons, 1)} N).` : '; no measured data at this speed.')
    : `No resistance at the design speed: ${sWhyNone(oDesign)}.`;
  $('design-at-speed').dataset.total = oPoint ? String(oPoint.total) : '';
}

// Why the model gives a speed no resistance, in its own words: the hull
// check's code and console message, or what it could not compute.
function sWhyNone(oSpeed) {
  if (oSpeed.code !== undefined) {
    const sMessage = oSpeed.message.replace(/\s+/g, ' ').replace(/^ ?- /, '').trim();
    return `hull check code ${oSpeed.code}${sMessage ? ` (${sMessage})` : ''}`;
  }
  return oSpeed.error || 'no speed given';
}

Object.assign(exports, { show, showDragPicture });
