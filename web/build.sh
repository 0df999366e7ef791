#!/usr/bin/env bash
# Builds web/dist/index.html: the model, the pictures and the page's bindings
# compiled to WebAssembly by em++ and embedded with the page's script, styles
# and the example sloop in one file that opens from the disk.
#   bash web/build.sh [NATIVE-BUILD-FOLDER]
# Needs Debian's emscripten, nodejs and cmake. The model's sources are read
# from CMakeLists.txt, so that the page always has what the library has; the
# ones CMake generates come from a native build folder (the one given, else
# web/dist/native), brought up to date for kelvaron_model first. EMXX names
# another em++.
set -euo pipefail
web="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$web")"
emxx="${EMXX:-em++}"
if ! command -v "$emxx" >/dev/null 2>&1; then
  echo "build.sh: no $emxx: apt-get install emscripten" >&2
  exit 1
fi
# Debian's emscripten runs its optimizer on Node.js with Debian's modules.
if [ -z "${NODE_PATH:-}" ] && [ -d /usr/share/nodejs ]; then
  export NODE_PATH=/usr/share/nodejs
fi

dist="$web/dist"
obj="$dist/obj"
mkdir -p "$obj"

# What CMake generates for the model (tables computed at build time), in
# the folder CMakeLists.txt calls KELVARON_GENERATED.
native="${1:-$dist/native}"
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release \
    -DKELVARON_TESTS=OFF >/dev/null
fi
cmake --build "$native" --target kelvaron_model -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
native="$(cd "$native" && pwd)"

# The sources of kelvaron_model, in the order CMake lists them; generated
# headers in the list are found through the include path.
mapfile -t model < <(sed -n '/^add_library(kelvaron_model STATIC/,/)/p' \
  "$root/CMakeLists.txt" | grep -o '[^ ()]*\.cpp' |
  sed -e "s|^\${KELVARON_GENERATED}|$native/generated|" \
      -e "s|^\${CMAKE_CURRENT_SOURCE_DIR}/||" -e "s|^\([^/]\)|$root/\1|")
if [ ${#model[@]} -eq 0 ]; then
  echo "build.sh: no kelvaron_model sources found in CMakeLists.txt" >&2
  exit 1
fi
sources=("${model[@]}" "$root/plot/svg-plot.cpp" "$root/plot/prn-read.cpp"
         "$web/bindings.cpp")

flags=(-std=c++17 -O2 -fexceptions -Wall -Wextra -Wshadow -Wconversion
       -I"$root/include" -I"$root/src" -I"$root/plot")
if [ -d "$native/generated" ]; then flags+=(-I"$native/generated"); fi
# An older libc++ reads no floating-point numbers with from_chars.
probe="$obj/probe-from-chars.cpp"
printf '%s\n' '#include <charconv>' \
  'double d; const char *p = "1.5";' \
  'auto r = std::from_chars(p, p + 3, d, std::chars_format::general);' \
  >"$probe"
if ! "$emxx" "${flags[@]}" -c "$probe" -o "$obj/probe.o" 2>/dev/null; then
  flags+=(-include "$web/compat/from-chars-double.h")
fi

# One object per source, compiled side by side; the folder's name keeps
# sources of the same name apart.
jobs=$(nproc 2>/dev/null || echo 2)
rm -f "$obj"/*.o
pids=()
for src in "${sources[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  "$emxx" "${flags[@]}" -c "$src" \
    -o "$obj/$(basename "$(dirname "$src")")_$(basename "$src").o" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ "$failed" -ne 0 ]; then
  echo "build.sh: compilation failed" >&2
  exit 1
fi

exports='["_kelvaron_fields","_kelvaron_compute","_kelvaron_output",'
exports+='"_kelvaron_output_size","_kelvaron_read_real","_malloc","_free"]'
"$emxx" -O2 -fexceptions "$obj"/*.o -o "$obj/kelvaron-model.js" \
  -sSINGLE_FILE=1 -sMODULARIZE=1 -sEXPORT_NAME=createKelvaronModel \
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 \
  -sEXPORTED_FUNCTIONS="$exports" \
  -sEXPORTED_RUNTIME_METHODS='["UTF8ToString","stringToUTF8","lengthBytesUTF8"]'

node "$web/assemble.js" "$web/page/index.html" "$web/page/style.css" \
  "$obj/kelvaron-model.js" "$web/page/app.js" "$root/examples/sloop.kvp" \
  "$dist/index.html"
echo "build.sh: wrote $dist/index.html ($(wc -c <"$dist/index.html") bytes)"
