// The form of the project file: a field per key of the model, the design
// speed in knots beside BoatSpeed, and the units shown.
const { $, el } = require('./dom.js');
const { speedPointOn } = require('./model-calls.js');
const { oModelOf, oState } = require('./state.js');
const values = require('./values.js');
const project = require('./project.js');
const status = require('./status.js');

// A key's meaning as a label: the model's words, capitalized.
const sMeaningLabel = (oField) => oField.meaning.charAt(0).toUpperCase() + oField.meaning.slice(1);

// The input of one field: the unit switch a choice, the rest text.
function fieldInput(oField, n) {
  let oInput;
  if (oField.kind === 'units') {
    oInput = el('select');
    for (const sOption of ['Metric', 'Imperial']) {
      const oOption = el('option', '', sOption);
      oOption.value = sOption;
      oInput.appendChild(oOption);
    }
  } else {
    oInput = el('input');
    oInput.type = 'text';
    oInput.spellcheck = false;
    if (oField.kind !== 'name') oInput.inputMode = oField.kind === 'integer' ? 'numeric' : 'decimal';
  }
  oInput.id = `field-${oField.section}-${oField.key}`;
  oInput.name = `${oField.section}.${oField.key}`;
  oInput.dataset.field = String(n);
  return oInput;
}

function buildForm() {
  const oForm = $('project-form');
  let oSet = null;
  oModelOf.aoField.forEach((oField, n) => {
    if (!oSet || oSet.dataset.section !== oField.section) {
      oSet = el('fieldset', 'section');
      oSet.dataset.section = oField.section;
      const oLegend = el('legend', '', oField.sectionTitle || oField.section);
      oLegend.appendChild(el('span', 'section-key', ` [${oField.section}]`));
      oSet.appendChild(oLegend);
      oForm.appendChild(oSet);
    }
    const oInput = fieldInput(oField, n);
    const oRow = el('div', 'field');
    const oLabel = el('label');
    oLabel.htmlFor = oInput.id;
    oLabel.appendChild(el('span', 'key', oField.key));
    oLabel.appendChild(el('span', 'meaning', sMeaningLabel(oField)));
    const oUnit = el('span', 'unit');
    oUnit.id = `${oInput.id}-unit`;
    oInput.setAttribute('aria-describedby', oUnit.id);
    oRow.append(oLabel, oInput, oUnit);
    // What the model's diagnosis finds wrong with the field, beside it.
    const oProblem = el('p', 'field-problem');
    oProblem.id = `${oInput.id}-problem`;
    oProblem.hidden = true;
    oSet.append(oRow, oProblem);
    oInput.addEventListener(oField.kind === 'units' ? 'change' : 'input', () => onEdit(n, oInput));
    // Once typing is done the field shows the value as the others do.
    if (oField.kind !== 'units') oInput.addEventListener('change', () => fillForm(-1));
    if (oField.key === 'BoatSpeed') oSet.append(...designSpeedRow());
  });
  oForm.addEventListener('submit', (e) => e.preventDefault());
}

// The design speed in knots, which writes BoatSpeed, and the design's
// total at it.
function designSpeedRow() {
  const oRow = el('div', 'field derived');
  const oLabel = el('label');
  oLabel.htmlFor = 'design-knots';
  oLabel.append(el('span', 'key', 'Design speed'), el('span', 'meaning', 'BoatSpeed as a speed on this Lwl'));
  const oInput = el('input');
  oInput.type = 'text';
  oInput.id = 'design-knots';
  oInput.inputMode = 'decimal';
  oInput.spellcheck = false;
  oInput.addEventListener('input', onKnotsEdit);
  oRow.append(oLabel, oInput, el('span', 'unit', 'kn'));
  const oAt = el('p', 'note design-at-speed');
  oAt.id = 'design-at-speed';
  return [oRow, oAt];
}

// Every field from the texts, except the one being typed in.
function fillForm(nExcept) {
  oModelOf.aoField.forEach((oField, n) => {
    const oInput = $(`field-${oField.section}-${oField.key}`);
    if (n !== nExcept) oInput.value = values.sShownText(n);
    $(`${oInput.id}-unit`).textContent = values.sUnitOf(oField, !values.bFieldConverted(n));
    oInput.closest('.field').classList.toggle('converted', values.bFieldConverted(n));
  });
  $(oState.bDisplayMetric ? 'units-metric' : 'units-imperial').checked = true;
  const bOther = oState.bDisplayMetric !== values.bFileMetric();
  const sShownUnits = oState.bDisplayMetric ? 'metric' : 'imperial';
  $('units-note').hidden = !bOther;
  $('units-note').textContent = bOther
    ? `The file holds ${values.bFileMetric() ? 'metric' : 'imperial'} values; they are shown ` +
      `converted to ${sShownUnits} units, and what you type is converted back.`
    : '';
  $('convert-project').hidden = !bOther;
  $('convert-project').textContent = `Write the file in ${sShownUnits} units`;
}

// The fields' texts changed: the project they make, computed.
function edited(nExcept) {
  oState.abText = values.composeText();
  oState.bAsLoaded = false;
  fillForm(nExcept);
  project.recompute();
}

