"""hull_from_mesh: the canoe body's values from a hull's surface are
kelvaron-hull's to the printed digit, a box's are its closed form, a surface
that gives no canoe body raises with its cause, and apply_to() puts the
values into a project in its units as kelvaron-hull --into does."""

import math
import os
import pathlib
import shutil
import subprocess

import numpy
import pytest

import kelvaron
from conftest import EXAMPLES

CANOE_BODY = EXAMPLES / "canoe-body.obj"
TEN_KEYS = ("Lwl", "Loa", "Bwl", "Boa", "Tc", "Aw", "Cp", "LCB", "DisplV",
            "WettedArea")

needs_files = pytest.mark.skipif(
    "OBJ" not in kelvaron.HULL_FORMATS,
    reason="the module was built without the mesh library")


@pytest.fixture(scope="session")
def hull_exe(kelvaron_exe):
    """The kelvaron-hull built beside the kelvaron of KELVARON_EXE."""
    sExe = os.environ.get("KELVARON_HULL_EXE") or os.path.join(
        os.path.dirname(kelvaron_exe), "tools", "kelvaron-hull",
        "kelvaron-hull")
    if not os.access(sExe, os.X_OK):
        pytest.skip(f"no kelvaron-hull at {sExe}")
    return sExe


def run_tool(hull_exe, asArgs, cwd):
    return subprocess.run([hull_exe] + [str(s) for s in asArgs], cwd=cwd,
                          capture_output=True, text=True, timeout=60)


def printed_values(sOut):
    """The [HULL_DATA] values and the ';' figures kelvaron-hull printed."""
    dValues = {}
    for sLine in sOut.splitlines():
        if "=" in sLine and not sLine.startswith(";"):
            sKey, sValue = sLine.split("=", 1)
            dValues[sKey] = sValue
        elif sLine.startswith("; Cb="):
            for sPair in sLine[2:].split()[:3]:
                sKey, sValue = sPair.split("=")
                dValues[sKey] = sValue
        elif sLine.startswith("; LCF="):
            dValues["LCF"] = sLine.split()[1].split("=")[1]
        elif sLine.startswith("; waterline: "):
            dValues["waterline"] = sLine.split()[4]
        elif sLine.startswith("; triangles used: "):
            dValues["triangles"] = sLine.split()[-1]
        elif sLine.startswith("; bow: "):
            dValues["bow"] = sLine.split()[7]
    return dValues


def g6(d):
    """Six significant digits, as the tool prints (no "-0")."""
    return f"{d + 0.0:.6g}"


def write_obj(oPath, adVertex, anFace):
    """An OBJ file of the mesh (faces numbered from 0 here, from 1 there)."""
    with open(oPath, "w") as oFile:
        for x, y, z in adVertex:
            oFile.write(f"v {x!r} {y!r} {z!r}\n")
        for a, b, c in anFace:
            oFile.write(f"f {a + 1} {b + 1} {c + 1}\n")


def read_obj(oPath):
    adVertex, anFace = [], []
    for sLine in pathlib.Path(oPath).read_text().splitlines():
        asWord = sLine.split()
        if asWord and asWord[0] == "v":
            adVertex.append([float(s) for s in asWord[1:4]])
        elif asWord and asWord[0] == "f":
            anFace.append([int(s.split("/")[0]) - 1 for s in asWord[1:4]])
    return numpy.array(adVertex), numpy.array(anFace)


# The example at a draft, a displacement and a waterline; and turned to the
# bow at -x and scaled to millimetres, read with the matching options.
TOOL_CASES = [
    ("draft", [], {}, "--draft", 0.55),
    ("displacement", [], {}, "--displacement", 5.0),
    ("waterline", [], {}, "--waterline", -0.2),
    ("bow -x in mm", ["--units", "mm", "--forward", "-x"],
     {"units": "mm", "forward": "-x"}, "--draft", 0.55),
]


@needs_files
@pytest.mark.parametrize("sCase, asOptions, dOptions, sFloat, dValue",
                         TOOL_CASES, ids=[o[0] for o in TOOL_CASES])
