// The form of the project file: a field per key of the model, the design
// speed in knots beside BoatSpeed, and the units shown.
const { $, el } = require('./dom.js');
const { speedPointOn } = require('./model-calls.js');
const { oModelOf, oState } = require('./state.js');
const values = require('./values.js');
const project = require('./project.js');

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
    oSet.appendChild(oRow);
    oInput.addEventListener(oField.kind === 'units' ? 'change' : 'input', () => onEdit(n, oInput));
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
    $(`${oInput.id}-unit`).textContent = values.sUnitOf(oField);
    oInput.closest('.field').classList.toggle('converted', values.bShownConverted(oField));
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
  if (values.bShownConverted(oField)) {
    const dShown = values.readReal(oInput.value);
    oState.asText[nField] = values.sExact(oState.bDisplayMetric
      ? dShown / oField.toMetric : dShown * oField.toMetric);
  } else {
    oState.asText[nField] = oInput.value;
  }
  // A change of the file's units changes what every length means.
  edited(oField.kind === 'units' ? -1 : nField);
}

function convertProject() {
  const bToMetric = oState.bDisplayMetric;
  oModelOf.aoField.forEach((oField, n) => {
    if (!values.bConverts(oField)) return;
    const d = values.readReal(oState.asText[n]);
    oState.asText[n] = values.sExact(bToMetric ? d * oField.toMetric : d / oField.toMetric);
  });
  oState.asText[oModelOf.aoField.findIndex((f) => f.key === 'InputUnits')] = bToMetric ? 'Metric' : 'Imperial';
  edited(-1);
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

Object.assign(exports, { buildForm, fillForm, convertProject });
