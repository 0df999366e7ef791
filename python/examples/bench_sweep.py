"""Designs per second: sweep() on one core and on every core, at the
optimizer's Froude number and at a fixed speed in knots (each design at the
Froude number of its own Lwl, between the table's rows), against the same
designs in a Python loop calling resistance() (the whole table) or
resistance_at() (one Froude number) once per design.

    python3 python/examples/bench_sweep.py [examples/sloop.kvp]
"""

import pathlib
import sys
import threading
import time

import numpy as np

import kelvaron

sPath = sys.argv[1] if len(sys.argv) > 1 else \
    pathlib.Path(__file__).resolve().parents[2] / "examples" / "sloop.kvp"
oSloop = kelvaron.read_project(sPath)
# Every design passes the hull check, so that each one is computed.
adLwl = np.linspace(9.0, 11.0, 100)
adCp = np.linspace(0.52, 0.60, 100)
adSpeed = np.linspace(0.15, 0.45, 40)
nDesigns = adLwl.size * adCp.size * adSpeed.size


def best_of(nTimes, oCall):
    dBest = float("inf")
    for _ in range(nTimes):
        dStart = time.perf_counter()
        oCall()
        dBest = min(dBest, time.perf_counter() - dStart)
    return dBest


def python_loop(oFunction, nCount):
    # The first nCount designs of the grid, in its order.
    p = oSloop.copy()
    adTotal = np.empty(nCount)
    for n in range(nCount):
        i, nRest = divmod(n, adCp.size * adSpeed.size)
        j, k = divmod(nRest, adSpeed.size)
        p.hull.Lwl = adLwl[i]
        p.hull.Cp = adCp[j]
        p.environment.BoatSpeed = adSpeed[k]
        adTotal[n] = oFunction(p)
    return adTotal


def total_from_table(p):
    # The table's row at the optimizer's Froude number: BoatSpeed / 0.025 to
    # five digits, its integer part the step; row 0 is step 5 (Fn 0.125).
    nStep = int(float(f"{p.environment.BoatSpeed / 0.025:.5g}"))
    return kelvaron.resistance(p).total[nStep - 5]


def two_python_threads():
    # Two sweeps on one thread each, from two Python threads at once: with
    # the GIL released they run side by side.
    aoThreads = [threading.Thread(target=lambda: kelvaron.sweep(
        oSloop, Lwl=adLwl, Cp=adCp, BoatSpeed=adSpeed, threads=1))
        for _ in range(2)]
    for oThread in aoThreads:
        oThread.start()
    for oThread in aoThreads:
        oThread.join()


oOne = kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp, BoatSpeed=adSpeed,
                      threads=1)
assert np.isfinite(oOne.total).all() and (oOne.code == 0).all()
nCores = kelvaron.usable_cores()
dOne = best_of(3, lambda: kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp,
                                         BoatSpeed=adSpeed, threads=1))
dAll = best_of(3, lambda: kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp,
                                         BoatSpeed=adSpeed))
nLoop = 20000
adAt = python_loop(lambda p: kelvaron.resistance_at(p).total, 1000)
assert (adAt == oOne.total.ravel()[:1000]).all()
dAt = best_of(3, lambda: python_loop(
    lambda p: kelvaron.resistance_at(p).total, nLoop))
adTable = python_loop(total_from_table, 1000)
np.testing.assert_allclose(adTable, adAt, rtol=1e-12)
dTable = best_of(3, lambda: python_loop(total_from_table, nLoop // 4))
dTwo = best_of(3, two_python_threads)

# At a fixed speed the BoatSpeed axis has no part: Lwl x Cp x HeelAngle, as
# many designs, at 6.3 knots (Fn 0.31 to 0.35 on these lengths, never on a
# row of the table).
adHeel = np.linspace(0.0, 30.0, adSpeed.size)
oKnots = kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp, HeelAngle=adHeel,
                        knots=6.3, threads=1)
assert np.isfinite(oKnots.total).all() and (oKnots.code == 0).all()
pAt = oSloop.copy()
pAt.hull.Lwl, pAt.hull.Cp, pAt.environment.HeelAngle = \
    adLwl[37], adCp[5], adHeel[11]
assert oKnots.total[37, 5, 11] == kelvaron.resistance_at(pAt, knots=6.3).total
dKnotsOne = best_of(3, lambda: kelvaron.sweep(
    oSloop, Lwl=adLwl, Cp=adCp, HeelAngle=adHeel, knots=6.3, threads=1))
dKnotsAll = best_of(3, lambda: kelvaron.sweep(
    oSloop, Lwl=adLwl, Cp=adCp, HeelAngle=adHeel, knots=6.3))
dRowOne = best_of(3, lambda: kelvaron.sweep(
    oSloop, Lwl=adLwl, Cp=adCp, HeelAngle=adHeel, threads=1))

print(f"{nDesigns} designs (Lwl x Cp x BoatSpeed) of {sPath}")
print(f"sweep, 1 thread:          {nDesigns / dOne:12,.0f} designs/s")
print(f"sweep, {nCores:2d} threads:        {nDesigns / dAll:12,.0f} designs/s "
      f"({dOne / dAll:.1f}x)")
print(f"2 Python threads, 1 each: {2 * nDesigns / dTwo:12,.0f} designs/s "
      f"({dOne * 2 / dTwo:.1f}x)")
print(f"at 6.3 knots, 1 thread:   {nDesigns / dKnotsOne:12,.0f} designs/s "
      f"(Lwl x Cp x HeelAngle)")
print(f"the same at BoatSpeed:    {nDesigns / dRowOne:12,.0f} designs/s "
      f"(the table's row)")
print(f"at 6.3 knots, {nCores:2d} threads: {nDesigns / dKnotsAll:12,.0f} "
      f"designs/s ({dKnotsOne / dKnotsAll:.1f}x)")
print(f"Python loop, resistance_at: {nLoop / dAt:10,.0f} designs/s")
print(f"Python loop, resistance:    {nLoop / 4 / dTable:10,.0f} designs/s")
