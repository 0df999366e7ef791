// The browser the page's tests drive: Debian's chromium (or CHROMIUM),
// headless, quiet, with no background requests into a closed network.
'use strict';
const fs = require('node:fs');
const { spawnSync } = require('node:child_process');
const { chromium } = require('playwright-core');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  const oWhich = spawnSync('sh', ['-c', 'command -v chromium chromium-browser | head -1']);
  const s = oWhich.stdout.toString().trim();
  if (!s) throw new Error('no chromium: apt-get install chromium');
  return s;
}

const launchBrowser = () => chromium.launch({
  executablePath: findChromium(),
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'],
});

module.exports = { launchBrowser };
