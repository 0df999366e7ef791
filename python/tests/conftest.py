"""Fixtures of the module's tests: the console program (KELVARON_EXE) run on
a project text in a folder of its own, and the rule by which the module's
answers must agree with what that run printed and wrote."""

import collections
import os
import pathlib
import re
import subprocess

import pytest

import kelvaron

REPO = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = REPO / "examples"
CHARACTERIZATION = REPO / "tests" / "characterization"
FUZZ_CORPUS = REPO / "tests" / "fuzz" / "corpus"


def read_worked(oPath):
    """The "key = value" figures of a worked example; "#" lines are the
    working."""
    dWorked = {}
    for sLine in oPath.read_text().splitlines():
        sText = sLine.strip()
        if sText and not sText.startswith("#") and "=" in sText:
            sKey, _, sValue = sText.partition("=")
            dWorked[sKey.strip()] = sValue.strip()
    return dWorked


# The example sloop worked by hand, as the tests expect its figures; a
# drag.prn row is split into its printed cells with .split(", ").
WORKED = read_worked(REPO / "tests" / "data" / "sloop-worked.txt")

# What one run left: its exit status, console texts and files (bytes; a
# file it did not leave is missing from the dict).
ConsoleRun = collections.namedtuple("ConsoleRun", "status stdout stderr files")
OUTPUTS = ("drag.prn", "optimum.prn", "Kelvaron.kvp", "Kelvaron.bak")


@pytest.fixture(scope="session")
def kelvaron_exe():
    sExe = os.environ.get("KELVARON_EXE", "")
    if not sExe or not os.access(sExe, os.X_OK):
        pytest.fail("KELVARON_EXE must name the built kelvaron program "
                    f"(it is {sExe!r})")
    return os.path.abspath(sExe)


@pytest.fixture
def run_console(kelvaron_exe, tmp_path):
    """run_console(text) runs `kelvaron project.kvp` in a new folder."""
    nRuns = [0]

    def run(sText, sName="project.kvp"):
        nRuns[0] += 1
        oFolder = tmp_path / f"run{nRuns[0]}"
        oFolder.mkdir()
        (oFolder / sName).write_bytes(sText)
        oDone = subprocess.run([kelvaron_exe, sName], cwd=oFolder,
                               stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=60)
        dFiles = {sFile: (oFolder / sFile).read_bytes()
                  for sFile in OUTPUTS if (oFolder / sFile).is_file()}
        return ConsoleRun(oDone.returncode, oDone.stdout, oDone.stderr, dFiles)

    return run


def saved_date(sSaved):
    """The creation date in a saved project, as the run wrote it."""
    oMatch = re.search(rb"^; Kelvaron data file, created (.*)$", sSaved,
                       re.M)
    assert oMatch, "the saved project names no creation date"
    return oMatch.group(1).decode("utf-8", "surrogateescape")


# What a run adds to the report when no total on the grid is a number.
NO_OPTIMUM = ("\n     - No total resistance on the grid is a number up to "
              "99999999999.9 N; no optimum was found.\n")


def assert_agrees(sText, oRun):
    """The module on sText answers as the run oRun of the program did: the
    same refusal, the same check line, the same bytes of every file."""
    p = kelvaron.parse_project(sText)
    sDrag = oRun.files.get("drag.prn")
    if oRun.status == 255:
        # Refused by the hull check: its message is the run's last output.
        with pytest.raises(kelvaron.HullRejected) as oInfo:
            kelvaron.resistance(p)
        assert sDrag is None
        assert oRun.stdout.endswith(oInfo.value.console_text.encode())
        assert kelvaron.check(kelvaron.to_metric(p)).code == oInfo.value.code
        oSweep = kelvaron.sweep(p)
        assert oSweep.code == oInfo.value.code and oSweep.total != oSweep.total
        return
    if sDrag is None:
        # A check failed before the table was written.
        assert oRun.status == 1
        with pytest.raises(kelvaron.CheckFailure) as oInfo:
            kelvaron.resistance(p)
        assert oRun.stderr == (oInfo.value.console_text + "\n").encode()
        return
    oTable = kelvaron.resistance(p)
    assert kelvaron.format_drag(oTable).encode() == sDrag
    # The run saves the record as read, marked as changed.
    sSaved = oRun.files["Kelvaron.kvp"]
    oSaved = p.copy()
    oSaved.system.Changed = True
    sFormatted = kelvaron.format_project(oSaved, saved_date(sSaved))
    assert sFormatted.encode("utf-8", "surrogateescape") == sSaved
    if oRun.status == 1:
        # The optimizer's Froude number fails a check: the grid raises, and
        # a sweep at that Froude number raises the same line.
        sLine = oRun.stderr.decode().rstrip("\n")
        with pytest.raises(kelvaron.CheckFailure) as oInfo:
            kelvaron.optimum(p)
        assert oInfo.value.console_text == sLine
        with pytest.raises(kelvaron.CheckFailure) as oInfo:
            kelvaron.sweep(p)
        assert oInfo.value.console_text == sLine
        return
    oGrid = kelvaron.optimum(p)
    assert kelvaron.format_optimum(oGrid).encode() == oRun.files["optimum.prn"]
    sReport = kelvaron.format_report(oGrid)
    if oGrid.best.found:
        assert oRun.status == 0
    else:
        # No total on the grid is a number: the run says so after the
        # report and ends with status 2.
        assert oRun.status == 2
        sReport += NO_OPTIMUM
    assert oRun.stdout.endswith(sReport.encode())
    assert same(kelvaron.sweep(p).total, kelvaron.resistance_at(p).total)


def same(dA, dB):
    """Equal, or both "nan" (a negative chord gives a table of "nan")."""
    return dA == dB or (dA != dA and dB != dB)
