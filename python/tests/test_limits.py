"""What the system may refuse and a caller may pass: threads that cannot be
started, files that are FIFOs or devices, values that are not finite,
threads= that is no whole number, and a long check() beside other Python
threads."""

import math
import os
import subprocess
import sys
import textwrap
import threading
import time

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES

SLOOP = EXAMPLES / "sloop.kvp"


def run_python(sCode, nTimeout=60):
    """sCode in a new interpreter that imports the package as this one does."""
    return subprocess.run([sys.executable, "-c", textwrap.dedent(sCode)],
                          capture_output=True, text=True, timeout=nTimeout,
                          env=dict(os.environ))


def test_sweep_goes_on_when_no_thread_can_start():
    # Under an address-space limit just above what the interpreter holds, a
    # thread's stack cannot be mapped: Python's own threads fail to start,
    # and the sweep computes every design on the threads it has (it ended
    # the interpreter with SIGABRT before).
    oDone = run_python(f"""
        import resource, threading
        import numpy as np
        import kelvaron
        p = kelvaron.read_project({str(SLOOP)!r})
        adLwl = np.linspace(9.0, 11.0, 200)
        adCp = np.linspace(0.53, 0.59, 50)
        oFree = kelvaron.sweep(p, Lwl=adLwl, Cp=adCp, threads=1)
        nNow = int(open("/proc/self/statm").read().split()[0]) * \\
            resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (nNow + (4 << 20),) * 2)
        try:
            threading.Thread(target=lambda: None).start()
            print("a thread started")
        except RuntimeError:
            print("no thread starts")
        oLimited = kelvaron.sweep(p, Lwl=adLwl, Cp=adCp, threads=16)
        assert np.array_equal(oLimited.total, oFree.total)
        assert np.array_equal(oLimited.code, oFree.code)
        print("swept", oLimited.total.size)
        """)
    assert oDone.returncode == 0, oDone.stderr
    assert oDone.stdout.split("\n")[:2] == ["no thread starts", "swept 10000"]


def test_fifo_without_a_writer_reads_as_empty(tmp_path):
    # As a run reads it: at once, an empty project (it blocked for ever).
    oFifo = tmp_path / "project.kvp"
    os.mkfifo(oFifo)
    oDone = run_python(f"""
        import kelvaron
        p = kelvaron.read_project({str(oFifo)!r})
        print(p.text == b"", p.system.ProjectName, p.hull.Lwl)
        """, nTimeout=20)
    assert oDone.returncode == 0, oDone.stderr
    assert oDone.stdout == "True Unnamed 0.0\n"


def test_files_a_run_refuses(tmp_path):
    # A device without end is cut at 64 MiB and refused, as a run refuses
    # it; a folder and a missing file raise what Python raises for them.
    with pytest.raises(OSError, match="more than 64 MiB"):
        kelvaron.read_project("/dev/zero")
    with pytest.raises(IsADirectoryError):
        kelvaron.read_project(tmp_path)
    with pytest.raises(FileNotFoundError) as oInfo:
        kelvaron.read_project(tmp_path / "none.kvp")
    assert oInfo.value.filename == str(tmp_path / "none.kvp")
    # 64 MiB exactly is read; one byte more is not.
    oLarge = tmp_path / "large.kvp"
    sText = SLOOP.read_bytes()
    oLarge.write_bytes(sText + b";" * ((64 << 20) - len(sText)))
    assert kelvaron.read_project(oLarge).hull.Lwl == 10.0
    with open(oLarge, "ab") as oFile:
        oFile.write(b";")
    with pytest.raises(OSError, match="more than 64 MiB"):
        kelvaron.read_project(oLarge)
    # Paths as str, bytes and path objects.
    assert kelvaron.read_project(os.fsencode(SLOOP)).text == sText
    assert kelvaron.read_project(str(SLOOP)).text == sText


@pytest.mark.parametrize("sKey", ["environment_HeelAngle", "Lwl",
                                  "keel_WettedArea",
                                  "environment_WaterDensity",
                                  "environment_BoatSpeed"])
