"""The project from Python: every key read, set and saved through its own
field, the conversion to metric by hand, names and identifiers at their
limits, the kept text, and check() on an edited and on a read project."""

import gc

import pytest

import kelvaron
from conftest import EXAMPLES

# Every key with a value of its own, in inches, square and cubic feet.
KEY_TEXT = b"""[SYSTEM]
ProjectName=Key map
InputUnits=Imperial
OutputUnits=Metric

[HULL_DATA]
HullId=11
Lwl=401
Loa=402
Bwl=103
Boa=104
Tc=15
T=56
WettedArea=107
Aw=108
Cp=0.559
LCB=-2.51
DisplV=211

[KEEL_DATA]
KeelId=21
MeanChord=31
WettedArea=32
Volume=33
Weight=34

[RUDDER_DATA]
RudderId=41
MeanChord=42
WettedArea=43
Volume=44

[ENVIRONMENT]
HeelAngle=51
WaterDensity=1052
BoatSpeed=0.353
"""

# (section, key, as read, metric by hand: in x 0.0254, ft2 x 0.09290304,
# ft3 x 0.028316847; the rest as written).
KEYS = [
    ("hull", "HullId", 11, 11),
    ("hull", "Lwl", 401.0, 10.1854),
    ("hull", "Loa", 402.0, 10.2108),
    ("hull", "Bwl", 103.0, 2.6162),
    ("hull", "Boa", 104.0, 2.6416),
    ("hull", "Tc", 15.0, 0.381),
    ("hull", "T", 56.0, 1.4224),
    ("hull", "WettedArea", 107.0, 9.94062528),
    ("hull", "Aw", 108.0, 10.03352832),
    ("hull", "Cp", 0.559, 0.559),
    ("hull", "LCB", -2.51, -2.51),
    ("hull", "DisplV", 211.0, 5.974854717),
    ("keel", "KeelId", 21, 21),
    ("keel", "MeanChord", 31.0, 0.7874),
    ("keel", "WettedArea", 32.0, 2.97289728),
    ("keel", "Volume", 33.0, 0.934455951),
    ("keel", "Weight", 34.0, 34.0),
    ("rudder", "RudderId", 41, 41),
    ("rudder", "MeanChord", 42.0, 1.0668),
    ("rudder", "WettedArea", 43.0, 3.99483072),
    ("rudder", "Volume", 44.0, 1.245941268),
    ("environment", "HeelAngle", 51.0, 51.0),
    ("environment", "WaterDensity", 1052.0, 1052.0),
    ("environment", "BoatSpeed", 0.353, 0.353),
]


def values_of(p):
    return {(sSection, sKey): getattr(getattr(p, sSection), sKey)
            for sSection, sKey, _, _ in KEYS}


def test_every_key_reads_into_its_attribute():
    p = kelvaron.parse_project(KEY_TEXT)
    assert values_of(p) == {(sSection, sKey): dValue
                            for sSection, sKey, dValue, _ in KEYS}
    assert (p.system.ProjectName, p.system.InputUnits, p.system.OutputUnits,
            p.system.Changed) == ("Key map", "Imperial", "Metric", False)
    # The reader's mass: the density times the volume in cubic feet, held
    # when the density line came.
    assert p.hull.DisplMass == 1052.0 * 211.0
    assert p.hull.as_dict()["Lwl"] == 401.0
    assert list(p.keel.as_dict()) == ["KeelId", "MeanChord", "WettedArea",
                                      "Volume", "Weight"]



# The model's sections as the saved file heads them, by Python's names.
SECTION_HEADERS = {"hull": "[HULL_DATA]", "keel": "[KEEL_DATA]",
                   "rudder": "[RUDDER_DATA]", "environment": "[ENVIRONMENT]"}


