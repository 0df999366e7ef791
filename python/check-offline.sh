#!/usr/bin/env bash
# Can this interpreter build the package offline? The offline route
# (`pip install --no-build-isolation ./python`, `python3 -m build --wheel
# --no-isolation ./python`) takes setuptools, wheel and pybind11 from the
# interpreter itself instead of fetching them, and a venv needs ensurepip.
#   python/check-offline.sh [PYTHON [MODULE...]]
# PYTHON defaults to python3 on the PATH; MODULEs are further modules to
# require (build, pytest, numpy). Prints nothing and ends with status 0 when
# all are there; otherwise names the interpreter, what it lacks and how to
# get it, and ends with status 2. With CI=true, as root, Debian's packages
# for Debian's own interpreter are installed instead.
set -euo pipefail
python=${1:-python3}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v "$python" > /dev/null 2>&1; then
  echo "python: no interpreter $python" >&2
  exit 2
fi
missing=()
# Each module looked for in the interpreter alone, not in the current
# folder (a build folder named build/ would pass for the module build).
for module in ensurepip setuptools wheel pybind11 "$@"; do
  "$python" -c "import sys; sys.path = [p for p in sys.path if p]; import $module" 2> /dev/null ||
    missing+=("$module")
done
# pyproject.toml asks for setuptools 61 or later.
if ! "$python" -c 'import setuptools, sys
sys.exit(int(setuptools.__version__.split(".")[0]) < 61)' 2> /dev/null; then
  [[ " ${missing[*]-} " == *" setuptools "* ]] || missing+=("setuptools>=61")
fi
"$python" -c 'import sysconfig, os, sys; sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' 2> /dev/null ||
  missing+=("Python.h")
[ ${#missing[@]} -gt 0 ] || exit 0

# Debian's packages serve Debian's interpreter only, not a venv of its own
# or an interpreter built elsewhere (pyenv, conda, /usr/local).
debian=$("$python" -c 'import sys; print(int(sys.prefix == sys.base_prefix == "/usr"))')
if [ "$debian" = 1 ]; then
  packages=()
  for module in "${missing[@]}"; do
    case $module in
      ensurepip) packages+=(python3-venv) ;;
      Python.h) packages+=(python3-dev) ;;
      setuptools*) packages+=(python3-setuptools) ;;
      *) packages+=("python3-$module") ;;
    esac
  done
  . "$here/install-missing.sh"
  install_missing "${packages[@]}"
  exit 0
fi
pips=()
for module in "${missing[@]}"; do
  case $module in
    ensurepip | Python.h) ;;
    setuptools*) pips+=("'setuptools>=61'") ;;
    *) pips+=("$module") ;;
  esac
done
where=$("$python" -c 'import sys; print(sys.executable, "(Python", sys.version.split()[0] + ")")')
cat >&2 << EOF
python: $where
lacks ${missing[*]}, which the offline route takes from the interpreter
itself. Debian's packages (python3-setuptools, python3-wheel,
python3-pybind11, python3-build, python3-venv, python3-dev) serve only
Debian's /usr/bin/python3: use it (PYTHON=/usr/bin/python3 for the test
scripts), or install the modules into this interpreter first
($python -m pip install ${pips[*]-}), or take the online route,
pip install ./python.
EOF
exit 2
