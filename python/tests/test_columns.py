"""The resistance table's columns in Python: a row's attributes and the
table's arrays are the library's column list, a column derived from the row
shown as one the row holds; the effective power in kW, as `kelvaron
--speeds` prints it, and under its old name in W with a warning."""

import importlib.util
import math
import os
import pathlib
import subprocess

import pytest

import kelvaron
from conftest import EXAMPLES, WORKED

SLOOP = EXAMPLES / "sloop.kvp"
W_PER_HP = 735.49875  # metric horsepower


@pytest.fixture(scope="module")
def extended():
    """The table's classes over the library's columns and one more,
    effective_power_hp, derived from the row (tests/extended-columns.cpp)."""
    sFolder = os.environ.get("KELVARON_TEST_MODULES", "")
    if not sFolder:
        pytest.skip("KELVARON_TEST_MODULES is not set: python/test.sh builds "
                    "the module with the added column and sets it")
    aoFiles = sorted(pathlib.Path(sFolder).glob("_extended_columns*.so"))
    assert aoFiles, f"no _extended_columns module in {sFolder}"
    oSpec = importlib.util.spec_from_file_location("_extended_columns",
                                                   aoFiles[0])
    oModule = importlib.util.module_from_spec(oSpec)
    oSpec.loader.exec_module(oModule)
    return oModule


def public(oClass):
    return {s for s in dir(oClass) if not s.startswith("_")}


def test_a_column_added_to_the_list_shows_as_the_others(extended):
    oTable = extended.resistance(SLOOP.read_bytes())
    oPlain = kelvaron.resistance(kelvaron.read_project(SLOOP))
    # The one column more, in the row and in the table; the others as the
    # package has them.
    assert public(type(oTable.rows[0])) - public(kelvaron.ResistanceRow) == \
        {"effective_power_hp"}
    assert public(type(oTable)) - public(kelvaron.ResistanceTable) == \
        {"effective_power_hp"}
    # Fn 0.300 of the sloop: its worked power (sloop-worked.txt) in
    # horsepower of 735.49875 W.
    oRow = oTable.rows[7]
    assert oRow.froude == pytest.approx(0.3, abs=1e-12)
    assert oRow.effective_power_hp == pytest.approx(
        float(WORKED["fn0300.power"]) / W_PER_HP, abs=1e-4)
    assert oTable.effective_power_hp[7] == oRow.effective_power_hp
    for n, oAt in enumerate(oTable.rows):
        assert oAt.effective_power_hp == pytest.approx(
            oAt.total * oAt.speed / W_PER_HP, rel=1e-12), n
        assert oAt.total == oPlain.total[n]
    assert "effective_power_hp=2.71 hp" in repr(oRow)
    assert "effective_power_hp=[" in repr(oTable)
    # Not a column of drag.prn.
    assert "effective_power_hp" not in oTable.columns


def test_effective_power_is_in_kw_as_speeds_prints_it(kelvaron_exe):
    p = kelvaron.read_project(SLOOP)
    # Fn 0.300: the worked power in kW.
    oRow = kelvaron.resistance(p).rows[7]
    assert oRow.effective_power_kw == pytest.approx(
        float(WORKED["fn0300.power"]) / 1000.0, abs=1e-5)
    assert kelvaron.resistance(p).effective_power_kw[7] == \
        oRow.effective_power_kw
    assert "effective_power_kw=2.00 kW" in repr(oRow)
    oDone = subprocess.run([kelvaron_exe, "--speeds", "5,7", str(SLOOP)],
                           capture_output=True, text=True, timeout=60)
    assert oDone.returncode == 0, oDone.stderr
    asLines = oDone.stdout.splitlines()
    nColumn = asLines[0].split(",").index("effective_power [kW]")
    for sLine, dKnots in zip(asLines[1:], (5, 7)):
        dKw = kelvaron.resistance_at(p, knots=dKnots).effective_power_kw
        assert sLine.split(",")[nColumn] == f"{dKw:.3f}"


def test_the_old_name_warns_and_keeps_watts():
    oTable = kelvaron.resistance(kelvaron.read_project(SLOOP))
    oRow = oTable.rows[7]
    with pytest.warns(DeprecationWarning, match="effective_power_kw"):
        dWatts = oRow.effective_power
    assert dWatts == pytest.approx(float(WORKED["fn0300.power"]), abs=0.01)
    with pytest.warns(DeprecationWarning, match="effective_power_kw"):
        adWatts = oTable.effective_power
    assert all(math.isclose(dW, 1000 * dKw, rel_tol=1e-15)
               for dW, dKw in zip(adWatts, oTable.effective_power_kw))
    # Shown once, in kW.
    assert "effective_power=" not in repr(oRow)
    assert "effective_power=" not in repr(oTable)