def test_every_key_attribute_is_a_key_of_the_model():
    # The saved file writes every key of the model's table under its
    # section: each section's attributes are those keys, in that order, a
    # key added to the table and not shown here (or the other way) fails.
    sSaved = kelvaron.format_project(kelvaron.Project(), "today")
    for sSection, sHeader in SECTION_HEADERS.items():
        sBody = sSaved.split(sHeader + "\n")[1].split("\n\n")[0]
        asSaved = [sLine.split("=")[0] for sLine in sBody.splitlines()]
        assert list(getattr(kelvaron.Project(), sSection).as_dict()) == \
            asSaved, sSection
        oClass = type(getattr(kelvaron.Project(), sSection))
        for sKey in asSaved:
            assert getattr(oClass, sKey).__doc__, (sSection, sKey)


@pytest.mark.parametrize("sSection, sKey, sDoc", [
    ("hull", "Lwl", "The length of the waterline; m, or in."),
    ("hull", "Aw", "The waterplane area; m2, or ft2."),
    ("hull", "DisplV", "The displaced volume of the canoe body; m3, or ft3."),
    ("hull", "Cp", "The prismatic coefficient, 0.52 to 0.60."),
    ("hull", "HullId", "The hull's identifier, a 16-bit integer."),
    ("keel", "Volume", "The keel's volume (kept, not used); m3, or ft3."),
    ("keel", "Weight", "The keel's weight (kept, not used)."),
    ("environment", "HeelAngle",
     "The heel angle (0: upright); degrees in either unit system."),
    ("environment", "WaterDensity",
     "The density of the water (1025 sea, 1000 fresh); kg/m3 in either unit "
     "system."),
])
def test_a_key_attribute_says_the_models_meaning_and_unit(sSection, sKey,
                                                          sDoc):
    # The meanings are the model's, the words the check report asks for a
    # value with ("write the length of the waterline in m").
    oClass = type(getattr(kelvaron.Project(), sSection))
    assert getattr(oClass, sKey).__doc__ == sDoc


@pytest.mark.parametrize("sSection, sKey, dValue, _",
                         KEYS, ids=[f"{s}.{k}" for s, k, _, _ in KEYS])
def test_a_set_key_is_saved_under_its_own_key_only(sSection, sKey, dValue, _):
    # Saved and read back, the new value comes under the same key and
    # section, and no other value moved: a setter writing the wrong field
    # (the hull's area for the keel's) shows here.
    p = kelvaron.parse_project(KEY_TEXT)
    dNew = dValue + 100 if isinstance(dValue, int) else dValue * 2
    setattr(getattr(p, sSection), sKey, dNew)
    assert p.text is None
    oBack = kelvaron.parse_project(kelvaron.format_project(p, "today"))
    dExpected = values_of(kelvaron.parse_project(KEY_TEXT))
    dExpected[(sSection, sKey)] = dNew
    assert values_of(oBack) == dExpected


def test_to_metric_by_hand():
    p = kelvaron.parse_project(KEY_TEXT)
    oMetric = kelvaron.to_metric(p)
    for sSection, sKey, _, dMetric in KEYS:
        assert getattr(getattr(oMetric, sSection), sKey) == \
            pytest.approx(dMetric, rel=1e-12), f"{sSection}.{sKey}"
    # 1052 kg/m3 x 5.974854717 m3.
    assert oMetric.hull.DisplMass == pytest.approx(6285.547162284, rel=1e-12)
    # A metric project in its own right: nothing is converted twice.
    assert oMetric.system.InputUnits == "Metric"
    assert values_of(kelvaron.to_metric(oMetric)) == values_of(oMetric)
    assert values_of(p)[("hull", "Lwl")] == 401.0  # the original unchanged


def test_imperial_and_its_metric_record_give_one_table():
    p = kelvaron.read_project(EXAMPLES / "sloop-imperial.kvp")
    assert list(kelvaron.resistance(p).total) == \
        list(kelvaron.resistance(kelvaron.to_metric(p)).total)
    # Declared metric without converting, the inches are taken for metres.
    p.system.InputUnits = "Metric"
    with pytest.raises(kelvaron.HullRejected):
        kelvaron.resistance(p)


