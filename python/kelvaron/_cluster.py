"""sweep() and sweep_polar() in blocks: on the workers of a Dask cluster
(client=), into a file block by block (file=), with a progress bar. Each
block is the module's own C++ sweep of designs first .. first + count - 1,
so that a design has the same bits wherever it is computed. Imported only
for such a sweep: a plain sweep never imports Dask.
"""

import hashlib
import json
import os
import sys
import time

import numpy as np

from . import _kelvaron
from . import _polar_order, _polar_shaped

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


# A polar is some 5 ms (the beat and run at one wind speed) to 40 ms (the
# whole default polar) of a core (python/examples/bench_polar.py), some
# thousands of designs' resistance: a block of 64 polars is 0.3 to 2.5 s
# of work, the task's few milliseconds (bench_polar_cluster.py) about 1 %
# of it at most, down to one polar where a sweep is too small for eight
# blocks per worker thread.
# Without a cluster a block is 16 polars per thread of this machine.
LARGEST_POLAR_BLOCK = 64
SMALLEST_POLAR_BLOCK = 1
POLARS_PER_THREAD = 16


def block_for(nDesigns, nThreads, nSmallest=SMALLEST_BLOCK,
              nLargest=LARGEST_BLOCK):
    """The designs per block of a sweep of nDesigns on nThreads worker
    threads."""
    nEven = -(-nDesigns // (8 * max(nThreads, 1)))
    return max(nSmallest, min(nLargest, nEven))

def _values_of(asNames, aValues):
    # The values as the module reads them: float64 arrays, one number an
    # axis of one value, but for a fixed speed (knots=7 is no axis).
    return [float(o) if sName == "knots" and np.ndim(o) == 0
            else np.atleast_1d(np.asarray(o, dtype=np.float64))
            for sName, o in zip(asNames, aValues)]


class _Plan:
    """One sweep of the resistance cut into blocks: its arguments as the
    workers take them, its shape, the figures of each design (fields: name,
    dtype and how many per design) and a fingerprint that tells its file
    from another's."""

    kind = "resistance"
    label = "kelvaron.sweep"
    nDefaultBlock = DEFAULT_BLOCK

    def __init__(self, project, dValues, sMode, oThreads, sFailures, nBlock):
        self.asNames = list(dValues)
        aValues = list(dValues.values())
        # Every argument checked by the module itself, as a local sweep
        # checks it, before anything is converted here.
        self.tShape = tuple(self.shape_of(aValues, sMode, oThreads,
                                          sFailures))
        self.project = project
        self.sMode = sMode
        self.sFailures = sFailures
        self.oThreads = oThreads
        self.aValues = _values_of(self.asNames, aValues)
        self.nDesigns = int(np.prod(self.tShape, dtype=np.int64)) \
            if self.tShape else 1
        if nBlock is not None and (isinstance(nBlock, bool) or not isinstance(
                nBlock, (int, np.integer)) or nBlock < 1):
            raise ValueError(f"block must be a whole number of designs from "
                             f"1, not {nBlock!r}")
        self.set_block(self.default_block(oThreads) if nBlock is None
                       else int(nBlock))
        self.record = _kelvaron._record_bytes(project)
        oHash = hashlib.sha256(self.record)
        oHash.update(json.dumps([_kelvaron.__version__, sMode, self.asNames,
                                 self.tShape]).encode())
        for oValue in self.aValues:
            oHash.update(np.asarray(oValue, dtype=np.float64).tobytes())
        self.more_fingerprint(oHash)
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

    def shape_of(self, aValues, sMode, oThreads, sFailures):
        return _kelvaron._sweep_shape(self.asNames, aValues, sMode, oThreads,
                                      sFailures)

    def default_block(self, oThreads):
        return self.nDefaultBlock

    def cluster_block(self, nThreads):
        return block_for(self.nDesigns, nThreads)

    def more_fingerprint(self, oHash):
        pass

    def fields(self):
        """(name, dtype, figures per design) of each result, in the order
        of a block's arrays; the code last."""
        return [("total", np.float64, 1), ("code", np.int16, 1)]

    def column_names(self):
        """The file's columns of the figures, after the axes'."""
        return [sName for sName, _, _ in self.fields()]

    def header(self):
        """What a file says of the sweep beside its fingerprint."""
        return {}

    def block_values(self, nFirst, nCount):
        # Rows cut to the block's, the grid's axes whole (a few values).
        if self.sMode == "rows":
            return ([o[nFirst:nFirst + nCount] if np.ndim(o) else o
                     for o in self.aValues], "rows", 0, None)
        return self.aValues, "grid", nFirst, nCount

    def task(self, nFirst, nCount):
        """The function and arguments that compute designs nFirst .. +
        nCount - 1 on a worker."""
        aValues, sMode, nFrom, oCount = self.block_values(nFirst, nCount)
        return _block, (self.record, self.asNames, aValues, sMode, nFrom,
                        oCount, _kelvaron.__version__)

    def here(self, nFirst, nCount):
        """The arrays of designs nFirst .. + nCount - 1, computed here."""
        oTotal, oCode, _ = _kelvaron._sweep(
            self.project, self.asNames, self.aValues, self.sMode,
            self.oThreads, self.sFailures, nFirst, nCount)
        return np.asarray(oTotal), np.asarray(oCode)

    def result(self, aArrays, fnResult):
        return fnResult(*(o.reshape(self.tShape) for o in aArrays))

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
        self.raise_here(nDesign)
        raise AssertionError(f"design {nDesign} failed a check on a worker "
                             "and not here")

    def raise_here(self, nDesign):
        _kelvaron._sweep(self.project, self.asNames, self.aValues, self.sMode,
                         1, "raise", nDesign, 1)


def _wind_suffix(dValue):
    return f"{dValue:g}"


class _PolarPlan(_Plan):
    """One sweep of speed polars cut into blocks: the project's and the
    sail plan's keys as axes, the wind speeds and angles of each polar."""

    kind = "polar"
    label = "kelvaron.sweep_polar"

    def __init__(self, project, bSails, oTws, oTwa, bExtrapolate, dValues,
                 sMode, oThreads, sFailures, nBlock):
        self.bSails = bSails
        self.oTws, self.oTwa = oTws, oTwa
        self.bExtrapolate = bool(bExtrapolate)
        super().__init__(project, dValues, sMode, oThreads, sFailures,
                         nBlock)
        # The sail plan refused here, as the sweep here refuses it, before
        # any block: no design computed.
        _kelvaron._sweep_polar(project, bSails, self.asNames, self.aValues,
                               sMode, 1, sFailures, self.adTws, self.adTwa,
                               self.bExtrapolate, 0, 0)

    def shape_of(self, aValues, sMode, oThreads, sFailures):
        tShape, self.adTws, self.adTwa, self.bTwsOne, self.bTwaOne = \
            _kelvaron._sweep_polar_shape(self.asNames, aValues, sMode,
                                         oThreads, sFailures, self.oTws,
                                         self.oTwa)
        return tShape

    def default_block(self, oThreads):
        nThreads = _kelvaron.usable_cores() if oThreads is None \
            else int(oThreads)
        return POLARS_PER_THREAD * nThreads

    def cluster_block(self, nThreads):
        return block_for(self.nDesigns, nThreads, SMALLEST_POLAR_BLOCK,
                         LARGEST_POLAR_BLOCK)

    def more_fingerprint(self, oHash):
        oHash.update(self.bSails)
        oHash.update(json.dumps(["polar", self.adTws, self.adTwa,
                                 self.bExtrapolate]).encode())

    def fields(self):
        nTws, nTwa = len(self.adTws), len(self.adTwa)
        return [("beat_vmg", np.float64, nTws), ("beat_twa", np.float64, nTws),
                ("run_vmg", np.float64, nTws), ("run_twa", np.float64, nTws),
                ("boat_speed", np.float64, nTws * nTwa),
                ("code", np.int16, 1)]

    def column_names(self):
        asNames = []
        for sField in ("beat_vmg", "beat_twa", "run_vmg", "run_twa"):
            asNames += [f"{sField}_{_wind_suffix(d)}" for d in self.adTws]
        asNames += [f"boat_speed_{_wind_suffix(dTws)}_{_wind_suffix(dTwa)}"
                    for dTws in self.adTws for dTwa in self.adTwa]
        return asNames + ["code"]

    def header(self):
        return {"tws": self.adTws, "twa": self.adTwa,
                "tws_is_one": self.bTwsOne, "twa_is_one": self.bTwaOne}

    def task(self, nFirst, nCount):
        aValues, sMode, nFrom, oCount = self.block_values(nFirst, nCount)
        return _polar_block, (self.record, self.bSails, self.asNames, aValues,
                              sMode, nFrom, oCount, self.adTws, self.adTwa,
                              self.bExtrapolate, _kelvaron.__version__)

    def here(self, nFirst, nCount):
        tOut = _kelvaron._sweep_polar(
            self.project, self.bSails, self.asNames, self.aValues, self.sMode,
            self.oThreads, self.sFailures, self.adTws, self.adTwa,
            self.bExtrapolate, nFirst, nCount)
        return _polar_order(tOut)

    def result(self, aArrays, fnResult):
        *aFigures, anCode = aArrays
        return fnResult(*_polar_shaped(
            aFigures, anCode, self.tShape, len(self.adTws), len(self.adTwa),
            self.bTwsOne, self.bTwaOne))

    def raise_here(self, nDesign):
        _kelvaron._sweep_polar(self.project, self.bSails, self.asNames,
                               self.aValues, self.sMode, 1, "raise",
                               self.adTws, self.adTwa, self.bExtrapolate,
                               nDesign, 1)


def _block(record, asNames, aValues, sMode, nFirst, nCount, sVersion):
    # On a worker: one block by the module's C++ sweep on one thread (the
    # worker's threads run blocks side by side, without the GIL).
    if _kelvaron.__version__ != sVersion:
        raise RuntimeError(f"this worker has kelvaron {_kelvaron.__version__}"
                           f", the sweep needs {sVersion}")
    oTotal, oCode, _ = _kelvaron._sweep_block(
        record, asNames, aValues, sMode, 1, "nan", nFirst, nCount)
    return np.asarray(oTotal), np.asarray(oCode)


def _polar_block(record, bSails, asNames, aValues, sMode, nFirst, nCount,
                 adTws, adTwa, bExtrapolate, sVersion):
    # On a worker: one block of polars on one thread, as _block.
    if _kelvaron.__version__ != sVersion:
        raise RuntimeError(f"this worker has kelvaron {_kelvaron.__version__}"
                           f", the sweep needs {sVersion}")
    return _polar_order(_kelvaron._sweep_polar_block(
        record, bSails, asNames, aValues, sMode, 1, "nan", adTws, adTwa,
        bExtrapolate, nFirst, nCount))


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

    def __init__(self, bOn, nTotal, nDone, sLabel="kelvaron.sweep"):
        self.oBar = None
        self.sLabel = sLabel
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
                         unit_scale=True, desc=sLabel)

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
        sLine = (f"{self.sLabel}: {self.nDone:,} of {self.nTotal:,} designs "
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
    """(first, arrays) of every block from design nFrom, in the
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
        fnTask, tArguments = oPlan.task(nFirst, nCount)
        oFuture = oClient.submit(fnTask, *tArguments, pure=False)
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
                yield anFirsts[nNext], dDone.pop(anFirsts[nNext])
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
        yield nFirst, oPlan.here(nFirst, nCount)


def sweep_in_blocks(project, dValues, sMode, oThreads, sFailures, oClient,
                    bProgress, oFile, nBlock, fnResult):
    """sweep() on a cluster or into a file: a Sweep of the sweep's shape,
    or a SweepFile when the results went to a file."""
    oPlan = _Plan(project, dValues, sMode, oThreads, sFailures, nBlock)
    return plan_in_blocks(oPlan, oClient, bProgress, oFile, nBlock, fnResult)


def sweep_polar_in_blocks(project, bSails, oTws, oTwa, bExtrapolate, dValues,
                          sMode, oThreads, sFailures, oClient, bProgress,
                          oFile, nBlock, fnResult):
    """sweep_polar() on a cluster or into a file: a PolarSweep, or a
    SweepFile when the results went to a file."""
    oPlan = _PolarPlan(project, bSails, oTws, oTwa, bExtrapolate, dValues,
                       sMode, oThreads, sFailures, nBlock)
    return plan_in_blocks(oPlan, oClient, bProgress, oFile, nBlock, fnResult)


def plan_in_blocks(oPlan, oClient, bProgress, oFile, nBlock, fnResult):
    """The blocks of oPlan computed on the cluster (oClient) or here, into
    the file oFile or into arrays given to fnResult."""
    if oClient is not None:
        check_workers(oClient)
        if nBlock is None:
            oPlan.set_block(oPlan.cluster_block(
                sum(oClient.nthreads().values())))
    oWriter = None
    nFrom = 0
    aoFields = oPlan.fields()
    if oFile is not None:
        from ._sweep_file import open_writer
        oWriter = open_writer(oFile, oPlan)
        nFrom = oWriter.nDone
    else:
        aArrays = [np.empty(oPlan.nDesigns * nWidth, dtype=oType)
                   for _, oType, nWidth in aoFields]
    if oClient is not None:
        oBlocks = _blocks_on_cluster(oClient, oPlan, nFrom)
    else:
        oBlocks = _blocks_here(oPlan, nFrom)
    oProgress = _Progress(bProgress is None or bool(bProgress),
                          oPlan.nDesigns, nFrom, oPlan.label)
    nComputed = 0
    try:
        for nFirst, aBlock in oBlocks:
            anBlockCode = aBlock[-1]
            if oPlan.sFailures == "raise":
                anFailed = np.flatnonzero(
                    anBlockCode == _kelvaron.CODE_FAILED_CHECK)
                if anFailed.size:
                    oBlocks.close()
                    oPlan.raise_first_failure(nFirst + int(anFailed[0]))
            if oWriter is not None:
                oWriter.write(nFirst, aBlock)
            else:
                nCount = anBlockCode.size
                for oAll, oPart, (_, _, nWidth) in zip(aArrays, aBlock,
                                                       aoFields):
                    oAll[nFirst * nWidth:(nFirst + nCount) * nWidth] = oPart
            nComputed += 1
            oProgress.add(anBlockCode.size)
    finally:
        oBlocks.close()
        oProgress.close()
        if oWriter is not None:
            oWriter.close()
    if oWriter is not None:
        from . import SweepFile
        return SweepFile(os.fspath(oFile), oWriter.sFormat, oPlan.nDesigns,
                         oPlan.nBlocks, nComputed)
    return oPlan.result(aArrays, fnResult)
