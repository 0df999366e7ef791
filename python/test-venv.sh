#!/usr/bin/env bash
# Installs the package the Python way and runs its tests from there: into a
# fresh venv (with Debian's site packages, for NumPy and pytest) by
# `pip install --no-build-isolation ./python`, then a wheel built by
# `python3 -m build --wheel --no-isolation ./python` into a second venv.
#   python/test-venv.sh KELVARON_EXE
# KELVARON_EXE is the built kelvaron program. PYTHON names the interpreter
# the venvs are made from (default /usr/bin/python3); python/check-offline.sh
# says what it lacks. With CI=true, as root, missing Debian packages are
# installed for Debian's interpreter. Nothing is downloaded but
# those packages; the venvs are removed at the end.
set -euo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: python/test-venv.sh KELVARON_EXE (the kelvaron program)" >&2
  exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
python=${PYTHON:-/usr/bin/python3}

# What the offline route needs, said plainly before pip would fail inside.
bash "$here/check-offline.sh" "$python" build pytest numpy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PYTHONDONTWRITEBYTECODE=1
# Outside the tree, so that python/kelvaron (the sources) hides nothing.
cd "$work"

echo "python: pip install --no-build-isolation ./python into a fresh venv"
"$python" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --no-build-isolation --no-index -q "$here"
# The package the venv imports is the one pip installed into it.
"$work/venv/bin/python" - "$work/venv" <<'PY'
import pathlib, sys
import kelvaron
assert pathlib.Path(kelvaron.__file__).resolve().is_relative_to(
    pathlib.Path(sys.argv[1]).resolve()), kelvaron.__file__
# The reader of PLY, IGES and STEP files is installed beside the module.
oReader = pathlib.Path(kelvaron.__file__).parent / "kelvaron-hull-read"
import os
assert "PLY" not in kelvaron.HULL_FORMATS or os.access(oReader, os.X_OK), oReader
PY
status=0
KELVARON_EXE="$exe" "$work/venv/bin/python" -m pytest -p no:cacheprovider \
  -q "$here/tests" || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 5 ] && echo "python: pytest collected no test" >&2
  exit 1
fi

echo "python: python3 -m build --wheel ./python, installed into a second venv"
"$python" -m build --wheel --no-isolation --outdir "$work/dist" "$here" \
  > "$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
"$python" -m venv --system-site-packages "$work/wheel-venv"
"$work/wheel-venv/bin/pip" install --no-index -q "$work"/dist/kelvaron-*.whl
"$work/wheel-venv/bin/python" - "$top/examples/sloop.kvp" <<'PY'
import sys
import kelvaron
p = kelvaron.read_project(sys.argv[1])
assert kelvaron.resistance_at(p, knots=7).total > 0
# The wheel holds the reader of PLY, IGES and STEP files, runnable.
import os, pathlib
oReader = pathlib.Path(kelvaron.__file__).parent / "kelvaron-hull-read"
assert "PLY" not in kelvaron.HULL_FORMATS or os.access(oReader, os.X_OK), oReader
print(f"python: the wheel's kelvaron: {kelvaron.resistance_at(p, knots=7)!r}")
PY
