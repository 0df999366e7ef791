"""sweep_polar(client=) against the polar sweep here: the beat and run at
12 knots of 600 designs of the sloop on a LocalCluster of 1, 2 and 4
worker processes (one thread each) and on as many threads here; the cost
of a Dask task (blocks of one polar against blocks of 64 on one worker);
and polars per second on 4 workers for block sizes around the default.
Best of the rounds, everything on 127.0.0.1.

    PYTHONPATH=build-python/package /usr/bin/python3 \\
        python/examples/bench_polar_cluster.py [ROUNDS]            # 2
"""

import pathlib
import sys

import numpy as np
from distributed import Client, LocalCluster

import kelvaron
from kelvaron import _cluster
from bench_cluster import best_of


def main():
    nRounds = int(sys.argv[1]) if len(sys.argv) > 1 else 2
    oExamples = pathlib.Path(__file__).resolve().parents[2] / "examples"
    oSloop = kelvaron.read_project(oExamples / "sloop.kvp")
    sSails = (oExamples / "sloop.sails").read_text()
    dAxes = {"Lwl": np.linspace(9.2, 10.8, 150),
             "Mass": np.linspace(5600.0, 6700.0, 4), "tws": 12, "twa": ()}
    nDesigns = 600

    def sweep(**dMore):
        return kelvaron.sweep_polar(oSloop, sSails, **dAxes, **dMore)

    oLocal = sweep()
    print(f"{nDesigns} designs of the sloop (Lwl x Mass), the beat and run "
          f"at 12 kn, best of {nRounds}")
    print(" workers  cluster (polars/s)   threads here (polars/s)   ratio")
    for nWorkers in (1, 2, 4):
        with LocalCluster(n_workers=nWorkers, threads_per_worker=1,
                          processes=True, host="127.0.0.1",
                          dashboard_address=None) as oCluster, \
                Client(oCluster) as oClient:
            oRemote = sweep(client=oClient, progress=False)
            assert np.array_equal(oRemote.beat_vmg.view(np.int64),
                                  oLocal.beat_vmg.view(np.int64))
            dCluster = best_of(nRounds, lambda: sweep(client=oClient,
                                                      progress=False))
            dHere = best_of(nRounds, lambda: sweep(threads=nWorkers))
            nBlock = _cluster.block_for(
                nDesigns, nWorkers, _cluster.SMALLEST_POLAR_BLOCK,
                _cluster.LARGEST_POLAR_BLOCK)
            print(f" {nWorkers:7d}  {nDesigns / dCluster:18,.1f}   "
                  f"{nDesigns / dHere:23,.1f}   {dHere / dCluster:5.2f}"
                  f"   (blocks of {nBlock})")
            if nWorkers == 1:
                # 600 tasks of one polar against 10 of 64: the difference
                # is 590 tasks' own cost.
                dOne = best_of(nRounds, lambda: sweep(
                    client=oClient, progress=False, block=1))
                dMany = best_of(nRounds, lambda: sweep(
                    client=oClient, progress=False, block=64))
                dTask = (dOne - dMany) / (nDesigns - nDesigns // 64 - 1)
                dPolar = dMany / nDesigns
            if nWorkers == 4:
                dByBlock = {n: nDesigns / best_of(nRounds, lambda: sweep(
                    client=oClient, progress=False, block=n))
                    for n in (1, 4, 16, 64)}
    print(f"a task's own cost on one worker: {dTask * 1e3:.2f} ms, a polar "
          f"(beat and run at one wind speed) {dPolar * 1e3:.2f} ms")
    print("block size on 4 workers: " + ", ".join(
        f"{n}: {d:,.0f}/s" for n, d in dByBlock.items()))


if __name__ == "__main__":
    main()
