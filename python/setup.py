"""The compiled part of the package kelvaron, built by the project's CMake.

pyproject.toml holds the package's description; this file only hands the
extension to CMake: python/CMakeLists.txt builds the model from the
repository's sources (the folder above this one) and the module from
python/src, and the module is copied to where setuptools puts extensions.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
TOP = HERE.parent


def version():
    """The project's version, from the top CMakeLists.txt."""
    sCMake = (TOP / "CMakeLists.txt").read_text(encoding="utf-8")
    oMatch = re.search(r"project\(Kelvaron VERSION ([0-9.]+)", sCMake)
    if not oMatch:
        raise RuntimeError(f"{TOP / 'CMakeLists.txt'} names no version")
    return oMatch.group(1)


def check_sources():
    """The model's sources lie beside python/: build from the repository."""
    if not (TOP / "CMakeLists.txt").is_file() or \
            not (TOP / "src" / "model").is_dir():
        raise RuntimeError(
            f"the model's sources are not in {TOP}: build the package from "
            "python/ of a checkout of the repository (pip install ./python), "
            "not from a copy of python/ alone")


class CMakeExtension(Extension):
    """An extension whose sources CMake knows."""

    def __init__(self, sName):
        super().__init__(sName, sources=[])


class CMakeBuild(build_ext):
    """build_ext that configures and builds python/CMakeLists.txt."""

    def build_extension(self, oExtension):
        check_sources()
        import pybind11
        oBuild = pathlib.Path(self.build_temp).resolve() / "cmake"
        oBuild.mkdir(parents=True, exist_ok=True)
        sConfig = "Debug" if self.debug else "Release"
        asConfigure = [
            "cmake", "-S", str(HERE), "-B", str(oBuild),
            f"-DCMAKE_BUILD_TYPE={sConfig}",
            f"-DPython_EXECUTABLE={sys.executable}",
            f"-Dpybind11_DIR={pybind11.get_cmake_dir()}",
        ]
        asConfigure += os.environ.get("KELVARON_CMAKE_ARGS", "").split()
        subprocess.run(asConfigure, check=True)
        # At most 4 jobs unless told (build_ext -j, CMAKE_BUILD_PARALLEL_LEVEL).
        nJobs = self.parallel or int(
            os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "0")) or \
            min(4, os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(oBuild), "--config", sConfig,
                        "--target", "kelvaron_python", "-j", str(nJobs)],
                       check=True)
        # The module as CMake left it in its package folder, where
        # setuptools wants it.
        oPackage = oBuild / "package" / "kelvaron"
        aoBuilt = sorted(oPackage.glob("_kelvaron*.so")) + \
            sorted(oPackage.glob("_kelvaron*.pyd"))
        if not aoBuilt:
            raise RuntimeError(f"CMake built no module in {oPackage}")
        oTarget = pathlib.Path(self.get_ext_fullpath(oExtension.name))
        oTarget.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(aoBuilt[0], oTarget)
        # PLY, IGES and STEP are read by this program, in a process of its
        # own, which the module finds beside itself.
        oReader = oPackage / "kelvaron-hull-read"
        if oReader.exists():
            shutil.copy2(oReader, oTarget.parent / oReader.name)


setup(
    version=version(),
    ext_modules=[CMakeExtension("kelvaron._kelvaron")],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
