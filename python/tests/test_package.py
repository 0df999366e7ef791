"""The package as Python users expect it: only its API in its namespace, type
hints for every public name, a docstring on everything, results that show
their figures, refusals in plain words beside the console's text, a word for
every code, and a wrong type named by its key."""

import ast
import inspect
import math
import pathlib
import re

import pytest

import kelvaron
from conftest import EXAMPLES
from test_hull import box

PACKAGE = pathlib.Path(__file__).resolve().parents[1] / "kelvaron"


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


def test_the_namespace_holds_only_the_api():
    asPublic = {s for s in dir(kelvaron) if not s.startswith("_")}
    assert asPublic == set(kelvaron.__all__)
    for sName in ("os", "time", "collections", "nMaxProjectBytes"):
        assert not hasattr(kelvaron, sName), sName
    assert len(kelvaron.__all__) == len(set(kelvaron.__all__))


def stub_names():
    oTree = ast.parse((PACKAGE / "__init__.pyi").read_text())
    asNames = set()
    for oNode in oTree.body:
        if isinstance(oNode, (ast.FunctionDef, ast.ClassDef)):
            asNames.add(oNode.name)
        elif isinstance(oNode, ast.AnnAssign):
            asNames.add(oNode.target.id)
        elif isinstance(oNode, ast.Assign):
            asNames.update(o.id for o in oNode.targets)
    return oTree, asNames


def test_type_hints_cover_every_public_name():
    # The sources' package has them, and so has the one imported.
    oTree, asNames = stub_names()
    assert set(kelvaron.__all__) <= asNames
    oImported = pathlib.Path(kelvaron.__file__).parent
    assert (oImported / "py.typed").is_file()
    assert (oImported / "__init__.pyi").read_text() == \
        (PACKAGE / "__init__.pyi").read_text()
    # Each class's stub names the attributes the class has.
    for oNode in oTree.body:
        if not isinstance(oNode, ast.ClassDef) or oNode.name == "Sweep":
            continue
        oClass = getattr(kelvaron, oNode.name)
        for oMember in oNode.body:
            sMember = getattr(oMember, "name", None) or \
                getattr(getattr(oMember, "target", None), "id", None)
            if sMember and not sMember.startswith("__"):
                assert hasattr(oClass, sMember) or \
                    issubclass(oClass, Exception), (oNode.name, sMember)
    # And the functions' stubs take the functions' keywords (pybind11 writes
    # its functions' signatures as their docstrings' first line).
    for oNode in oTree.body:
        if not isinstance(oNode, ast.FunctionDef):
            continue
        oFunction = getattr(kelvaron, oNode.name)
        try:
            asTaken = set(inspect.signature(oFunction).parameters)
        except ValueError:
            sFirst = oFunction.__doc__.splitlines()[0]
            asTaken = set(re.findall(r"(\w+): ", sFirst))
        asStub = {o.arg for o in oNode.args.args + oNode.args.kwonlyargs}
        if oNode.args.kwarg:
            asStub.add(oNode.args.kwarg.arg)
        assert asStub == asTaken, oNode.name


def test_every_public_name_has_a_docstring():
    asMissing = []
    for sName in kelvaron.__all__:
        oValue = getattr(kelvaron, sName)
        if isinstance(oValue, int):
            continue  # the codes: documented with describe_code and sweep
        if not (oValue.__doc__ or "").strip():
            asMissing.append(sName)
        if inspect.isclass(oValue) and not issubclass(oValue, Exception):
            for sMember, oMember in vars(oValue).items():
                if sMember.startswith("_") or sMember in ("count", "index"):
                    continue
                if not (getattr(oMember, "__doc__", "") or "").strip():
                    asMissing.append(f"{sName}.{sMember}")
    # pybind11 gives a property without its own text the getter's
    # signature; a real docstring says more than that.
    assert asMissing == []


def test_every_result_shows_its_figures(sloop):
    oTable = kelvaron.resistance(sloop)
    oGrid = kelvaron.optimum(sloop)
    oReport = kelvaron.check(sloop)
    adVertex, anFace = box()
    oBox = kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, draft=0.8)
    # By hand from the run's files: the Fn 0.300 row is 671.7 N; the
    # optimum 634.9 N at Cp 0.5200, LCB -2.75 %.
    aoShown = {
        "Project": (sloop, ["'Example sloop'", "Lwl=10", "BoatSpeed=0.3"]),
        "Hull": (sloop.hull, ["Lwl=10", "Cp=0.55"]),
        "Keel": (sloop.keel, ["MeanChord=1"]),
        "Rudder": (sloop.rudder, ["MeanChord=0.4"]),
        "Environment": (sloop.environment, ["HeelAngle=20"]),
        "System": (sloop.system, ["Example sloop", "Metric"]),
        "ResistanceTable": (oTable, ["0.125", "671.7", "14121.2"]),
        "ResistanceRow": (oTable.rows[7], ["froude=0.300", "total=671.7"]),
        "Optimum": (oGrid, ["0.3000", "634.9", "0.5200", "-2.75"]),
        "GridMinimum": (oGrid.best, ["row=0", "column=11", "634.92"]),
        "CheckReport": (oReport, ["code 0", "671.7", "634.9"]),
        "Value": (oReport.values[0], ["line="]),
        "Range": (oReport.ranges[0], ["Lwl/Bwl", "3.33"]),
        "Problem": (kelvaron.check(kelvaron.parse_project(b"Lwl=10,5")
                                   ).problems[0], ["line="]),
        "Sweep": (kelvaron.sweep(sloop, Lwl=[10.0]), ["671.7"]),
        # The 10 x 3 m box at 0.8 m: 24 m3, wetted 30 + 16 + 4.8 m2.
        "HullData": (oBox, ["Lwl=10", "DisplV=24", "WettedArea=50.8"]),
        "SurfaceCheck": (oBox.checks[0], ["name='units'", "passed=True"]),
        # The same box with G 0.6 above its bottom: GM = KB 0.4 + BM 3^2 /
        # (12 x 0.8) 0.9375 - KG 0.6.
        "StabilityCurve": (kelvaron.stability_curve(
            vertices=adVertex, faces=anFace, draft=0.8, vcg=0.6,
            heel="0,30"), ["2 angles", "GM=0.7375"]),
    }
    # Every class of the package is here.
    assert set(aoShown) == {s for s in kelvaron.__all__
                            if inspect.isclass(getattr(kelvaron, s)) and
                            not issubclass(getattr(kelvaron, s), Exception)}
    for sName, (oValue, asFigures) in aoShown.items():
        sRepr = repr(oValue)
        assert " object at 0x" not in sRepr, sName
        for sFigure in asFigures:
            assert sFigure in sRepr, (sName, sFigure, sRepr)


