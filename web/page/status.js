// The verdict on the project and what to change in it, as the model's
// diagnosis says.
const { $, el } = require('./dom.js');
const { oModelOf, oState } = require('./state.js');
const { sFix, oWithTyped } = require('./values.js');

// The most problems the page lists; the rest are counted.
const nMaxListed = 200;

// The verdict first: green only for a project without a problem the
// diagnosis lists; otherwise how many and the first. Then the run's own
// headline and its lines.
function setStatus(sKind, sHeadline, asLines, oDiagnosis) {
  const oD = oDiagnosis && oWithTyped(oDiagnosis);
  const oStatus = $('status');
  oStatus.replaceChildren();
  const nProblems = oD ? oD.problemCount : 0;
  const sVerdictKind = sKind === 'good' && nProblems > 0 ? 'warn' : sKind;
  oStatus.className = `status ${sVerdictKind}`;
  const oVerdict = el('p', 'headline', sHeadline);
  oVerdict.id = 'verdict';
  oVerdict.dataset.problems = String(nProblems);
  if (nProblems > 0) {
    const oFirst = oD.problems[0];
    const sWhere = [oFirst.key, oFirst.line && oState.bAsLoaded ? `line ${oFirst.line}` : '']
      .filter(Boolean).join(', ');
    oVerdict.textContent = `${nProblems} ${nProblems === 1 ? 'problem' : 'problems'} to fix; ` +
      `the first${sWhere ? ` (${sWhere})` : ''}: ${oFirst.text}`;
    oStatus.appendChild(oVerdict);
    // Below the problems, what the run makes of the file as it reads it.
    oStatus.appendChild(el('p', 'headline', sKind === 'good'
      ? 'With the values as the reader takes them, the hull passes the check:' : sHeadline));
  } else {
    oStatus.appendChild(oVerdict);
  }
  for (const sLine of asLines) oStatus.appendChild(el('p', 'detail', sLine));
  $('tab-results').textContent = nProblems > 0 ? `Results (${nProblems} ${nProblems === 1 ? 'problem' : 'problems'})` : 'Results';
}


function showStatus(oResult) {
  const oCheck = oResult.check;
  const oD = oResult.diagnosis;
  const sMessage = oCheck ? oCheck.message.trim() : '';
  if (oCheck && oCheck.code !== 0) {
    setStatus('bad', `The hull check refuses this project (code ${oCheck.code}); a run ` +
      'writes no result for it.', sMessage ? sMessage.split('\n').map((s) => s.trim()) : [], oD);
    return;
  }
  if (oResult.failure) {
    const sWhere = oResult.table ? 'after the resistance table, before the optimum' : 'before any result';
    setStatus('bad', `A run of this project stops ${sWhere}:`, [oResult.failure], oD);
    return;
  }
  const oGrid = oResult.grid;
  const asLines = [];
  if (oGrid && oGrid.design) {
    asLines.push(`At Froude number ${sFix(oGrid.froude, 3)} (${sFix(oGrid.designKnots, 2)} knots) ` +
      `the design's total resistance is ${sFix(oGrid.designTotal, 1)} N.`);
    asLines.push(`The lowest of the Cp–LCB grid is ${sFix(oGrid.bestTotal, 1)} N at Cp ` +
      `${sFix(oGrid.bestCp, 4)}, LCB ${sFix(oGrid.bestLcb, 2)} %: ${sFix(oGrid.savingPercent, 1)} % less.`);
  }
  if (sMessage) asLines.push(sMessage);
  setStatus('good', 'The hull passes the check.', asLines, oD);
}