def test_a_file_gives_what_kelvaron_hull_prints(hull_exe, tmp_path, sCase,
                                                asOptions, dOptions, sFloat,
                                                dValue):
    oFile = CANOE_BODY
    if dOptions:
        adVertex, anFace = read_obj(CANOE_BODY)
        adVertex = adVertex * [-1000.0, 1000.0, 1000.0]
        # Mirroring x turns the triangles inside out: their order back.
        oFile = tmp_path / "turned.obj"
        write_obj(oFile, adVertex, anFace[:, ::-1])
    oRun = run_tool(hull_exe, [oFile, sFloat, dValue] + asOptions, tmp_path)
    assert oRun.returncode == 0, oRun.stderr
    dPrinted = printed_values(oRun.stdout)
    hull = kelvaron.hull_from_mesh(oFile, **{sFloat[2:]: dValue}, **dOptions)
    dOurs = {s: g6(getattr(hull, s)) for s in TEN_KEYS}
    dOurs.update(Cb=g6(hull.cb), Cm=g6(hull.cm), Cw=g6(hull.cw),
                 LCF=g6(hull.lcf), waterline=g6(hull.waterline),
                 triangles=str(hull.triangles), bow=g6(hull.bow))
    assert dOurs == dPrinted
    assert hull.note == ""
    assert [(o.name, o.passed) for o in hull.checks][:3] == [
        ("units", True), ("triangles given twice", True),
        ("closed below the waterline", True)]
    # The same mesh as arrays gives the same printed digits (the mesh
    # library holds its coordinates in single precision, the arrays in
    # double).
    adVertex, anFace = read_obj(oFile)
    oArrays = kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace,
                                      **{sFloat[2:]: dValue}, **dOptions)
    assert {s: g6(getattr(oArrays, s)) for s in TEN_KEYS} == \
        {s: dOurs[s] for s in TEN_KEYS}


def box(dL=10.0, dB=3.0, dH=2.0):
    """A closed box, x -L/2..L/2, y -B/2..B/2, z 0..H, faces outward."""
    adVertex = numpy.array([[x, y, z] for x in (-dL / 2, dL / 2)
                            for y in (-dB / 2, dB / 2) for z in (0.0, dH)])
    # Vertex n is x = n & 4, y = n & 2, z = n & 1.
    anFace = numpy.array([
        [0, 2, 6], [0, 6, 4],  # bottom, z = 0, facing down
        [1, 5, 7], [1, 7, 3],  # top
        [0, 4, 5], [0, 5, 1],  # y = -B/2
        [2, 3, 7], [2, 7, 6],  # y = +B/2
        [0, 1, 3], [0, 3, 2],  # x = -L/2
        [4, 6, 7], [4, 7, 5],  # x = +L/2
    ])
    return adVertex, anFace


def box_values(dT, dL=10.0, dB=3.0):
    # Floating at draft T: the waterplane L x B, the body a block, every
    # coefficient 1; wetted: bottom L B, sides 2 L T, ends 2 B T.
    return dict(Lwl=dL, Loa=dL, Bwl=dB, Boa=dB, Tc=dT, Aw=dL * dB, Cp=1.0,
                LCB=0.0, DisplV=dL * dB * dT,
                WettedArea=dL * dB + 2 * dL * dT + 2 * dB * dT)


# 10 x 3 x 2 m box: draft 0.8; 12 m3 / 30 m2 = 0.4 m; waterplane at z 1.2.
BOX_CASES = [
    ("draft", {"draft": 0.8}, 0.8, 0.8),
    ("displacement", {"displacement": 12.0}, 0.4, 0.4),
    ("waterline", {"waterline": 1.2}, 1.2, 1.2),
]


@pytest.mark.parametrize("sCase, dFloat, dT, dWaterline", BOX_CASES,
                         ids=[o[0] for o in BOX_CASES])
