"""sweep(client=) and sweep_polar(client=) on Dask: a LocalCluster of
worker processes, and a scheduler with two workers started as a cluster's
would be, on 127.0.0.1 only. The same designs as the sweep here, bit for
bit, in any block size;
a worker killed mid-sweep loses nothing and repeats nothing; a worker
without the module, or with another version, is refused by name; a client
killed mid-sweep is resumed from its file by another."""

import os
import signal
import subprocess
import sys
import time

import numpy as np
import pytest

import kelvaron
from conftest import EXAMPLES
from test_sweep import random_designs
from test_sweep_file import assert_same, csv_designs, kill_when_written, \
    rows_in

distributed = pytest.importorskip(
    "distributed", reason="Dask's distributed is not installed "
    "(apt-get install python3-distributed)")


@pytest.fixture
def sloop():
    return kelvaron.read_project(EXAMPLES / "sloop.kvp")


@pytest.fixture(scope="module")
def local_client():
    with distributed.LocalCluster(
            n_workers=2, threads_per_worker=2, processes=True,
            host="127.0.0.1", dashboard_address=None) as oCluster, \
            distributed.Client(oCluster) as oClient:
        yield oClient


def test_local_cluster_gives_the_local_sweep(sloop, local_client):
    # Rows with refused hulls and failed checks, cut into blocks that
    # split the threads' own blocks; a grid with an axis of speeds; a
    # fixed speed; the grid's last block a short one.
    dRows = random_designs(5003, 7)
    dRows["environment_BoatSpeed"][::97] = 0.0
    aCases = [({"mode": "rows", "failures": "nan", **dRows}, 613),
              ({"Lwl": np.linspace(9, 11, 30),
                "Cp": np.linspace(0.5, 0.62, 25),
                "knots": np.arange(4.0, 9.0, 0.5)}, 1000),
              ({"Lwl": np.linspace(9, 11, 30), "HeelAngle": [0, 10, 20],
                "knots": 6.3}, 7),
              ({"Lwl": np.linspace(9, 11, 30), "Cp": [0.54, 0.56]}, None)]
    for dArguments, nBlock in aCases:
        oLocal = kelvaron.sweep(sloop, **dArguments)
        oCluster = kelvaron.sweep(sloop, client=local_client, block=nBlock,
                                  progress=False, **dArguments)
        assert_same(oCluster, oLocal)
    assert (oLocal.code == 0).all()
    # The rows held every kind of design.
    oRows = kelvaron.sweep(sloop, client=local_client, block=613,
                           progress=False, mode="rows", failures="nan",
                           **dRows)
    assert {0, kelvaron.CODE_FAILED_CHECK} < set(oRows.code.tolist())


def test_local_cluster_raises_the_first_failed_check(sloop, local_client):
    # Hulls the check passes, three without a BoatSpeed.
    dRows = {"Lwl": np.linspace(9.0, 11.0, 3000),
             "environment_BoatSpeed": np.full(3000, 0.3)}
    dRows["environment_BoatSpeed"][[2500, 1700, 2999]] = 0.0
    with pytest.raises(kelvaron.CheckFailure) as oLocal:
        kelvaron.sweep(sloop, mode="rows", **dRows)
    with pytest.raises(kelvaron.CheckFailure) as oCluster:
        kelvaron.sweep(sloop, mode="rows", client=local_client, block=100,
                       progress=False, **dRows)
    assert oCluster.value.design == oLocal.value.design == 1700
    assert str(oCluster.value) == str(oLocal.value)
    # Arguments are refused as the sweep here refuses them, before any task.
    for dBad, oError in (({"Lwl": [10, "11"]}, TypeError),
                         ({"Lwl": [10], "mode": "diagonal"}, ValueError),
                         ({"Lwl": [10], "block": 0}, ValueError)):
        with pytest.raises(oError):
            kelvaron.sweep(sloop, client=local_client, progress=False, **dBad)


