"""kelvaron-hull against its floors, on one pinned core, the programs run
alternately run by run: `--version` and a 10,000-triangle binary STL
against `cat` of the same file (start-up: the difference in ms), a
million triangles against bench/hull_floor.py (numpy: the file read and
the signed volumes summed; the ratio) and against the file's size (peak
RSS), and the growth exponent of the time from 10,000 to 1,000,000.
    /usr/bin/python3 bench/measure_hull.py KELVARON-HULL [CORE] [RUNS]
"""
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time

sHull = sys.argv[1]
nCore = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count() - 1
nRuns = int(sys.argv[3]) if len(sys.argv) > 3 else 41
os.sched_setaffinity(0, {nCore})  # the children inherit the core
sFloor = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "hull_floor.py")
sPython = "/usr/bin/python3"


def run(asCommand):
    """Wall seconds and peak RSS in bytes of one run."""
    dStart = time.perf_counter()
    with open(os.devnull, "wb") as oNull:
        oChild = subprocess.Popen(asCommand, stdout=oNull)
        _, nStatus, oUsage = os.wait4(oChild.pid, 0)
    dWall = time.perf_counter() - dStart
    if os.waitstatus_to_exitcode(nStatus) != 0:
        sys.exit(f"measure_hull: {' '.join(asCommand)} failed")
    return dWall, oUsage.ru_maxrss * 1024


def alternate(dCommands, nRuns):
    """Median wall time and largest RSS of each, run alternately."""
    dTimes = {s: [] for s in dCommands}
    dPeak = {s: 0 for s in dCommands}
    asOrder = list(dCommands)
    for n in range(nRuns + 3):
        for s in asOrder if n % 2 == 0 else reversed(asOrder):
            dWall, nRss = run(dCommands[s])
            if n >= 3:  # the first runs warm the caches
                dTimes[s].append(dWall)
                dPeak[s] = max(dPeak[s], nRss)
    return {s: statistics.median(a) for s, a in dTimes.items()}, dPeak


with tempfile.TemporaryDirectory() as sScratch:
    dFile = {}
    for nTriangles in (10000, 100000, 1000000):
        dFile[nTriangles] = os.path.join(sScratch, f"hull{nTriangles}.stl")
        subprocess.run([sPython, sFloor, "--make", str(nTriangles),
                        dFile[nTriangles]], check=True)
    # The draft: half the hull's 2 m depth.
    def hull(n):
        return [sHull, dFile[n], "--draft", "1"]
    dSmall, _ = alternate({"cat": ["cat", dFile[10000]],
                           "version": [sHull, "--version"],
                           "hull 10k": hull(10000)}, 10 * nRuns)
    dMid, _ = alternate({"hull 100k": hull(100000)}, nRuns)
    dLarge, dPeak = alternate({"hull 1M": hull(1000000),
                               "floor 1M": [sPython, sFloor, dFile[1000000]]},
                              nRuns)
    nBytes = os.path.getsize(dFile[1000000])

ms = 1e3
print(f"{'':44}{'kelvaron-hull':>14}{'floor':>10}{'figure':>10}")
print(f"{'--version against cat (ms; figure: more)':44}"
      f"{dSmall['version'] * ms:>14.2f}{dSmall['cat'] * ms:>10.2f}"
      f"{(dSmall['version'] - dSmall['cat']) * ms:>10.2f}")
print(f"{'10k triangles against cat (ms; more)':44}"
      f"{dSmall['hull 10k'] * ms:>14.2f}{dSmall['cat'] * ms:>10.2f}"
      f"{(dSmall['hull 10k'] - dSmall['cat']) * ms:>10.2f}")
print(f"{'1M triangles against numpy (ms; ratio)':44}"
      f"{dLarge['hull 1M'] * ms:>14.1f}{dLarge['floor 1M'] * ms:>10.1f}"
      f"{dLarge['hull 1M'] / dLarge['floor 1M']:>10.2f}")
print(f"{'1M peak RSS (MiB; ratio to the file)':44}"
      f"{dPeak['hull 1M'] / 2**20:>14.1f}{dPeak['floor 1M'] / 2**20:>10.1f}"
      f"{dPeak['hull 1M'] / nBytes:>10.2f}")
# Least squares of log time on log size over the three meshes.
aX = [math.log(n) for n in (10000, 100000, 1000000)]
aY = [math.log(d) for d in (dSmall["hull 10k"], dMid["hull 100k"],
                            dLarge["hull 1M"])]
dMeanX, dMeanY = statistics.mean(aX), statistics.mean(aY)
dSlope = (sum((x - dMeanX) * (y - dMeanY) for x, y in zip(aX, aY)) /
          sum((x - dMeanX) ** 2 for x in aX))
print(f"{'growth exponent, 10k to 1M (time ~ n^e)':44}{'':>24}{dSlope:>10.2f}")
