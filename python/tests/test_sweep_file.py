"""sweep(file=) on this machine: the file holds every design once, in order,
bit for bit the sweep's; a sweep killed mid-way and started again computes
only what it had not written; a file of another sweep is refused; and a
plain import or sweep never imports Dask."""

import json
import os
import signal
import subprocess
import sys
import time

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES

# Every combination of these: 360,000 designs of the sloop, some refused by
# the hull check (Cp past 0.60), in blocks of 15,000.
AXES = {"Lwl": np.linspace(9.0, 11.0, 90), "Cp": np.linspace(0.52, 0.61, 100),
        "BoatSpeed": np.linspace(0.15, 0.45, 40)}
BLOCK = 15000


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


def assert_same(oGot, oWanted):
    # Bit for bit: nan where nan, every other total the same double.
    assert oGot.total.shape == oWanted.total.shape
    assert np.array_equal(oGot.total.view(np.int64),
                          oWanted.total.view(np.int64))
    assert np.array_equal(oGot.code, oWanted.code)


def csv_designs(oPath):
    """The design indices of a CSV file's rows, in the file's order."""
    with open(oPath) as oFile:
        oFile.readline()
        assert oFile.readline().startswith("design,")
        return np.array([int(s.split(",", 1)[0]) for s in oFile])


def test_a_file_holds_the_sweep_in_order(sloop, tmp_path):
    oLocal = kelvaron.sweep(sloop, **AXES)
    assert (oLocal.code != 0).any() and (oLocal.code == 0).any()
    oPath = tmp_path / "sweep.csv"
    oFile = kelvaron.sweep(sloop, file=oPath, block=BLOCK, progress=False,
                           **AXES)
    assert oFile == kelvaron.SweepFile(str(oPath), "csv", 360000, 24, 24)
    assert_same(kelvaron.read_sweep(oPath), oLocal)
    assert np.array_equal(csv_designs(oPath), np.arange(360000))
    # A row carries the design's swept values, read back as the same
    # doubles: design 4321 is Lwl[1], Cp[8], BoatSpeed[1] (4321 = 1 * 4000
    # + 8 * 40 + 1).
    with open(oPath) as oText:
        asRows = oText.read().splitlines()
    assert asRows[1] == "design,Lwl,Cp,BoatSpeed,total,code"
    asCells = asRows[2 + 4321].split(",")
    assert [float(s) for s in asCells[1:4]] == \
        [AXES["Lwl"][1], AXES["Cp"][8], AXES["BoatSpeed"][1]]
    assert float(asCells[4]) == oLocal.total[1, 8, 1]
    # Run again on the finished file: nothing left to compute.
    oAgain = kelvaron.sweep(sloop, file=oPath, block=BLOCK, progress=False,
                            **AXES)
    assert oAgain.computed == 0
    assert_same(kelvaron.read_sweep(oPath), oLocal)


SWEEP_INTO = """
import sys
import numpy as np
import kelvaron
p = kelvaron.read_project(sys.argv[1])
kelvaron.sweep(p, file=sys.argv[2], block=int(sys.argv[3]), threads=1,
               progress=False, Lwl=np.linspace(9.0, 11.0, 90),
               Cp=np.linspace(0.52, 0.61, 100),
               BoatSpeed=np.linspace(0.15, 0.45, 40))
"""


def rows_in(oPath):
    try:
        with open(oPath, "rb") as oFile:
            return max(0, oFile.read().count(b"\n") - 2)
    except FileNotFoundError:
        return 0


def kill_when_written(asCommand, oPath, nRows, dTimeout=60):
    """Runs asCommand and kills it (SIGKILL) once oPath holds nRows rows;
    the rows it held then."""
    oProcess = subprocess.Popen(asCommand)
    try:
        dEnd = time.monotonic() + dTimeout
        while rows_in(oPath) < nRows:
            assert oProcess.poll() is None, "the sweep ended before the kill"
            assert time.monotonic() < dEnd, "the sweep wrote too little"
            time.sleep(0.005)
        os.kill(oProcess.pid, signal.SIGKILL)
    finally:
        oProcess.wait()
    return rows_in(oPath)


