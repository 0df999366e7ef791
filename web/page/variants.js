// The variants kept in this browser's local storage: kept, named, opened,
// downloaded and removed.
const { $, el } = require('./dom.js');
const state = require('./state.js');
const project = require('./project.js');
const hull = require('./hull.js');
const comparison = require('./comparison.js');

const sVariantsKey = 'kelvaron.variants';
// Colours of the kept variants' curves, in turn.
// None is a colour of the picture's own curves.
const asVariantColour = ['#d4007f', '#6a3dc0', '#00897b', '#8d5524', '#0061c2', '#7c8a00'];

function toBase64(ab) {
  let s = '';
  for (let n = 0; n < ab.length; n += 0x8000) s += String.fromCharCode(...ab.subarray(n, n + 0x8000));
  return btoa(s);
}
const fromBase64 = (s) => Uint8Array.from(atob(s), (c) => c.charCodeAt(0));

function loadVariants() {
  try {
    const ao = JSON.parse(localStorage.getItem(sVariantsKey) || '[]');
    return Array.isArray(ao) ? ao.filter((o) => o && typeof o.sName === 'string' && typeof o.sText === 'string')
      .map((o) => ({ sName: o.sName, abText: fromBase64(o.sText) })) : [];
  } catch (oError) {
    return [];
  }
}
let aoVariant = [];
const variantList = () => aoVariant;
function startVariants() {
  aoVariant = loadVariants();
  showVariants();
}

function saveVariants() {
  try {
    localStorage.setItem(sVariantsKey, JSON.stringify(aoVariant.map((o) => ({
      sName: o.sName, sText: toBase64(o.abText) }))));
    return true;
  } catch (oError) {
    $('variants-note').textContent = `The browser would not keep the variants: ${oError.message}`;
    return false;
  }
}

function keepVariant() {
  const sProject = $('project-name-shown').textContent;
  aoVariant.push({ sName: `${sProject} ${aoVariant.length + 1}`, abText: state.oState.abText });
  if (!saveVariants()) { aoVariant.pop(); return; }
  $('variants-note').textContent = '';
  showVariants();
}

const sVariantColour = (n) => asVariantColour[n % asVariantColour.length];

function showVariants() {
  const oList = $('variants');
  oList.replaceChildren();
  aoVariant.forEach((oVariant, n) => {
    const oItem = el('li', 'variant-item');
    const oSwatch = el('span', 'swatch');
    oSwatch.style.background = sVariantColour(n);
    const oName = el('input', 'variant-name');
    oName.type = 'text';
    oName.value = oVariant.sName;
    oName.setAttribute('aria-label', 'Name of the variant');
    oName.addEventListener('change', () => {
      oVariant.sName = oName.value;
      saveVariants();
      comparison.showComparison();
    });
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
      button('variant-remove', 'Remove', () => {
        aoVariant.splice(aoVariant.indexOf(oVariant), 1);
        saveVariants();
        showVariants();
      }));
    oList.appendChild(oItem);
  });
  comparison.showComparison();
  comparison.drawVariantCurves();
}

Object.assign(exports, { variantList, startVariants, keepVariant, sVariantColour });
