"""Resistance at the designer's speed: resistance_at, optimum and sweep in
knots or m/s, each design at the Froude number of its own Lwl, the residuary
resistance continuous between the table's rows, speeds outside the model's
range refused with their figures."""

import math

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES

# One knot is 1852 m an hour (the module's exact knot, held to that below);
# sqrt(g Lwl) on the sloop's Lwl 10 m is sqrt(9.80665 x 10) = 9.902853 m/s.
KNOT = kelvaron.METRES_PER_SECOND_PER_KNOT
SQRT_GL_SLOOP = math.sqrt(9.80665 * 10.0)


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


def with_keys(p, **dKeys):
    q = p.copy()
    for sKey, dValue in dKeys.items():
        sSection, _, sName = sKey.rpartition("_")
        setattr(getattr(q, sSection or "hull"), sName, dValue)
    return q


def test_the_exact_knot_and_the_tables_knot(sloop):
    # 1852 m an hour; the table's knots per m/s are 3600 / 1852 =
    # 1.94384449244... to nine decimals, as drag.prn's speeds have them.
    assert kelvaron.METRES_PER_SECOND_PER_KNOT == 1852.0 / 3600.0
    assert kelvaron.TABLE_KNOTS_PER_METRE_PER_SECOND == 1.943844492
    oTable = kelvaron.resistance(sloop)
    assert list(oTable.speed_knots) == [
        d * kelvaron.TABLE_KNOTS_PER_METRE_PER_SECOND for d in oTable.speed]
    # A speed asked in knots is taken with the exact knot.
    assert kelvaron.resistance_at(sloop, knots=7).speed == \
        pytest.approx(7 * 1852.0 / 3600.0, rel=1e-15)


def test_the_three_ways_to_name_a_speed_agree(sloop):
    # 7 kn = 3.601111 m/s, Fn 3.601111 / 9.902853 = 0.363644.
    oKnots = kelvaron.resistance_at(sloop, knots=7)
    oSpeed = kelvaron.resistance_at(sloop, speed=7 * KNOT)
    oFroude = kelvaron.resistance_at(sloop, froude=7 * KNOT / SQRT_GL_SLOOP)
    assert oKnots.froude == pytest.approx(0.363644, abs=1e-6)
    # The table's own knots (1.94384 knots per m/s, as drag.prn has them).
    assert oKnots.speed_knots == pytest.approx(7.0, abs=1e-8)
    assert oKnots.total == oSpeed.total
    assert oKnots.total == pytest.approx(oFroude.total, rel=1e-12)
    assert oKnots.effective_power_kw == pytest.approx(
        oKnots.total * oKnots.speed / 1000, rel=1e-15)
    # At a row, the table's row: Fn 0.300 is 0.3 x 9.902853 m/s.
    oRow = kelvaron.resistance_at(sloop, speed=0.3 * SQRT_GL_SLOOP)
    assert oRow.total == pytest.approx(kelvaron.resistance(sloop).total[7],
                                       rel=1e-12)
    # Without one the optimizer's Froude number, as before.
    assert kelvaron.resistance_at(sloop).froude == 0.025 * 12


@pytest.mark.parametrize("dKeys", [
    {"knots": 7, "speed": 3.6}, {"knots": 7, "froude": 0.3},
    {"speed": 3.6, "froude": 0.3},
])
def test_one_speed_at_a_time(sloop, dKeys):
    with pytest.raises(ValueError, match="one of froude=, knots= and speed="):
        kelvaron.resistance_at(sloop, **dKeys)
    with pytest.raises(ValueError, match="one of froude=, knots= and speed="):
        kelvaron.optimum(sloop, **dKeys)


