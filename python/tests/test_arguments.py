"""Arguments a caller gets wrong: no project at all, an option given by
position, a speed outside the model's range given as a Froude number or
absurdly large, a bool, a text or None where a number belongs. Each is a
Python exception with plain words, never a crash or a silent number."""

import math
import pathlib
import re
import subprocess
import sys

import pytest

import kelvaron
from conftest import EXAMPLES, REPO

np = pytest.importorskip("numpy")


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


def box(dScale=1.0):
    """A closed box 10 x 3 x 2 (times dScale), its faces facing out."""
    adVertex = np.array([[x, y, z] for x in (0.0, 10.0) for y in (-1.5, 1.5)
                         for z in (0.0, 2.0)]) * dScale
    anFace = np.array([[0, 1, 3], [0, 3, 2], [4, 7, 5], [4, 6, 7],
                       [0, 4, 5], [0, 5, 1], [2, 7, 6], [2, 3, 7],
                       [0, 2, 6], [0, 6, 4], [1, 7, 3], [1, 5, 7]])
    return adVertex, anFace


NO_PROJECT = [
    "kelvaron.resistance(None)",
    "kelvaron.resistance_at(None, knots=7)",
    "kelvaron.optimum(None)",
    "kelvaron.check(None)",
    "kelvaron.to_metric(None)",
    "kelvaron.format_project(None, 'x')",
    "kelvaron.sweep(None, Lwl=[10])",
    "kelvaron.hull_from_mesh(vertices=V, faces=F, draft=0.5).apply_to(None)",
]


@pytest.mark.parametrize("sCall", NO_PROJECT)
def test_no_project_is_a_type_error_not_a_crash(sCall):
    # In an interpreter of its own: a crash there fails this test instead
    # of ending the whole suite.
    sScript = (
        "import sys\n"
        f"sys.path[:0] = {[p for p in sys.path if p]!r}\n"
        "import kelvaron, numpy\n"
        f"sys.path.insert(0, {str(pathlib.Path(__file__).parent)!r})\n"
        "from test_arguments import box\n"
        "V, F = box()\n"
        "try:\n"
        f"    {sCall}\n"
        "except TypeError as e:\n"
        "    print('TypeError', 'None' in str(e) or 'Project' in str(e))\n")
    oDone = subprocess.run([sys.executable, "-c", sScript],
                           capture_output=True, text=True, timeout=60)
    assert (oDone.returncode, oDone.stdout) == (0, "TypeError True\n"), \
        oDone.stderr


@pytest.mark.parametrize("sCall", [
    "kelvaron.optimum(p, 0.4)",          # 0.4 would be check=
    "kelvaron.resistance(p, False)",
    "kelvaron.resistance_at(p, 0.3)",
    "kelvaron.sweep(p, 'rows', Lwl=[10])",
])
def test_options_after_the_project_are_keywords(sloop, sCall):
    with pytest.raises(TypeError):
        eval(sCall, {"kelvaron": kelvaron, "p": sloop})


# On the sloop's 10 m waterline sqrt(g Lwl) = sqrt(9.80665 * 10) = 9.90285
# m/s: Fn 0.125 is 1.23786 m/s = 2.406 kn, Fn 0.750 7.42714 m/s = 14.437 kn;
# Fn 0.1 is 0.990285 m/s = 1.925 kn.
RANGE = "outside the model's range, 2.41 to 14.44 kn (Fn 0.125 to 0.750)"


@pytest.mark.parametrize("dFroude", [0.1, 0.124, 0.7505, 0.751, 1.0, -0.3,
                                     math.nan, math.inf])
def test_a_froude_number_outside_the_range_is_speed_out_of_range(
        sloop, dFroude):
    for oCall in (lambda: kelvaron.resistance_at(sloop, froude=dFroude),
                  lambda: kelvaron.optimum(sloop, froude=dFroude)):
        with pytest.raises(kelvaron.SpeedOutOfRange) as oInfo:
            oCall()
        assert str(oInfo.value).endswith(RANGE), str(oInfo.value)
        assert oInfo.value.froude == dFroude or math.isnan(dFroude)
        assert (round(oInfo.value.low_knots, 3),
                round(oInfo.value.high_knots, 3)) == (2.406, 14.437)


def test_a_froude_number_at_a_limit_is_that_row(sloop):
    oTable = kelvaron.resistance(sloop)
    assert str(_raised(lambda: kelvaron.resistance_at(sloop, froude=0.1))) \
        == "1.92 kn (0.990 m/s) is Fn 0.1000 on Lwl 10.00 m: " + RANGE
    # Within the rows' band of 5e-6 a number is taken as the limit itself:
    # nothing is computed beyond Fn 0.750 or below 0.125. (The table's last
    # row, 26 steps of 0.025 added up, is 0.7500000000000003.)
    for dFroude, dLimit, nRow in ((0.7500001, 0.75, 25), (0.750004, 0.75, 25),
                                  (0.1249999, 0.125, 0)):
        oRow = kelvaron.resistance_at(sloop, froude=dFroude)
        assert oRow.froude == dLimit
        assert oRow.total == kelvaron.resistance_at(sloop, froude=dLimit).total
        assert oRow.total == pytest.approx(oTable.total[nRow], rel=1e-12)
        assert kelvaron.optimum(sloop, froude=dFroude).froude == dLimit


def _raised(oCall):
    with pytest.raises(kelvaron.SpeedOutOfRange) as oInfo:
        oCall()
    return oInfo.value