function showDiagnosis(oDiagnosis) {
  const oD = oWithTyped(oDiagnosis);
  const oBox = $('diagnosis');
  oBox.replaceChildren();
  if (oD.problems.length) {
    oBox.appendChild(el('h3', '', 'What to change'));
    const oList = el('ul', 'problems');
    for (const oProblem of oD.problems.slice(0, nMaxListed)) {
      const oItem = el('li');
      // The key leads to its field, where there is one.
      const oField = oModelOf.aoField.find((f) => f.key === oProblem.key &&
        (!oProblem.section || f.section === oProblem.section));
      if (oProblem.key && oField) {
        const oLink = el('button', 'key-link', oProblem.key);
        oLink.type = 'button';
        oLink.title = `Go to ${oProblem.key} in [${oField.section}]`;
        oLink.addEventListener('click', () => $(`field-${oField.section}-${oField.key}`).focus());
        oItem.appendChild(oLink);
      } else if (oProblem.key) {
        oItem.appendChild(el('code', 'key', oProblem.key));
      }
      if (oProblem.section) oItem.appendChild(el('span', 'muted', ` [${oProblem.section}]`));
      if (oProblem.line && oState.bAsLoaded) {
        oItem.appendChild(el('span', 'muted', ` line ${oProblem.line}`));
      }
      oItem.appendChild(el('span', '', (oProblem.key || oProblem.line ? ': ' : '') + oProblem.text));
      if (oProblem.moreOfKind > 0) {
        oItem.appendChild(el('span', 'muted', ` … and ${oProblem.moreOfKind} more of this kind.`));
      }
      oList.appendChild(oItem);
    }
    oBox.appendChild(oList);
    const nMore = oD.problemCount - Math.min(oD.problems.length, nMaxListed);
    if (nMore > 0) {
      oBox.appendChild(el('p', 'note', `… and ${nMore} more, not listed here; ` +
        '"kelvaron --check" on the file gives them.'));
    }
  }
  if (oD.ranges.length) {
    oBox.appendChild(el('h3', '', "The hull against the regression's range"));
    const oTable = el('table', 'ranges');
    const oHead = el('tr');
    for (const s of ['Quantity', 'Value', 'Range', '']) oHead.appendChild(el('th', '', s));
    oTable.appendChild(el('thead')).appendChild(oHead);
    const oBody = el('tbody');
    for (const oRange of oD.ranges) {
      const oRow = el('tr', oRange.inRange ? 'in' : 'out');
      oRow.appendChild(el('th', '', oRange.name));
      const bGiven = oRange.value !== null;
      oRow.appendChild(el('td', 'num', bGiven ? sFix(oRange.value, 3) : 'not given'));
      oRow.appendChild(el('td', 'num', oRange.hasRange === false ? '—'
        : `${sFix(oRange.low, 3)} – ${sFix(oRange.high, 3)}`));
      oRow.appendChild(el('td', '', oRange.hasRange === false ? 'no range'
        : !bGiven ? '' : oRange.inRange ? 'in range' : 'outside'));
      oBody.appendChild(oRow);
    }
    oTable.appendChild(oBody);
    oBox.appendChild(el('div', 'ranges-box')).appendChild(oTable);
  }
}

// How far the residuary resistance at the design's Froude number goes
// with the towing tank, in the words of the console's check.
function measuredErrorBox(oD) {
  const oBox = el('div', 'measured-error');
  oBox.id = 'measured-error';
  oBox.appendChild(el('h3', '', 'The residuary resistance against the towing tank'));
  const oError = oD.residuaryError;
  oBox.appendChild(el('p', 'band', oError.measured
    ? `Residuary ${sFix(oD.designResiduary, 1)} N, measured RMS at Fn ${sFix(oError.froude, 3)}: ` +
      `±${sFix(oError.rmsNewtons, 1)} N (the regression against the towing tank, 21 hulls of ` +
      'the Delft series; the band around the total in the picture).'
    : `Residuary ${sFix(oD.designResiduary, 1)} N at Fn ${sFix(oD.froude, 3)}: no measured ` +
      'data above Fn 0.450, where the towing-tank runs stop.'));
  oBox.lastChild.id = 'residuary-band';
  const oHull = oD.nearestHull;
  oBox.appendChild(el('p', 'hull', `Nearest series hull: no. ${oHull.hull} (LCB ${sFix(oHull.lcb, 1)}, ` +
    `Cp ${sFix(oHull.cp, 3)}, Lwl/vol^(1/3) ${sFix(oHull.lengthDispl, 2)}, ` +
    `Bwl/Tc ${sFix(oHull.beamDraft, 2)}, Lwl/Bwl ${sFix(oHull.lengthBeam, 2)}); its S, the ` +
    'residuary resistance per unit displacement weight × 1000, differs from the tank by ' +
    `${sFix(oHull.rmsS, 3)} RMS, at most ${sFix(oHull.largestS, 3)} (at Fn ${sFix(oHull.largestFroude, 3)}).`));
  oBox.lastChild.id = 'nearest-hull';
  return oBox;
}

Object.assign(exports, { setStatus, showStatus, showDiagnosis, measuredErrorBox });
