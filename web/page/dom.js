// The page's elements: by id, and new ones with their text. File text
// reaches the page only through textContent.
const $ = (sId) => document.getElementById(sId);

function el(sTag, sClass, sText) {
  const oNode = document.createElement(sTag);
  if (sClass) oNode.className = sClass;
  if (sText !== undefined) oNode.textContent = sText;
  return oNode;
}

Object.assign(exports, { $, el });