def test_a_worker_of_another_version_is_refused(sloop, local_client):
    sWorker = sorted(local_client.scheduler_info()["workers"])[0]

    def set_version(sVersion):
        import kelvaron as oModule
        oModule.__version__ = sVersion

    local_client.run(set_version, "0.0.1-other", workers=[sWorker])
    try:
        with pytest.raises(RuntimeError) as oError:
            kelvaron.sweep(sloop, client=local_client, progress=False,
                           Lwl=[9, 10, 11])
        sText = str(oError.value)
        assert f"{sWorker} has kelvaron 0.0.1-other" in sText
        assert f"needs kelvaron {kelvaron.__version__}" in sText
        with pytest.raises(RuntimeError, match="0.0.1-other"):
            kelvaron.sweep_polar(sloop, EXAMPLES / "sloop.sails",
                                 client=local_client, progress=False,
                                 Lwl=[9, 10, 11])
    finally:
        local_client.run(set_version, kelvaron.__version__,
                         workers=[sWorker])
    kelvaron.sweep(sloop, client=local_client, progress=False, Lwl=[9, 10])


# The scheduler and its workers as separate programs, by their ids.

def start(asArguments, oFolder, dEnv, sName):
    oLog = open(oFolder / f"{sName}.log", "wb")
    return subprocess.Popen(
        [sys.executable, "-m"] + asArguments, cwd=oFolder, env=dEnv,
        stdout=oLog, stderr=subprocess.STDOUT, start_new_session=True)


def stop(oProcess):
    if oProcess.poll() is None:
        os.kill(oProcess.pid, signal.SIGTERM)
        try:
            oProcess.wait(10)
        except subprocess.TimeoutExpired:
            os.kill(oProcess.pid, signal.SIGKILL)
            oProcess.wait()


def start_worker(sSchedulerFile, oFolder, dEnv, sName):
    return start(["distributed.cli.dask_worker", "--scheduler-file",
                  sSchedulerFile, "--nthreads", "1", "--no-nanny",
                  "--host", "127.0.0.1", "--no-dashboard", "--name", sName],
                 oFolder, dEnv, sName)


@pytest.fixture
def scheduler(tmp_path):
    """(scheduler file, environment, folder, workers) of a dask-scheduler on
    127.0.0.1 with two dask-worker processes, each of one thread and
    without a nanny (a killed worker stays dead)."""
    dEnv = dict(os.environ)
    sFile = str(tmp_path / "scheduler.json")
    aoStarted = [start(["distributed.cli.dask_scheduler", "--host",
                        "127.0.0.1", "--port", "0", "--no-dashboard",
                        "--scheduler-file", sFile], tmp_path, dEnv,
                       "scheduler")]
    try:
        aoWorkers = [start_worker(sFile, tmp_path, dEnv, f"worker-{n}")
                     for n in range(2)]
        aoStarted += aoWorkers
        dEnd = time.monotonic() + 60
        while not os.path.exists(sFile):
            assert time.monotonic() < dEnd, "the scheduler did not start"
            time.sleep(0.05)
        with distributed.Client(scheduler_file=sFile) as oClient:
            oClient.wait_for_workers(2, timeout=60)
            assert all(s.startswith("tcp://127.0.0.1:")
                       for s in oClient.scheduler_info()["workers"])
        yield sFile, dEnv, tmp_path, aoWorkers, aoStarted
    finally:
        for oProcess in reversed(aoStarted):
            stop(oProcess)


# 480,000 designs in blocks of 20,000: seconds of writing the file, so that
# a worker or the client is killed in the middle.
AXES = {"Lwl": np.linspace(9.0, 11.0, 120), "Cp": np.linspace(0.52, 0.61, 100),
        "BoatSpeed": np.linspace(0.15, 0.45, 40)}
BLOCK = 20000


CLIENT = """
import sys
import numpy as np
import distributed
import kelvaron
p = kelvaron.read_project(sys.argv[1])
with distributed.Client(scheduler_file=sys.argv[2]) as c:
    kelvaron.sweep(p, client=c, file=sys.argv[3], block=int(sys.argv[4]),
                   progress=False, Lwl=np.linspace(9.0, 11.0, 120),
                   Cp=np.linspace(0.52, 0.61, 100),
                   BoatSpeed=np.linspace(0.15, 0.45, 40))
"""


