"""sweep_polar(): each design's figures bit for bit those of polar() of the
design alone, on any number of threads; the codes of designs without a
polar; the shapes a wind speed or angle asked for alone gives; a file of
polars read back and completed after an interruption."""

import math
import re

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES

SAILS = EXAMPLES / "sloop.sails"
SLOOP = EXAMPLES / "sloop.kvp"


@pytest.fixture
def sloop():
    return kelvaron.read_project(SLOOP)


def sails_with(dKeys):
    """The sloop's sail plan with some keys set, as a sail plan's text."""
    sText = SAILS.read_text()
    for sKey, dValue in dKeys.items():
        sText, nDone = re.subn(rf"^{sKey}=.*$", f"{sKey}={dValue!r}", sText,
                               flags=re.M)
        assert nDone == 1, sKey
    return sText


def alone(sloop, dProject, dSails, **dWind):
    """polar() of one design: the project and the sail plan with keys set."""
    p = sloop.copy()
    for sKey, dValue in dProject.items():
        setattr(p.hull, sKey, dValue)
    return kelvaron.polar(p, sails_with(dSails), **dWind)


def same(oGot, oWanted):
    # Bit for bit, "nan" where "nan".
    oGot, oWanted = np.asarray(oGot), np.asarray(oWanted)
    if oGot.dtype != oWanted.dtype or oGot.shape != oWanted.shape:
        return False
    if oGot.dtype.kind != "f":
        return np.array_equal(oGot, oWanted)
    return np.array_equal(oGot.view(np.int64), oWanted.view(np.int64))


def solved(oRows, sColumn):
    # A column where its rows have their equilibrium, "nan" elsewhere: a
    # sweep gives no angle for a beat or run it has not found.
    return np.where(oRows.solved, getattr(oRows, sColumn), np.nan)


def test_each_design_is_its_polar_alone(sloop):
    # Project keys and sail plan keys in one grid, wind the sloop cannot
    # sail in everywhere (60 kn) so that some points have no equilibrium.
    dWind = {"tws": [8, 60], "twa": [45, 110, 170]}
    dAxes = {"Lwl": [9.6, 10.4], "P": [10.8, 12.2], "Mass": [5600.0, 6700.0]}
    oSweep = kelvaron.sweep_polar(sloop, SAILS, **dWind, **dAxes)
    assert oSweep.code.shape == (2, 2, 2) and (oSweep.code == 0).all()
    assert oSweep.beat_vmg.shape == (2, 2, 2, 2)
    assert oSweep.boat_speed.shape == (2, 2, 2, 2, 3)
    assert np.isnan(oSweep.boat_speed).any()
    for tAt in np.ndindex(2, 2, 2):
        oAlone = alone(sloop, {"Lwl": dAxes["Lwl"][tAt[0]]},
                       {"P": dAxes["P"][tAt[1]],
                        "Mass": dAxes["Mass"][tAt[2]]}, **dWind)
        assert same(oSweep.beat_vmg[tAt], oAlone.beat.vmg), tAt
        assert same(oSweep.beat_twa[tAt], solved(oAlone.beat, "twa")), tAt
        assert same(oSweep.run_vmg[tAt], oAlone.run.vmg), tAt
        assert same(oSweep.run_twa[tAt], solved(oAlone.run, "twa")), tAt
        assert same(oSweep.boat_speed[tAt],
                    oAlone.points.boat_speed.reshape(2, 3)), tAt
    # The same designs row by row, on one thread and on many.
    dRows = {s: np.array([a[t[n]] for t in np.ndindex(2, 2, 2)])
             for n, (s, a) in enumerate(dAxes.items())}
    for nThreads in (1, 5):
        oRows = kelvaron.sweep_polar(sloop, SAILS, mode="rows",
                                     threads=nThreads, **dWind, **dRows)
        for sField in oSweep._fields:
            oGrid = getattr(oSweep, sField)
            assert same(getattr(oRows, sField),
                        oGrid.reshape((8,) + oGrid.shape[3:])), sField


def test_designs_without_a_polar_say_why(sloop):
    # Cp 0.62 past the regression's range (201), P below 0 (the sail plan's
    # problem), an Lwl that is no number, and Lwl 0: no area to compute,
    # a failed check.
    dRows = {"Cp": [0.55, 0.62, 0.55, 0.55, 0.55],
             "P": [11.5, 11.5, -1.0, 11.5, 11.5],
             "Lwl": [10.0, 10.0, 10.0, math.nan, 0.0]}
    anWanted = [0, 201, kelvaron.CODE_SAILS_REFUSED, kelvaron.CODE_NOT_FINITE,
                kelvaron.CODE_FAILED_CHECK]
    oSweep = kelvaron.sweep_polar(sloop, SAILS, tws=12, twa=(), mode="rows",
                                  failures="nan", **dRows)
    assert oSweep.code.tolist() == anWanted
    assert oSweep.beat_vmg.shape == (5,) and oSweep.boat_speed.shape == (5, 0)
    assert not np.isnan(oSweep.beat_vmg[0])
    assert np.isnan(oSweep.beat_vmg[1:]).all()
    assert "sail plan" in kelvaron.describe_code(kelvaron.CODE_SAILS_REFUSED)
    # Extrapolated, the wide hull has its polar; the check still fails.
    oWide = kelvaron.sweep_polar(sloop, SAILS, tws=12, twa=(), mode="rows",
                                 failures="nan", extrapolate=True, **dRows)
    assert oWide.code.tolist() == [0, 0] + anWanted[2:]
    assert not np.isnan(oWide.beat_vmg[:2]).any()
    # Raised: the first failed design, by its index.
    dFailing = {"Lwl": [10.0, 0.0, 9.0, 0.0]}
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.sweep_polar(sloop, SAILS, tws=12, twa=(), mode="rows",
                             **dFailing)
    assert oInfo.value.design == 1
    # A project that fails its check alone is no failure where every
    # design sets what it lacks.
    oNoLength = sloop.copy()
    oNoLength.hull.Lwl = 0
    oSet = kelvaron.sweep_polar(oNoLength, SAILS, tws=12, twa=(),
                                Lwl=[10.0])
    assert same(oSet.beat_vmg, oSweep.beat_vmg[:1])


