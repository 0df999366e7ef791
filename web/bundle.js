// The page's script from its modules: each file of page/ is a CommonJS
// module (require('./name.js'), exports), and the bundle is one script that
// holds them all, each in a function of its own, with the require that
// links them. It starts "main.js" in the page and "worker.js" in the
// worker made from the same text. A module's exports are filled as it runs,
// so two modules may call each other's functions once both have run.
//   const sScript = require('./bundle.js').bundle(['page/main.js', ...]);
'use strict';
const fs = require('fs');
const path = require('path');

const rxRequire = /\brequire\((['"])\.\/([\w.-]+)\1\)/g;

function bundle(asFiles) {
  const asName = asFiles.map((s) => path.basename(s));
  const asPart = asFiles.map((sFile, n) => {
    const sText = fs.readFileSync(sFile, 'utf8');
    for (const aMatch of sText.matchAll(rxRequire)) {
      if (!asName.includes(aMatch[2])) {
        throw new Error(`${sFile} requires ./${aMatch[2]}, which is not one of the page's modules`);
      }
    }
    return `${JSON.stringify(asName[n])}: function (module, exports, require) {\n${sText}\n}`;
  });
  for (const sEntry of ['main.js', 'worker.js']) {
    if (!asName.includes(sEntry)) throw new Error(`the page's modules need ${sEntry}`);
  }
  return `(function () {
'use strict';
const aoModule = {
${asPart.join(',\n')}
};
const aoLoaded = {};
function require(sPath) {
  const sName = sPath.replace(/^\\.\\//, '');
  if (aoLoaded[sName]) return aoLoaded[sName].exports;
  const oModule = { exports: {} };
  aoLoaded[sName] = oModule;
  aoModule[sName].call(undefined, oModule, oModule.exports, require);
  return oModule.exports;
}
require(typeof document === 'undefined' ? './worker.js' : './main.js');
})();
`;
}

module.exports = { bundle };