def test_a_box_from_arrays_gives_its_closed_form(sCase, dFloat, dT,
                                                 dWaterline):
    adVertex, anFace = box()
    hull = kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, **dFloat)
    for sKey, dExpected in box_values(dT).items():
        assert getattr(hull, sKey) == pytest.approx(dExpected, rel=1e-9,
                                                    abs=1e-9), sKey
    for dCoefficient in (hull.cb, hull.cm, hull.cw):
        assert dCoefficient == pytest.approx(1.0, rel=1e-9)
    assert hull.lcf == pytest.approx(0.0, abs=1e-9)
    assert hull.ax == pytest.approx(3.0 * dT, rel=1e-9)
    assert hull.waterline == pytest.approx(dWaterline, rel=1e-9)
    assert hull.bow == pytest.approx(5.0)
    assert hull.triangles == 12 and not hull.mirrored
    assert all(o.passed for o in hull.checks if o.name != "above the waterline")
    # In millimetres with the bow at -x, as plain lists: the same body; the
    # waterline and the bow in the file's own frame.
    adTurned = (adVertex * [-1000.0, 1000.0, 1000.0]).tolist()
    oTurned = kelvaron.hull_from_mesh(
        vertices=adTurned, faces=anFace[:, ::-1].tolist(), units="mm",
        forward="-x",
        **{s: d * 1000.0 if s == "waterline" else d
           for s, d in dFloat.items()})
    for sKey in TEN_KEYS:
        assert getattr(oTurned, sKey) == pytest.approx(
            getattr(hull, sKey), rel=1e-9, abs=1e-9), sKey
    assert oTurned.waterline == pytest.approx(dWaterline * 1000.0)
    assert oTurned.bow == pytest.approx(-5000.0)


def test_half_a_box_mirrored_is_the_box():
    # The port half, y 0..1.5, its open side on the centre plane.
    adVertex, anFace = box(dB=3.0)
    adHalf = adVertex.copy()
    adHalf[:, 1] = numpy.maximum(adHalf[:, 1], 0.0)
    anHalf = numpy.array([f for f in anFace.tolist()
                          if not all(adHalf[n, 1] == 0.0 for n in f)])
    hull = kelvaron.hull_from_mesh(vertices=adHalf, faces=anHalf, draft=0.8,
                                   half=True)
    assert hull.mirrored
    for sKey, dExpected in box_values(0.8).items():
        assert getattr(hull, sKey) == pytest.approx(dExpected, rel=1e-9,
                                                    abs=1e-9), sKey


def faulty(sHow):
    adVertex, anFace = box()
    if sHow == "inside out":
        anFace = anFace[:, ::-1]
    elif sHow == "open bottom":
        anFace = anFace[2:]
    elif sHow == "nan":
        adVertex = adVertex.copy()
        adVertex[3, 2] = math.nan
    elif sHow == "index past the end":
        anFace = anFace.copy()
        anFace[5, 1] = 8
    elif sHow == "negative index":
        anFace = anFace.copy()
        anFace[5, 1] = -1
    elif sHow == "none":
        adVertex, anFace = numpy.zeros((0, 3)), numpy.zeros((0, 3), int)
    return adVertex, anFace


FAULTS = [
    ("inside out", {"draft": 0.8}, "inside_out"),
    ("open bottom", {"draft": 0.8}, "open_below_water"),
    ("nan", {"draft": 0.8}, "bad_numbers"),
    ("index past the end", {"draft": 0.8}, "bad_index"),
    ("negative index", {"draft": 0.8}, "bad_index"),
    ("none", {"draft": 0.8}, "no_triangles"),
    ("box", {"waterline": 2.5}, "waterline_above"),
    ("box", {"waterline": -0.5}, "waterline_below"),
    ("box", {"displacement": 100.0}, "unreachable"),  # 60 m3 at most
    ("box", {"draft": 0.8, "forward": "+y", "up": "+y"}, "bad_frame"),
    ("box", {"draft": 0.8, "units": "mm"}, "scale"),
]


@pytest.mark.parametrize("sHow, dOptions, sCode", FAULTS,
                         ids=[f"{o[0]} {o[2]}" for o in FAULTS])
def test_a_surface_without_a_canoe_body_raises_its_fault(sHow, dOptions,
                                                         sCode):
    adVertex, anFace = faulty(sHow)
    with pytest.raises(kelvaron.HullSurfaceError) as oInfo:
        kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, **dOptions)
    assert isinstance(oInfo.value, ValueError)
    assert oInfo.value.code == sCode
    assert oInfo.value.message
    assert str(oInfo.value) == "the mesh gives no canoe body: " + \
        oInfo.value.message