def test_a_killed_sweep_goes_on_where_it_stopped(sloop, tmp_path):
    oPath = tmp_path / "sweep.csv"
    nHad = kill_when_written(
        [sys.executable, "-c", SWEEP_INTO, str(EXAMPLES / "sloop.kvp"),
         str(oPath), str(BLOCK)], oPath, 5 * BLOCK)
    assert 5 * BLOCK <= nHad < 360000
    nBlocksHad = nHad // BLOCK
    oFile = kelvaron.sweep(sloop, file=oPath, block=BLOCK, progress=False,
                           **AXES)
    # Only the blocks it had not written (a block cut short is computed
    # whole again, from its first missing row).
    assert oFile.computed == 24 - nBlocksHad
    assert np.array_equal(csv_designs(oPath), np.arange(360000))
    assert_same(kelvaron.read_sweep(oPath), kelvaron.sweep(sloop, **AXES))


def test_a_row_cut_short_is_computed_again(sloop, tmp_path):
    oPath = tmp_path / "sweep.csv"
    dAxes = {"Lwl": AXES["Lwl"][:10], "Cp": AXES["Cp"]}
    kelvaron.sweep(sloop, file=oPath, block=300, progress=False, **dAxes)
    # The file as a stop in the middle of writing row 700 leaves it.
    sText = oPath.read_text()
    nCut = sText.index("\n700,") + 8
    oPath.write_text(sText[:nCut])
    oFile = kelvaron.sweep(sloop, file=oPath, block=300, progress=False,
                           **dAxes)
    assert oFile.computed == 1   # designs 700 .. 999
    assert oPath.read_text() == sText


def test_a_file_of_another_sweep_is_refused(sloop, tmp_path):
    oPath = tmp_path / "sweep.csv"
    dAxes = {"Lwl": AXES["Lwl"][:10], "Cp": AXES["Cp"]}
    kelvaron.sweep(sloop, file=oPath, progress=False, **dAxes)
    sBefore = oPath.read_text()
    oOther = sloop.copy()
    oOther.keel.WettedArea += 0.01
    for oProject, dOther in ((oOther, dAxes),
                             (sloop, {"Lwl": dAxes["Lwl"] + 1e-9,
                                      "Cp": dAxes["Cp"]}),
                             (sloop, {"Cp": dAxes["Cp"],
                                      "Lwl": dAxes["Lwl"]})):
        with pytest.raises(ValueError, match="holds another sweep"):
            kelvaron.sweep(oProject, file=oPath, progress=False, **dOther)
    assert oPath.read_text() == sBefore
    oPath.write_text("Lwl,total\n1,2\n")
    with pytest.raises(ValueError, match="no file of a sweep"):
        kelvaron.sweep(sloop, file=oPath, progress=False, **dAxes)


def test_a_failed_check_raises_as_the_local_sweep(sloop, tmp_path):
    # BoatSpeed 0 fails the check of the optimizer's speed: designs 3 .. of
    # the rows below; the first one is named, after the blocks before it
    # were written.
    adSpeed = np.array([0.3] * 3 + [0.0] * 7)
    dRows = {"environment_BoatSpeed": adSpeed, "Lwl": np.linspace(9, 11, 10)}
    with pytest.raises(kelvaron.CheckFailure) as oLocal:
        kelvaron.sweep(sloop, mode="rows", **dRows)
    oPath = tmp_path / "sweep.csv"
    with pytest.raises(kelvaron.CheckFailure) as oBlocks:
        kelvaron.sweep(sloop, mode="rows", file=oPath, block=2,
                       progress=False, **dRows)
    assert oBlocks.value.design == oLocal.value.design == 3
    assert str(oBlocks.value) == str(oLocal.value)
    assert list(csv_designs(oPath)) == [0, 1]