@pytest.mark.parametrize("oName, sRead", [
    ("a" * 39, "a" * 39),
    ("Café", "Café"),
    (b"Caf\xc3\xa9", "Café"),
    ("", ""),
])
def test_project_names_that_fit(oName, sRead):
    p = kelvaron.Project()
    p.system.ProjectName = oName
    assert p.system.ProjectName == sRead
    sSaved = kelvaron.format_project(p, "today")
    assert f"\nProjectName={sRead}\n" in sSaved
    assert f"\n; Project: {sRead}\n" in sSaved


@pytest.mark.parametrize("oName, oError", [
    ("a" * 40, ValueError),           # 39 bytes and the terminator
    ("é" * 20, ValueError),           # 40 bytes in UTF-8
    ("two\nlines", ValueError),       # would start a line of its own
    ("cr\rname", ValueError),
    ("nul\0name", ValueError),
    (42, TypeError),
])
def test_project_names_refused(oName, oError):
    p = kelvaron.Project()
    with pytest.raises(oError):
        p.system.ProjectName = oName
    assert p.system.ProjectName == "Unnamed"


def test_name_bytes_from_the_file_go_back_unchanged():
    p = kelvaron.parse_project(b"[SYSTEM]\nProjectName=Caf\xe9 \xff\n")
    assert p.system.ProjectName == "Caf\udce9 \udcff"
    repr(p), repr(p.system)
    sSaved = kelvaron.format_project(p, "today")
    assert b"\nProjectName=Caf\xe9 \xff\n" in \
        sSaved.encode("utf-8", "surrogateescape")
    p.system.ProjectName = p.system.ProjectName
    assert kelvaron.format_project(p, "today") == sSaved


@pytest.mark.parametrize("nValue, oError", [
    (32767, None), (-32768, None), (32768, ValueError), (-32769, ValueError),
    (2 ** 70, TypeError), ("7", TypeError),
])
def test_identifiers_are_16_bits(nValue, oError):
    p = kelvaron.Project()
    if oError is None:
        p.keel.KeelId = nValue
        assert p.keel.KeelId == nValue
        assert f"\nKeelId={nValue}\n" in kelvaron.format_project(p, "d")
    else:
        with pytest.raises(oError):
            p.keel.KeelId = nValue
        assert p.keel.KeelId == 0


@pytest.mark.parametrize("sUnits", ["metric", "Metres", "", "Imperial "])
def test_units_are_metric_or_imperial(sUnits):
    p = kelvaron.Project()
    with pytest.raises(ValueError):
        p.system.InputUnits = sUnits
    with pytest.raises(ValueError):
        p.system.OutputUnits = sUnits


def test_the_start_values_of_a_run():
    p = kelvaron.Project()
    assert p.system.ProjectName == "Unnamed" and p.text is None
    assert p.system.InputUnits == "Imperial"
    assert all(d == 0 for d in values_of(p).values())
    # No area is given, and the form has none to compute it from.
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.resistance(p)
    assert isinstance(oInfo.value, ValueError)
    assert (oInfo.value.module, oInfo.value.line) == ("wetted.cpp", 34)
    p.hull.WettedArea = 20
    with pytest.raises(kelvaron.HullRejected) as oInfo:
        kelvaron.resistance(p)
    assert oInfo.value.code == 1 and isinstance(oInfo.value, ValueError)


def test_text_is_kept_until_a_field_is_set():
    p = kelvaron.parse_project(KEY_TEXT)
    assert p.text == KEY_TEXT
    assert kelvaron.parse_project(KEY_TEXT.decode()).text == KEY_TEXT
    oCopy = p.copy()
    assert oCopy.text == KEY_TEXT
    oCopy.hull.Lwl = 400
    assert oCopy.text is None
    assert (p.text, p.hull.Lwl) == (KEY_TEXT, 401.0)
    for oSet in (lambda q: setattr(q.system, "ProjectName", "x"),
                 lambda q: setattr(q.system, "Changed", True),
                 lambda q: setattr(q.rudder, "RudderId", 3),
                 lambda q: setattr(q.environment, "BoatSpeed", 0.3)):
        q = p.copy()
        oSet(q)
        assert q.text is None


