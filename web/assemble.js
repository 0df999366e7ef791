// Puts the page together: the template with its styles, the compiled
// model's script and its WebAssembly (as base64), the page's script bundled
// from its modules and the example sloop's project and sail plan bytes, all
// inline, so that the one file opens from disk.
//   node assemble.js TEMPLATE STYLE MODEL WASM EXAMPLE SAILS OUTPUT MODULE...
'use strict';
const fs = require('fs');
const { bundle } = require('./bundle.js');

const [template, style, model, wasm, example, sails, output, ...asModule] = process.argv.slice(2);
if (!asModule.length) {
  console.error('usage: node assemble.js TEMPLATE STYLE MODEL WASM EXAMPLE SAILS OUTPUT MODULE...');
  process.exit(2);
}

// Inline script and style text ends at the first "</script" or "</style":
// text that holds one cannot go in whole.
function inline(file, closing, text = fs.readFileSync(file, 'utf8')) {
  if (text.toLowerCase().includes(closing) || text.includes('<!--')) {
    console.error(`assemble.js: ${file} holds ${closing} or <!--; cannot inline it`);
    process.exit(1);
  }
  return text;
}

const parts = {
  '/*@STYLE@*/': inline(style, '</style'),
  '/*@MODEL@*/': inline(model, '</script'),
  '/*@APP@*/': inline("the page's modules", '</script', bundle(asModule)),
  // Base64 keeps the bytes exact, whatever they are.
  '@MODEL_WASM_BASE64@': fs.readFileSync(wasm).toString('base64'),
  '@EXAMPLE_BASE64@': fs.readFileSync(example).toString('base64'),
  '@EXAMPLE_SAILS_BASE64@': fs.readFileSync(sails).toString('base64'),
};
let page = fs.readFileSync(template, 'utf8');
for (const [mark, text] of Object.entries(parts)) {
  const at = page.indexOf(mark);
  if (at < 0 || page.indexOf(mark, at + 1) >= 0) {
    console.error(`assemble.js: ${template} must hold ${mark} exactly once`);
    process.exit(1);
  }
  // A function, so that "$" in the text is never a replacement pattern.
  page = page.replace(mark, () => text);
}
fs.writeFileSync(output, page);
