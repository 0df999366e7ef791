"""The offline install with an interpreter that lacks its build modules (a
pyenv or conda python, a bare venv) is refused before pip starts, in plain
words: the interpreter, what it lacks, and that Debian's packages do not
serve it."""
import os
import pathlib
import subprocess
import sys

import pytest

PYTHON_DIR = pathlib.Path(__file__).resolve().parent.parent


@pytest.fixture(scope="module")
def bare_python(tmp_path_factory):
    """An interpreter without setuptools, wheel and pybind11: a venv of the
    running one with neither pip nor the system's site packages."""
    sVenv = tmp_path_factory.mktemp("bare") / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--without-pip", str(sVenv)],
                   check=True)
    return str(sVenv / "bin" / "python")


def test_the_offline_route_names_what_the_interpreter_lacks(bare_python,
                                                           kelvaron_exe):
    oEnv = {k: v for k, v in os.environ.items() if k != "CI"}
    oEnv["PYTHON"] = bare_python
    oRun = subprocess.run(
        ["bash", str(PYTHON_DIR / "test-venv.sh"), kelvaron_exe],
        env=oEnv, capture_output=True, text=True, timeout=120)
    assert oRun.returncode == 2, oRun.stdout + oRun.stderr
    # Stopped before any venv or pip.
    assert "pip install" not in oRun.stdout, oRun.stdout
    assert bare_python in oRun.stderr, oRun.stderr
    sLacks = oRun.stderr.split("lacks", 1)[1].split(",", 1)[0].split()
    assert {"setuptools", "wheel", "pybind11"} <= set(sLacks), oRun.stderr
    assert "serve only" in oRun.stderr and "/usr/bin/python3" in oRun.stderr


def test_a_complete_interpreter_passes_the_check():
    # No false alarm for an interpreter that has the modules.
    pytest.importorskip("wheel")
    pytest.importorskip("pybind11")
    oRun = subprocess.run(
        ["bash", str(PYTHON_DIR / "check-offline.sh"), sys.executable],
        capture_output=True, text=True, timeout=60)
    assert (oRun.returncode, oRun.stderr) == (0, "")


def test_a_folder_of_the_modules_name_is_not_the_module(tmp_path):
    # Run from the top of a tree that holds a build/ folder, the module
    # build must still be looked for in the interpreter: a folder of its
    # name in the current directory imports as an empty package.
    (tmp_path / "kelvaron_folder_only").mkdir()
    oEnv = {k: v for k, v in os.environ.items() if k != "CI"}
    oRun = subprocess.run(
        ["bash", str(PYTHON_DIR / "check-offline.sh"), sys.executable,
         "kelvaron_folder_only"],
        cwd=tmp_path, env=oEnv, capture_output=True, text=True, timeout=60)
    assert oRun.returncode == 2, oRun.stderr
    assert "kelvaron_folder_only" in oRun.stderr, oRun.stderr
