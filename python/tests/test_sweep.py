"""sweep(): every design against the same design computed alone, the grid's
order, the same results on any number of threads, the keys in the file's
units, failed checks, refused arguments, and lists without NumPy."""

import json
import math
import os
import subprocess
import sys

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


def alone(p, dKeys):
    """The total and code of one design, through resistance_at()."""
    q = p.copy()
    for sName, dValue in dKeys.items():
        sSection, _, sKey = sName.rpartition("_")
        setattr(getattr(q, sSection or "hull"), sKey, float(dValue))
    try:
        return kelvaron.resistance_at(q).total, 0
    except kelvaron.HullRejected as oError:
        return math.nan, oError.code


def random_designs(nDesigns, nSeed):
    # Around the sloop, some hulls past the regression's range on purpose.
    oRandom = np.random.default_rng(nSeed)
    return {
        "Lwl": oRandom.uniform(8.0, 13.0, nDesigns),
        "Bwl": oRandom.uniform(2.2, 3.6, nDesigns),
        "Tc": oRandom.uniform(0.35, 0.8, nDesigns),
        "Cp": oRandom.uniform(0.51, 0.61, nDesigns),
        "LCB": oRandom.uniform(-6.5, 0.5, nDesigns),
        "DisplV": oRandom.uniform(3.0, 9.0, nDesigns),
        "keel_WettedArea": oRandom.uniform(1.5, 3.5, nDesigns),
        "environment_HeelAngle": oRandom.uniform(0.0, 30.0, nDesigns),
        "environment_BoatSpeed": oRandom.uniform(0.125, 0.75, nDesigns),
    }


def test_each_design_as_computed_alone(sloop):
    dKeys = random_designs(300, 20240611)
    oSweep = kelvaron.sweep(sloop, mode="rows", **dKeys)
    assert oSweep.total.shape == oSweep.code.shape == (300,)
    nComputed = 0
    for n in range(300):
        dDesign = {sName: adValues[n] for sName, adValues in dKeys.items()}
        dTotal, nCode = alone(sloop, dDesign)
        assert oSweep.code[n] == nCode, dDesign
        if nCode:
            assert math.isnan(oSweep.total[n])
            continue
        nComputed += 1
        # Bit for bit: the same model on the same record.
        assert oSweep.total[n] == dTotal, dDesign
        # And the table's row at the optimizer's Froude number (the table
        # builds its Froude numbers by addition, a few ulp away).
        q = sloop.copy()
        for sName, dValue in dDesign.items():
            sSection, _, sKey = sName.rpartition("_")
            setattr(getattr(q, sSection or "hull"), sKey, float(dValue))
        nRow = int(round((kelvaron.optimum(q).froude - 0.125) / 0.025))
        assert oSweep.total[n] == pytest.approx(
            kelvaron.resistance(q).total[nRow], rel=1e-12)
    # Both kinds of design were met.
    assert 50 < nComputed < 290


def test_grid_runs_the_last_key_fastest(sloop):
    adLwl = np.array([9.0, 9.5, 10.0, 10.5])
    adCp = np.array([0.53, 0.55, 0.57])
    adDisplV = np.array([5.0, 6.5])
    oGrid = kelvaron.sweep(sloop, Lwl=adLwl, Cp=adCp, DisplV=adDisplV)
    assert oGrid.total.shape == (4, 3, 2)
    for i, dLwl in enumerate(adLwl):
        for j, dCp in enumerate(adCp):
            for k, dDisplV in enumerate(adDisplV):
                assert oGrid.total[i, j, k] == alone(
                    sloop, {"Lwl": dLwl, "Cp": dCp, "DisplV": dDisplV})[0]


