"""The shipped example script runs on the example sloop and finds what the
sweep finds."""

import re
import subprocess
import sys

import kelvaron
from conftest import EXAMPLES, REPO


def test_sweep_sloop_example(tmp_path):
    oPicture = tmp_path / "sweep.png"
    oDone = subprocess.run(
        [sys.executable, str(REPO / "python" / "examples" / "sweep_sloop.py"),
         str(EXAMPLES / "sloop.kvp"), str(oPicture)],
        cwd=tmp_path, capture_output=True, text=True, timeout=120)
    assert oDone.returncode == 0, oDone.stderr
    # Lwl from 8 m: below 8.28 m Lwl/Bwl is under 2.76 (code 100).
    assert "codes [100]" in oDone.stdout
    oLeast = re.search(r"least: ([0-9.]+) N at Cp ([0-9.]+), Lwl ([0-9.]+)",
                       oDone.stdout)
    assert oLeast, oDone.stdout
    p = kelvaron.read_project(EXAMPLES / "sloop.kvp")
    p.hull.Cp = float(oLeast.group(2))
    p.hull.Lwl = float(oLeast.group(3))
    p.hull.Loa = p.hull.Lwl * 1.1
    assert f"{kelvaron.resistance_at(p).total:.1f}" == oLeast.group(1)
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        assert "no picture" in oDone.stdout
    else:
        assert oPicture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