def kill_a_worker_mid_sweep(scheduler, asClient, oPath, nRows, bHanded):
    """Runs a sweep's client (the script and arguments asClient) in a
    process of its own, as a user's script, and kills worker-0 with SIGKILL
    once nRows rows are written and it holds blocks of the sweep
    (computing them, or with bHanded computed and not yet handed back);
    then waits for the sweep to end. The rows written when it was killed."""
    sFile, _, _, aoWorkers, _ = scheduler
    oClientRun = subprocess.Popen([sys.executable, "-c", *asClient])
    try:
        dEnd = time.monotonic() + 60
        with distributed.Client(scheduler_file=sFile) as oWatch:
            sVictim, = [s for s, d in
                        oWatch.scheduler_info()["workers"].items()
                        if d["name"] == "worker-0"]

            def holds_blocks():
                return oWatch.processing(workers=[sVictim])[sVictim] or \
                    (bHanded and oWatch.has_what(workers=[sVictim])[sVictim])

            while rows_in(oPath) < nRows or not holds_blocks():
                assert oClientRun.poll() is None, "the sweep ended first"
                assert time.monotonic() < dEnd
                time.sleep(0.002)
            os.kill(aoWorkers[0].pid, signal.SIGKILL)
            nAtKill = rows_in(oPath)
            assert oClientRun.wait(120) == 0
            assert sVictim not in oWatch.scheduler_info()["workers"]
    finally:
        if oClientRun.poll() is None:
            os.kill(oClientRun.pid, signal.SIGKILL)
            oClientRun.wait()
    assert aoWorkers[0].wait(10) == -signal.SIGKILL
    return nAtKill


def test_a_killed_worker_loses_no_block(sloop, scheduler):
    # Killed with blocks of the sweep on it (computing, or computed and not
    # yet handed back), some written already.
    sFile, _, oFolder, _, _ = scheduler
    oPath = oFolder / "sweep.csv"
    nAtKill = kill_a_worker_mid_sweep(
        scheduler, [CLIENT, str(EXAMPLES / "sloop.kvp"), sFile, str(oPath),
                    str(BLOCK)], oPath, 8 * BLOCK, True)
    assert nAtKill < 480000
    assert np.array_equal(csv_designs(oPath), np.arange(480000))
    assert_same(kelvaron.read_sweep(oPath), kelvaron.sweep(sloop, **AXES))


def test_a_killed_client_is_resumed_and_strangers_refused(sloop, scheduler):
    sFile, dEnv, oFolder, _, aoStarted = scheduler
    oPath = oFolder / "sweep.csv"
    nHad = kill_when_written(
        [sys.executable, "-c", CLIENT, str(EXAMPLES / "sloop.kvp"), sFile,
         str(oPath), str(BLOCK)], oPath, 6 * BLOCK)
    assert nHad < 480000
    with distributed.Client(scheduler_file=sFile) as oClient:
        oFile = kelvaron.sweep(sloop, client=oClient, file=oPath, block=BLOCK,
                               progress=False, **AXES)
        assert oFile.computed == 24 - nHad // BLOCK
        assert np.array_equal(csv_designs(oPath), np.arange(480000))
        assert_same(kelvaron.read_sweep(oPath), kelvaron.sweep(sloop, **AXES))
        # A third worker that cannot import the module: refused by name
        # before any block is sent.
        dBare = {s: v for s, v in dEnv.items() if s != "PYTHONPATH"}
        dBare["PYTHONNOUSERSITE"] = "1"
        if subprocess.run([sys.executable, "-c", "import kelvaron"],
                          env=dBare, cwd=oFolder,
                          capture_output=True).returncode == 0:
            pytest.skip("kelvaron is installed for this interpreter: no "
                        "worker without it here")
        aoStarted.append(start_worker(sFile, oFolder, dBare, "bare"))
        oClient.wait_for_workers(3, timeout=60)
        with pytest.raises(RuntimeError) as oError:
            kelvaron.sweep(sloop, client=oClient, progress=False,
                           Lwl=[9, 10, 11])
        assert "cannot import kelvaron (ModuleNotFoundError" in \
            str(oError.value)
        assert f"needs kelvaron {kelvaron.__version__}" in str(oError.value)


# Polars: a few milliseconds each, in blocks of a few.

SAILS = EXAMPLES / "sloop.sails"


