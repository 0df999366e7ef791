"""Kelvaron's resistance model from Python: calm-water resistance of a sailing
yacht from a project file, the optimizer's grid, sweeps of many designs, and
the speed polar of a project and its sail plan.

    import kelvaron
    p = kelvaron.read_project("examples/sloop.kvp")
    table = kelvaron.resistance(p)          # columns: table.froude, .total ...
    kelvaron.resistance_at(p, knots=7)      # at 7 knots on the hull's Lwl
    grid = kelvaron.optimum(p)              # grid.total is 26 Cp x 25 LCB
    p.hull.Lwl = 10.5                       # keys in the file's own units
    totals, codes = kelvaron.sweep(p, Lwl=[9.5, 10, 10.5], Cp=[0.54, 0.56])
    totals, codes = kelvaron.sweep(p, Lwl=[9.5, 10, 10.5], knots=7)
    hull = kelvaron.hull_from_mesh("my-hull.stl", units="mm", draft=0.55)
    hull.apply_to(p)                        # Lwl ... WettedArea, p's units
    curve = kelvaron.stability_curve("my-hull.stl", units="mm", draft=0.55,
                                     vcg=250, heel="0:90:5")  # curve.gz ...
    polar = kelvaron.polar(p, "examples/sloop.sails")  # polar.boat_speed ...
    polars = kelvaron.sweep_polar(p, "examples/sloop.sails", tws=12, twa=(),
                                  P=[11, 11.5, 12])    # polars.beat_vmg ...

Every function takes the project as read, in the units of its file, and
converts it to metric inside, as a run does. Nothing here ends the
interpreter: a broken precondition raises CheckFailure, a hull outside the
regression HullRejected, a speed outside the model's range SpeedOutOfRange,
a sail plan with problems SailPlanRejected (all four ValueError).
"""

from ._kelvaron import (
    CODE_FAILED_CHECK,
    CODE_NOT_FINITE,
    CODE_SAILS_REFUSED,
    CODE_SPEED_OUT_OF_RANGE,
    CheckFailure,
    CheckReport,
    Environment,
    GridMinimum,
    HULL_FORMATS,
    METRES_PER_SECOND_PER_KNOT,
    TABLE_KNOTS_PER_METRE_PER_SECOND,
    Hull,
    HullData,
    HullRejected,
    HullFileError,
    HullSurfaceError,
    Keel,
    Optimum,
    Polar,
    Problem,
    Project,
    Range,
    ResistanceRow,
    ResistanceTable,
    Rudder,
    SailPlanRejected,
    SpeedOutOfRange,
    StabilityCurve,
    SurfaceCheck,
    System,
    Value,
    __version__,
    check,
    describe_code,
    format_drag,
    format_optimum,
    format_polar,
    format_project,
    format_report,
    hull_from_mesh,
    optimum,
    parse_project,
    polar,
    read_project,
    resistance,
    resistance_at,
    stability_curve,
    to_metric,
    usable_cores,
)
from . import _kelvaron

__all__ = [
    "CODE_FAILED_CHECK", "CODE_NOT_FINITE", "CODE_SAILS_REFUSED",
    "CODE_SPEED_OUT_OF_RANGE",
    "CheckFailure", "CheckReport", "Environment", "GridMinimum",
    "HULL_FORMATS", "Hull", "HullData", "HullRejected", "HullFileError",
    "HullSurfaceError",
    "Keel", "METRES_PER_SECOND_PER_KNOT", "Optimum", "Polar", "PolarSweep",
    "Problem",
    "Project", "Range", "ResistanceRow", "ResistanceTable", "Rudder",
    "SailPlanRejected", "SpeedOutOfRange",
    "StabilityCurve", "SurfaceCheck", "Sweep", "SweepFile", "System",
    "TABLE_KNOTS_PER_METRE_PER_SECOND",
    "Value", "check", "describe_code", "format_drag",
    "format_optimum", "format_polar", "format_project", "format_report",
    "hull_from_mesh", "optimum",
    "parse_project", "polar", "read_project", "read_sweep", "resistance",
    "resistance_at", "stability_curve", "sweep", "sweep_polar",
    "to_metric", "usable_cores",
]


def _sweep_type():
    # The result type, made here so that the module it needs stays out of
    # the package's namespace.
    import collections
    oType = collections.namedtuple("Sweep", "total code", module=__name__)
    oType.__doc__ = """The result of sweep(): total, the total resistance in N
of every design ("nan" where it has none), and code, why a design has none:
0 computed, 1..400 the hull check's refusal, CODE_FAILED_CHECK (-1) a failed
check, CODE_NOT_FINITE (-2) a value that is not a finite number,
CODE_SPEED_OUT_OF_RANGE (-3) a speed outside the model's range on the
design's Lwl; describe_code() gives the words."""
    return oType


Sweep = _sweep_type()


def _sweep_file_type():
    import collections
    oType = collections.namedtuple(
        "SweepFile", "path format designs blocks computed", module=__name__)
    oType.__doc__ = """What sweep(..., file=) left: path, format ("csv" or
"parquet"), designs (all of the sweep's), blocks (of this call's block size)
and computed, the blocks this call computed (the others were in the file
already). read_sweep(path) gives the results."""
    return oType


