// The model's pictures in the page.
const { $ } = require('./dom.js');
const { oDecoder } = require('./state.js');

// Only what the model draws may enter: its own elements and attributes.
// Its text is XML-escaped, so file text arrives as text nodes whichever
// parser reads it; the HTML parser of an inert document (no scripts, no
// handlers) reads the 650 cells of the map five times faster than the XML
// one, and the result is checked the same way.
const asSvgElement = new Set(['svg', 'style', 'rect', 'text', 'line', 'polyline', 'polygon',
  'circle', 'g', 'title', 'path', 'defs', 'clipPath', 'pattern']);
// A picture's own style sheet, in the document, restyles the whole page
// each time a picture comes or goes (some 50 ms for the map's 1,400
// elements) and its rules (".title", "text") reach beyond the picture. Each
// distinct sheet enters the page once, scoped to the pictures that carry it.
const msScopeOf = new Map();  // a picture's style text -> its scope's class
function hoistStyles(oRoot) {
  const aoStyle = [...oRoot.querySelectorAll('style')];
  if (!aoStyle.length) return;
  const sCss = aoStyle.map((oStyle) => oStyle.textContent).join('\n');
  for (const oStyle of aoStyle) oStyle.remove();
  let sScope = msScopeOf.get(sCss);
  if (!sScope) {
    sScope = `picture-style-${msScopeOf.size}`;
    msScopeOf.set(sCss, sScope);
    const oSheet = document.createElement('style');
    oSheet.textContent = `@scope (svg.${sScope}) {\n${sCss}\n}`;
    document.head.appendChild(oSheet);
  }
  oRoot.classList.add(sScope);
}

// That inert document is a template's, kept: a DOMParser makes a new
// document for each picture. A picture moves into the page once checked.
const oTemplate = document.createElement('template');

function importSvg(abSvg) {
  oTemplate.innerHTML = oDecoder.decode(abSvg);
  const oRoot = oTemplate.content.firstElementChild;
  oTemplate.content.replaceChildren();
  if (!oRoot || oRoot.localName !== 'svg' || oRoot.namespaceURI !== 'http://www.w3.org/2000/svg') {
    return null;
  }
  for (const oNode of [oRoot, ...oRoot.querySelectorAll('*')]) {
    if (!asSvgElement.has(oNode.localName)) { oNode.remove(); continue; }
    for (const sName of oNode.getAttributeNames()) {
      if (/^on|href$/i.test(sName)) oNode.removeAttribute(sName);
    }
  }
  hoistStyles(oRoot);
  // Its drawn width: the page fits the picture to its box, and the full
  // size view shows it at this width, where its text has the size drawn.
  const nWidth = Number.parseFloat(oRoot.getAttribute('width')) || 0;
  const nHeight = Number.parseFloat(oRoot.getAttribute('height')) || 0;
  if (nWidth > 0) oRoot.style.setProperty('--drawn-width', `${nWidth}px`);
  if (nWidth > 0 && nHeight > 0) oRoot.style.setProperty('--drawn-aspect', String(nWidth / nHeight));
  oRoot.removeAttribute('width');
  oRoot.removeAttribute('height');
  oRoot.setAttribute('role', 'img');
  return document.adoptNode(oRoot);
}

// The model's picture as an element of the page, or null.
function pictureOf(abSvg, sLabel) {
  const oSvg = abSvg.length ? importSvg(abSvg) : null;
  if (oSvg) oSvg.setAttribute('aria-label', sLabel);
  return oSvg;
}

function showPicture(sBox, abSvg, sLabel) {
  const oBox = $(sBox);
  oBox.replaceChildren();
  oBox.closest('figure').hidden = abSvg.length === 0;
  const oSvg = pictureOf(abSvg, sLabel);
  if (oSvg) oBox.appendChild(oSvg);
}

// Every picture fits its box; a button opens it over the whole window at
// no less than its drawn size, where its smallest text is 12 px, to be
// scrolled on a phone, and closes it again (or Escape does).
function openFull(oFigure, bOpen) {
  oFigure.classList.toggle('full', bOpen);
  document.body.classList.toggle('picture-open', bOpen);
  const oButton = oFigure.querySelector('.picture-full');
  oButton.textContent = bOpen ? 'Close' : 'Full size';
  oButton.setAttribute('aria-expanded', String(bOpen));
  // The middle first, where the title and the design's label are.
  if (bOpen) oFigure.scrollTo((oFigure.scrollWidth - oFigure.clientWidth) / 2, 0);
  oButton.focus();
}

function wireFullSize() {
  for (const oFigure of document.querySelectorAll('figure.picture')) {
    const oButton = document.createElement('button');
    oButton.type = 'button';
    oButton.className = 'quiet picture-full';
    oButton.textContent = 'Full size';
    oButton.setAttribute('aria-expanded', 'false');
    oButton.addEventListener('click', () => openFull(oFigure, !oFigure.classList.contains('full')));
    oFigure.insertBefore(oButton, oFigure.firstChild);
  }
  document.addEventListener('keydown', (e) => {
    const oOpen = document.querySelector('figure.picture.full');
    if (e.key === 'Escape' && oOpen) openFull(oOpen, false);
  });
}

Object.assign(exports, { showPicture, pictureOf, wireFullSize });
