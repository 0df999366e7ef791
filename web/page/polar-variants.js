// The kept variants by their polars with the page's sail plan: each
// wind speed's beat and run VMG of the current design and of each variant
// side by side, and their polar pictures in a row. The variants' polars
// are computed in the worker, one at a time after the current design's,
// and kept by the variant's text and the polar's settings.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const values = require('./values.js');
const jobs = require('./jobs.js');
const pictures = require('./pictures.js');
const variants = require('./variants.js');
const polar = require('./polar.js');

const { sFix } = values;

// The variants compared by their polars: the first few kept, each polar
// some 60 points of equilibrium.
const nMostVariants = 8;

const mAnswer = new Map();  // a variant's key -> the model's answer
const asAsked = new Set();  // the keys asked of the worker and not yet answered
let oCurrent = null;        // the current design's answer
const sKeyOf = (oVariant) => `${polar.sSettingsKey()}\n${oVariant.sStored}`;

function currentShown(oAnswer) {
  oCurrent = oAnswer;
  show();
}

// The beat or the run of a wind speed in an answer, or null.
const optimumOf = (oAnswer, sKind, dTws) =>
  (oAnswer ? oAnswer.points.find((o) => o.kind === sKind && o.tws === dTws) || null : null);

function vmgHead(aoDesign) {
  const oNames = el('tr');
  oNames.appendChild(el('th', '', 'True wind'));
  const oParts = el('tr');
  oParts.appendChild(el('th', 'num', 'kn'));
  aoDesign.forEach((oDesign) => {
    const oCell = el('th', '', oDesign.sName);
    oCell.colSpan = 2;
    if (oDesign.sColour) oCell.style.borderTop = `6px solid ${oDesign.sColour}`;
    oNames.appendChild(oCell);
    for (const s of ['Beat', 'Run']) oParts.appendChild(el('th', 'num', s));
  });
  const oHead = el('thead');
  oHead.append(oNames, oParts);
  return oHead;
}

// A VMG and its angle, and for a variant how much more VMG (toward the
// wind or away from it) it makes than the current design, in percent;
// "…" while the worker computes it, "—" without an equilibrium.
function vmgCell(oDesign, sKind, dTws, bVariant) {
  if (!oDesign.oAnswer) return el('td', 'num pending', '…');
  const oAt = optimumOf(oDesign.oAnswer, sKind, dTws);
  if (!oAt || !oAt.solved) return el('td', 'num', '—');
  const oCell = el('td', 'num', sFix(oAt.vmg, 3));
  oCell.dataset.vmg = String(oAt.vmg);
  oCell.appendChild(el('span', 'vmg-angle', `${sFix(oAt.twa, 1)}°`));
  const oBase = optimumOf(oCurrent, sKind, dTws);
  if (bVariant && oBase && oBase.solved && oBase.vmg !== 0) {
    const dPercent = (oAt.vmg - oBase.vmg) / oBase.vmg * 100;
    oCell.appendChild(el('span', 'vmg-diff', `${dPercent >= 0 ? '+' : ''}${sFix(dPercent, 1)} %`));
  }
  return oCell;
}

function vmgTable(aoDesign) {
  const oTable = $('vmg-table');
  oTable.replaceChildren();
  const adTws = [...new Set(oCurrent.points.filter((o) => o.kind === 'beat').map((o) => o.tws))];
  if (!adTws.length) return;
  oTable.appendChild(el('caption', '', 'The best VMG upwind (beat) and downwind (run) at each true ' +
    'wind speed in knots, the true wind angle under it; beside a variant\'s, how much more (+) or ' +
    'less VMG it makes than the current design'));
  oTable.appendChild(vmgHead(aoDesign));
  const oBody = el('tbody');
  for (const dTws of adTws) {
    const oRow = el('tr');
    const oTws = el('th', 'num', sFix(dTws, 1));
    oTws.scope = 'row';
    oRow.appendChild(oTws);
    aoDesign.forEach((oDesign, n) => {
      oRow.append(vmgCell(oDesign, 'beat', dTws, n > 0), vmgCell(oDesign, 'run', dTws, n > 0));
    });
    oBody.appendChild(oRow);
  }
  oTable.appendChild(oBody);
}

// A design's polar picture with its name, or the model's last word on why
// it has none.
function polarFigure(oDesign) {
  const oFigure = el('figure', 'polar-variant');
  if (oDesign.sColour) oFigure.style.borderTopColor = oDesign.sColour;
  oFigure.appendChild(el('figcaption', '', oDesign.sName));
  const oBox = oFigure.appendChild(el('div', 'svg-box'));
  const oAnswer = oDesign.oAnswer;
  const oSvg = oAnswer && oAnswer.svg ? pictures.pictureOf(state.oEncoder.encode(oAnswer.svg),
    `Speed polar of ${oDesign.sName}`) : null;
  if (oSvg) oBox.appendChild(oSvg);
  else if (!oAnswer) oBox.appendChild(el('p', 'note', 'Computing…'));
  else oBox.appendChild(el('p', 'note', oAnswer.messages[oAnswer.messages.length - 1] || ''));
  return oFigure;
}

let bShowDue = false;
function showSoon() {
  if (bShowDue) return;
  bShowDue = true;
  setTimeout(() => { bShowDue = false; show(); }, 0);
}

// The comparison as far as it is known; what is missing is asked of the
// worker.
function show() {
  const oBox = $('polar-compare');
  const aoAll = variants.variantList();
  if (!polar.bHasSails() || !aoAll.length || !oCurrent || !state.oState.oResult) {
    oBox.hidden = true;
    delete oBox.dataset.pending;
    jobs.forgetPolars((sSlot) => sSlot === 'current');
    return;
  }
  oBox.hidden = false;
  const aoVariant = aoAll.slice(0, nMostVariants);
  const asKey = aoVariant.map(sKeyOf);
  for (const sKey of [...mAnswer.keys()]) if (!asKey.includes(sKey)) mAnswer.delete(sKey);
  for (const sKey of [...asAsked]) if (!asKey.includes(sKey)) asAsked.delete(sKey);
  jobs.forgetPolars((sSlot) => sSlot === 'current' || asKey.includes(sSlot));
  aoVariant.forEach((oVariant, n) => {
    const sKey = asKey[n];
    if (mAnswer.has(sKey) || asAsked.has(sKey)) return;
    asAsked.add(sKey);
    jobs.polarInWorker(sKey, polar.polarJob(oVariant.abText, oVariant.sName), (oAnswer) => {
      if (!asAsked.delete(sKey)) return;
      mAnswer.set(sKey, oAnswer);
      showSoon();
    });
  });
  const aoDesign = [{ sName: 'Current design', sColour: '', oAnswer: oCurrent }].concat(aoVariant.map(
    (o, n) => ({ sName: o.sName, sColour: variants.sVariantColour(n), oAnswer: mAnswer.get(asKey[n]) || null })));
  $('polar-compare-note').textContent = `By their polars with the sail plan ${$('sails-name').textContent}` +
    (aoAll.length > nMostVariants ? `: the first ${nMostVariants} of the ${aoAll.length} kept variants.` : '.');
  vmgTable(aoDesign);
  $('polar-variants').replaceChildren(...aoDesign.map(polarFigure));
  if (aoDesign.some((o) => !o.oAnswer)) oBox.dataset.pending = 'true';
  else delete oBox.dataset.pending;
}

Object.assign(exports, { currentShown, show });
