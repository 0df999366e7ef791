// The kept variants beside the current design: their totals at three
// speeds, and their curves over the drag picture.
const { $, el } = require('./dom.js');
const { speedPointOn } = require('./model-calls.js');
const state = require('./state.js');
const values = require('./values.js');
const variants = require('./variants.js');
const speeds = require('./variant-speeds.js');

const { oModelOf } = state;
const { sFix } = values;

// What is still being computed, for the table and for the curves.
const oPending = { bTable: false, bCurves: false };
function markPending(sPart, bPending) {
  oPending[sPart] = bPending;
  const oBox = $('variants-box');
  if (oPending.bTable || oPending.bCurves) oBox.dataset.pending = 'true';
  else delete oBox.dataset.pending;
}

// Both again, when more of the variants' figures have come.
function refresh() {
  showComparison();
  drawVariantCurves();
}

function compareHead(adKnots) {
  const oHead = el('tr');
  oHead.appendChild(el('th', '', 'Design'));
  adKnots.forEach((d, n) => {
    const oCell = el('th', '', `${sFix(d, 2)} kn${n === 0 ? ' (design)' : ''}`);
    oCell.colSpan = 3;
    oHead.appendChild(oCell);
  });
  const oUnits = el('tr');
  oUnits.appendChild(el('th'));
  for (let n = 0; n < 3; ++n) {
    for (const s of ['Total N', 'kW', 'vs current']) oUnits.appendChild(el('th', 'num', s));
  }
  const oHeader = el('thead');
  oHeader.append(oHead, oUnits);
  return oHeader;
}

// One row: a total, its power and its difference from the current design
// at each speed; "…" while the worker computes it.
function compareRow(oRow, nRow, aoCurrent) {
  const oLine = el('tr', nRow === 0 ? 'current' : 'variant');
  const oName = el('th', '', oRow.sName);
  oName.scope = 'row';
  if (nRow > 0) oName.style.borderLeft = `6px solid ${variants.sVariantColour(nRow - 1)}`;
  oLine.appendChild(oName);
  oRow.aoAt.forEach((oAt, n) => {
    if (oAt === undefined) {
      oLine.append(el('td', 'num total pending', '…'), el('td', 'num', '…'), el('td', 'num', ''));
      return;
    }
    const oTotal = el('td', 'num total', oAt ? sFix(oAt.total, 1) : '—');
    if (oAt) oTotal.dataset.total = String(oAt.total);
    const oBase = aoCurrent[n];
    const dDiff = oAt && oBase ? oAt.total - oBase.total : NaN;
    oLine.append(oTotal, el('td', 'num', oAt ? sFix(oAt.powerKw, 2) : '—'),
      el('td', 'num', nRow === 0 || !Number.isFinite(dDiff) ? '' : `${dDiff >= 0 ? '+' : ''}` +
        `${sFix(dDiff, 1)} N (${dDiff >= 0 ? '+' : ''}${sFix(dDiff / oBase.total * 100, 1)} %)`));
  });
  return oLine;
}

// Each variant's total at the design's speed and the two speeds asked
// for, beside the current design's, from the model at each speed: the
// current design's here, the variants' from the worker as they come.
function showComparison() {
  const oTable = $('compare-table');
  oTable.replaceChildren();
  const aoVariant = variants.variantList();
  const oDesign = state.oState.oResult && state.oState.oResult.design;
  if (!aoVariant.length || !oDesign) {
    markPending('bTable', false);
    speeds.want(aoVariant, { adKnots: [] }, refresh);
    return;
  }
  const adKnots = [oDesign.point ? oDesign.point.knots : NaN,
    values.readReal($('compare-knots-2').value), values.readReal($('compare-knots-3').value)];
  oTable.appendChild(compareHead(adKnots));
  const abCurrent = values.abRecordText();
  const aoCurrent = adKnots.map((d) => speedPointOn(oModelOf.oModel, abCurrent, d, true).point);
  const aoRow = [{ sName: 'Current design', aoAt: aoCurrent }].concat(aoVariant.map((o) => ({
    sName: o.sName, aoAt: adKnots.map((d) => speeds.pointAt(o, d)) })));
  const oBody = el('tbody');
  aoRow.forEach((oRow, nRow) => oBody.appendChild(compareRow(oRow, nRow, aoCurrent)));
  oTable.appendChild(oBody);
  const bPending = aoRow.some((o) => o.aoAt.includes(undefined));
  markPending('bTable', bPending);
  speeds.want(aoVariant, { adKnots }, refresh);
}

