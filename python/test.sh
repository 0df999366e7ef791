#!/usr/bin/env bash
# Builds the Python module for Debian's python3 and runs its tests against
# the console program.
#   python/test.sh KELVARON_EXE [BUILD_DIR]
# KELVARON_EXE is the built kelvaron program; BUILD_DIR defaults to
# build-python at the top of the tree. PYTHON names another interpreter
# (default /usr/bin/python3, the one Debian's python3-pybind11, -numpy and
# -pytest belong to). With CI=true, as root, missing packages are installed.
# Exits non-zero when the build fails, a test fails, or pytest ran no test.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: python/test.sh KELVARON_EXE [BUILD_DIR] (the kelvaron program)" >&2
  exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build=${2:-$top/build-python}
python=${PYTHON:-/usr/bin/python3}

need=()
[ -x "$python" ] || need+=(python3)
"$python" -c 'import sysconfig, os, sys; sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' 2>/dev/null || need+=(python3-dev)
[ -f /usr/lib/cmake/pybind11/pybind11Config.cmake ] || need+=(pybind11-dev)
"$python" -c 'import pytest' 2>/dev/null || need+=(python3-pytest)
"$python" -c 'import numpy' 2>/dev/null || need+=(python3-numpy)
. "$here/install-missing.sh"
install_missing ${need[@]+"${need[@]}"}

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DPython_EXECUTABLE="$python" -DKELVARON_WERROR=ON
cmake --build "$build" -j "$jobs"

# From the top of the tree, so that python/kelvaron (the sources, without
# the compiled part) does not hide the package built in $build/package.
cd "$top"
# No bytecode left in the tree.
export PYTHONDONTWRITEBYTECODE=1
status=0
KELVARON_EXE="$exe" KELVARON_TEST_MODULES="$build/test-modules" \
  PYTHONPATH="$build/package${PYTHONPATH:+:$PYTHONPATH}" \
  "$python" -m pytest -p no:cacheprovider -ra "$here/tests" || status=$?
if [ "$status" -eq 5 ]; then
  echo "python: pytest collected no test" >&2
  exit 1
fi
exit "$status"
