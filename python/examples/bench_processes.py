"""Independent processes started together: the machine's own scaling, which
the benchmarks set beside a sweep's threads (bench_threads.py,
bench_polar.py)."""

import multiprocessing
import sys
import time


def _one(fnPrepare, nIndex, oBarrier, oTimes):
    fnRun = fnPrepare(nIndex)
    oBarrier.wait()
    dStart = time.perf_counter()
    fnRun()
    oTimes[2 * nIndex] = dStart
    oTimes[2 * nIndex + 1] = time.perf_counter()


def wall_of_processes(nProcesses, fnPrepare):
    """fnPrepare(n) in each of nProcesses forked processes, then the call it
    returns, started together at a barrier: the seconds from the first start
    to the last end (perf_counter is the system's monotonic clock, one for
    every process)."""
    oContext = multiprocessing.get_context("fork")
    oBarrier = oContext.Barrier(nProcesses)
    oTimes = oContext.Array("d", 2 * nProcesses)
    aoProcesses = [oContext.Process(target=_one,
                                    args=(fnPrepare, n, oBarrier, oTimes))
                   for n in range(nProcesses)]
    for oProcess in aoProcesses:
        oProcess.start()
    for oProcess in aoProcesses:
        oProcess.join()
        if oProcess.exitcode != 0:
            sys.exit("a process of the benchmark ended with "
                     f"{oProcess.exitcode}")
    return max(oTimes[1::2]) - min(oTimes[0::2])