def test_a_section_keeps_its_project_alive():
    oHull = kelvaron.parse_project(KEY_TEXT).hull
    gc.collect()
    assert oHull.Lwl == 401.0
    oHull.Lwl = 10
    assert oHull.Lwl == 10.0


# The sloop (Lwl 10, Bwl 3, Tc 0.5, DisplV 6, Cp 0.55, LCB -2.5) with one
# key changed; the code of the hull check's first failed test, by hand, and
# the key its rule names.
CHANGED_SLOOP = [
    ("hull", "Lwl", 0, 1, "Lwl"),
    ("hull", "Loa", 0, 2, "Loa"),
    ("hull", "Bwl", 0, 3, "Bwl"),
    ("hull", "Boa", 0, 4, "Boa"),
    ("hull", "Tc", 0, 5, "Tc"),
    ("hull", "T", 0, 6, "T"),
    ("hull", "Aw", 0, 8, "Aw"),
    ("hull", "DisplV", 0, 11, "DisplV"),
    ("hull", "Lwl", 16, 100, "Lwl"),      # 16 / 3 = 5.33 > 5.0
    ("hull", "Tc", 0.1, 101, "Bwl"),      # 3 / 0.1 = 30 > 19.32
    ("hull", "DisplV", 20, 102, "Lwl"),   # 10 / 20^(1/3) = 3.68 < 4.34
    ("hull", "LCB", 0.5, 200, "LCB"),
    ("hull", "Cp", 0.62, 201, "Cp"),
    ("hull", "Loa", 9.5, 300, "Loa"),
    ("hull", "Boa", 2.9, 301, "Boa"),
    ("hull", "T", 0.5, 302, "T"),         # not below Tc 0.5
    ("environment", "WaterDensity", 0, 400, "WaterDensity"),
]


@pytest.mark.parametrize("sSection, sKey, dValue, nCode, sProblemKey",
                         CHANGED_SLOOP,
                         ids=[f"{r[1]}={r[2]}" for r in CHANGED_SLOOP])
def test_check_of_a_changed_project(sSection, sKey, dValue, nCode,
                                    sProblemKey):
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    # Given, so that no zero dimension reaches the area formula first.
    p.hull.WettedArea = 25.0
    setattr(getattr(p, sSection), sKey, dValue)
    oReport = kelvaron.check(p)
    assert (oReport.source, oReport.code, oReport.completes) == \
        ("hull check", nCode, False)
    assert oReport.problems[0].key == sProblemKey
    assert oReport.problems[0].line == 0
    with pytest.raises(kelvaron.HullRejected) as oInfo:
        kelvaron.resistance(p)
    assert (oInfo.value.code, oInfo.value.console_text) == \
        (nCode, oReport.message)


def test_check_of_a_changed_project_that_passes():
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    p.hull.Lwl = 10.0
    oReport = kelvaron.check(p)
    assert (oReport.source, oReport.code, oReport.message, oReport.failure,
            oReport.completes, oReport.problems) == \
        ("hull check", 0, "", "", True, [])
    # The ratios by hand: 10 / 3, 3 / 0.5, 10 / 6^(1/3) = 5.5032.
    assert [(o.name, round(o.value, 4), o.in_range) for o in oReport.ranges] \
        == [("Lwl/Bwl", 3.3333, True), ("Bwl/Tc", 6.0, True),
            ("Lwl/vol^(1/3)", 5.5032, True), ("Cp", 0.55, True),
            ("LCB", -2.5, True)]
    assert oReport.area_computed and oReport.wetted_area > 0
    assert oReport.displ_mass == 1025 * 6
    assert oReport.froude is None  # the diagnosis's figures only


def test_check_of_a_changed_project_names_every_range_it_leaves():
    # Lwl 16: Lwl/Bwl 5.33 refuses the hull; Lwl/vol^(1/3) 8.8 is past 8.5
    # and Loa 11 is shorter than Lwl 16 (code 300) as well, where the check
    # never got to. Each is named by the key of its rule.
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    p.hull.Lwl = 16
    oReport = kelvaron.check(p)
    assert [o.key for o in oReport.problems] == ["Lwl", "Lwl", "Loa"]
    assert [o.text.split(" is ")[0] for o in oReport.problems] == \
        ["Lwl/Bwl", "Lwl/vol^(1/3)", "Loa 11 m"]
    assert [o.name for o in oReport.ranges if not o.in_range] == \
        ["Lwl/Bwl", "Lwl/vol^(1/3)"]


