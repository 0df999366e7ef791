"""polar() against `kelvaron --polar`: the same CSV byte for byte, each
array the column the CSV prints to its digits, the beat and run rows of
each wind speed, and the console's refusals raised as the module's
exceptions with the console's words."""

import math
import pathlib
import subprocess

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES

SAILS = EXAMPLES / "sloop.sails"
SLOOP = EXAMPLES / "sloop.kvp"


@pytest.fixture
def console(kelvaron_exe):
    """console(args) runs `kelvaron --polar ...`: (status, stdout, stderr)."""
    def run(asArguments):
        oDone = subprocess.run([kelvaron_exe] + [str(o) for o in asArguments],
                               stdin=subprocess.DEVNULL, capture_output=True,
                               timeout=120)
        return oDone.returncode, oDone.stdout.decode(), oDone.stderr.decode()
    return run


def refused_sloop(tmp_path, sFrom, sTo):
    """The sloop's file with one line changed, as a file and a Project."""
    sText = SLOOP.read_text()
    assert sFrom in sText
    oPath = tmp_path / "changed.kvp"
    oPath.write_text(sText.replace(sFrom, sTo))
    return oPath


def csv_rows(sCsv):
    """The CSV's header and its rows as cells, quotes taken off."""
    asLines = sCsv.splitlines()
    aasRows = []
    for sLine in asLines[1:]:
        sHead, sQuote, sRest = sLine.partition(",\"")
        aasRows.append(sHead.split(",") + ([sRest[:-1].replace('""', '"')]
                                           if sQuote else []))
    return asLines[0].split(","), aasRows


# (project, polar() keywords, the console's options): the defaults, for
# the metric and the imperial file; wind past what the sloop can sail, so
# that rows say why they have no equilibrium; the beat and run alone.
CASES = [(SLOOP, {}, []), (EXAMPLES / "sloop-imperial.kvp", {}, []),
         (SLOOP, {"tws": [30, 60], "twa": "40,170"},
          ["--tws", "30,60", "--twa", "40,170"]),
         (SLOOP, {"tws": 12, "twa": ()}, None)]


@pytest.mark.parametrize("oProject,dKeywords,asOptions", CASES)
def test_the_polar_is_the_consoles(console, oProject, dKeywords, asOptions):
    oPolar = kelvaron.polar(oProject, SAILS, **dKeywords)
    sCsv = kelvaron.format_polar(oPolar)
    if asOptions is not None:
        nStatus, sOut, _ = console(["--polar", SAILS] + asOptions +
                                   [oProject])
        assert sOut == sCsv
        assert nStatus == (0 if oPolar.solved.all() else 1)
    # Every array is its column of the CSV: numbers to the CSV's digits
    # ("nan" for an empty cell), words as written (quotes taken off).
    asHeader, aasRows = csv_rows(sCsv)
    assert list(oPolar.columns) == [s.split(" [")[0] for s in asHeader]
    assert len(oPolar) == len(aasRows)
    for nColumn, (sName, oColumn) in enumerate(oPolar.columns.items()):
        for nRow, asCells in enumerate(aasRows):
            sCell = asCells[nColumn]
            oValue = oColumn[nRow]
            if isinstance(oValue, str):
                assert oValue == sCell, (sName, nRow)
            elif sCell == "":
                assert math.isnan(oValue), (sName, nRow)
            else:
                nDigits = len(sCell.partition(".")[2])
                assert f"{oValue:.{nDigits}f}" == sCell, (sName, nRow)
    # A beat and a run per wind speed, in the wind speeds' order.
    for oPart, sKind in ((oPolar.beat, "beat"), (oPolar.run, "run")):
        assert list(oPart.kind) == [sKind] * len(oPolar.wind_speeds)
        assert np.array_equal(oPart.tws, np.asarray(oPolar.wind_speeds,
                                                    dtype=float))
        abKind = oPolar.kind == sKind
        assert np.array_equal(oPart.vmg, oPolar.vmg[abKind], equal_nan=True)
    assert len(oPolar.points) == \
        len(oPolar.wind_speeds) * len(oPolar.wind_angles)


def test_project_and_sails_given_as_paths_objects_or_text():
    oByPath = kelvaron.polar(str(SLOOP), SAILS, tws=10, twa=[60, 120])
    oByText = kelvaron.polar(kelvaron.read_project(SLOOP), SAILS.read_text(),
                             tws=[10], twa=(60, 120))
    oByBytes = kelvaron.polar(SLOOP, SAILS.read_bytes(), tws=np.array([10.0]),
                              twa=np.array([60, 120]))
    for oOther in (oByText, oByBytes):
        assert kelvaron.format_polar(oOther) == kelvaron.format_polar(oByPath)
    with pytest.raises(FileNotFoundError):
        kelvaron.polar(SLOOP, SAILS.parent / "no-such.sails")