def test_a_wind_asked_for_alone_adds_no_axis(sloop):
    aCases = [({"tws": 10, "twa": 90}, (2,), (2,)),
              ({"tws": [10], "twa": 90}, (2, 1), (2, 1)),
              ({"tws": 10, "twa": [60, 90]}, (2,), (2, 2)),
              ({"tws": [6, 10], "twa": ()}, (2, 2), (2, 2, 0))]
    for dWind, tBeat, tSpeed in aCases:
        oSweep = kelvaron.sweep_polar(sloop, SAILS, Lwl=[9.8, 10.2], **dWind)
        assert oSweep.beat_vmg.shape == tBeat, dWind
        assert oSweep.boat_speed.shape == tSpeed, dWind
    # No axis at all: the sloop's own polar, one design.
    oOne = kelvaron.sweep_polar(SLOOP, SAILS, tws=10, twa=90)
    assert oOne.code.shape == () and oOne.boat_speed.shape == ()
    assert oOne.boat_speed == kelvaron.polar(SLOOP, SAILS, tws=10,
                                             twa=90).boat_speed[0]


@pytest.mark.parametrize("dBad,oError", [
    ({"Lwl": [10], "knots": 6}, ValueError),
    ({"NoSuchKey": [1.0]}, ValueError),
    ({"P": [11.0], "mode": "diagonal"}, ValueError),
    ({"P": [11.0, 12.0], "Lwl": [10.0], "mode": "rows"}, ValueError),
    ({"P": [11.0, "12"]}, TypeError),
    ({"P": [11.0], "tws": 0}, ValueError),
    ({"P": [11.0], "threads": 0}, ValueError),
    # 2^54 designs, 84 figures each (7 wind speeds, 8 angles): more than
    # memory could hold, refused before anything is allocated.
    ({"Lwl": np.ones(1 << 18), "Mass": np.ones(1 << 18),
      "P": np.ones(1 << 18)}, ValueError)])
def test_arguments_are_refused_before_any_polar(sloop, dBad, oError):
    with pytest.raises(oError):
        kelvaron.sweep_polar(sloop, SAILS, **dBad)


def test_a_sail_plan_with_problems_is_refused_first(sloop):
    # Unswept, a problem of the plan is every design's: raised at once.
    sBad = SAILS.read_text().replace("J=3.9\n", "")
    with pytest.raises(kelvaron.SailPlanRejected):
        kelvaron.sweep_polar(sloop, sBad, Lwl=[9.8, 10.2])
    # Swept, the key's own values decide.
    oSwept = kelvaron.sweep_polar(sloop, sBad, tws=10, twa=(), J=[3.9, -1])
    assert oSwept.code.tolist() == [0, kelvaron.CODE_SAILS_REFUSED]


def test_a_file_of_polars_is_read_back_and_completed(sloop, tmp_path):
    dAxes = {"Lwl": np.linspace(9.6, 10.4, 3), "J": [3.7, 3.9, 4.1]}
    dWind = {"tws": [8, 14], "twa": [60, 150]}
    oLocal = kelvaron.sweep_polar(sloop, SAILS, **dWind, **dAxes)
    oPath = tmp_path / "polars.csv"
    oFile = kelvaron.sweep_polar(sloop, SAILS, file=oPath, block=2,
                                 progress=False, **dWind, **dAxes)
    assert oFile == kelvaron.SweepFile(str(oPath), "csv", 9, 5, 5)
    asLines = oPath.read_text().splitlines()
    assert asLines[1] == (
        "design,Lwl,J,beat_vmg_8,beat_vmg_14,beat_twa_8,beat_twa_14,"
        "run_vmg_8,run_vmg_14,run_twa_8,run_twa_14,boat_speed_8_60,"
        "boat_speed_8_150,boat_speed_14_60,boat_speed_14_150,code")
    oRead = kelvaron.read_sweep(oPath)
    assert isinstance(oRead, kelvaron.PolarSweep)
    for sField in oLocal._fields:
        assert same(getattr(oRead, sField), getattr(oLocal, sField)), sField
    # Cut after design 4 and half a row, as a killed sweep leaves it: the
    # sweep again computes from design 5 only, designs 5-6 and 7-8.
    sText = "\n".join(asLines[:2 + 5]) + "\n" + asLines[7][:9]
    oPath.write_text(sText)
    oAgain = kelvaron.sweep_polar(sloop, SAILS, file=oPath, block=2,
                                  progress=False, **dWind, **dAxes)
    assert oAgain.computed == 2
    oRead = kelvaron.read_sweep(oPath)
    for sField in oLocal._fields:
        assert same(getattr(oRead, sField), getattr(oLocal, sField)), sField
    # Another sail plan is another sweep: its file refused.
    with pytest.raises(ValueError, match="another sweep"):
        kelvaron.sweep_polar(sloop, sails_with({"I": 12.0}), file=oPath,
                             block=2, progress=False, **dWind, **dAxes)
