"""Values possible alone and a slip together are problems in Python's check
as in `kelvaron --check`: the same model's diagnosis."""
import pytest

import kelvaron
from conftest import EXAMPLES

SLOOP = (EXAMPLES / "sloop.kvp").read_text()
KEEL = ("[KEEL_DATA]\nKeelId=1\nMeanChord=1\nWettedArea=2.6\nVolume=0.3\n"
        "Weight=2000\n")


@pytest.mark.parametrize("sFrom, sTo, sKey, sSays", [
    # The sloop's form gives 22.36 m2 (tests/data/sloop-worked.txt): ten
    # times that is another unit or more than the canoe body.
    ("WettedArea=0\n", "WettedArea=223.6\n", "WettedArea",
     "times the 22.4 m2 that its form gives"),
    # T 1.8 against Tc 0.5 and no [KEEL_DATA]: a keel 1.3 m deep is lost.
    (KEEL, "", "T", "implies a keel 1.3 m deep"),
    # 32.8 ft is 9.997 m.
    ("Lwl=10\n", "Lwl=32.8\n", "Lwl", "in feet it would be 9.997 m"),
])
def test_a_slip_of_values_possible_alone_is_a_problem(sFrom, sTo, sKey, sSays):
    assert sFrom in SLOOP
    oReport = kelvaron.check(kelvaron.parse_project(SLOOP.replace(sFrom, sTo)))
    assert any(o.key == sKey and sSays in o.text for o in oReport.problems), \
        [o.text for o in oReport.problems]
    # The sloop as shipped has none of them.
    assert not kelvaron.check(kelvaron.parse_project(SLOOP)).problems
