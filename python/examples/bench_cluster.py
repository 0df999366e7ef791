"""sweep(client=) against the sweep here: one large sweep of the sloop on a
LocalCluster of 1, 2 and 4 worker processes (one thread each) and on 1, 2
and 4 threads here; the cost of a Dask task (blocks of 64 designs, where
the work is nothing beside it); and designs per second on 4 workers for
block sizes around the default. Best of the rounds, everything on
127.0.0.1.

    PYTHONPATH=build-python/package /usr/bin/python3 \\
        python/examples/bench_cluster.py [ROUNDS]                  # 3
"""

import pathlib
import sys
import time

import numpy as np
from distributed import Client, LocalCluster

import kelvaron
from kelvaron import _cluster


def best_of(nRounds, oCall):
    dBest = float("inf")
    for _ in range(nRounds):
        dStart = time.perf_counter()
        oCall()
        dBest = min(dBest, time.perf_counter() - dStart)
    return dBest


def main():
    nRounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    oSloop = kelvaron.read_project(
        pathlib.Path(__file__).resolve().parents[2] / "examples" / "sloop.kvp")
    # 16 million designs, every one passing the hull check.
    dAxes = {"Lwl": np.linspace(9.0, 11.0, 4000),
             "Cp": np.linspace(0.52, 0.60, 100),
             "BoatSpeed": np.linspace(0.15, 0.45, 40)}
    nDesigns = 4000 * 100 * 40
    oLocal = kelvaron.sweep(oSloop, **dAxes)
    print(f"{nDesigns:,} designs of the sloop (Lwl x Cp x BoatSpeed), "
          f"best of {nRounds}")
    print(" workers  cluster (designs/s)   threads here (designs/s)   ratio")
    dRates = {}
    for nWorkers in (1, 2, 4):
        with LocalCluster(n_workers=nWorkers, threads_per_worker=1,
                          processes=True, host="127.0.0.1",
                          dashboard_address=None) as oCluster, \
                Client(oCluster) as oClient:
            oRemote = kelvaron.sweep(oSloop, client=oClient, progress=False,
                                     **dAxes)
            assert np.array_equal(oRemote.total.view(np.int64),
                                  oLocal.total.view(np.int64))
            dCluster = best_of(nRounds, lambda: kelvaron.sweep(
                oSloop, client=oClient, progress=False, **dAxes))
            dHere = best_of(nRounds, lambda: kelvaron.sweep(
                oSloop, threads=nWorkers, **dAxes))
            dRates[nWorkers] = nDesigns / dCluster
            nBlock = _cluster.block_for(nDesigns, nWorkers)
            print(f" {nWorkers:7d}  {nDesigns / dCluster:19,.0f}   "
                  f"{nDesigns / dHere:24,.0f}   {dHere / dCluster:5.2f}"
                  f"   (blocks of {nBlock:,})")
            if nWorkers == 1:
                # Tasks of 64 designs (some 16 us of work): the task's own
                # cost, one at a time on the one worker's thread and two
                # in flight.
                nTasks = 2000
                dTiny = {"Lwl": np.linspace(9.0, 11.0, nTasks),
                         "Cp": np.linspace(0.52, 0.60, 64)}
                dTask = best_of(nRounds, lambda: kelvaron.sweep(
                    oSloop, client=oClient, progress=False, block=64,
                    **dTiny)) / nTasks
            if nWorkers == 4:
                aBlocks = [1 << 14, 1 << 16, 1 << 18, 1 << 20]
                dByBlock = {
                    n: nDesigns / best_of(nRounds, lambda: kelvaron.sweep(
                        oSloop, client=oClient, progress=False, block=n,
                        **dAxes))
                    for n in aBlocks}
    print(f"speed-up of 4 workers over 1: {dRates[4] / dRates[1]:.2f}x")
    print(f"a task of 64 designs on one worker: {dTask * 1e3:.2f} ms "
          f"(a block of {_cluster.LARGEST_BLOCK:,} designs: about "
          f"{_cluster.LARGEST_BLOCK / dRates[1] * 1e3:.0f} ms of work)")
    print("block size on 4 workers: " + ", ".join(
        f"{n:,}: {d / 1e6:.1f} M/s" for n, d in dByBlock.items()))


if __name__ == "__main__":
    main()