def test_one_result_on_any_number_of_threads(sloop):
    dKeys = {"Lwl": np.linspace(8.5, 13.0, 40), "Cp": np.linspace(0.5, 0.62, 30),
             "environment_BoatSpeed": np.linspace(0.13, 0.74, 11)}
    oOne = kelvaron.sweep(sloop, threads=1, **dKeys)
    assert oOne.total.size == 13200 and 0 < np.isnan(oOne.total).sum() < 13200
    for nThreads in (3, kelvaron.usable_cores(), 64):
        oMany = kelvaron.sweep(sloop, threads=nThreads, **dKeys)
        np.testing.assert_array_equal(oMany.total, oOne.total)
        np.testing.assert_array_equal(oMany.code, oOne.code)


def test_keys_are_in_the_units_of_the_file(sloop):
    # The imperial sloop is the metric one in inches, square and cubic feet
    # (to the digits of its file), so its sweep in inches is the metric
    # sweep in metres.
    oImperial = kelvaron.read_project(EXAMPLES / "sloop-imperial.kvp")
    adLwl = np.array([9.0, 10.0, 11.0])
    adInches = kelvaron.sweep(oImperial, Lwl=adLwl / 0.0254).total
    np.testing.assert_allclose(adInches, kelvaron.sweep(sloop, Lwl=adLwl).total,
                               rtol=1e-6)
    # A volume in cubic feet goes through the density into the mass.
    adFeet = kelvaron.sweep(oImperial, DisplV=[150.0, 250.0]).total
    adMetres = kelvaron.sweep(sloop, DisplV=[150.0 * 0.028316847,
                                             250.0 * 0.028316847]).total
    np.testing.assert_allclose(adFeet, adMetres, rtol=1e-6)
    assert adFeet[0] != adFeet[1]


def test_a_given_hull_area_stays_given(sloop):
    # With WettedArea 0 the area follows each design's form; once given, only
    # the other terms change with the length.
    p = sloop.copy()
    p.hull.WettedArea = 25.0
    adGiven = kelvaron.sweep(p, Lwl=[9.5, 10.5]).total
    adFollows = kelvaron.sweep(sloop, Lwl=[9.5, 10.5]).total
    assert list(adGiven) == [alone(p, {"Lwl": 9.5})[0],
                             alone(p, {"Lwl": 10.5})[0]]
    assert adGiven[0] != adFollows[0]


@pytest.mark.parametrize("oValues, tShape", [
    (10.0, (1,)),
    ([10.0], (1,)),
    ((9.0, 10.0), (2,)),
    (np.array([9, 10], dtype=np.int32), (2,)),
    ([], (0,)),
])
def test_values_of_one_key(sloop, oValues, tShape):
    oSweep = kelvaron.sweep(sloop, Lwl=oValues)
    assert oSweep.total.shape == tShape and oSweep.code.dtype == np.int16
    for n, dLwl in enumerate(np.atleast_1d(np.asarray(oValues, dtype=float))):
        assert oSweep.total[n] == alone(sloop, {"Lwl": dLwl})[0]


def test_no_key_is_the_project_itself(sloop):
    oSweep = kelvaron.sweep(sloop)
    assert oSweep.total.shape == ()
    assert oSweep.total == kelvaron.resistance_at(sloop).total
    assert kelvaron.sweep(sloop, Lwl=[], Cp=[0.55]).total.shape == (0, 1)


def test_a_failed_check_raises_for_the_first_such_design(sloop):
    adSpeed = np.full(10000, 0.3)
    adSpeed[[7777, 9000]] = 0.0
    for nThreads in (1, 4, kelvaron.usable_cores()):
        with pytest.raises(kelvaron.CheckFailure) as oInfo:
            kelvaron.sweep(sloop, mode="rows", BoatSpeed=adSpeed,
                           threads=nThreads)
        assert oInfo.value.console_text == \
            "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30"
        assert oInfo.value.design == 7777
    oSweep = kelvaron.sweep(sloop, mode="rows", BoatSpeed=adSpeed,
                            failures="nan")
    assert list(np.flatnonzero(oSweep.code == -1)) == [7777, 9000]
    assert list(np.flatnonzero(np.isnan(oSweep.total))) == [7777, 9000]
    assert oSweep.total[0] == kelvaron.resistance_at(sloop).total


