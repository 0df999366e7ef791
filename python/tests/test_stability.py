"""stability_curve: a box's righting arm is the wall-sided formula up to the
deck edge, a file's curve is kelvaron-hull's [STABILITY] line to the printed
digit, an open body's flooded angles have no GZ and say why, and wrong
arguments are refused by name."""

import math
import pathlib

import pytest

import kelvaron
from conftest import EXAMPLES
from test_hull import box, hull_exe, needs_files, run_tool  # noqa: F401

CANOE_BODY = EXAMPLES / "canoe-body.obj"


def wall_sided(dDegrees, dGm=0.45, dBm=0.75):
    # GZ = sin(phi) (GM + BM tan^2(phi) / 2) while the waterline meets both
    # sides: the 10 x 3 x 2 m box at draft 1, G 0.8 above its bottom, has
    # KB 0.5, BM = B^2 / (12 T) = 0.75, GM 0.45, the deck edge in the water
    # at atan(1 / 1.5) = 33.69 degrees.
    dPhi = math.radians(dDegrees)
    return math.sin(dPhi) * (dGm + dBm * math.tan(dPhi) ** 2 / 2)


def test_a_box_rights_as_the_wall_sided_formula():
    adVertex, anFace = box(dH=2.0)
    curve = kelvaron.stability_curve(vertices=adVertex, faces=anFace,
                                     draft=1.0, vcg=0.8, heel="0:30:5")
    assert list(curve.heel) == [0, 5, 10, 15, 20, 25, 30]
    for dHeel, dGz in zip(curve.heel, curve.gz):
        assert dGz == pytest.approx(wall_sided(dHeel), abs=1e-9), dHeel
    assert curve.gm == pytest.approx(0.45, abs=1e-9)
    assert curve.gm_from_slope == pytest.approx(0.45, abs=1e-6)
    assert curve.displacement == pytest.approx(30.0)
    assert curve.mass == pytest.approx(30.0 * 1025)
    assert curve.righting_moment[4] == pytest.approx(
        1025 * 9.80665 * 30 * wall_sided(20))
    # Its integral, GM (1 - cos) + BM / 2 (1 / cos + cos - 2), to 30.
    dCos = math.cos(math.radians(30))
    assert curve.area_30 == pytest.approx(
        0.45 * (1 - dCos) + 0.375 * (1 / dCos + dCos - 2), abs=1e-5)
    assert all(abs(d) < 1e-7 for d in curve.trim)
    assert curve.faults == [""] * 7
    assert not any(curve.deck_in_water) and not any(curve.bilge_out)
    # Upright: B 0.5 below the waterplane, the waterplane 0.2 above G.
    assert curve.buoyancy[2][0] == pytest.approx(-0.5, abs=1e-12)
    assert curve.waterplane_at_g[0] == pytest.approx(0.2, abs=1e-12)
    # The same angles as numbers, the box in millimetres with the bow at -x.
    oTurned = kelvaron.stability_curve(
        vertices=(adVertex * [-1000.0, 1000.0, 1000.0]).tolist(),
        faces=anFace[:, ::-1].tolist(), units="mm", forward="-x", draft=1.0,
        vcg=800, heel=[0, 5, 10, 15, 20, 25, 30])
    for dA, dB in zip(oTurned.gz, curve.gz):
        assert dA == pytest.approx(dB, abs=1e-9)


def test_the_result_shows_its_figures():
    adVertex, anFace = box(dH=2.0)
    curve = kelvaron.stability_curve(vertices=adVertex, faces=anFace,
                                     draft=1.0, vcg=0.8, heel=[0, 45, 90])
    sRepr = repr(curve)
    assert sRepr.startswith("StabilityCurve(3 angles, GM=0.45, max_gz=")
    for sPart in ("vanishing_heel=", "area_30=", "area_40="):
        assert sPart in sRepr
    assert curve.max_gz > wall_sided(30)
    assert 90 < curve.vanishing_heel < 180