@needs_files
def test_an_inside_out_file_raises_the_tools_message(hull_exe, tmp_path):
    adVertex, anFace = box()
    write_obj(tmp_path / "inside-out.obj", adVertex, anFace[:, ::-1])
    oRun = run_tool(hull_exe, ["inside-out.obj", "--draft", "0.8"], tmp_path)
    assert oRun.returncode == 1
    with pytest.raises(kelvaron.HullSurfaceError) as oInfo:
        kelvaron.hull_from_mesh(tmp_path / "inside-out.obj", draft=0.8)
    assert oInfo.value.code == "inside_out"
    assert "faces inward" in oInfo.value.message
    sShown = str(tmp_path / "inside-out.obj")
    assert oRun.stderr.replace("'inside-out.obj'", f"'{sShown}'") == \
        f"kelvaron-hull: {oInfo.value}\n"


@needs_files
@pytest.mark.parametrize("sName, bContent", [
    ("missing.stl", None),
    ("noise.stl", b"\x00\x01 not a hull " * 3),
    ("short.stl", b"x" * 80 + b"\xff\xff\xff\x05" + b"y" * 100),
    ("notes.txt", b"nothing here is a hull\n"),
])
def test_a_file_that_cannot_be_read_raises_oserror(tmp_path, sName, bContent):
    if bContent is not None:
        (tmp_path / sName).write_bytes(bContent)
    with pytest.raises(OSError) as oInfo:
        kelvaron.hull_from_mesh(tmp_path / sName, draft=0.5)
    assert sName in str(oInfo.value)
    if bContent is None:
        assert isinstance(oInfo.value, FileNotFoundError)


EMPTY_FACE_PLY = (
    b"ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\n"
    b"property float y\nproperty float z\nelement face 2\n"
    b"property list uchar int vertex_indices\nend_header\n"
    b"0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n0\n")


@needs_files
@pytest.mark.parametrize("sName, sSays", [
    ("/dev/zero", "not a regular file"),
    ("fifo.stl", "not a regular file"),
    # The mesh library asserts on a face of no corners: its reader's
    # process ends, the interpreter does not.
    ("empty-face.ply", "not a readable PLY file (its reader "),
    # The CAD kernel's reader ends by a segmentation fault on this STEP.
    ("hull-crashes-reader.stp", "not a readable STEP file (its reader "),
])
def test_what_the_tool_refuses_raises_hullfileerror_at_once(tmp_path, sName,
                                                            sSays):
    if sName == "fifo.stl":
        os.mkfifo(tmp_path / sName)
    elif sName.endswith(".ply"):
        (tmp_path / sName).write_bytes(EMPTY_FACE_PLY)
    elif sName.endswith(".stp"):
        if "STEP" not in kelvaron.HULL_FORMATS:
            pytest.skip("the module was built without the CAD kernel")
        shutil.copy(pathlib.Path(__file__).resolve().parents[2] / "tests" /
                    "data" / sName, tmp_path / sName)
    oPath = pathlib.Path(sName) if sName.startswith("/") else tmp_path / sName
    with pytest.raises(kelvaron.HullFileError) as oInfo:
        kelvaron.hull_from_mesh(oPath, draft=0.5)
    assert sSays in str(oInfo.value)
    assert isinstance(oInfo.value, OSError)


@pytest.mark.parametrize("dArgs, oError", [
    ({}, TypeError),
    ({"draft": 0.5, "waterline": 0.1}, TypeError),
    ({"draft": math.inf}, ValueError),
    ({"draft": "0.5"}, TypeError),
    ({"draft": 0.5, "units": "furlong"}, ValueError),
    ({"draft": 0.5, "forward": "+q"}, ValueError),
    ({"draft": 0.5, "up": "up"}, ValueError),
    ({"draft": 0.5, "path": CANOE_BODY}, TypeError),  # and arrays
    ({"draft": 0.5, "faces": None}, TypeError),
    ({"draft": 0.5, "faces": [[0.0, 1.0, 2.0]]}, TypeError),
    ({"draft": 0.5, "vertices": [[0.0, 1.0]]}, ValueError),
    ({"draft": 0.5, "faces": [[0, 1, 2, 3]]}, ValueError),
])
def test_wrong_arguments_are_refused_by_name(dArgs, oError):
    adVertex, anFace = box()
    dCall = {"vertices": adVertex, "faces": anFace}
    dCall.update(dArgs)
    if dCall.get("faces") is None:
        dCall.pop("vertices")
    with pytest.raises(oError):
        kelvaron.hull_from_mesh(**dCall)


