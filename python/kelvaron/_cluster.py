"""sweep() in blocks: on the workers of a Dask cluster (client=), into a file
block by block (file=), with a progress bar. Each block is the module's own
C++ sweep of designs first .. first + count - 1, so that a design has the
same bits wherever it is computed. Imported only for such a sweep: a plain
sweep() never imports Dask. The speed polar's sweep is to take the same
client= through sweep_in_blocks.
"""

import hashlib
import json
import os
import sys
import time

import numpy as np

from . import _kelvaron

# Designs per block unless told. A Dask task costs 3 to 7 ms between the
# client, the scheduler and the worker (python/examples/bench_cluster.py
# measures it on a busy machine), a design about 0.3 us on one core: a
# block of 2^20 designs is some 300 ms of work, the task's cost 1 to 2 %
# of it, and its results (10 MB) travel in a few milliseconds. A sweep too
# small for eight such blocks per worker thread takes smaller ones, down
# to 2^16 designs, so that the last blocks still spread over the workers.
# Without a cluster (file= alone) a block is 2^18 designs: some 20 ms on
# every core, between the file's writes.
LARGEST_BLOCK = 1 << 20
SMALLEST_BLOCK = 1 << 16
DEFAULT_BLOCK = 1 << 18


def block_for(nDesigns, nThreads):
    """The designs per block of a sweep of nDesigns on nThreads worker
    threads."""
    nEven = -(-nDesigns // (8 * max(nThreads, 1)))
    return max(SMALLEST_BLOCK, min(LARGEST_BLOCK, nEven))

class _Plan:
    """One sweep cut into blocks: its arguments as the workers take them,
    its shape, and a fingerprint that tells its file from another's."""

    def __init__(self, project, dValues, sMode, oThreads, sFailures, nBlock):
        self.asNames = list(dValues)
        aValues = list(dValues.values())
        # Every argument checked by the module itself, as a local sweep
        # checks it, before anything is converted here.
        self.tShape = tuple(_kelvaron._sweep_shape(
            self.asNames, aValues, sMode, oThreads, sFailures))
        self.project = project
        self.sMode = sMode
        self.sFailures = sFailures
        self.oThreads = oThreads
        # The values as the module reads them: float64 arrays, one number
        # an axis of one value, but for a fixed speed (knots=7 is no axis).
        self.aValues = [
            float(o) if sName == "knots" and np.ndim(o) == 0
            else np.atleast_1d(np.asarray(o, dtype=np.float64))
            for sName, o in zip(self.asNames, aValues)]
        self.nDesigns = int(np.prod(self.tShape, dtype=np.int64)) \
            if self.tShape else 1
        if nBlock is not None and (isinstance(nBlock, bool) or not isinstance(
                nBlock, (int, np.integer)) or nBlock < 1):
            raise ValueError(f"block must be a whole number of designs from "
                             f"1, not {nBlock!r}")
        self.set_block(DEFAULT_BLOCK if nBlock is None else int(nBlock))
        self.record = _kelvaron._record_bytes(project)
        oHash = hashlib.sha256(self.record)
        oHash.update(json.dumps([_kelvaron.__version__, sMode, self.asNames,
                                 self.tShape]).encode())
        for oValue in self.aValues:
            oHash.update(np.asarray(oValue, dtype=np.float64).tobytes())
        self.sFingerprint = oHash.hexdigest()
        # The columns of a file: the value of every axis for each design
        # (a fixed speed is none).
        self.anAxes = [n for n, o in enumerate(self.aValues) if np.ndim(o)]
        self.asAxes = [self.asNames[n] for n in self.anAxes]

    def set_block(self, nBlock):
        self.nBlock = nBlock
        self.nBlocks = max(1, -(-self.nDesigns // self.nBlock))

    def block_range(self, nFirst):
        return nFirst, min(self.nBlock, self.nDesigns - nFirst)

    def task(self, nFirst, nCount):
        """The arguments of _block() for designs nFirst .. + nCount - 1:
        rows cut to the block's, the grid's axes whole (a few values)."""
        if self.sMode == "rows":
            aValues = [o[nFirst:nFirst + nCount] if np.ndim(o) else o
                       for o in self.aValues]
            return (self.record, self.asNames, aValues, "rows", 0, None,
                    _kelvaron.__version__)
        return (self.record, self.asNames, self.aValues, "grid", nFirst,
                nCount, _kelvaron.__version__)

    def axis_values(self, nFirst, nCount):
        """Each axis's value for designs nFirst .. + nCount - 1."""
        if self.sMode == "rows":
            return [self.aValues[n][nFirst:nFirst + nCount]
                    for n in self.anAxes]
        aanIndex = np.unravel_index(
            np.arange(nFirst, nFirst + nCount, dtype=np.int64), self.tShape)
        aoAxes = [o for o in self.aValues if np.ndim(o)]
        return [aoAxes[n][aanIndex[n]] for n in range(len(aoAxes))]

    def raise_first_failure(self, nDesign):
        """The CheckFailure of design nDesign, as a local sweep raises it."""
        _kelvaron._sweep(self.project, self.asNames, self.aValues, self.sMode,
                         1, "raise", nDesign, 1)
        raise AssertionError(f"design {nDesign} failed a check on a worker "
                             "and not here")


def _block(record, asNames, aValues, sMode, nFirst, nCount, sVersion):
    # On a worker: one block by the module's C++ sweep on one thread (the
    # worker's threads run blocks side by side, without the GIL).
    if _kelvaron.__version__ != sVersion:
        raise RuntimeError(f"this worker has kelvaron {_kelvaron.__version__}"
                           f", the sweep needs {sVersion}")
    oTotal, oCode, _ = _kelvaron._sweep_block(
        record, asNames, aValues, sMode, 1, "nan", nFirst, nCount)
    return np.asarray(oTotal), np.asarray(oCode)


# Evaluated on each worker by client.run: a builtin, so that a worker
# without the package can still answer (with its ImportError).
_VERSION_ON_WORKER = "__import__('kelvaron').__version__"


def check_workers(oClient):
    """Every worker's kelvaron is this one's version, or RuntimeError naming
    the worker and what it has."""
    sVersion = _kelvaron.__version__
    dAnswers = oClient.run(eval, _VERSION_ON_WORKER, on_error="return")
    if not dAnswers:
        raise RuntimeError("the Dask cluster has no worker")
    asWrong = []
    for sWorker, oAnswer in sorted(dAnswers.items()):
        if isinstance(oAnswer, BaseException):
            asWrong.append(f"{sWorker} cannot import kelvaron "
                           f"({type(oAnswer).__name__}: {oAnswer})")
        elif oAnswer != sVersion:
            asWrong.append(f"{sWorker} has kelvaron {oAnswer}")
    if asWrong:
        raise RuntimeError(
            f"this sweep needs kelvaron {sVersion} on every worker: "
            + "; ".join(asWrong)
            + " (install the same Kelvaron wheel on every worker)")


class _Progress:
    """A bar of designs done: tqdm's (terminal or notebook) when it is
    installed, else a line on the standard error."""

    def __init__(self, bOn, nTotal, nDone):
        self.oBar = None
        self.bOn = bOn
        self.nTotal = nTotal
        self.nDone = nDone
        self.dStart = time.monotonic()
        self.dShown = 0.0
        if not bOn:
            return
        try:
            from tqdm.auto import tqdm
        except ImportError:
            return
        self.oBar = tqdm(total=nTotal, initial=nDone, unit=" designs",
                         unit_scale=True, desc="kelvaron.sweep")

    def add(self, nDesigns):
        self.nDone += nDesigns
        if not self.bOn:
            return
        if self.oBar is not None:
            self.oBar.update(nDesigns)
            return
        dNow = time.monotonic()
        bEnd = self.nDone >= self.nTotal
        if dNow - self.dShown < 0.5 and not bEnd:
            return
        self.dShown = dNow
        sLine = (f"kelvaron.sweep: {self.nDone:,} of {self.nTotal:,} designs "
                 f"({100 * self.nDone / max(self.nTotal, 1):.0f} %), "
                 f"{dNow - self.dStart:.1f} s")
        bTerminal = sys.stderr.isatty()
        sys.stderr.write(("\r" + sLine + ("\n" if bEnd else ""))
                         if bTerminal else sLine + "\n")
        sys.stderr.flush()

    def close(self):
        if self.oBar is not None:
            self.oBar.close()


def _blocks_on_cluster(oClient, oPlan, nFrom):
    """(first, total, code) of every block from design nFrom, in the
    designs' order, computed on the cluster: four blocks per worker thread
    in flight (one computing, the others waiting or on their way), so that
    memory holds a few blocks, not the sweep. A block of a worker that dies
    is computed again by the scheduler; each block is handed back once."""
    from distributed import as_completed
    nThreads = sum(oClient.nthreads().values()) or 1
    nWindow = max(4, 4 * nThreads)
    anFirsts = list(range(nFrom, oPlan.nDesigns, oPlan.nBlock))
    dFirstOf = {}
    dDone = {}
    nSubmitted = 0
    # Every block finished by then fetched in one call; a fetch that fails
    # raises here rather than leaving a block never handed back.
    oCompleted = as_completed()

    def submit():
        nonlocal nSubmitted
        nFirst, nCount = oPlan.block_range(anFirsts[nSubmitted])
        oFuture = oClient.submit(_block, *oPlan.task(nFirst, nCount),
                                 pure=False)
        dFirstOf[oFuture.key] = nFirst
        oCompleted.add(oFuture)
        nSubmitted += 1

    nNext = 0
    try:
        while nSubmitted < min(nWindow, len(anFirsts)):
            submit()
        for oFuture in oCompleted:
            aoFinished = [oFuture] + oCompleted.next_batch(block=False)
            for oFinished, oResult in zip(aoFinished,
                                          oClient.gather(aoFinished)):
                dDone[dFirstOf.pop(oFinished.key)] = oResult
                oFinished.release()
            while nNext < len(anFirsts) and anFirsts[nNext] in dDone:
                adTotal, anCode = dDone.pop(anFirsts[nNext])
                yield anFirsts[nNext], adTotal, anCode
                nNext += 1
            while nSubmitted < len(anFirsts) and \
                    nSubmitted - nNext < nWindow:
                submit()
    finally:
        # Interrupted (KeyboardInterrupt, a failed check): nothing left
        # running for this sweep.
        oClient.cancel([o for o in oCompleted.futures])


def _blocks_here(oPlan, nFrom):
    # Without a cluster: block after block on this machine's threads.
    for nStart in range(nFrom, oPlan.nDesigns, oPlan.nBlock):
        nFirst, nCount = oPlan.block_range(nStart)
        oTotal, oCode, _ = _kelvaron._sweep(
            oPlan.project, oPlan.asNames, oPlan.aValues, oPlan.sMode,
            oPlan.oThreads, oPlan.sFailures, nFirst, nCount)
        yield nFirst, np.asarray(oTotal), np.asarray(oCode)


def sweep_in_blocks(project, dValues, sMode, oThreads, sFailures, oClient,
                    bProgress, oFile, nBlock, fnResult):
    """sweep() on a cluster or into a file: a Sweep of the sweep's shape,
    or a SweepFile when the results went to a file."""
    oPlan = _Plan(project, dValues, sMode, oThreads, sFailures, nBlock)
    if oClient is not None:
        check_workers(oClient)
        if nBlock is None:
            oPlan.set_block(block_for(
                oPlan.nDesigns, sum(oClient.nthreads().values())))
    oWriter = None
    nFrom = 0
    if oFile is not None:
        from ._sweep_file import open_writer
        oWriter = open_writer(oFile, oPlan)
        nFrom = oWriter.nDone
    else:
        adTotal = np.empty(oPlan.nDesigns, dtype=np.float64)
        anCode = np.empty(oPlan.nDesigns, dtype=np.int16)
    if oClient is not None:
        oBlocks = _blocks_on_cluster(oClient, oPlan, nFrom)
    else:
        oBlocks = _blocks_here(oPlan, nFrom)
    oProgress = _Progress(bProgress is None or bool(bProgress),
                          oPlan.nDesigns, nFrom)
    nComputed = 0
    try:
        for nFirst, adBlockTotal, anBlockCode in oBlocks:
            if sFailures == "raise":
                anFailed = np.flatnonzero(
                    anBlockCode == _kelvaron.CODE_FAILED_CHECK)
                if anFailed.size:
                    oBlocks.close()
                    oPlan.raise_first_failure(nFirst + int(anFailed[0]))
            if oWriter is not None:
                oWriter.write(nFirst, adBlockTotal, anBlockCode)
            else:
                adTotal[nFirst:nFirst + adBlockTotal.size] = adBlockTotal
                anCode[nFirst:nFirst + anBlockCode.size] = anBlockCode
            nComputed += 1
            oProgress.add(adBlockTotal.size)
    finally:
        oBlocks.close()
        oProgress.close()
        if oWriter is not None:
            oWriter.close()
    if oWriter is not None:
        from . import SweepFile
        return SweepFile(os.fspath(oFile), oWriter.sFormat, oPlan.nDesigns,
                         oPlan.nBlocks, nComputed)
    return fnResult(adTotal.reshape(oPlan.tShape),
                    anCode.reshape(oPlan.tShape))
