"""Polars per second of sweep_polar() on 1, 8 and 15 (or the given) threads
against as many independent processes each sweeping its share on one
thread, started together, as bench_threads.py measures the resistance's
sweep: the processes share only the machine, so their speed-up is the most
the threads can reach. Two figures per design: the whole default polar
(7 wind speeds x 8 angles and the 14 beats and runs), and the beat and run
at one wind speed alone (tws=12, twa=()), the cheapest figure to compare
designs by. Rounds alternate threads and processes, best of the rounds.

    PYTHONPATH=build-python/package /usr/bin/python3 \\
        python/examples/bench_polar.py [COUNTS] [ROUNDS]      # 1,8,15 3
"""

import pathlib
import sys
import time

import numpy as np

import kelvaron
from bench_processes import wall_of_processes

anCounts = [int(s) for s in (sys.argv[1] if len(sys.argv) > 1
                             else "1,8,15").split(",")]
nRounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
oExamples = pathlib.Path(__file__).resolve().parents[2] / "examples"
oSloop = kelvaron.read_project(oExamples / "sloop.kvp")
sSails = (oExamples / "sloop.sails").read_text()
# Per thread: 4 masses x the thread's share of lengths; every design
# passes the hull check.
adMass = np.linspace(5600.0, 6700.0, 4)
FIGURES = {"whole polar": ({}, 6), "beat and run at 12 kn": (
    {"tws": 12, "twa": ()}, 30)}


def lengths(nFrom, nCount, nPerThread):
    adAll = np.linspace(9.2, 10.8, nPerThread * max(anCounts))
    return adAll[nFrom * nPerThread:(nFrom + nCount) * nPerThread]


def by_threads(nThreads, dWind, nPerThread):
    adLwl = lengths(0, nThreads, nPerThread)
    dStart = time.perf_counter()
    kelvaron.sweep_polar(oSloop, sSails, Lwl=adLwl, Mass=adMass,
                         threads=nThreads, **dWind)
    return adLwl.size * adMass.size / (time.perf_counter() - dStart)


def by_processes(nProcesses, dWind, nPerThread):
    def prepare(nIndex):
        adLwl = lengths(nIndex, 1, nPerThread)
        return lambda: kelvaron.sweep_polar(oSloop, sSails, Lwl=adLwl,
                                            Mass=adMass, threads=1, **dWind)
    return (nProcesses * nPerThread * adMass.size /
            wall_of_processes(nProcesses, prepare))


print(f"the sloop and sloop.sails, Lwl x Mass, best of {nRounds} "
      f"alternating rounds, {kelvaron.usable_cores()} usable cores")
for sFigure, (dWind, nPerThread) in FIGURES.items():
    by_threads(1, dWind, 1)
    dThreads = {n: 0.0 for n in anCounts}
    dProcesses = {n: 0.0 for n in anCounts}
    for _ in range(nRounds):
        for n in anCounts:
            dThreads[n] = max(dThreads[n], by_threads(n, dWind, nPerThread))
            dProcesses[n] = max(dProcesses[n],
                                by_processes(n, dWind, nPerThread))
    print(f"{sFigure}: {nPerThread * adMass.size} designs per thread")
    print(" count  threads (polars/s, speed-up)   processes (polars/s, "
          "speed-up)   alike")
    nBase = anCounts[0]
    for n in anCounts:
        print(f" {n:5d}  {dThreads[n]:12,.1f} {dThreads[n] / dThreads[nBase]:6.2f}x"
              f"           {dProcesses[n]:12,.1f} "
              f"{dProcesses[n] / dProcesses[nBase]:6.2f}x          "
              f"{dThreads[n] / dProcesses[n]:5.2f}")
