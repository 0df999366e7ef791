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
from conftest import EXAMPLES, WORKED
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


def raised(oCall):
    """The exception oCall raises."""
    try:
        oCall()
    except Exception as oError:  # noqa: BLE001 - any kind, returned
        return oError
    raise AssertionError("nothing raised")


def exceptions(sloop):
    """An exception of each of the package's kinds, as the package raises
    it: its attributes are the instance's."""
    oNoSpeed = sloop.copy()
    oNoSpeed.environment.BoatSpeed = 0
    oRefused = sloop.copy()
    oRefused.hull.Cp = 0.62
    return {
        "CheckFailure": raised(lambda: kelvaron.optimum(oNoSpeed)),
        "HullRejected": raised(lambda: kelvaron.resistance(oRefused)),
        "SpeedOutOfRange": raised(
            lambda: kelvaron.resistance_at(sloop, knots=100)),
        # A flat triangle at height 0 has nothing below a waterline at 0.8.
        "HullSurfaceError": raised(lambda: kelvaron.hull_from_mesh(
            vertices=[[0, 0, 0], [1, 0, 0], [0, 1, 0]], faces=[[0, 1, 2]],
            draft=0.8)),
        # A hull file that is no regular file is refused before reading.
        "HullFileError": raised(
            lambda: kelvaron.hull_from_mesh("/dev/null", draft=0.8)),
        # A sail plan without its rig.
        "SailPlanRejected": raised(
            lambda: kelvaron.polar(sloop, "[RIG]\nP=-1\n")),
    }


def public_attributes(oValue, oBase=object):
    """The names of oValue that are not oBase's, nor private."""
    return {s for s in dir(oValue)
            if not s.startswith("_") and not hasattr(oBase, s)}


def test_type_hints_are_the_package_in_both_directions(sloop):
    # The sources' package has them, and so has the one imported.
    oTree, asNames = stub_names()
    assert {s for s in asNames if not s.startswith("_")} == \
        set(kelvaron.__all__)
    oImported = pathlib.Path(kelvaron.__file__).parent
    assert (oImported / "py.typed").is_file()
    assert (oImported / "__init__.pyi").read_text() == \
        (PACKAGE / "__init__.pyi").read_text()
    # Each class's stub names the public attributes the class has, no more
    # and no fewer: an exception's those of an instance raised by the
    # package, the result of sweep() its fields. The stub's special methods
    # are the class's.
    dRaised = exceptions(sloop)
    asClasses = set()
    for oNode in oTree.body:
        if not isinstance(oNode, ast.ClassDef):
            continue
        asClasses.add(oNode.name)
        oClass = getattr(kelvaron, oNode.name)
        asStub = set()
        for oMember in oNode.body:
            sMember = getattr(oMember, "name", None) or \
                getattr(getattr(oMember, "target", None), "id", None)
            if not sMember:
                continue
            if sMember.startswith("__"):
                assert sMember in vars(oClass), (oNode.name, sMember)
            else:
                asStub.add(sMember)
        if issubclass(oClass, Exception):
            # Beyond those of the built-in kind it is.
            oBuiltin = next(o for o in oClass.__mro__[1:]
                            if o.__module__ == "builtins")
            asHas = public_attributes(dRaised[oNode.name], oBuiltin)
        elif issubclass(oClass, tuple):
            asHas = set(oClass._fields)
        else:
            asHas = public_attributes(oClass)
        assert asStub == asHas, oNode.name
    assert asClasses == {s for s in kelvaron.__all__
                         if inspect.isclass(getattr(kelvaron, s))}
    # And the functions' stubs take the functions' parameters, in their
    # order, keyword-only after "*" where the function's are (pybind11
    # writes its functions' signatures as their docstrings' first line).
    for oNode in oTree.body:
        if not isinstance(oNode, ast.FunctionDef):
            continue
        assert called_as(getattr(kelvaron, oNode.name)) == \
            stub_parameters(oNode.args), oNode.name


def stub_parameters(oArgs):
    """A stub function's parameters as names, "*" before keyword-only ones
    and "**" before the name of the one that takes any keyword."""
    asNames = [o.arg for o in oArgs.args]
    if oArgs.kwonlyargs:
        asNames += ["*"] + [o.arg for o in oArgs.kwonlyargs]
    if oArgs.kwarg:
        asNames += ["**", oArgs.kwarg.arg]
    return asNames


