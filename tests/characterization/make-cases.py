#!/usr/bin/env python3
"""Writes the input projects of the characterization set into cases/.

Run once, when the set is recorded; the cases are committed, so the test
never needs this script. Deterministic: the same seed gives the same files.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
rng = random.Random(20261222)


def fmt(x):
    return rng.choice(["%.6g", "%.4f", "%.3f", "%.9g", "%g"]) % x


def project(name, hull, keel, rudder, env, metric=True, extra_system=""):
    units = "Metric" if metric else "Imperial"
    lines = ["; characterization case", "", "[SYSTEM]",
             "ProjectName=" + name, "InputUnits=" + units,
             "OutputUnits=" + units]
    if extra_system:
        lines.append(extra_system)
    lines += ["", "[HULL_DATA]"] + ["%s=%s" % kv for kv in hull]
    lines += ["", "[KEEL_DATA]"] + ["%s=%s" % kv for kv in keel]
    lines += ["", "[RUDDER_DATA]"] + ["%s=%s" % kv for kv in rudder]
    lines += ["", "[ENVIRONMENT]"] + ["%s=%s" % kv for kv in env]
    return "\n".join(lines) + "\n"


def random_hull(valid=True, out=None):
    lwl = rng.uniform(5.0, 30.0)
    lb = rng.uniform(2.77, 4.99)
    bt = rng.uniform(2.47, 19.3)
    sl = rng.uniform(4.35, 8.49)
    lcb = rng.uniform(-5.99, -0.01)
    cp = rng.uniform(0.521, 0.599)
    if out == "lb":
        lb = rng.choice([rng.uniform(2.0, 2.75), rng.uniform(5.01, 6.0)])
    elif out == "bt":
        bt = rng.choice([rng.uniform(1.5, 2.45), rng.uniform(19.4, 25.0)])
    elif out == "sl":
        sl = rng.choice([rng.uniform(3.5, 4.33), rng.uniform(8.51, 10.0)])
    elif out == "lcb":
        lcb = rng.choice([rng.uniform(0.01, 2.0), rng.uniform(-8.0, -6.01)])
    elif out == "cp":
        cp = rng.choice([rng.uniform(0.45, 0.519), rng.uniform(0.601, 0.7)])
    bwl = lwl / lb
    tc = bwl / bt
    vol = (lwl / sl) ** 3
    loa = lwl * rng.uniform(1.0, 1.3)
    boa = bwl * rng.uniform(1.0, 1.2)
    if out == "loa":
        loa = lwl * rng.uniform(0.8, 0.99)
    if out == "boa":
        boa = bwl * rng.uniform(0.8, 0.99)
    t = tc * rng.uniform(1.2, 6.0)
    if out == "t":
        t = tc * rng.uniform(0.5, 1.0)
    aw = lwl * bwl * rng.uniform(0.6, 0.8)
    area = 0.0 if rng.random() < 0.5 else lwl * bwl * rng.uniform(0.6, 1.0)
    return dict(Lwl=lwl, Loa=loa, Bwl=bwl, Boa=boa, Tc=tc, T=t,
                WettedArea=area, Aw=aw, Cp=cp, LCB=lcb, DisplV=vol)


def write(name, text):
    with open(os.path.join(CASES, name), "w", newline="") as f:
        f.write(text)


def generated(n, metric, out=None, prefix="arg-gen"):
    h = random_hull(out=out)
    keel = rng.random() < 0.85
    rud = rng.random() < 0.9
    kchord = h["Tc"] * rng.uniform(1.0, 4.0)
    karea = kchord * (h["T"] - h["Tc"]) * 2 * rng.uniform(0.8, 1.0) if keel else 0
    rchord = kchord * rng.uniform(0.3, 0.6)
    rarea = rchord * h["T"] * rng.uniform(0.8, 1.6) if rud else 0
    speed = rng.choice([
        rng.uniform(0.125, 0.75), rng.uniform(0.125, 0.75),
        rng.uniform(0.125, 0.75), 0.3, 0.31, 0.324, 0.32499, 0.46, -0.3,
        0.75, 0.7501, 0.45, 0.475, 0.125, 0.1251, 0.4749])
    heel = rng.choice([0, rng.uniform(-30, 30), rng.uniform(0, 25), 20])
    rho = rng.choice([1025, 1000, rng.uniform(998, 1030)])
    L = 1.0 if metric else 1 / 0.0254
    A = 1.0 if metric else 1 / 0.09290304
    V = 1.0 if metric else 1 / 0.028316847
    scale = dict(Lwl=L, Loa=L, Bwl=L, Boa=L, Tc=L, T=L, WettedArea=A, Aw=A,
                 Cp=1, LCB=1, DisplV=V)
    hull = [("HullId", str(rng.randint(-40000, 70000)))]
    hull += [(k, fmt(h[k] * scale[k])) for k in
             ["Lwl", "Loa", "Bwl", "Boa", "Tc", "T", "WettedArea", "Aw",
              "Cp", "LCB", "DisplV"]]
    kd = [("KeelId", str(rng.randint(0, 99))), ("MeanChord", fmt(kchord * L)),
          ("WettedArea", fmt(karea * A)),
          ("Volume", fmt(rng.uniform(0, 1) * V)),
          ("Weight", fmt(rng.uniform(0, 5000)))]
    rd = [("RudderId", str(rng.randint(0, 99))),
          ("MeanChord", fmt(rchord * L)), ("WettedArea", fmt(rarea * A)),
          ("Volume", fmt(rng.uniform(0, 0.1) * V))]
    env = [("HeelAngle", fmt(heel)), ("WaterDensity", fmt(rho)),
           ("BoatSpeed", fmt(speed))]
    if rng.random() < 0.1:
        env, order = env, "env-first"
    name = "%s-%s-%03d%s.kvp" % (prefix, "m" if metric else "i", n,
                                 "-" + out if out else "")
    text = project("Case %d" % n, hull, kd, rd, env, metric)
    if rng.random() < 0.08:
        # The environment before the hull: the reader's displacement mass
        # then comes from a volume of 0.
        parts = text.split("\n[ENVIRONMENT]\n")
        head, envtext = parts[0], parts[1]
        text = head.replace("[SYSTEM]",
                            "[ENVIRONMENT]\n" + envtext + "\n[SYSTEM]", 1)
    write(name, text)


SLOOP = open(os.path.join(HERE, "..", "..", "examples", "sloop.kvp")).read()


def sloop(name, replace=None, append=None):
    text = SLOOP
    for old, new in (replace or []):
        assert old in text, (name, old)
        text = text.replace(old, new, 1)
    if append:
        text += append
    write(name, text)


def main():
    os.makedirs(CASES, exist_ok=True)
    for n in range(140):
        generated(n, True)
    for n in range(140, 260):
        generated(n, False)
    outs = ["lb", "bt", "sl", "lcb", "cp", "loa", "boa", "t"]
    for n in range(260, 324):
        generated(n, rng.random() < 0.5, out=outs[n % len(outs)])
    for n in range(324, 334):
        generated(n, rng.random() < 0.5, prefix="noarg-gen")
    for n in range(334, 344):
        generated(n, rng.random() < 0.5, prefix="prior-gen")

    # Each zero test of the hull check, with the area given so that the
    # formula's fatal check does not come first.
    given = [("WettedArea=0", "WettedArea=24")]
    for key, code in [("Lwl=10", 1), ("Loa=11", 2), ("Bwl=3", 3),
                      ("Boa=3.2", 4), ("Tc=0.5", 5), ("T=1.8", 6),
                      ("Aw=22", 8), ("DisplV=6", 11)]:
        sloop("arg-code%02d.kvp" % code,
              given + [(key + "\n", key.split("=")[0] + "=0\n")])
    # Range tests on both sides and their bounds.
    for label, old, new in [
            ("lb-low", "Bwl=3\n", "Bwl=3.7\n"),
            ("lb-high", "Bwl=3\n", "Bwl=1.9\n"),
            ("lb-bound-high", "Bwl=3\n", "Bwl=2\n"),
            ("bt-low", "Tc=0.5\n", "Tc=1.3\n"),
            ("bt-high", "Tc=0.5\n", "Tc=0.15\n"),
            ("sl-low", "DisplV=6\n", "DisplV=13\n"),
            ("sl-high", "DisplV=6\n", "DisplV=1.5\n"),
            ("lcb-zero", "LCB=-2.5\n", "LCB=0\n"),
            ("lcb-fwd", "LCB=-2.5\n", "LCB=0.1\n"),
            ("lcb-six", "LCB=-2.5\n", "LCB=-6.0\n"),
            ("lcb-aft", "LCB=-2.5\n", "LCB=-6.01\n"),
            ("cp-low", "Cp=0.55\n", "Cp=0.5199\n"),
            ("cp-bound-low", "Cp=0.55\n", "Cp=0.52\n"),
            ("cp-bound-high", "Cp=0.55\n", "Cp=0.60\n"),
            ("cp-high", "Cp=0.55\n", "Cp=0.6001\n"),
            ("cp-062", "Cp=0.55\n", "Cp=0.62\n"),
            ("loa-short", "Loa=11\n", "Loa=9.9\n"),
            ("loa-equal", "Loa=11\n", "Loa=10\n"),
            ("boa-narrow", "Boa=3.2\n", "Boa=2.9\n"),
            ("t-equal", "T=1.8\n", "T=0.5\n"),
            ("t-below", "T=1.8\n", "T=0.4\n"),
            ("neg-volume-given", "WettedArea=0\n", "WettedArea=24\n")]:
        sloop("arg-check-%s.kvp" % label, [(old, new)])
    sloop("arg-check-neg-volume.kvp", [("DisplV=6\n", "DisplV=-6\n"),
                                       ("WettedArea=0\n", "WettedArea=24\n")])
    # Fatal checks.
    sloop("arg-fatal-no-speed.kvp", [("BoatSpeed=0.3", "")])
    sloop("arg-fatal-speed-low.kvp", [("BoatSpeed=0.3", "BoatSpeed=0.05")])
    sloop("arg-fatal-speed-100.kvp", [("BoatSpeed=0.3", "BoatSpeed=0.1")])
    sloop("arg-fatal-speed-high.kvp", [("BoatSpeed=0.3", "BoatSpeed=0.8")])
    sloop("arg-fatal-speed-knots.kvp", [("BoatSpeed=0.3", "BoatSpeed=7")])
    sloop("arg-fatal-no-lwl.kvp", [("Lwl=10\n", "")])
    sloop("arg-fatal-no-cp.kvp", [("Cp=0.55\n", "")])
    sloop("arg-fatal-no-volume.kvp", [("DisplV=6\n", "")])
    sloop("arg-fatal-keel-no-chord.kvp", [("MeanChord=1\n", "MeanChord=0\n")])
    sloop("arg-fatal-rudder-no-chord.kvp",
          [("MeanChord=0.4\n", "MeanChord=0\n")])
    write("arg-empty.kvp", "")
    # Reader corner cases.
    sloop("arg-read-t-blanks.kvp", [("T=1.8", "T = 1.8")])
    sloop("arg-read-blanks.kvp", [("Lwl=10", "Lwl = 10"), ("Cp=0.55", "Cp =0.55")])
    sloop("arg-read-comma.kvp", [("Lwl=10", "Lwl = 10,5")])
    sloop("arg-read-metric-lower.kvp", [("InputUnits=Metric", "InputUnits=metric")])
    sloop("arg-read-output-imperial.kvp", [("OutputUnits=Metric", "OutputUnits=Imperial")])
    sloop("arg-read-name-eq.kvp", [("ProjectName=Example sloop", "ProjectName=a=b")])
    sloop("arg-read-name-blank.kvp", [("ProjectName=Example sloop", "ProjectName = Sloop 28")])
    sloop("arg-read-name-long.kvp", [("ProjectName=Example sloop", "ProjectName=" + "N" * 60)])
    sloop("arg-read-name-empty.kvp", [("ProjectName=Example sloop", "ProjectName=")])
    sloop("arg-read-name-none.kvp", [("ProjectName=Example sloop\n", "")])
    sloop("arg-read-name-percent.kvp", [("ProjectName=Example sloop", "ProjectName=100% %s %d <b>&amp;")])
    sloop("arg-read-name-section.kvp", [("ProjectName=Example sloop", "ProjectName=x [HULL_DATA]")])
    sloop("arg-read-duplicate.kvp", [("Cp=0.55\n", "Cp=0.58\nCp=0.55\n")])
    sloop("arg-read-duplicate-last.kvp", [("Cp=0.55\n", "Cp=0.55\nCp=0.58\n")])
    sloop("arg-read-no-section.kvp", [("[SYSTEM]", "Cp=0.7\n[SYSTEM]")])
    sloop("arg-read-wrong-section.kvp", [("HeelAngle=20\n", "HeelAngle=20\nCp=0.7\n")])
    sloop("arg-read-empty-value.kvp", [("HeelAngle=20", "HeelAngle=")])
    sloop("arg-read-no-eq.kvp", [("HeelAngle=20", "HeelAngle 20")])
    sloop("arg-read-ids.kvp", [("HullId=1", "HullId=70000"), ("KeelId=1", "KeelId=-32769"), ("RudderId=1", "RudderId=  +12abc")])
    sloop("arg-read-numbers.kvp", [("HeelAngle=20", "HeelAngle=  +2e1xyz"), ("Volume=0.3", "Volume=0x1p3"), ("Weight=2000", "Weight=nan"), ("Volume=0.02", "Volume=1e400")])
    sloop("arg-read-inf.kvp", [("HeelAngle=20", "HeelAngle=inf")])
    sloop("arg-read-lowercase-key.kvp", [("Lwl=10\n", "LWL=10\nLwl=10\n"), ("LCB=-2.5", "Lcb=-3\nLCB=-2.5")])
    sloop("arg-read-long-comment.kvp", [("; A 33 ft", ";" + "x" * 130 + "LCB=-4\n; A 33 ft")],)
    sloop("arg-read-long-comment-hull.kvp", [("LCB=-2.5\n", "LCB=-2.5\n;" + "x" * 130 + "LCB=-4\n")])
    sloop("arg-read-long-line.kvp", [("Cp=0.55\n", "Cp=0.55" + " " * 130 + "LCB=-3\n")])
    sloop("arg-read-line-126.kvp", [("Cp=0.55\n", "x" * 119 + "Cp=0.57\n")])
    sloop("arg-read-crlf.kvp", [("\n", "\r\n")] * 1)
    write("arg-read-crlf-all.kvp", SLOOP.replace("\n", "\r\n"))
    write("arg-read-cr-only.kvp", SLOOP.replace("\n", "\r"))
    write("arg-read-no-final-newline.kvp", SLOOP.rstrip("\n"))
    write("arg-read-no-final-newline-name.kvp",
          SLOOP.replace("ProjectName=Example sloop\n", "") + "\n[SYSTEM]\nProjectName=Last")
    sloop("arg-read-nul.kvp", [("Cp=0.55", "Cp=0.5\0" + "9")])
    sloop("arg-read-env-first.kvp", [("[SYSTEM]", "[ENVIRONMENT]\nWaterDensity=1025\n[SYSTEM]")])
    sloop("arg-read-two-sections.kvp", [("[KEEL_DATA]", "[KEEL_DATA] [HULL_DATA]")])
    sloop("arg-read-density-zero.kvp", [("WaterDensity=1025", "WaterDensity=0")])
    sloop("arg-read-density-none.kvp", [("WaterDensity=1025\n", "")])
    sloop("arg-read-density-negative.kvp", [("WaterDensity=1025", "WaterDensity=-1025")])
    sloop("arg-read-heel-negative.kvp", [("HeelAngle=20", "HeelAngle=-20")])
    sloop("arg-read-no-keel.kvp", [("WettedArea=2.6", "WettedArea=0"), ("MeanChord=1\n", "MeanChord=0\n")])
    sloop("arg-read-negative-chord.kvp", [("MeanChord=1\n", "MeanChord=-1\n")])
    sloop("arg-read-huge-area.kvp", [("WettedArea=0", "WettedArea=6.4e303")])
    sloop("arg-read-tiny.kvp", [("Weight=2000", "Weight=1e-300"), ("Volume=0.3", "Volume=4.9e-324")])
    sloop("arg-read-g-format.kvp", [("Volume=0.3", "Volume=123456789"), ("Weight=2000", "Weight=0.0000123456789")])
    write("arg-read-binary.kvp", "".join(chr(rng.randint(1, 255)) for _ in range(300)))
    write("arg-read-sections-only.kvp", "[SYSTEM]\n[HULL_DATA]\n[KEEL_DATA]\n[RUDDER_DATA]\n[ENVIRONMENT]\n")
    write("noarg-sloop.kvp", SLOOP)
    write("prior-sloop.kvp", SLOOP)
    write("prior.kvp", SLOOP.replace("Example sloop", "Previous design"))


main()
