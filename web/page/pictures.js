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
function importSvg(abSvg) {
  const oDoc = new DOMParser().parseFromString(oDecoder.decode(abSvg), 'text/html');
  const oRoot = oDoc.body.firstElementChild;
  if (!oRoot || oRoot.localName !== 'svg' || oRoot.namespaceURI !== 'http://www.w3.org/2000/svg') {
    return null;
  }
  for (const oNode of [oRoot, ...oRoot.querySelectorAll('*')]) {
    if (!asSvgElement.has(oNode.localName)) { oNode.remove(); continue; }
    for (const sName of oNode.getAttributeNames()) {
      if (/^on|href$/i.test(sName)) oNode.removeAttribute(sName);
    }
  }
  oRoot.removeAttribute('width');
  oRoot.removeAttribute('height');
  oRoot.setAttribute('role', 'img');
  return document.adoptNode(oRoot);
}

function showPicture(sBox, abSvg, sLabel) {
  const oBox = $(sBox);
  oBox.replaceChildren();
  oBox.closest('figure').hidden = abSvg.length === 0;
  if (!abSvg.length) return;
  const oSvg = importSvg(abSvg);
  if (!oSvg) return;
  oSvg.setAttribute('aria-label', sLabel);
  oBox.appendChild(oSvg);
}

Object.assign(exports, { showPicture });