def test_a_refused_hull_speaks_plainly(sloop):
    sloop.hull.Cp = 0.62
    with pytest.raises(kelvaron.HullRejected) as oInfo:
        kelvaron.resistance(sloop)
    assert oInfo.value.code == 201
    assert oInfo.value.message == "Cp larger than 0.60."
    assert oInfo.value.console_text == \
        "\n     - ERROR:     Cp larger than 0.60.\n"
    assert str(oInfo.value) == "hull check code 201: Cp larger than 0.60."
    sloop.hull.Cp = 0.55
    sloop.hull.Lwl = 0.0
    sloop.hull.WettedArea = 25.0
    with pytest.raises(kelvaron.HullRejected) as oInfo:
        kelvaron.resistance(sloop)
    assert oInfo.value.message == "Lwl is not given (missing or 0) in " \
        "[HULL_DATA]"


def test_every_code_has_words():
    # The hull check's codes by hand from its rules, and the sweep's own.
    dExpected = {
        0: "computed",
        1: "Lwl (the waterline length) is not given",
        11: "DisplV",
        100: "Lwl/Bwl-ratio smaller than 2.76, or Lwl/Bwl-ratio larger "
             "than 5.0",
        101: "Bwl/Tc-ratio smaller than 2.46",
        102: "Lwl/Displ-ratio smaller than 4.34",
        200: "Lcb forward of 50% Lwl from fp, or Lcb aft of 56% Lwl",
        201: "Cp smaller than 0.52, or Cp larger than 0.60",
        300: "Lwl larger than Loa",
        301: "Bwl larger than Boa",
        302: "T not below Tc",
        400: "WaterDensity not given or not positive",
        kelvaron.CODE_FAILED_CHECK: "a check of the formulas failed",
        kelvaron.CODE_NOT_FINITE: "not a finite number",
        kelvaron.CODE_SPEED_OUT_OF_RANGE: "outside the model's range",
    }
    for nCode, sWords in dExpected.items():
        assert sWords in kelvaron.describe_code(nCode), nCode
    # Codes as a sweep gives them, NumPy's integers.
    oSweep = kelvaron.sweep(kelvaron.read_project(EXAMPLES / "sloop.kvp"),
                            Cp=[0.5, 0.55])
    assert [kelvaron.describe_code(n) for n in oSweep.code] == [
        kelvaron.describe_code(201), kelvaron.describe_code(0)]
    for nNo in (7, 9, 99, 500, -4, 2 ** 70):
        with pytest.raises(ValueError, match="no code"):
            kelvaron.describe_code(nNo)
    with pytest.raises(TypeError):
        kelvaron.describe_code(2.0)


@pytest.mark.parametrize("sSection, sKey, oValue", [
    ("hull", "Lwl", "10,5"), ("hull", "Lwl", b"10"), ("hull", "Cp", None),
    ("keel", "WettedArea", [2.6]), ("environment", "BoatSpeed", "0.3"),
    ("hull", "HullId", "7"), ("keel", "KeelId", 2.5),
    ("system", "InputUnits", 1), ("system", "Changed", "yes"),
])
def test_a_wrong_type_names_its_key(sloop, sSection, sKey, oValue):
    oBefore = getattr(getattr(sloop, sSection), sKey)
    with pytest.raises(TypeError, match=rf"^{sKey} takes ") as oInfo:
        setattr(getattr(sloop, sSection), sKey, oValue)
    assert repr(oValue) in str(oInfo.value)
    assert getattr(getattr(sloop, sSection), sKey) == oBefore
    assert sloop.text is not None  # nothing was set


def test_numbers_of_every_kind_are_taken(sloop):
    import numpy as np
    sloop.hull.Lwl = np.float32(10.5)
    sloop.hull.Bwl = 3
    sloop.hull.Cp = np.float64(0.56)
    sloop.keel.KeelId = np.int16(4)
    assert (sloop.hull.Lwl, sloop.hull.Bwl, sloop.hull.Cp,
            sloop.keel.KeelId) == (10.5, 3.0, 0.56, 4)
    sloop.hull.LCB = math.nan  # a number, for the check to judge
    assert math.isnan(sloop.hull.LCB)


def test_module_docstrings_name_the_new_speeds():
    # The package's help shows how to ask for a speed in knots.
    assert "knots=7" in kelvaron.__doc__
    for oFunction in (kelvaron.resistance_at, kelvaron.optimum,
                      kelvaron.sweep):
        assert re.search(r"knots=", oFunction.__doc__), oFunction