def called_as(oFunction):
    """A function's parameters as stub_parameters() gives a stub's."""
    try:
        oSignature = inspect.signature(oFunction)
    except ValueError:
        # "name(a: T, b: U[V, W] = 1, *, c: X = None) -> R"
        sFirst = oFunction.__doc__.splitlines()[0]
        sInside = sFirst[sFirst.index("(") + 1:sFirst.rindex(") ->")]
        asNames, nDepth, sPart = [], 0, ""
        for sChar in sInside + ",":
            nDepth += sChar in "[(" and 1 or (sChar in "])" and -1 or 0)
            if sChar == "," and nDepth == 0:
                sPart = sPart.strip()
                asNames.append(sPart if sPart == "*" else
                               sPart.split(":")[0].strip())
                sPart = ""
            else:
                sPart += sChar
        return [s for s in asNames if s]
    asNames = []
    for oParameter in oSignature.parameters.values():
        if oParameter.kind == oParameter.KEYWORD_ONLY and "*" not in asNames:
            asNames.append("*")
        if oParameter.kind == oParameter.VAR_KEYWORD:
            asNames.append("**")
        asNames.append(oParameter.name)
    return asNames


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


def test_every_result_shows_its_figures(sloop, tmp_path):
    oTable = kelvaron.resistance(sloop)
    oGrid = kelvaron.optimum(sloop)
    oReport = kelvaron.check(sloop)
    adVertex, anFace = box()
    oBox = kelvaron.hull_from_mesh(vertices=adVertex, faces=anFace, draft=0.8)
    # By hand (tests/data/sloop-worked.txt): the Fn 0.300 row, the last
    # row's total, the optimum; a figure shown to all its digits is the
    # worked one's leading digits.
    def leading(sKey, nDecimals):
        nScale = 10 ** nDecimals
        return f"{math.floor(float(WORKED[sKey]) * nScale) / nScale:.{nDecimals}f}"

    sDesign = WORKED["fn0300.drag_prn"].split(", ")[10]
    sLast = WORKED["fn0750.drag_prn"].split(", ")[10]
    sBest = WORKED["optimum.total_shown"]
    sCp = WORKED["optimum.cp"]
    sLcb = f"{float(WORKED['optimum.lcb']):.2f}"
    oPolar = kelvaron.polar(sloop, EXAMPLES / "sloop.sails", tws=12, twa=())
    aoShown = {
        "Project": (sloop, ["'Example sloop'", "Lwl=10", "BoatSpeed=0.3"]),
        "Hull": (sloop.hull, ["Lwl=10", "Cp=0.55"]),
        "Keel": (sloop.keel, ["MeanChord=1"]),
        "Rudder": (sloop.rudder, ["MeanChord=0.4"]),
        "Environment": (sloop.environment, ["HeelAngle=20"]),
        "System": (sloop.system, ["Example sloop", "Metric"]),
        "ResistanceTable": (oTable, ["0.125", sDesign, sLast]),
        "ResistanceRow": (oTable.rows[7], ["froude=0.300", f"total={sDesign}"]),
        "Optimum": (oGrid, ["0.3000", sBest, sCp, sLcb]),
        "GridMinimum": (oGrid.best, [f"row={WORKED['optimum.row']}",
                                     f"column={WORKED['optimum.column']}",
                                     leading("optimum.total", 2)]),
        "CheckReport": (oReport, ["code 0", sDesign, sBest]),
        "Value": (oReport.values[0], ["line="]),
        "Range": (oReport.ranges[0], ["Lwl/Bwl", "3.33"]),
        "Problem": (kelvaron.check(kelvaron.parse_project(b"Lwl=10,5")
                                   ).problems[0], ["line="]),
        "Sweep": (kelvaron.sweep(sloop, Lwl=[10.0]),
                  [leading("fn0300.total", 1)]),
        "SweepFile": (kelvaron.sweep(sloop, Lwl=[10.0], progress=False,
                                     file=tmp_path / "sweep.csv"),
                      ["sweep.csv", "format='csv'", "designs=1",
                       "computed=1"]),
        # The beat at 12 knots as the CSV prints it: its angle and VMG.
        "Polar": (oPolar, ["1 wind speed", "12.000"] +
                  kelvaron.format_polar(oPolar).splitlines()[1]
                  .split(",")[2:5:2]),
        "PolarSweep": (kelvaron.sweep_polar(
            sloop, EXAMPLES / "sloop.sails", tws=12, twa=(), Lwl=[10.0]),
            ["beat_vmg=array(", "code=array("]),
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
        kelvaron.CODE_SAILS_REFUSED: "sail plan has a problem",
    }
    for nCode, sWords in dExpected.items():
        assert sWords in kelvaron.describe_code(nCode), nCode
    # Codes as a sweep gives them, NumPy's integers.
    oSweep = kelvaron.sweep(kelvaron.read_project(EXAMPLES / "sloop.kvp"),
                            Cp=[0.5, 0.55])
    assert [kelvaron.describe_code(n) for n in oSweep.code] == [
        kelvaron.describe_code(201), kelvaron.describe_code(0)]
    for nNo in (7, 9, 99, 500, -5, 2 ** 70):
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
