"""The module against the console program: live runs of the examples, the
columns and the grid beside the printed files, and every recorded run of
the characterization set."""

import math
import re

import pytest

import kelvaron
from conftest import (CHARACTERIZATION, EXAMPLES, REPO, ConsoleRun,
                      assert_agrees)

EXAMPLE_FILES = [
    EXAMPLES / "sloop.kvp",
    EXAMPLES / "sloop-imperial.kvp",
    REPO / "tests" / "data" / "sloop-environment-first.kvp",
]


@pytest.mark.parametrize("oPath", EXAMPLE_FILES, ids=lambda o: o.name)
def test_example_files_equal_a_console_run(run_console, oPath):
    sText = oPath.read_bytes()
    oRun = run_console(sText)
    assert oRun.status == 0, oRun.stderr
    assert_agrees(sText, oRun)
    # Read from the path as from the text.
    p = kelvaron.read_project(oPath)
    assert p.text == sText
    assert (kelvaron.format_drag(kelvaron.resistance(p)).encode()
            == oRun.files["drag.prn"])


# drag.prn's columns, the decimals it prints them with, and the module's
# names for them.
DRAG_COLUMNS = [("froude", 3), ("speed", 2), ("speed_feet", 2),
                ("speed_knots", 2), ("hull_friction", 1),
                ("keel_friction", 1), ("rudder_friction", 1), ("heeling", 1),
                ("residuary", 1), ("roughness", 1), ("total", 1)]


@pytest.mark.parametrize("oPath", EXAMPLE_FILES[:2], ids=lambda o: o.name)
def test_columns_are_the_printed_columns(run_console, oPath):
    # A column under the wrong name, or a row out of place, prints
    # differently from the run's drag.prn.
    oRun = run_console(oPath.read_bytes())
    # Header, 26 rows, an empty line and "(Newton)".
    asLines = oRun.files["drag.prn"].decode().splitlines()
    assert asLines[-2:] == ["", "(Newton)"]
    aasPrinted = [sLine.split(", ") for sLine in asLines[1:-2]]
    assert len(aasPrinted) == 26
    oTable = kelvaron.resistance(kelvaron.read_project(oPath))
    assert list(oTable.columns) == [sName for sName, _ in DRAG_COLUMNS]
    assert len(oTable) == 26
    for nColumn, (sName, nDecimals) in enumerate(DRAG_COLUMNS):
        adValues = getattr(oTable, sName)
        assert len(adValues) == 26
        assert [f"{d:.{nDecimals}f}" for d in adValues] == \
            [asRow[nColumn] for asRow in aasPrinted], sName
    # The total is the six components added in the table's order.
    for oRow in oTable.rows:
        assert oRow.total == (oRow.hull_friction + oRow.keel_friction +
                              oRow.rudder_friction + oRow.heeling +
                              oRow.residuary + oRow.roughness)
    # The Froude numbers are built by addition, as the program builds them.
    dFroude = 0.125
    for oRow in oTable.rows:
        assert oRow.froude == dFroude
        dFroude += 0.025


def test_grid_is_the_printed_grid_and_its_best_point(run_console):
    oPath = EXAMPLES / "sloop.kvp"
    oRun = run_console(oPath.read_bytes())
    asLines = oRun.files["optimum.prn"].decode().splitlines()
    oGrid = kelvaron.optimum(kelvaron.read_project(oPath))
    assert oGrid.total.shape == (26, 25)
    assert [f'"{d:.2f}"' for d in oGrid.lcb] == asLines[0].split(", ")[1:]
    for nRow, sLine in enumerate(asLines[1:]):
        asCells = sLine.split(", ")
        assert asCells[0] == f'"{oGrid.cp[nRow]:.4f}"'
        assert [f"{d:.1f}" for d in oGrid.total[nRow]] == asCells[1:]
    # The axes by hand: Cp 0.52 + 0.0032 i, LCB -0.25 j.
    assert oGrid.cp[0] == 0.52 and math.isclose(oGrid.cp[25], 0.60)
    assert oGrid.lcb[0] == 0.0 and oGrid.lcb[24] == -6.0
    # The report's rule: row by row, a total at or below the best wins.
    dBest, nBestRow, nBestColumn = math.inf, -1, -1
    for nRow in range(26):
        for nColumn in range(25):
            if oGrid.total[nRow][nColumn] <= dBest:
                dBest = oGrid.total[nRow][nColumn]
                nBestRow, nBestColumn = nRow, nColumn
    oBest = oGrid.best
    assert (oBest.found, oBest.row, oBest.column, oBest.total) == \
        (True, nBestRow, nBestColumn, dBest)
    assert (oGrid.best_cp, oGrid.best_lcb) == \
        (oGrid.cp[nBestRow], oGrid.lcb[nBestColumn])
    oMatch = re.search(
        rb"For Froude=([0-9.]+), the lowest resistance of ([0-9.]+)N was "
        rb"found at:\n     Prismatic: ([0-9.]+),  LCB position: ([-0-9.]+)%",
        oRun.stdout)
    assert oMatch, oRun.stdout
    assert oMatch.groups() == (
        f"{oGrid.froude:.3f}".encode(), f"{oBest.total:.1f}".encode(),
        f"{oGrid.best_cp:.4f}".encode(), f"{oGrid.best_lcb:.3f}".encode())


def _recorded(oPath):
    """The status and the files of a recorded case, from its text."""
    sText = oPath.read_bytes()
    oStatus = re.match(rb"== status (\d+)\n", sText)
    nStatus = int(oStatus.group(1))
    dSections = {}
    nAt = oStatus.end()
    oHeader = re.compile(rb"== (\S+) (?:\((\d+) bytes\)|absent)\n")
    while True:
        oMatch = oHeader.match(sText, nAt)
        if not oMatch:
            break
        if oMatch.group(2) is None:
            nAt = oMatch.end()
            continue
        nSize = int(oMatch.group(2))
        dSections[oMatch.group(1).decode()] = \
            sText[oMatch.end():oMatch.end() + nSize]
        nAt = oMatch.end() + nSize + 1
    return nStatus, dSections


def _recorded_cases():
    return sorted(oPath for oPath in (CHARACTERIZATION / "cases").iterdir()
                  if re.match(r"(arg|noarg|prior)-.*\.kvp$", oPath.name))


@pytest.mark.parametrize("oCase", _recorded_cases(), ids=lambda o: o.stem)
def test_recorded_runs(oCase):
    # Each case's project as a run reads it, against what the
    # characterization set records that run printing and writing.
    nStatus, dSections = _recorded(
        CHARACTERIZATION / "expected" / (oCase.stem + ".txt"))
    oRun = ConsoleRun(nStatus, dSections["stdout"], dSections["stderr"],
                      {sName: dSections[sName] for sName in
                       ("drag.prn", "optimum.prn", "Kelvaron.kvp")
                       if sName in dSections})
    assert_agrees(oCase.read_bytes(), oRun)


def test_recorded_set_is_there():
    # An empty or moved set would pass the test above by running nothing.
    assert len(_recorded_cases()) > 400