// The variants' totals over the drag picture, in its own coordinates:
// the picture's total curve passes through the rows, so its scales follow
// from the rows' speeds and totals as the file prints them.
function drawVariantCurves() {
  const oSvg = $('drag-picture').querySelector('svg');
  const oLegend = $('variant-legend');
  oLegend.replaceChildren();
  const oOld = oSvg && oSvg.querySelector('#variant-curves');
  if (oOld) oOld.remove();
  markPending('bCurves', false);
  // No picture to draw on: no curves wanted.
  speeds.want(variants.variantList(), { oRange: null }, refresh);
  if (!oSvg || !variants.variantList().length || !state.oState.oResult || !state.oState.oResult.table) return;
  const oTotal = oSvg.querySelector('polyline#total');
  if (!oTotal) return;
  const aad = oTotal.getAttribute('points').trim().split(/\s+/).map((s) => s.split(',').map(Number));
  const nKnots = oModelOf.aoDragColumn.findIndex((o) => o.name === 'speed_knots');
  const nTotalColumn = oModelOf.aoDragColumn.findIndex((o) => o.name === 'total');
  // The first nRows rows, each nStep points apart (1 for a curve through
  // the rows, more for one sampled between them), whichever fits.
  let oX = null, oY = null;
  for (let nRows = state.oState.oResult.table.rows.length; nRows >= 2 && !(oX && oY); --nRows) {
    const nStep = (aad.length - 1) / (nRows - 1);
    if (!Number.isInteger(nStep)) continue;
    const aoRows = state.oState.oResult.table.rows.slice(0, nRows);
    const aadAt = aoRows.map((o, n) => aad[n * nStep]);
    oX = fitLine(aoRows.map((o) => Number(o.cells[nKnots])), aadAt.map((a) => a[0]));
    oY = fitLine(aoRows.map((o) => Number(o.cells[nTotalColumn])), aadAt.map((a) => a[1]));
  }
  if (!oX || !oY) return;
  // The plotting area: the grid's lines.
  const aoGrid = [...oSvg.querySelectorAll('line.grid')];
  const adEdge = (s) => aoGrid.map((o) => Number(o.getAttribute(s)));
  const dLeft = Math.min(...adEdge('x1'), ...adEdge('x2')), dRight = Math.max(...adEdge('x1'), ...adEdge('x2'));
  const dTop = Math.min(...adEdge('y1'), ...adEdge('y2')), dBottom = Math.max(...adEdge('y1'), ...adEdge('y2'));
  const sNs = 'http://www.w3.org/2000/svg';
  const make = (sTag, oAttributes) => {
    const o = document.createElementNS(sNs, sTag);
    for (const [s, v] of Object.entries(oAttributes)) o.setAttribute(s, String(v));
    return o;
  };
  const oGroup = make('g', { id: 'variant-curves' });
  const oClip = make('clipPath', { id: 'variant-clip' });
  oClip.appendChild(make('rect', { x: dLeft, y: dTop, width: dRight - dLeft, height: dBottom - dTop }));
  oGroup.appendChild(oClip);
  const oRange = { dFrom: (dLeft - oX.b) / oX.a, dTo: (dRight - oX.b) / oX.a };
  const aoVariant = variants.variantList();
  let bPending = false;
  aoVariant.forEach((oVariant, n) => {
    const adTotal = speeds.curveOf(oVariant, oRange);
    if (adTotal === undefined) {
      bPending = true;
      return;
    }
    const nSteps = adTotal.length - 1;
    const asPoint = [];
    adTotal.forEach((dTotal, i) => {
      const dKnots = oRange.dFrom + (oRange.dTo - oRange.dFrom) * i / nSteps;
      if (dTotal !== null) asPoint.push(`${(oX.a * dKnots + oX.b).toFixed(2)},${(oY.a * dTotal + oY.b).toFixed(2)}`);
    });
    const oLine = make('polyline', { class: 'variant-curve', fill: 'none', stroke: variants.sVariantColour(n),
      'stroke-width': 2, 'stroke-dasharray': '7 4', 'clip-path': 'url(#variant-clip)',
      points: asPoint.join(' ') });
    oLine.dataset.variant = String(n);
    const oTitle = make('title', {});
    oTitle.textContent = `${oVariant.sName}: total resistance`;
    oLine.appendChild(oTitle);
    oGroup.appendChild(oLine);
    const oKey = el('span', 'legend-item', oVariant.sName);
    oKey.style.borderColor = variants.sVariantColour(n);
    oLegend.appendChild(oKey);
  });
  oSvg.appendChild(oGroup);
  markPending('bCurves', bPending);
  speeds.want(aoVariant, { oRange }, refresh);
}

// y = a x + b through the points by least squares; null unless they lie
// on it within a pixel (a picture drawn some other way).
function fitLine(adX, adY) {
  const n = adX.length;
  if (n < 2 || adY.length !== n) return null;
  const dMx = adX.reduce((d, x) => d + x, 0) / n, dMy = adY.reduce((d, y) => d + y, 0) / n;
  let dSxy = 0, dSxx = 0;
  for (let i = 0; i < n; ++i) { dSxy += (adX[i] - dMx) * (adY[i] - dMy); dSxx += (adX[i] - dMx) ** 2; }
  if (!(dSxx > 0)) return null;
  const a = dSxy / dSxx, b = dMy - a * dMx;
  return adX.every((x, i) => Math.abs(a * x + b - adY[i]) < 1) ? { a, b } : null;
}

Object.assign(exports, { showComparison, drawVariantCurves });