def test_the_gist_shows_each_wind_speeds_beat_and_run():
    oPolar = kelvaron.polar(SLOOP, SAILS, tws=[8, 16])
    asLines = repr(oPolar).splitlines()
    assert asLines[0] == "Polar(2 wind speeds, 8 angles: 20 rows, 20 solved"
    # The figures are the CSV's: twa to 2 digits, VMG to 3.
    for sLine, nBeat in zip(asLines[2:], range(2)):
        oBeat, oRun = oPolar.beat, oPolar.run
        asFigures = sLine.rstrip(")").split()
        assert asFigures[:5] == [
            f"{oBeat.tws[nBeat]:.3f}", f"{oBeat.twa[nBeat]:.2f}",
            f"{oBeat.vmg[nBeat]:.3f}", f"{oRun.twa[nBeat]:.2f}",
            f"{oRun.vmg[nBeat]:.3f}"]
        # The fastest of the angles asked for, and its angle.
        abAt = oPolar.points.tws == oBeat.tws[nBeat]
        nFast = np.argmax(oPolar.points.boat_speed[abAt])
        assert asFigures[5:] == [
            f"{oPolar.points.boat_speed[abAt][nFast]:.3f}",
            f"{oPolar.points.twa[abAt][nFast]:.2f}"]


def test_refusals_are_the_consoles(console, tmp_path):
    # Cp past the regression's range (code 201): refused, and with
    # extrapolate computed all the same, as --extrapolate computes it.
    oWide = refused_sloop(tmp_path, "Cp=0.55", "Cp=0.62")
    nStatus, sOut, sErr = console(["--polar", SAILS, "--tws", "10", oWide])
    assert nStatus == 255 and sOut == "" and "(code 201)" in sErr
    with pytest.raises(kelvaron.HullRejected) as oInfo:
        kelvaron.polar(oWide, SAILS, tws=10)
    assert oInfo.value.code == 201
    oPolar = kelvaron.polar(oWide, SAILS, tws=10, extrapolate=True)
    assert oPolar.hull_code == 201 and "Cp" in oPolar.outside
    _, sOut, _ = console(["--polar", SAILS, "--tws", "10", "--extrapolate",
                          oWide])
    assert kelvaron.format_polar(oPolar) == sOut
    assert kelvaron.polar(SLOOP, SAILS, tws=10).outside == ""
    # No Lwl: a code --extrapolate does not pass.
    oNoLength = refused_sloop(tmp_path, "Lwl=10", "Lwl=0")
    with pytest.raises((kelvaron.HullRejected, kelvaron.CheckFailure)):
        kelvaron.polar(oNoLength, SAILS, extrapolate=True)


def test_a_failed_check_is_the_consoles(console, tmp_path):
    # No Lwl and no WettedArea: the canoe body's area cannot be computed,
    # a broken precondition before the hull check's own codes.
    p = kelvaron.read_project(SLOOP)
    p.hull.Lwl = 0
    oPath = tmp_path / "no-length.kvp"
    oPath.write_text(kelvaron.format_project(p, "April 07, 2001, 16:26"))
    nStatus, _, sErr = console(["--polar", SAILS, oPath])
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.polar(p, SAILS)
    assert nStatus == 1
    assert sErr.splitlines()[0] == oInfo.value.console_text


def test_a_sail_plan_with_problems_is_refused_with_its_lines(console,
                                                             tmp_path):
    oPlan = tmp_path / "bad.sails"
    oPlan.write_text(SAILS.read_text().replace("P=11.5", "P=-2")
                     .replace("J=3.9\n", ""))
    nStatus, sOut, _ = console(["--check", SLOOP, "--sails", oPlan])
    with pytest.raises(kelvaron.SailPlanRejected) as oInfo:
        kelvaron.polar(SLOOP, oPlan)
    assert nStatus == 1
    # The problems as --check --sails prints them, line and key.
    asProblems = [s.strip() for s in oInfo.value.console_text.splitlines()
                  if s.strip().startswith(str(oPlan) + ":")]
    assert len(asProblems) == 2 and all(s in sOut for s in asProblems)
    assert [o[:3] for o in oInfo.value.problems] == [
        (8, "RIG", "P"), (0, "RIG", "J")]
    assert "[RIG] P:" in str(oInfo.value) and isinstance(oInfo.value,
                                                         ValueError)


@pytest.mark.parametrize("dBad,oError", [
    ({"tws": 0}, ValueError), ({"tws": 201}, ValueError),
    ({"tws": []}, ValueError), ({"twa": [90, 181]}, ValueError),
    ({"twa": -5}, ValueError), ({"tws": "6:x"}, ValueError),
    ({"tws": [10, "12"]}, TypeError), ({"twa": [True]}, TypeError),
    ({"tws": [float("nan")]}, ValueError)])
def test_wind_no_polar_takes_is_refused(dBad, oError):
    with pytest.raises(oError):
        kelvaron.polar(SLOOP, SAILS, **dBad)