@pytest.mark.parametrize("dBoatSpeed, sLine", [
    # 0.1 -> 0.100, below the table; 0.78 -> 0.775, above it; 0.76 -> 0.750.
    (0.1, "Assertion failed:  dFn >= 0.125 r-residu.cpp 78"),
    (0.78, "Assertion failed:  dFn <= 0.751 r-residu.cpp 77"),
    (0.76, None),
])
def test_boat_speed_taken_to_the_step_below(sloop, dBoatSpeed, sLine):
    if sLine is None:
        dTotal = kelvaron.sweep(sloop, BoatSpeed=[dBoatSpeed]).total[0]
        assert dTotal == kelvaron.resistance_at(sloop, froude=0.75).total
        return
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.sweep(sloop, BoatSpeed=[dBoatSpeed])
    assert oInfo.value.console_text == sLine


@pytest.mark.parametrize("dKeywords, oError, sFragment", [
    ({"WettedArea": [1.0]}, ValueError, "keel_WettedArea"),
    ({"MeanChord": [1.0]}, ValueError, "rudder_MeanChord"),
    ({"Lenght": [1.0]}, ValueError, "no key Lenght"),
    ({"HullId": [1.0]}, ValueError, "no key HullId"),
    ({"Lwl": [1.0], "hull_Lwl": [2.0]}, ValueError, "named twice"),
    ({"Lwl": [[9.0, 10.0]]}, ValueError, "1-D"),
    ({"Lwl": ["long"]}, TypeError, "numbers"),
    ({"Lwl": [9.0], "mode": "diagonal"}, ValueError, "mode"),
    ({"Lwl": [9.0, 10.0], "Cp": [0.55], "mode": "rows"}, ValueError,
     "one length"),
    ({"mode": "rows"}, ValueError, "needs a key"),
    ({"Lwl": [9.0], "threads": 0}, ValueError, "threads"),
    ({"Lwl": [9.0], "failures": "ignore"}, ValueError, "failures"),
])
def test_refused_arguments(sloop, dKeywords, oError, sFragment):
    with pytest.raises(oError, match=sFragment):
        kelvaron.sweep(sloop, **dKeywords)


def test_lists_without_numpy(sloop):
    # The same results as lists, in a process where NumPy cannot be
    # imported.
    sScript = f"""
import json, sys
sys.modules["numpy"] = None
import kelvaron
p = kelvaron.read_project({str(EXAMPLES / "sloop.kvp")!r})
s = kelvaron.sweep(p, Lwl=[9.0, 10.0, 11.0], Cp=(0.53, 0.62))
r = kelvaron.sweep(p, mode="rows", Lwl=[9.0, 10.0], Cp=[0.55, 0.56])
o = kelvaron.optimum(p)
print(json.dumps({{"grid": [s.total, s.code], "rows": [r.total, r.code],
                   "table": kelvaron.resistance(p).total, "cp": o.cp,
                   "optimum": o.total}}))
"""
    oDone = subprocess.run([sys.executable, "-c", sScript],
                           capture_output=True, text=True, env=os.environ,
                           check=True)
    dGot = json.loads(oDone.stdout)
    oGrid = kelvaron.sweep(sloop, Lwl=[9.0, 10.0, 11.0], Cp=(0.53, 0.62))
    assert dGot["grid"][0][0][0] == oGrid.total[0, 0]
    assert dGot["grid"][1] == oGrid.code.tolist()
    assert math.isnan(dGot["grid"][0][1][1]) and dGot["grid"][1][1][1] == 201
    oRows = kelvaron.sweep(sloop, mode="rows", Lwl=[9.0, 10.0],
                           Cp=[0.55, 0.56])
    assert dGot["rows"] == [oRows.total.tolist(), oRows.code.tolist()]
    assert dGot["table"] == kelvaron.resistance(sloop).total.tolist()
    assert dGot["cp"] == kelvaron.optimum(sloop).cp.tolist()
    assert dGot["optimum"] == kelvaron.optimum(sloop).total.tolist()
