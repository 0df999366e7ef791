// The variants kept in this browser's local storage: kept, named, opened,
// downloaded and removed. The storage is the list: every change reads it
// afresh and writes it back at once, so that another tab's variants are
// never written over, and a change in another tab shows here (its storage
// event). An entry that cannot be read is skipped and kept as it is.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const project = require('./project.js');
const hull = require('./hull.js');
const comparison = require('./comparison.js');
const polarVariants = require('./polar-variants.js');

const sVariantsKey = 'kelvaron.variants';
// Where stored text that is no list at all is kept before a new list is
// written: the first of these keys that is free.
const sUnreadableKey = 'kelvaron.variants.unreadable';
// Colours of the kept variants' curves, in turn.
// None is a colour of the picture's own curves.
const asVariantColour = ['#d4007f', '#6a3dc0', '#00897b', '#8d5524', '#0061c2', '#7c8a00'];

function toBase64(ab) {
  let s = '';
  for (let n = 0; n < ab.length; n += 0x8000) s += String.fromCharCode(...ab.subarray(n, n + 0x8000));
  return btoa(s);
}
const fromBase64 = (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0));

// The stored entries as they are (aoEntry null when the text is no JSON
// list), and the readable ones as variants: { sId, sName, sStored (the
// base64 text), abText }.
function readStored() {
  let sRaw = null;
  try {
    sRaw = localStorage.getItem(sVariantsKey);
  } catch (oError) {
    // No storage (a browser that keeps none for pages from the disk).
    return { sRaw, aoEntry: [], aoVariant: [], nBad: 0 };
  }
  let aoEntry = [];
  try {
    aoEntry = JSON.parse(sRaw || '[]');
  } catch (oError) {
    aoEntry = null;
  }
  if (!Array.isArray(aoEntry)) return { sRaw, aoEntry: null, aoVariant: [], nBad: 1 };
  const aoVariant = [];
  for (const o of aoEntry) {
    if (!o || typeof o.sName !== 'string' || typeof o.sText !== 'string') continue;
    try {
      aoVariant.push({ sId: typeof o.sId === 'string' ? o.sId : '', sName: o.sName, sStored: o.sText,
        abText: fromBase64(o.sText) });
    } catch (oError) {
      // Not base64: skipped here, kept in the storage.
    }
  }
  return { sRaw, aoEntry, aoVariant, nBad: aoEntry.length - aoVariant.length };
}

// The stored entry of a variant: by its id, or one without an id by its
// name and text.
const bEntryOf = (oVariant) => (o) => !!o && (oVariant.sId ? o.sId === oVariant.sId
  : !o.sId && o.sName === oVariant.sName && o.sText === oVariant.sStored);

let aoVariant = [];
const variantList = () => aoVariant;

function sBadNote(nBad) {
  if (!nBad) return '';
  return `${nBad} stored ${nBad === 1 ? 'entry' : 'entries'} of the variants cannot be read; ` +
    'the page leaves them in the storage as they are.';
}

// The list as stored now, shown.
function reload() {
  const oStored = readStored();
  aoVariant = oStored.aoVariant;
  $('variants-note').textContent = sBadNote(oStored.nBad);
  showVariants();
}

// A change of the stored list: fnChange edits the entries as read just now
// and the list is written back whole; false when the browser would not
// keep it (nothing is then changed).
function change(fnChange) {
  const oStored = readStored();
  let aoEntry = oStored.aoEntry;
  try {
    if (!aoEntry) {
      let nFree = 1;
      const sKey = (n) => (n === 1 ? sUnreadableKey : `${sUnreadableKey}.${n}`);
      while (localStorage.getItem(sKey(nFree)) !== null) ++nFree;
      localStorage.setItem(sKey(nFree), oStored.sRaw);
      aoEntry = [];
    }
    fnChange(aoEntry, oStored.aoVariant);
    localStorage.setItem(sVariantsKey, JSON.stringify(aoEntry));
  } catch (oError) {
    reload();
    $('variants-note').textContent = `The browser would not keep the variants: ${oError.message}`;
    return false;
  }
  reload();
  return true;
}

function keepVariant() {
  const sProject = $('project-name-shown').textContent;
  const abText = state.oState.abText;
  change((aoEntry, aoRead) => aoEntry.push({
    sId: `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 10)}`,
    sName: `${sProject} ${aoRead.length + 1}`, sText: toBase64(abText) }));
}

function renameVariant(oVariant, sName) {
  change((aoEntry) => {
    const oEntry = aoEntry.find(bEntryOf(oVariant));
    if (oEntry) oEntry.sName = sName;
  });
}

function removeVariant(oVariant) {
  change((aoEntry) => {
    const n = aoEntry.findIndex(bEntryOf(oVariant));
    if (n >= 0) aoEntry.splice(n, 1);
  });
}

const sVariantColour = (n) => asVariantColour[n % asVariantColour.length];

function variantItem(oVariant, n) {
  const oItem = el('li', 'variant-item');
  const oSwatch = el('span', 'swatch');
  oSwatch.style.background = sVariantColour(n);
  const oName = el('input', 'variant-name');
  oName.type = 'text';
  oName.value = oVariant.sName;
  oName.setAttribute('aria-label', 'Name of the variant');
  oName.addEventListener('change', () => renameVariant(oVariant, oName.value));
  const button = (sClass, sText, fn) => {
    const oButton = el('button', `quiet ${sClass}`, sText);
    oButton.type = 'button';
    oButton.addEventListener('click', fn);
    return oButton;
  };
  oItem.append(oSwatch, oName,
    button('variant-open', 'Open', () => {
      hull.forgetHull();
      project.loadProject(oVariant.abText, `variant ${oVariant.sName}`);
    }),
    button('variant-download', 'Download', () => project.saveBytes(oVariant.abText,
      `${oVariant.sName.replace(/[^\w.-]+/g, '_') || 'variant'}.kvp`)),
    button('variant-remove', 'Remove', () => removeVariant(oVariant)));
  return oItem;
}

function showVariants() {
  $('variants').replaceChildren(...aoVariant.map(variantItem));
  comparison.showComparison();
  comparison.drawVariantCurves();
  polarVariants.show();
}

function startVariants() {
  window.addEventListener('storage', (oEvent) => {
    if (oEvent.key === sVariantsKey || oEvent.key === null) reload();
  });
  reload();
}

Object.assign(exports, { variantList, startVariants, keepVariant, sVariantColour });