@pytest.mark.parametrize("dKnots, sFroude", [
    (1.0, "0.0519"), (2.3, "0.1195"), (14.6, "0.7585"), (40.0, "2.0780"),
    (-7.0, "-0.3636"), (math.nan, "nan"), (math.inf, "inf"),
])
def test_a_speed_outside_the_range_is_refused_with_its_figures(
        sloop, dKnots, sFroude):
    # The sloop's range: Fn 0.125 and 0.750 are 1.237857 and 7.427140 m/s,
    # 2.40621 and 14.43720 kn. 1 kn = 0.514444 m/s is Fn 0.051949, 40 kn
    # Fn 2.077956, 14.6 kn Fn 0.758462, 2.3 kn Fn 0.119482.
    for oCall in (lambda: kelvaron.resistance_at(sloop, knots=dKnots),
                  lambda: kelvaron.optimum(sloop, knots=dKnots)):
        with pytest.raises(kelvaron.SpeedOutOfRange) as oInfo:
            oCall()
        sText = str(oInfo.value)
        assert f"is Fn {sFroude} on Lwl 10.00 m" in sText
        assert "2.41 to 14.44 kn (Fn 0.125 to 0.750)" in sText
        assert isinstance(oInfo.value, ValueError)
        assert oInfo.value.low_knots == pytest.approx(2.40621, abs=1e-5)
        assert oInfo.value.high_knots == pytest.approx(14.43720, abs=1e-5)


def test_speed_takes_numbers_only(sloop):
    with pytest.raises(TypeError, match="the speed takes a number"):
        kelvaron.resistance_at(sloop, knots="7")


def test_no_staircase_along_the_speeds(sloop):
    # 4 to 14 kn in steps of 0.001 kn: the residuary resistance changes by
    # no more than three times the steepest secant of the rows near it
    # allows (the row at or below jumped by a whole row's difference).
    oTable = kelvaron.resistance(sloop)
    adSecant = np.abs(np.diff(oTable.residuary)) / 0.025
    dPrevious = None
    for dKnots in np.arange(4.0, 14.0, 0.001):
        oRow = kelvaron.resistance_at(sloop, knots=dKnots)
        if dPrevious is not None:
            nRow = int(oRow.froude / 0.025) - 5
            dSlope = adSecant[max(nRow - 2, 0):nRow + 2].max()
            dStep = 0.001 * KNOT / SQRT_GL_SLOOP
            assert abs(oRow.residuary - dPrevious) <= 3 * dSlope * dStep * \
                1.001 + 1e-9, dKnots
        dPrevious = oRow.residuary


def test_optimum_at_a_speed(sloop):
    # At a row's speed the run's own grid; between rows each point the
    # continuous total of its design (the sloop's area is computed from the
    # form, so a grid point is the hull with that Cp and LCB).
    oRow = kelvaron.optimum(sloop)
    oAtRow = kelvaron.optimum(sloop, froude=oRow.froude)
    assert kelvaron.format_optimum(oAtRow) == kelvaron.format_optimum(oRow)
    assert np.array_equal(oAtRow.total, oRow.total)
    oGrid = kelvaron.optimum(sloop, knots=7)
    assert oGrid.froude == pytest.approx(0.363644, abs=1e-6)
    assert oGrid.speed == pytest.approx(7 * KNOT, rel=1e-12)
    for i in (0, 9, 25):
        for j in (0, 12, 24):
            q = with_keys(sloop, Cp=float(oGrid.cp[i]), LCB=float(oGrid.lcb[j]))
            assert oGrid.total[i, j] == pytest.approx(
                kelvaron.resistance_at(q, knots=7, check=False).total,
                rel=1e-12), (i, j)
    # The grid is no staircase either: 0.01 kn changes each point little.
    oNear = kelvaron.optimum(sloop, knots=7.01)
    assert np.abs(oNear.total / oGrid.total - 1).max() < 0.01