SweepFile = _sweep_file_type()


def _polar_sweep_type():
    import collections
    oType = collections.namedtuple(
        "PolarSweep", "beat_vmg beat_twa run_vmg run_twa boat_speed code",
        module=__name__)
    oType.__doc__ = """The result of sweep_polar(), NumPy arrays: per design
and wind speed (an axis of wind speeds unless tws= was one number) the
best upwind VMG beat_vmg (knots, towards the wind) at the true wind angle
beat_twa, the best downwind VMG run_vmg (negative, away from the wind) at
run_twa; per design, wind speed and angle boat_speed (knots; an axis of
angles unless twa= was one number); "nan" where a point has no equilibrium
or the design none at all. code per design: 0 computed, 1..400 the hull
check's refusal, CODE_FAILED_CHECK, CODE_NOT_FINITE, CODE_SAILS_REFUSED (the
design's sail plan has a problem); describe_code() gives the words."""
    return oType


PolarSweep = _polar_sweep_type()


def _nested(aValues, tShape):
    # A flat list in row-major order as lists of lists, for want of NumPy.
    if len(tShape) <= 1:
        return aValues if tShape else aValues[0]
    nStride = len(aValues) // tShape[0] if tShape[0] else 0
    return [_nested(aValues[n * nStride:(n + 1) * nStride], tShape[1:])
            for n in range(tShape[0])]


def sweep(project, *, mode="grid", threads=None, failures="raise",
          client=None, file=None, progress=True, block=None, **values):
    """The total resistance of many designs, at the project's Froude number
    or at a speed in knots.

    Each keyword names a key of the project and gives its values (a number
    or a 1-D array), in the units of the project's file, e.g.
    sweep(p, Lwl=[9, 10, 11], Cp=numpy.linspace(0.52, 0.60, 9)). A key of
    more than one section takes the section first: keel_WettedArea,
    rudder_MeanChord, hull_WettedArea.

    knots= takes each design at a speed in knots on its own Lwl (so that a
    longer hull sails at a lower Froude number) instead of BoatSpeed: a
    number is one speed for every design and adds no axis; an array is an
    axis of speeds like any key's, e.g. sweep(p, Lwl=..., knots=[5, 6, 7]).
    Between the table's rows the residuary resistance follows the model's
    smooth curve; a speed the model does not cover on a design's Lwl (Fn
    0.125 to 0.750) gives "nan" and CODE_SPEED_OUT_OF_RANGE.

    mode "grid" evaluates every combination (the result has one axis per
    keyword, in the keywords' order); mode "rows" takes the i-th value of
    every keyword for design i (arrays of one length).

    Each design is the project with those keys set, converted to metric,
    hull-checked and taken at the optimizer's Froude number (BoatSpeed to
    the 0.025 step at or below it), exactly as resistance_at(design), or at
    knots exactly as resistance_at(design, knots=...). A given hull
    WettedArea stays as given; with WettedArea 0 it follows the form of each
    design. The designs run in C++ on `threads` threads (a whole number from
    1; by default every usable core), without the GIL; where the system
    refuses a thread, the threads it started share the work.

    Returns Sweep(total, code): NumPy arrays (nested lists without NumPy). A
    refused hull gives "nan" and its check code; a design with a value that
    is not a finite number (inf or nan, swept or in the project) gives "nan"
    and CODE_NOT_FINITE; a failed check (no BoatSpeed, say) raises
    CheckFailure for the first such design (its index in .design), or with
    failures="nan" gives "nan" and CODE_FAILED_CHECK. describe_code() gives
    the words for any code.

    client= (a dask.distributed.Client) computes the designs on the Dask
    cluster's workers, in blocks of `block` designs (by default 2^20, some
    300 ms of a core's work beside the few milliseconds a task costs, or
    smaller down to 2^16 where that leaves fewer than eight blocks per
    worker thread), each block by this module's C++ sweep on a worker
    thread, the GIL released; the results come back in the designs' order, bit for bit
    those of the sweep here. Every worker must have this version of
    kelvaron (RuntimeError naming the worker and its version otherwise). A
    worker lost mid-sweep loses nothing: Dask computes its blocks again.
    threads= plays no part there: each worker runs as many blocks at once as
    it has threads.

    file= writes the results block by block, in the designs' order, to the
    file named (results larger than memory): Parquet, a folder of one file
    per block, when pyarrow is installed or the name ends in .parquet, else
    CSV (a name ending in .csv is always CSV); each row is the design's
    index, its swept values, total and code. The sweep then returns a
    SweepFile, and read_sweep(file) gives Sweep(total, code). Started again
    with the same file, an interrupted sweep computes only the designs it
    had not written; a file of another sweep is refused (ValueError). With
    client= or file=, progress=True shows a bar of the designs done (tqdm's
    when it is installed, else a line on the standard error); False shows
    none. Without either, nothing is imported beside the module.
    """
    if not isinstance(project, Project):
        raise TypeError("sweep() takes a Project first, not "
                        f"{type(project).__name__} {project!r}")
    if client is not None or file is not None:
        from ._cluster import sweep_in_blocks
        return sweep_in_blocks(project, values, mode, threads, failures,
                               client, progress, file, block, Sweep)
    oTotal, oCode, tShape = _kelvaron._sweep(
        project, list(values), list(values.values()), mode, threads, failures)
    if isinstance(oTotal, list):
        oTotal = _nested(oTotal, tShape)
        oCode = _nested(oCode, tShape)
    return Sweep(oTotal, oCode)