def hull_keys(p):
    return {s: getattr(p.hull, s) for s in TEN_KEYS}


@needs_files
@pytest.mark.parametrize("sProject, dPerUnit", [
    ("sloop.kvp", {"Lwl": 1.0, "Aw": 1.0, "DisplV": 1.0}),
    # An inch, a square and a cubic foot as the reader takes them.
    ("sloop-imperial.kvp",
     {"Lwl": 0.0254, "Aw": 0.09290304, "DisplV": 0.028316847}),
])
def test_apply_to_sets_the_project_as_into_writes_it(hull_exe, tmp_path,
                                                     sProject, dPerUnit):
    hull = kelvaron.hull_from_mesh(CANOE_BODY, draft=0.55)
    p = kelvaron.read_project(EXAMPLES / sProject)
    dBefore = p.copy()
    hull.apply_to(p)
    for sKey, dUnit in dPerUnit.items():
        assert getattr(p.hull, sKey) == pytest.approx(
            getattr(hull, sKey) / dUnit, rel=1e-12)
    assert (p.hull.Cp, p.hull.LCB) == (hull.Cp, hull.LCB)
    # Back to metric, the hull's own values.
    oMetric = kelvaron.to_metric(p)
    for sKey in TEN_KEYS:
        assert getattr(oMetric.hull, sKey) == pytest.approx(
            getattr(hull, sKey), rel=1e-12), sKey
    # Every other value as it was; the text read is gone with the change.
    assert p.text is None
    for sSection in ("keel", "rudder", "environment"):
        assert getattr(p, sSection).as_dict() == \
            getattr(dBefore, sSection).as_dict()
    assert p.hull.T == dBefore.hull.T and p.hull.HullId == dBefore.hull.HullId
    # kelvaron-hull --into writes the same values, to its six digits.
    shutil.copy(EXAMPLES / sProject, tmp_path / "boat.kvp")
    oRun = run_tool(hull_exe, [CANOE_BODY, "--draft", "0.55", "--into",
                               "boat.kvp"], tmp_path)
    assert oRun.returncode == 0, oRun.stderr
    pInto = kelvaron.read_project(tmp_path / "boat.kvp")
    assert {s: g6(d) for s, d in hull_keys(p).items()} == \
        {s: g6(d) for s, d in hull_keys(pInto).items()}
    # And the resistance of that hull follows.
    oTable = kelvaron.resistance(p)
    assert all(d > 0 and math.isfinite(d) for d in oTable.total)
    assert list(oTable.total) != list(kelvaron.resistance(dBefore).total)


def test_the_result_shows_its_values():
    adVertex, anFace = box()
    hull = kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, draft=0.8)
    assert repr(hull) == (
        "HullData(Lwl=10, Loa=10, Bwl=3, Boa=3, Tc=0.8, Aw=30, Cp=1, LCB=0, "
        "DisplV=24, WettedArea=50.8)")
    assert repr(hull.checks[0]).startswith("SurfaceCheck(name='units', "
                                           "passed=True, result=")
    for oThing in (kelvaron.hull_from_mesh, kelvaron.HullData,
                   kelvaron.HullData.apply_to, kelvaron.SurfaceCheck,
                   kelvaron.HullSurfaceError):
        assert oThing.__doc__


@pytest.mark.skipif("OBJ" in kelvaron.HULL_FORMATS,
                    reason="the module reads hull files")
def test_without_the_mesh_library_a_file_says_so():
    with pytest.raises(RuntimeError, match="without the mesh library"):
        kelvaron.hull_from_mesh(CANOE_BODY, draft=0.55)
