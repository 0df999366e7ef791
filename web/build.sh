#!/usr/bin/env bash
# Builds web/dist/index.html: the model, the pictures and the page's bindings
# compiled to WebAssembly and embedded with the page's script, styles and the
# example sloop in one file that opens from the disk.
#   bash web/build.sh
# CMake does it, with Emscripten's toolchain, from the same targets as the
# native build (the preset "web", folder build-web; web/CMakeLists.txt), and
# rebuilds only what changed. The same by hand, with another Emscripten:
#   emcmake cmake -S . -B build-web && cmake --build build-web
# Needs Debian's emscripten, nodejs and cmake.
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
if [ $# -gt 0 ]; then
  echo "usage: bash web/build.sh" >&2
  exit 2
fi
if ! command -v em++ >/dev/null 2>&1; then
  echo "build.sh: no em++: apt-get install emscripten" >&2
  exit 1
fi
# Debian's emscripten runs its optimizer on Node.js with Debian's modules
# (CMakeLists.txt sees to it too, for a build started by hand).
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
  export NODE_PATH=/usr/share/nodejs
fi
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
echo "build.sh: wrote $web/dist/index.html ($(wc -c <"$web/dist/index.html") bytes)"