def test_progress_on_the_standard_error(sloop, tmp_path):
    # Without tqdm, a line of the designs done; with it, its bar.
    sScript = ("import sys, numpy as np, kelvaron\n"
               "if sys.argv[2] == 'plain': sys.modules['tqdm'] = None\n"
               "p = kelvaron.read_project(sys.argv[1])\n"
               "kelvaron.sweep(p, file=sys.argv[3], block=1000, "
               "progress=sys.argv[4] == 'on', Lwl=np.linspace(9, 11, 40), "
               "Cp=np.linspace(0.52, 0.6, 50))\n")
    for sTqdm in ("plain", "tqdm"):
        for sOn in ("on", "off"):
            oPath = tmp_path / f"{sTqdm}-{sOn}.csv"
            oRun = subprocess.run(
                [sys.executable, "-c", sScript, str(EXAMPLES / "sloop.kvp"),
                 sTqdm, str(oPath), sOn],
                capture_output=True, text=True, check=True)
            if sOn == "off":
                assert oRun.stderr == ""
            elif sTqdm == "plain":
                assert oRun.stderr.splitlines()[-1].startswith(
                    "kelvaron.sweep: 2,000 of 2,000 designs (100 %)")
            else:
                assert "2.00k/2.00k" in oRun.stderr


def test_parquet_blocks(sloop, tmp_path):
    pytest.importorskip("pyarrow", reason="Parquet needs pyarrow")
    oPath = tmp_path / "sweep.parquet"
    oFile = kelvaron.sweep(sloop, file=oPath, block=BLOCK, progress=False,
                           **AXES)
    assert (oFile.format, oFile.computed) == ("parquet", 24)
    assert_same(kelvaron.read_sweep(oPath), kelvaron.sweep(sloop, **AXES))
    # A lost last block is the one computed again.
    sorted(oPath.glob("block-*.parquet"))[-1].unlink()
    assert kelvaron.sweep(sloop, file=oPath, block=BLOCK, progress=False,
                          **AXES).computed == 1


def test_csv_without_pyarrow(sloop, tmp_path):
    # Where pyarrow is missing, a name without .csv is still CSV; .parquet
    # asks for pyarrow.
    sScript = ("import sys, kelvaron\n"
               "sys.modules['pyarrow'] = None\n"
               "p = kelvaron.read_project(sys.argv[1])\n"
               "print(kelvaron.sweep(p, file=sys.argv[2], progress=False, "
               "Lwl=[9, 10, 11]).format)\n"
               "try:\n"
               "    kelvaron.sweep(p, file=sys.argv[2] + '.parquet', "
               "Lwl=[9, 10])\n"
               "except ImportError as e:\n"
               "    print(e)\n")
    oRun = subprocess.run([sys.executable, "-c", sScript,
                           str(EXAMPLES / "sloop.kvp"),
                           str(tmp_path / "results")],
                          capture_output=True, text=True, check=True)
    asLines = oRun.stdout.splitlines()
    assert asLines[0] == "csv"
    assert "Parquet needs pyarrow" in asLines[1]
    assert (tmp_path / "results").read_text().startswith("# kelvaron sweep {")


def test_a_plain_sweep_leaves_dask_out(tmp_path):
    sScript = ("import sys, kelvaron\n"
               "p = kelvaron.read_project(sys.argv[1])\n"
               "kelvaron.sweep(p, Lwl=[9, 10, 11], Cp=[0.54, 0.56])\n"
               "kelvaron.sweep_polar(p, sys.argv[2], tws=10, twa=(), "
               "P=[11, 12])\n"
               "kelvaron.read_sweep\n"
               "print(sorted(s for s in sys.modules if s.split('.')[0] in "
               "('dask', 'distributed', 'tqdm', 'pyarrow') or "
               "s.startswith('kelvaron.')))\n")
    oRun = subprocess.run([sys.executable, "-c", sScript,
                           str(EXAMPLES / "sloop.kvp"),
                           str(EXAMPLES / "sloop.sails")],
                          capture_output=True, text=True, check=True,
                          cwd=tmp_path)
    assert json.loads(oRun.stdout.replace("'", '"')) == ["kelvaron._kelvaron"]