def test_sweep_at_a_fixed_speed_is_each_design_at_its_own_froude(sloop):
    # Lwl/Bwl from 2.83; Loa is 11 m.
    adLwl = np.linspace(8.5, 11.0, 26)
    adCp = np.array([0.53, 0.56, 0.59])
    oSweep = kelvaron.sweep(sloop, Lwl=adLwl, Cp=adCp, knots=7)
    assert oSweep.total.shape == (26, 3) and (oSweep.code == 0).all()
    for i, dLwl in enumerate(adLwl):
        for j, dCp in enumerate(adCp):
            q = with_keys(sloop, Lwl=float(dLwl), Cp=float(dCp))
            # Bit for bit the design alone.
            assert oSweep.total[i, j] == kelvaron.resistance_at(
                q, knots=7).total
    # A fixed speed sweep over Lwl is smooth: a longer hull at 7 kn has a
    # lower Froude number, and no length falls on a step (the staircase
    # gave Lwl 10.5 m 1494 N and 11 m 1178 N for the 12 m cruiser).
    adStep = np.diff(oSweep.total[:, 1])
    assert (adStep < 0).all()
    # From one 0.1 m step to the next the change changes by a fraction of
    # itself; a staircase has steps of 0 beside steps of a whole row.
    adChange = np.abs(np.diff(adStep)) / np.maximum(np.abs(adStep[:-1]),
                                                    np.abs(adStep[1:]))
    assert adChange.max() < 0.5


def test_sweep_over_speeds_is_an_axis(sloop):
    adKnots = np.array([3.0, 5.0, 7.0, 15.5])
    oSweep = kelvaron.sweep(sloop, Lwl=[9.5, 10.5], knots=adKnots,
                            HeelAngle=[0.0, 20.0])
    assert oSweep.total.shape == (2, 4, 2)
    for i, dLwl in enumerate((9.5, 10.5)):
        for j, dKnots in enumerate(adKnots):
            for k, dHeel in enumerate((0.0, 20.0)):
                q = with_keys(sloop, Lwl=dLwl, environment_HeelAngle=dHeel)
                if dKnots == 15.5:
                    # Above Fn 0.750 on both lengths.
                    assert oSweep.code[i, j, k] == \
                        kelvaron.CODE_SPEED_OUT_OF_RANGE
                    assert math.isnan(oSweep.total[i, j, k])
                    continue
                assert oSweep.code[i, j, k] == 0
                assert oSweep.total[i, j, k] == kelvaron.resistance_at(
                    q, knots=float(dKnots)).total
    # Rows: the i-th speed with the i-th length.
    oRows = kelvaron.sweep(sloop, mode="rows", Lwl=[9.0, 11.0],
                           knots=[6.0, 8.0])
    assert list(oRows.total) == [
        kelvaron.resistance_at(with_keys(sloop, Lwl=9.0), knots=6.0).total,
        kelvaron.resistance_at(with_keys(sloop, Lwl=11.0), knots=8.0).total]


@pytest.mark.parametrize("dKeys, sMessage", [
    ({"knots": math.nan}, "knots must be a finite number"),
    ({"knots": 7, "BoatSpeed": [0.3, 0.35]}, "BoatSpeed"),
    ({"knots": [[6, 7]]}, "1-D"),
])
def test_sweep_at_a_speed_refuses(sloop, dKeys, sMessage):
    with pytest.raises(ValueError, match=sMessage):
        kelvaron.sweep(sloop, **dKeys)


def test_speeds_of_an_imperial_project_are_knots_too(sloop):
    # Lengths in inches, the speed in knots all the same.
    oImperial = kelvaron.read_project(EXAMPLES / "sloop-imperial.kvp")
    assert kelvaron.resistance_at(oImperial, knots=7).total == pytest.approx(
        kelvaron.resistance_at(sloop, knots=7).total, rel=1e-6)
    assert kelvaron.sweep(oImperial, Lwl=[10 / 0.0254], knots=7).total[0] == \
        pytest.approx(kelvaron.resistance_at(sloop, knots=7).total, rel=1e-6)