def _polar_order(tOut):
    # The module's (code, beat_vmg, ..., boat_speed, ...) in the fields'
    # order, the code last.
    return tuple(tOut[1:6]) + (tOut[0],)


def _polar_shaped(aFigures, anCode, tShape, nTws, nTwa, bTwsOne, bTwaOne):
    """sweep_polar()'s arrays of the sweep's shape: the figures of a wind
    speed with an axis of wind speeds unless one number was asked for, the
    boat speeds with one of angles too; the code last."""
    tTws = () if bTwsOne else (nTws,)
    tTwa = () if bTwaOne else (nTwa,)
    aShaped = [o.reshape(tShape + tTws) for o in aFigures[:4]]
    aShaped.append(aFigures[4].reshape(tShape + tTws + tTwa))
    return aShaped + [anCode.reshape(tShape)]


def read_sweep(file):
    """The results of sweep(..., file=file) as Sweep(total, code), or of
    sweep_polar(..., file=file) as a PolarSweep, NumPy arrays of the sweep's
    shape. ValueError for a file that does not hold the whole sweep (run
    the sweep again with it to complete it)."""
    from ._sweep_file import read_sweep as read
    aArrays, dHeader = read(file)
    tShape = tuple(dHeader["shape"])
    if dHeader.get("kind", "resistance") == "polar":
        return PolarSweep(*_polar_shaped(
            aArrays[:-1], aArrays[-1], tShape, len(dHeader["tws"]),
            len(dHeader["twa"]), dHeader["tws_is_one"],
            dHeader["twa_is_one"]))
    return Sweep(*(o.reshape(tShape) for o in aArrays))


def sweep_polar(project, sails, *, tws=None, twa=None, extrapolate=False,
                mode="grid", threads=None, failures="raise", client=None,
                file=None, progress=True, block=None, **values):
    """The speed polars of many designs, and the figures to compare them by:
    each wind speed's beat and run (VMG and angle) and the boat speed at
    each angle.

    project is a Project or its file's path, sails the sail plan's text
    (holding a line end) or its file's path, as polar() takes them; tws=
    and twa= as polar() takes them (tws=12 alone, twa=() computes only the
    beat and run at 12 knots, the cheapest figure to compare designs by).
    Each keyword names a key of the project (as sweep() names it: Lwl,
    keel_WettedArea ...) or of the sail plan (P, E, I, J, Mass, KeelSpan
    ...), in the units of its file, and gives its values (a number or a 1-D
    array); mode "grid" and "rows" as sweep()'s. Each design is the project
    and the sail plan with those keys set, hull-checked (with
    extrapolate=True a hull outside the regression's range only is computed
    all the same), its sail plan checked beside it, and its polar computed
    as polar() computes it, without the band of the boat speed. The polars
    run in C++ on `threads` threads (by default every usable core), without
    the GIL.

    Returns a PolarSweep of NumPy arrays. A broken precondition raises
    CheckFailure for the first design that has one (.design), or with
    failures="nan" gives "nan" and CODE_FAILED_CHECK; a sail plan whose
    reading has problems raises SailPlanRejected, as does one with problems
    beside the project when no key of it is swept.

    client= (a dask.distributed.Client), file=, progress= and block= as
    sweep() takes them: blocks of up to 64 polars on the cluster's workers,
    each block by this module's C++ sweep on a worker thread; a file of one
    row per design (its index, swept values, beat_vmg_<tws>, beat_twa_<tws>,
    run_vmg_<tws>, run_twa_<tws>, boat_speed_<tws>_<twa> and code), which
    read_sweep() reads back and a sweep started again with it completes.
    Needs NumPy.
    """
    if not isinstance(project, Project):
        project = read_project(project)
    bSails = _kelvaron._sails_text(sails)
    if client is not None or file is not None:
        from ._cluster import sweep_polar_in_blocks
        return sweep_polar_in_blocks(project, bSails, tws, twa, extrapolate,
                                     values, mode, threads, failures, client,
                                     progress, file, block, PolarSweep)
    asNames, aValues = list(values), list(values.values())
    tShape, adTws, adTwa, bTwsOne, bTwaOne = _kelvaron._sweep_polar_shape(
        asNames, aValues, mode, threads, failures, tws, twa)
    *aFigures, anCode = _polar_order(_kelvaron._sweep_polar(
        project, bSails, asNames, aValues, mode, threads, failures, tws, twa,
        extrapolate))
    return PolarSweep(*_polar_shaped(aFigures, anCode, tuple(tShape),
                                    len(adTws), len(adTwa), bTwsOne,
                                    bTwaOne))
