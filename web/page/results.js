// The results of the project: the resistance table, the pictures, the
// optimum's Froude number and the design at its own speed.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const values = require('./values.js');
const status = require('./status.js');
const pictures = require('./pictures.js');
const comparison = require('./comparison.js');
const polar = require('./polar.js');

const { oState, oModelOf } = state;
const { sFix } = values;

function showTable(oResult) {
  const oBox = $('table-box');
  oBox.replaceChildren();
  if (!oResult.table) return;
  // Only a run that completes has a design's Froude number to give it at.
  if (oResult.diagnosis.completes) oBox.appendChild(status.measuredErrorBox(oResult.diagnosis));
  const oGrid = oResult.grid;
  oBox.appendChild(el('div', 'table-scroll')).appendChild(
    dragTable(oModelOf.aoDragColumn, oResult.table, oGrid && oGrid.design ? oGrid.froude : null));
  oBox.appendChild(el('p', 'note', 'Shaded rows (Fn above 0.45) have no towing-tank runs behind ' +
    'them: the regression extrapolates there, and its figures are not to be trusted (its total ' +
    'may even fall as the speed rises). The outlined row is the design\'s Froude number.'));
}

// The resistance table: a column for each of aoColumn (the model's list,
// as kelvaron_drag_columns gives it), a row for each of oTable.rows (as
// kelvaron_compute gives them, a cell per column), the row at the
// optimizer's Froude number dDesignFn (null for none) outlined.
function dragTable(aoColumn, oTable, dDesignFn) {
  const sDesignFn = dDesignFn === null ? '' : sFix(dDesignFn, 3);
  const oTableElement = el('table', 'drag');
  oTableElement.id = 'drag-table';
  oTableElement.appendChild(el('caption', '', 'Resistance by Froude number: the columns of drag.prn as it ' +
    'prints them, then those only the model\'s table has'));
  const oHead = el('tr');
  for (const oColumn of aoColumn) {
    const oCell = el('th', '', oColumn.label);
    if (oColumn.unit && oColumn.unit !== oColumn.label) oCell.appendChild(el('span', 'column-unit', oColumn.unit));
    oCell.scope = 'col';
    oCell.dataset.column = oColumn.name;
    oHead.appendChild(oCell);
  }
  oTableElement.appendChild(el('thead')).appendChild(oHead);
  const oBody = el('tbody');
  for (const oRow of oTable.rows) {
    const oLine = el('tr');
    if (oRow.beyond) oLine.classList.add('beyond');
    if (oRow.cells[0] === sDesignFn) oLine.classList.add('design');
    oRow.cells.forEach((s, n) => {
      const oCell = el(n === 0 ? 'th' : 'td', aoColumn[n].name === 'total' ? 'num total' : 'num', s);
      if (n === 0) oCell.scope = 'row';
      oCell.dataset.column = aoColumn[n].name;
      oLine.appendChild(oCell);
    });
    oBody.appendChild(oLine);
  }
  oTableElement.appendChild(oBody);
  return oTableElement;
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
  polar.update();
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
    : `No resistance at the design speed: ${oDesign.refusal}.`;
  $('design-at-speed').dataset.total = oPoint ? String(oPoint.total) : '';
}

Object.assign(exports, { show, showDragPicture, dragTable });