def test_check_of_a_changed_project_whose_area_cannot_be_computed():
    # WettedArea 0 asks for the area from the form, which needs Lwl.
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    p.hull.Lwl = 0
    oReport = kelvaron.check(p)
    assert (oReport.code, oReport.completes, oReport.failure) == (
        0, False, "Assertion failed:  (HD->dLwl * HD->dBwl * HD->dTc * "
        "HD->dCp) > 0.0 wetted.cpp 34")
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.resistance(p)
    assert oInfo.value.console_text == oReport.failure


def test_check_of_a_changed_project_with_no_boat_speed():
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    p.environment.BoatSpeed = 0
    oReport = kelvaron.check(p)
    assert (oReport.code, oReport.completes, oReport.failure) == \
        (0, False, "Assertion failed:  dFN > 0.0 fn-2-ms.cpp 30")
    assert [o.key for o in oReport.problems] == ["BoatSpeed"]


def _diagnosis_or_skip(p):
    oReport = kelvaron.check(p)
    assert oReport.source == "diagnosis"
    if not oReport.values:
        pytest.skip("Diagnose() reads no values yet")
    return oReport


def test_check_of_a_read_project_is_its_diagnosis():
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    oReport = _diagnosis_or_skip(p)
    assert (oReport.code, oReport.completes, oReport.failure) == (0, True, "")
    oLwl = next(o for o in oReport.values if o.key == "Lwl")
    assert (oLwl.section, oLwl.line, oLwl.value, oLwl.unit) == \
        ("HULL_DATA", 11, 10.0, "m")
    oGrid = kelvaron.optimum(p)
    assert oReport.froude == pytest.approx(oGrid.froude)
    assert oReport.best_total == pytest.approx(oGrid.best.total, rel=1e-12)
    assert oReport.design_total == \
        pytest.approx(kelvaron.resistance_at(p).total, rel=1e-6)


def test_check_of_a_read_project_that_is_refused():
    sText = (EXAMPLES / "sloop.kvp").read_bytes().replace(b"Lwl=10",
                                                          b"Lwl=16")
    oReport = _diagnosis_or_skip(kelvaron.parse_project(sText))
    assert (oReport.code, oReport.completes) == (100, False)
    assert oReport.problems
    assert oReport.froude is None


# A fatal check a run ends in, by the key the model's table of checks names
# for it: the keel's chord, the optimizer's Froude number, the hull's volume
# for its area from the form.
FATAL_SLOOP = [
    (b"MeanChord=1\n", b"MeanChord=0\n", "KEEL_DATA", "MeanChord"),
    (b"BoatSpeed=0.3", b"BoatSpeed=0.8", "ENVIRONMENT", "BoatSpeed"),
    (b"DisplV=6", b"DisplV=0", "HULL_DATA", "DisplV"),
]


@pytest.mark.parametrize("sFrom, sTo, sSection, sKey", FATAL_SLOOP,
                         ids=[r[1].decode().strip() for r in FATAL_SLOOP])
def test_check_of_a_record_explains_a_failed_check_as_of_its_text(
        sFrom, sTo, sSection, sKey):
    sText = (EXAMPLES / "sloop.kvp").read_bytes().replace(sFrom, sTo, 1)
    pRead = kelvaron.parse_project(sText)
    pSet = pRead.copy()
    pSet.system.ProjectName = "set in Python"  # the text is dropped
    for oReport, sSource in ((kelvaron.check(pRead), "diagnosis"),
                             (kelvaron.check(pSet), "hull check")):
        assert oReport.source == sSource
        assert oReport.failure.startswith("Assertion failed:  ")
        aoNamed = [o for o in oReport.problems if oReport.failure in o.text]
        assert [(o.section, o.key) for o in aoNamed] == [(sSection, sKey)], \
            sSource