@needs_files
def test_a_step_files_curve_is_its_exact_surfaces(hull_exe, tmp_path):
    # The 10 x 3 m box of tests/data at a draft of 1 m with G 0.6 m up: GM
    # 0.5 + 0.75 - 0.6 = 0.65 m, wall-sided to 20 degrees to the printed
    # digit, as the tool prints it; a tessellation would not hold GM to
    # six digits unless it were the box itself, so that the tool's note
    # tells how the curve was found.
    if "STEP" not in kelvaron.HULL_FORMATS:
        pytest.skip("the module was built without the CAD kernel")
    sStep = str(pathlib.Path(__file__).resolve().parents[2] / "tests" /
                "data" / "box.stp")
    curve = kelvaron.stability_curve(sStep, draft=1, vcg=0.6, heel="0,10,20")
    assert f"{curve.gm:.6g}" == "0.65"
    for dHeel, dGz in zip(curve.heel, curve.gz):
        assert f"{dGz:.6g}" == f"{wall_sided(dHeel, dGm=0.65):.6g}"
    oRun = run_tool(hull_exe, [sStep, "--draft", "1", "--vcg", "0.6",
                               "--heel", "0,10,20"], tmp_path)
    assert oRun.returncode == 0, oRun.stderr
    sLine = next(s for s in oRun.stdout.splitlines() if s.startswith("GZ="))
    assert sLine == "GZ=" + ",".join(
        f"{d:.6g}:{g + 0.0:.6g}" for d, g in zip(curve.heel, curve.gz))
    assert "; stability: on the exact surface" in oRun.stdout


@needs_files
def test_a_file_gives_kelvaron_hulls_gz_line(hull_exe, tmp_path):
    oRun = run_tool(hull_exe, [CANOE_BODY, "--draft", "0.55", "--vcg", "0.1",
                               "--heel", "0:90:15"], tmp_path)
    assert oRun.returncode == 0, oRun.stderr
    sLine = next(s for s in oRun.stdout.splitlines() if s.startswith("GZ="))
    curve = kelvaron.stability_curve(CANOE_BODY, draft=0.55, vcg=0.1,
                                     heel="0:90:15")
    sOurs = ",".join(f"{d:.6g}:{g + 0.0:.6g}"
                     for d, g in zip(curve.heel, curve.gz))
    assert sLine == "GZ=" + sOurs
    assert f"; GM {curve.gm:.6g} m from the upright waterplane" in oRun.stdout


def test_an_open_body_has_no_gz_beyond_its_flooding_angle():
    adVertex, anFace = box(dH=2.0)
    anOpen = [f for f in anFace.tolist() if not all(n & 1 for n in f)]
    assert len(anOpen) == 10  # the deck's two triangles left out
    curve = kelvaron.stability_curve(vertices=adVertex, faces=anOpen,
                                     draft=1.0, vcg=0.8, heel="0,30,40,90")
    assert curve.gz[1] == pytest.approx(wall_sided(30), abs=1e-9)
    assert all(math.isnan(d) for d in curve.gz[2:])
    assert curve.faults[:2] == ["", ""]
    assert all("open above the waterline" in s for s in curve.faults[2:])
    assert curve.area_30 is None and curve.area_40 is None
    assert curve.vanishing_heel is None


@pytest.mark.parametrize("dArgs, oError, sSays", [
    ({"heel": "0:200:5"}, ValueError, "from 0 to 180"),
    ({"heel": [10, 190]}, ValueError, "190 is no heel angle"),
    ({"heel": "ten"}, ValueError, "\"ten\" is no heel list"),
    ({"heel": [10, "x"]}, TypeError, "heel"),
    ({"vcg": None}, TypeError, "vcg"),
    ({"vcg": float("nan")}, ValueError, "vcg must be a finite number"),
    ({"lcg": float("inf")}, ValueError, "lcg must be a finite number"),
    ({"density": 0}, ValueError, "density"),
    ({"draft": 2.5}, kelvaron.HullSurfaceError, "at or above the hull's top"),
])
def test_wrong_arguments_are_refused_by_name(dArgs, oError, sSays):
    adVertex, anFace = box(dH=2.0)
    dAll = dict(vertices=adVertex, faces=anFace, draft=1.0, vcg=0.8,
                heel="0:30:10")
    dAll.update(dArgs)
    with pytest.raises(oError, match=None) as oRaised:
        kelvaron.stability_curve(**dAll)
    assert sSays in str(oRaised.value)