def assert_same_polars(oGot, oWanted):
    for sField in oWanted._fields:
        oA, oB = getattr(oGot, sField), getattr(oWanted, sField)
        assert oA.shape == oB.shape and oA.dtype == oB.dtype, sField
        if oA.dtype.kind == "f":
            oA, oB = oA.view(np.int64), oB.view(np.int64)
        assert np.array_equal(oA, oB), sField


def test_local_cluster_gives_the_local_polar_sweep(sloop, local_client):
    # Rows with a refused hull, a sail plan's problem and a failed check;
    # a grid of project and sail plan keys; blocks of one polar, of a few,
    # and of the size chosen for the cluster.
    dRows = {"Cp": np.linspace(0.53, 0.62, 23), "P": np.linspace(-1, 13, 23),
             "Lwl": np.linspace(9.0, 11.0, 23)}
    dRows["Lwl"][7] = 0.0
    aCases = [({"mode": "rows", "failures": "nan", "tws": 10, "twa": (),
                **dRows}, 3),
              ({"Lwl": [9.7, 10.3], "I": [12.0, 13.0], "tws": [8, 16],
                "twa": [60, 120]}, 1),
              ({"Lwl": np.linspace(9.6, 10.4, 9), "Mass": [5800, 6400],
                "tws": 12}, None)]
    for dArguments, nBlock in aCases:
        oLocal = kelvaron.sweep_polar(sloop, SAILS, **dArguments)
        oCluster = kelvaron.sweep_polar(sloop, SAILS, client=local_client,
                                        block=nBlock, progress=False,
                                        **dArguments)
        assert_same_polars(oCluster, oLocal)
    oRows = kelvaron.sweep_polar(sloop, SAILS, client=local_client, block=3,
                                 progress=False, **aCases[0][0])
    assert {0, 201, kelvaron.CODE_SAILS_REFUSED,
            kelvaron.CODE_FAILED_CHECK} <= set(oRows.code.tolist())
    # The first failed check raised as here, by its design; a sail plan
    # with problems refused before any task.
    dFailing = {"Lwl": np.full(40, 10.0), "tws": 10, "twa": ()}
    dFailing["Lwl"][[31, 17]] = 0.0
    with pytest.raises(kelvaron.CheckFailure) as oInfo:
        kelvaron.sweep_polar(sloop, SAILS, mode="rows", client=local_client,
                             block=4, progress=False, **dFailing)
    assert oInfo.value.design == 17
    with pytest.raises(kelvaron.SailPlanRejected):
        kelvaron.sweep_polar(sloop, SAILS.read_text().replace("J=3.9\n", ""),
                             client=local_client, progress=False,
                             Lwl=[10.0])


POLAR_CLIENT = """
import sys
import numpy as np
import distributed
import kelvaron
p = kelvaron.read_project(sys.argv[1])
with distributed.Client(scheduler_file=sys.argv[2]) as c:
    kelvaron.sweep_polar(p, sys.argv[5], client=c, file=sys.argv[3],
                         block=int(sys.argv[4]), progress=False,
                         tws=[8, 14], twa=[60, 120],
                         Lwl=np.linspace(9.0, 11.0, 30),
                         Mass=np.linspace(5500, 6800, 12))
"""
POLAR_AXES = {"tws": [8, 14], "twa": [60, 120],
              "Lwl": np.linspace(9.0, 11.0, 30),
              "Mass": np.linspace(5500, 6800, 12)}
POLAR_BLOCK = 4


def test_a_killed_worker_loses_no_polar(sloop, scheduler):
    sFile, _, oFolder, _, _ = scheduler
    oPath = oFolder / "polars.csv"
    nAtKill = kill_a_worker_mid_sweep(
        scheduler, [POLAR_CLIENT, str(EXAMPLES / "sloop.kvp"), sFile,
                    str(oPath), str(POLAR_BLOCK), str(SAILS)], oPath,
        8 * POLAR_BLOCK, False)
    assert nAtKill < 360
    assert np.array_equal(csv_designs(oPath), np.arange(360))
    assert_same_polars(kelvaron.read_sweep(oPath),
                       kelvaron.sweep_polar(sloop, SAILS, **POLAR_AXES))