def test_a_value_that_is_not_finite_has_its_own_code(sKey):
    p = kelvaron.read_project(SLOOP)
    dValue = kelvaron.resistance_at(p).total
    sSection, _, sName = sKey.rpartition("_")
    dOwn = getattr(getattr(p, sSection or "hull"), sName)
    oSweep = kelvaron.sweep(p, **{sKey: [math.inf, dOwn, -math.inf,
                                         math.nan]})
    assert list(oSweep.code) == [kelvaron.CODE_NOT_FINITE, 0,
                                 kelvaron.CODE_NOT_FINITE,
                                 kelvaron.CODE_NOT_FINITE]
    assert oSweep.total[1] == dValue
    assert np.isnan(oSweep.total[[0, 2, 3]]).all()
    # The project's own value that is not finite counts too, and at a speed.
    q = p.copy()
    q.environment.HeelAngle = math.inf
    assert list(kelvaron.sweep(q, Lwl=[10.0]).code) == [
        kelvaron.CODE_NOT_FINITE]
    assert list(kelvaron.sweep(q, Lwl=[10.0], knots=6).code) == [
        kelvaron.CODE_NOT_FINITE]
    assert list(kelvaron.sweep(p, knots=[6.0, math.nan]).code) == [
        0, kelvaron.CODE_NOT_FINITE]
    # Swept past, it is not the design's value any more.
    assert kelvaron.sweep(q, HeelAngle=[20.0]).total[0] == dValue
    assert kelvaron.CODE_NOT_FINITE == -2
    assert "not a finite number" in kelvaron.describe_code(
        kelvaron.CODE_NOT_FINITE)


@pytest.mark.parametrize("oThreads, oError", [
    (2 ** 64, OverflowError), (2 ** 31, OverflowError), (2.5, ValueError),
    (2.0, ValueError), (-1, ValueError), (0, ValueError), ("x", ValueError),
    ("4", ValueError), (True, ValueError), ([2], ValueError),
    (-2 ** 70, ValueError),
])
def test_threads_that_are_no_whole_number_from_one(oThreads, oError):
    p = kelvaron.read_project(SLOOP)
    with pytest.raises(oError, match="threads"):
        kelvaron.sweep(p, Lwl=[10.0], threads=oThreads)


def test_threads_of_any_integer_type():
    p = kelvaron.read_project(SLOOP)
    oOne = kelvaron.sweep(p, Lwl=np.linspace(9, 11, 300), threads=1)
    for oThreads in (np.int64(3), np.uint8(2), 2 ** 31 - 1):
        oSweep = kelvaron.sweep(p, Lwl=np.linspace(9, 11, 300),
                                threads=oThreads)
        assert np.array_equal(oSweep.total, oOne.total)


def test_check_lets_other_threads_run():
    # The diagnosis of a 60 MB file takes a good part of a second; a Python
    # thread counting meanwhile must count as it does alone (with the GIL
    # held it stood still for the whole check).
    sText = SLOOP.read_bytes() + \
        b"; a comment line of the designer's notes\n" * (60_000_000 // 41)
    p = kelvaron.parse_project(sText)
    anCount = [0]
    bStop = [False]

    def count():
        while not bStop[0]:
            anCount[0] += 1

    oThread = threading.Thread(target=count)
    oThread.start()
    try:
        time.sleep(0.1)
        nAlone = anCount[0]
        time.sleep(0.1)
        nAlone = anCount[0] - nAlone
        dStart = time.perf_counter()
        nBefore = anCount[0]
        oReport = kelvaron.check(p)
        nDuring = anCount[0] - nBefore
        dTook = time.perf_counter() - dStart
    finally:
        bStop[0] = True
        oThread.join()
    assert oReport.source == "diagnosis" and oReport.code == 0
    assert dTook > 0.05
    # At least a fifth of its rate alone (0.1 s), over the check's time.
    assert nDuring > 0.2 * nAlone * dTook / 0.1


def test_check_lists_at_most_a_hundred_problems_of_a_kind():
    # 250 lines that each write Lwl with a decimal comma: 250 problems of one
    # kind, of which the first 100 are listed and the other 150 counted.
    sText = ("[HULL_DATA]\n" + "Lwl=10,5\n" * 250).encode()
    oReport = kelvaron.check(kelvaron.parse_project(sText))
    aoComma = [o for o in oReport.problems if o.text.startswith('"10,5"')]
    assert len(aoComma) == 100
    assert [o.line for o in aoComma] == list(range(2, 102))
    assert sum(o.more_of_kind for o in aoComma) == 150
