"""The sweep's threads against the machine's own scaling, in one run: at 1, 8
and 15 (or the given) counts, the same designs as one sweep() on that many
threads, and as that many independent processes each sweeping its share on
one thread, started together. The processes share nothing but the machine
(its memory bandwidth, caches, turbo and hyperthreads), so their speed-up
is the most the threads can reach; the ratio of the two speed-ups is what
the threads keep of it. Rounds alternate threads and processes, best of
the rounds.

    PYTHONPATH=build-python/package /usr/bin/python3 \\
        python/examples/bench_threads.py [COUNTS] [ROUNDS]     # 1,8,15 5
"""

import pathlib
import sys
import time

import numpy as np

import kelvaron
from bench_processes import wall_of_processes

anCounts = [int(s) for s in (sys.argv[1] if len(sys.argv) > 1
                             else "1,8,15").split(",")]
nRounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
oSloop = kelvaron.read_project(pathlib.Path(__file__).resolve().parents[2]
                               / "examples" / "sloop.kvp")
# One share: 25 lengths x 100 Cp x 40 Froude numbers, 100,000 designs (about
# 20 ms on a core); every design passes the hull check.
nLengths = 25
adCp = np.linspace(0.52, 0.60, 100)
adSpeed = np.linspace(0.15, 0.45, 40)
nShare = nLengths * adCp.size * adSpeed.size
nSharesPerCount = 10


def lengths(nFrom, nCount):
    # The Lwl axis of shares nFrom .. nFrom + nCount - 1 of the whole grid.
    adAll = np.linspace(9.0, 11.0, nLengths * max(anCounts) * nSharesPerCount)
    return adAll[nFrom * nLengths:(nFrom + nCount) * nLengths]


def by_threads(nThreads):
    # nSharesPerCount shares per thread, one sweep: designs per second.
    adLwl = lengths(0, nThreads * nSharesPerCount)
    dStart = time.perf_counter()
    kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp, BoatSpeed=adSpeed,
                   threads=nThreads)
    return adLwl.size // nLengths * nShare / (time.perf_counter() - dStart)


def by_processes(nProcesses):
    # The same designs, a sweep of one thread in each process.
    def prepare(nIndex):
        adLwl = lengths(nIndex * nSharesPerCount, nSharesPerCount)
        return lambda: kelvaron.sweep(oSloop, Lwl=adLwl, Cp=adCp,
                                      BoatSpeed=adSpeed, threads=1)
    return (nProcesses * nSharesPerCount * nShare /
            wall_of_processes(nProcesses, prepare))


# Warm-up: the first sweep pays for the pages of its arrays and the caches.
by_threads(1)
dThreads = {n: 0.0 for n in anCounts}
dProcesses = {n: 0.0 for n in anCounts}
for _ in range(nRounds):
    for n in anCounts:
        dThreads[n] = max(dThreads[n], by_threads(n))
        dProcesses[n] = max(dProcesses[n], by_processes(n))

print(f"the sloop, {nSharesPerCount * nShare:,} designs per thread "
      f"(Lwl x Cp x BoatSpeed), best of {nRounds} alternating rounds, "
      f"{kelvaron.usable_cores()} usable cores")
# kept: the threads' speed-up over the processes'; alike: the threads'
# designs per second over the processes' at the same count.
print(" count  threads (designs/s, speed-up)   processes (designs/s, "
      "speed-up)   kept  alike")
nBase = anCounts[0]
for n in anCounts:
    dThreadGain = dThreads[n] / dThreads[nBase]
    dProcessGain = dProcesses[n] / dProcesses[nBase]
    print(f" {n:5d}  {dThreads[n]:14,.0f} {dThreadGain:6.2f}x         "
          f"{dProcesses[n]:14,.0f} {dProcessGain:6.2f}x        "
          f"{dThreadGain / dProcessGain:5.2f}  "
          f"{dThreads[n] / dProcesses[n]:5.2f}")