def test_an_absurd_speed_gives_a_short_message(sloop):
    # 1e308 kn = 5.14444e307 m/s, Fn 5.14444e307 / 9.90285 = 5.19491e306:
    # beyond any yacht's figures in six digits.
    oError = _raised(lambda: kelvaron.resistance_at(sloop, knots=1e308))
    assert str(oError) == ("1e+308 kn (5.14444e+307 m/s) is Fn 5.19491e+306 "
                           "on Lwl 10.00 m: " + RANGE)
    # An ordinary one in full.
    assert str(_raised(lambda: kelvaron.resistance_at(sloop, knots=20))) == \
        "20.00 kn (10.289 m/s) is Fn 1.0390 on Lwl 10.00 m: " + RANGE


def test_a_failed_check_says_it_in_plain_words(sloop):
    sloop.hull.Lwl = -10
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.resistance(sloop)
    assert str(oInfo.value) == (
        "the wetted area cannot be computed from the form: Lwl, Bwl, Tc or Cp "
        "is missing or 0 in [HULL_DATA]")
    assert oInfo.value.console_text == (
        "Assertion failed:  (HD->dLwl * HD->dBwl * HD->dTc * HD->dCp) > 0.0 "
        "wetted.cpp 34")
    assert (oInfo.value.module, oInfo.value.line) == ("wetted.cpp", 34)
    # The same words from a sweep, whose designs run without the GIL.
    sloop.hull.Lwl = 10
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.sweep(sloop, BoatSpeed=[0.3, 0.0])
    assert str(oInfo.value).startswith("BoatSpeed is missing or 0 in "
                                       "[ENVIRONMENT]")
    assert oInfo.value.console_text == \
        "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30"
    assert oInfo.value.design == 1


def test_a_hull_in_millimetres_is_told_the_keyword():
    adVertex, anFace = box(1000.0)  # a 10 m box written in millimetres
    with pytest.raises(kelvaron.HullSurfaceError) as oInfo:
        kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, draft=500)
    assert oInfo.value.code == "scale"
    assert 'units="mm"' in oInfo.value.message, oInfo.value.message
    assert "--units" not in str(oInfo.value)


def test_the_version_is_the_projects():
    oMatch = re.search(r"^project\(Kelvaron VERSION ([0-9.]+)",
                       (REPO / "CMakeLists.txt").read_text(), re.M)
    assert kelvaron.__version__ == oMatch.group(1)


def test_the_docstring_gives_the_models_range():
    assert "(0.125 to 0.750)" in kelvaron.resistance_at.__doc__
    assert "0.751" not in kelvaron.resistance_at.__doc__


LOOSE = [
    ("knots=True", lambda p, V, F: kelvaron.resistance_at(p, knots=True)),
    ("speed=False", lambda p, V, F: kelvaron.resistance_at(p, speed=False)),
    ("froude=True", lambda p, V, F: kelvaron.optimum(p, froude=True)),
    ("knots=np.True_", lambda p, V, F: kelvaron.optimum(p, knots=np.True_)),
    ("knots='7'", lambda p, V, F: kelvaron.resistance_at(p, knots="7")),
    ("field True", lambda p, V, F: setattr(p.hull, "Lwl", True)),
    ("Lwl=[10, '11']", lambda p, V, F: kelvaron.sweep(p, Lwl=[10, "11"])),
    ("Lwl=[10, None]", lambda p, V, F: kelvaron.sweep(p, Lwl=[10, None])),
    ("Lwl=[10, True]", lambda p, V, F: kelvaron.sweep(p, Lwl=[10, True])),
    ("Lwl=True", lambda p, V, F: kelvaron.sweep(p, Lwl=True)),
    ("Lwl=str array", lambda p, V, F: kelvaron.sweep(
        p, Lwl=np.array(["10", "11"]))),
    ("Lwl=bool array", lambda p, V, F: kelvaron.sweep(
        p, Lwl=np.array([True, False]))),
    ("Lwl=object array", lambda p, V, F: kelvaron.sweep(
        p, Lwl=np.array([10.0, None]))),
    ("knots=[6, '7']", lambda p, V, F: kelvaron.sweep(
        p, Lwl=[10], knots=[6, "7"])),
    ("draft=True", lambda p, V, F: kelvaron.hull_from_mesh(
        vertices=V, faces=F, draft=True)),
    ("vertices=str array", lambda p, V, F: kelvaron.hull_from_mesh(
        vertices=V.astype(str), faces=F, draft=0.5)),
    ("vertices with True", lambda p, V, F: kelvaron.hull_from_mesh(
        vertices=[[True, 0, 0]] + V.tolist()[1:], faces=F, draft=0.5)),
]


@pytest.mark.parametrize("sHow, oCall", LOOSE, ids=[o[0] for o in LOOSE])
def test_a_bool_text_or_none_for_a_number_is_a_type_error(sloop, sHow, oCall):
    adVertex, anFace = box()
    with pytest.raises(TypeError):
        oCall(sloop, adVertex, anFace)


def test_numbers_of_every_kind_are_still_taken(sloop):
    adVertex, anFace = box()
    oTotal = kelvaron.sweep(sloop, Lwl=[10, 10.0, np.float32(10),
                                        np.int64(10)]).total
    assert len(set(oTotal.tolist())) == 1
    assert kelvaron.sweep(sloop, Lwl=np.array([10, 11])).total.shape == (2,)
    assert kelvaron.sweep(sloop, Lwl=range(10, 12)).total.shape == (2,)
    assert kelvaron.resistance_at(sloop, knots=np.float64(7)).total == \
        kelvaron.resistance_at(sloop, knots=7).total
    oHull = kelvaron.hull_from_mesh(vertices=adVertex.astype(np.int32),
                                    faces=anFace, draft=0.5)
    assert oHull.Lwl == 10
