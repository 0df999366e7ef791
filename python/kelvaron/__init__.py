"""Kelvaron's resistance model from Python: calm-water resistance of a sailing
yacht from a project file, the optimizer's grid, and sweeps of many designs.

    import kelvaron
    p = kelvaron.read_project("examples/sloop.kvp")
    table = kelvaron.resistance(p)          # columns: table.froude, .total ...
    grid = kelvaron.optimum(p)              # grid.total is 26 Cp x 25 LCB
    p.hull.Lwl = 10.5                       # keys in the file's own units
    totals, codes = kelvaron.sweep(p, Lwl=[9.5, 10, 10.5], Cp=[0.54, 0.56])

Every function takes the project as read, in the units of its file, and
converts it to metric inside, as a run does. Nothing here ends the
interpreter: a broken precondition raises CheckFailure, a hull outside the
regression HullRejected (both ValueError).
"""

import collections
import os
import time

from ._kelvaron import (
    CheckFailure,
    CheckReport,
    Environment,
    GridMinimum,
    Hull,
    HullRejected,
    Keel,
    Optimum,
    Problem,
    Project,
    Range,
    ResistanceRow,
    ResistanceTable,
    Rudder,
    System,
    Value,
    check,
    format_drag,
    format_optimum,
    format_report,
    optimum,
    parse_project,
    resistance,
    resistance_at,
    to_metric,
    usable_cores,
)
from . import _kelvaron

__all__ = [
    "CheckFailure", "CheckReport", "Environment", "GridMinimum", "Hull",
    "HullRejected", "Keel", "Optimum", "Problem", "Project", "Range",
    "ResistanceRow", "ResistanceTable", "Rudder", "Sweep", "System", "Value",
    "check", "format_drag", "format_optimum", "format_project",
    "format_report", "optimum", "parse_project", "read_project",
    "resistance", "resistance_at", "sweep", "to_metric", "usable_cores",
]

# The program reads no project file larger than this (a link to /dev/zero,
# say); neither does read_project.
nMaxProjectBytes = 64 * 1024 * 1024

Sweep = collections.namedtuple("Sweep", "total code")
Sweep.__doc__ = """The result of sweep(): total, the total resistance in N of
every design ("nan" where it has none), and code, the hull check's code (0
computed, 1..400 refused by the check, -1 a failed check)."""


def read_project(path):
    """The project in the file at path, by the reader's rules; its bytes are
    kept for check()."""
    with open(os.fspath(path), "rb") as oFile:
        bText = oFile.read(nMaxProjectBytes + 1)
    if len(bText) > nMaxProjectBytes:
        raise ValueError(f"{os.fspath(path)}: a project file is at most "
                         f"{nMaxProjectBytes} bytes")
    return parse_project(bText)


def format_project(project, date=None):
    """The text of the saved project file for the project in its own units,
    with date ("April 07, 2001, 16:26", by default now) as its creation
    date. A run saves the project as read with system.Changed = True."""
    if date is None:
        date = time.strftime("%B %d, %Y, %H:%M")
    return _kelvaron._format_project(project, date)


def _nested(aValues, tShape):
    # A flat list in row-major order as lists of lists, for want of NumPy.
    if len(tShape) <= 1:
        return aValues if tShape else aValues[0]
    nStride = len(aValues) // tShape[0] if tShape[0] else 0
    return [_nested(aValues[n * nStride:(n + 1) * nStride], tShape[1:])
            for n in range(tShape[0])]


def sweep(project, mode="grid", threads=None, failures="raise", **values):
    """The total resistance of many designs at the project's Froude number.

    Each keyword names a key of the project and gives its values (a number
    or a 1-D array), in the units of the project's file, e.g.
    sweep(p, Lwl=[9, 10, 11], Cp=numpy.linspace(0.52, 0.60, 9)). A key of
    more than one section takes the section first: keel_WettedArea,
    rudder_MeanChord, hull_WettedArea.

    mode "grid" evaluates every combination (the result has one axis per
    keyword, in the keywords' order); mode "rows" takes the i-th value of
    every keyword for design i (arrays of one length).

    Each design is the project with those keys set, converted to metric,
    hull-checked and taken at the optimizer's Froude number (BoatSpeed to
    the 0.025 step at or below it), exactly as resistance_at(design). A
    given hull WettedArea stays as given; with WettedArea 0 it follows the
    form of each design. The designs run in C++ on `threads` threads (by
    default every usable core), without the GIL.

    Returns Sweep(total, code): NumPy arrays (nested lists without NumPy). A
    refused hull gives "nan" and its check code; a failed check (no
    BoatSpeed, say) raises CheckFailure for the first such design (its
    index in .design), or with failures="nan" gives "nan" and code -1.
    """
    oTotal, oCode, tShape = _kelvaron._sweep(
        project, list(values), list(values.values()), mode, threads, failures)
    if isinstance(oTotal, list):
        oTotal = _nested(oTotal, tShape)
        oCode = _nested(oCode, tShape)
    return Sweep(oTotal, oCode)
