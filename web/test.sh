#!/usr/bin/env bash
# Builds the page if it is missing or older than its sources, installs the
# browser driver from the lock file if needed, and runs the page's tests in
# headless chromium.
#   bash web/test.sh /path/to/kelvaron [/path/to/kelvaron-plot]
# Without the second argument kelvaron-plot is looked for beside kelvaron
# (plot/kelvaron-plot in a CMake build folder).
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: bash web/test.sh /path/to/kelvaron [/path/to/kelvaron-plot]" >&2
  exit 2
fi
kelvaron="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
plot="${2:-$(dirname "$kelvaron")/plot/kelvaron-plot}"

# The program's CMake build folder also holds what CMake generates for the
# model; the page is built with the same.
native=()
build_dir="$(dirname "$kelvaron")"
if [ -f "$build_dir/CMakeCache.txt" ]; then native=("$build_dir"); fi

page="$web/dist/index.html"
newer=""
if [ -f "$page" ]; then
  newer=$(find "$web/bindings.cpp" "$web/build.sh" "$web/assemble.js" \
    "$web/page" "$web/compat" "$root/src" "$root/include" "$root/plot" \
    "$root/examples/sloop.kvp" "$root/CMakeLists.txt" \
    "${native[@]/%//generated}" -newer "$page" -type f -print -quit \
    2>/dev/null || true)
fi
if [ ! -f "$page" ] || [ -n "$newer" ]; then
  bash "$web/build.sh" "${native[@]}"
fi

if [ ! -d "$web/node_modules/playwright-core" ]; then
  (cd "$web" && npm ci --no-audit --no-fund)
fi

export KELVARON_EXE="$kelvaron"
if [ -x "$plot" ]; then
  export KELVARON_PLOT_EXE
  KELVARON_PLOT_EXE="$(cd "$(dirname "$plot")" && pwd)/$(basename "$plot")"
fi
cd "$web"
node --test test/page.test.js
