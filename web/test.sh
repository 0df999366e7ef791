#!/usr/bin/env bash
# Brings the page up to date, installs the browser driver from the lock file
# if needed, and runs the page's tests in headless chromium.
#   bash web/test.sh /path/to/kelvaron [/path/to/kelvaron-plot]
# Without the second argument kelvaron-plot is looked for beside kelvaron
# (plot/kelvaron-plot in a CMake build folder).
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: bash web/test.sh /path/to/kelvaron [/path/to/kelvaron-plot]" >&2
  exit 2
fi
kelvaron="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
plot="${2:-$(dirname "$kelvaron")/plot/kelvaron-plot}"

# CMake knows what the page is made of and rebuilds only what changed.
bash "$web/build.sh"

if [ ! -d "$web/node_modules/playwright-core" ]; then
  (cd "$web" && npm ci --no-audit --no-fund)
fi

export KELVARON_EXE="$kelvaron"
# kelvaron-hull, where the build made it, for the page's hull files.
hull="$(dirname "$kelvaron")/tools/kelvaron-hull/kelvaron-hull"
if [ -x "$hull" ]; then
  export KELVARON_HULL_EXE="$hull"
fi
# The page's table over a column list with one more column, written by the
# bindings' own code (tests/page-table-json.cpp), where the build made it.
table="$(dirname "$kelvaron")/tests/kelvaron_page_table_json"
if [ -x "$table" ]; then
  export KELVARON_PAGE_TABLE_EXE="$table"
fi
if [ -x "$plot" ]; then
  export KELVARON_PLOT_EXE
  KELVARON_PLOT_EXE="$(cd "$(dirname "$plot")" && pwd)/$(basename "$plot")"
fi
cd "$web"
node --test --test-concurrency=1 test/page.test.js test/polar.test.js