function onEdit(nField, oInput) {
  const oField = oModelOf.aoField[nField];
  if (oField.kind === 'name') oState.abName = null;
  if (values.bFieldConverted(nField)) {
    // A text the reader does not take whole is not converted: it stays in
    // the field, marked, and counts in the verdict until it is mended.
    const aoProblem = values.aoTypedProblems(nField, oInput.value);
    oState.aoTyped[nField] = aoProblem.length ? { sText: oInput.value, aoProblem } : null;
    if (aoProblem.length) {
      status.showStatus(oState.oResult);
      status.showDiagnosis(oState.oResult.diagnosis);
      markFields(oState.oResult.diagnosis);
      return;
    }
    const dShown = values.readReal(oInput.value);
    oState.asText[nField] = values.sExact(oState.bDisplayMetric
      ? dShown / oField.toMetric : dShown * oField.toMetric);
  } else {
    oState.aoTyped[nField] = null;
    oState.asText[nField] = oInput.value;
  }
  // A change of the file's units changes what every length means.
  edited(oField.kind === 'units' ? -1 : nField);
}

function convertProject() {
  oState.aoTyped = [];
  const bToMetric = oState.bDisplayMetric;
  oModelOf.aoField.forEach((oField, n) => {
    if (!values.bConverts(oField)) return;
    const d = values.readReal(oState.asText[n]);
    oState.asText[n] = values.sExact(bToMetric ? d * oField.toMetric : d / oField.toMetric);
  });
  oState.asText[oModelOf.aoField.findIndex((f) => f.key === 'InputUnits')] = bToMetric ? 'Metric' : 'Imperial';
  edited(-1);
}

// The fields the model's diagnosis flags: each marked, its problems
// beside it, a kept text shown as written; above the form, how many
// problems there are and the fields they are in, for the phone's Design
// panel as for the desk.
function markFields(oDiagnosis) {
  const oD = values.oWithTyped(oDiagnosis);
  let nInFields = 0;
  const aoFlagged = [];
  oModelOf.aoField.forEach((oField, n) => {
    const { aoProblem, sKept } = values.oFieldDiagnosis(oD, oField);
    oState.abKept[n] = sKept !== null;
    const oInput = $(`field-${oField.section}-${oField.key}`);
    const oNote = $(`${oInput.id}-problem`);
    oInput.closest('.field').classList.toggle('flagged', aoProblem.length > 0);
    oNote.hidden = aoProblem.length === 0;
    oNote.textContent = aoProblem.map((o) => o.text).join(' ');
    if (aoProblem.length) {
      oInput.setAttribute('aria-invalid', 'true');
      oInput.setAttribute('aria-errormessage', oNote.id);
      nInFields += aoProblem.reduce((nSum, o) => nSum + 1 + o.moreOfKind, 0);
      aoFlagged.push(oField);
    } else {
      oInput.removeAttribute('aria-invalid');
      oInput.removeAttribute('aria-errormessage');
    }
  });
  const oActive = document.activeElement;
  fillForm(oActive && oActive.dataset && oActive.dataset.field !== undefined ? Number(oActive.dataset.field) : -1);
  showFormProblems(oD.problemCount, nInFields, aoFlagged);
}

function showFormProblems(nProblems, nInFields, aoFlagged) {
  const oBox = $('design-problems');
  oBox.replaceChildren();
  oBox.hidden = nProblems === 0;
  const sCount = (n) => `${n} ${n === 1 ? 'problem' : 'problems'}`;
  $('tab-design').textContent = nProblems > 0 ? `Design (${sCount(nProblems)})` : 'Design';
  if (!nProblems) return;
  oBox.appendChild(el('p', 'headline', `${sCount(nProblems)} to fix.`));
  if (aoFlagged.length) {
    const oLine = el('p', '', `Marked below, in ${aoFlagged.length === 1 ? 'the field' : 'the fields'} `);
    aoFlagged.forEach((oField, n) => {
      const oLink = el('button', 'key-link', oField.key);
      oLink.type = 'button';
      oLink.title = `Go to ${oField.key} in [${oField.section}]`;
      oLink.addEventListener('click', () => $(`field-${oField.section}-${oField.key}`).focus());
      oLine.append(n === 0 ? '' : n === aoFlagged.length - 1 ? ' and ' : ', ', oLink);
    });
    oLine.append('.');
    oBox.appendChild(oLine);
  }
  if (nProblems > nInFields) {
    oBox.appendChild(el('p', 'note', `${sCount(nProblems - nInFields)} not in a field: ` +
      'the results list them.'));
  }
}

// A speed typed in knots: BoatSpeed is the Froude number the model takes
// for it on the project's Lwl.
function onKnotsEdit() {
  if (!oState.oResult) return;
  const dKnots = values.readReal($('design-knots').value);
  const oSpeed = speedPointOn(oModelOf.oModel, values.abRecordText(), dKnots, true);
  if (oSpeed.froude === null) return;
  oState.asText[values.nBoatSpeedField()] = values.sSaved(oSpeed.froude);
  edited(-1);
}

Object.assign(exports, { buildForm, fillForm, markFields, convertProject });
