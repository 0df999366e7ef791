// The example sloop worked by hand (tests/data/sloop-worked.txt): the
// figures the page's tests expect of it. "key = value" lines; "#" lines are
// the working. A drag.prn row is split into its printed cells with
// .split(', ').
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const sFile = path.join(__dirname, '..', '..', 'tests', 'data', 'sloop-worked.txt');
const oWorked = new Map();
for (const sLine of fs.readFileSync(sFile, 'utf8').split('\n')) {
  const sText = sLine.trim();
  const nEquals = sText.indexOf('=');
  if (sText && !sText.startsWith('#') && nEquals >= 0) {
    oWorked.set(sText.slice(0, nEquals).trim(), sText.slice(nEquals + 1).trim());
  }
}

// The value of sKey as written; a key the file lacks is an error.
function worked(sKey) {
  if (!oWorked.has(sKey)) throw new Error(`sloop-worked.txt has no ${sKey}`);
  return oWorked.get(sKey);
}

// Cell nCell (0 the Froude number, 3 the knots, 10 the total) of a drag.prn
// row the file holds under sKey.
const workedCell = (sKey, nCell) => worked(sKey).split(', ')[nCell];

module.exports = { worked, workedCell };
