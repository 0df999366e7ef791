"""Hostile project texts: random bytes, huge and odd numbers, NULs, very long
lines and many lines go through every function without ending or hurting
the interpreter (only the model's own exceptions come out), and mutated
sloops answer as the console program does."""

import random

import pytest

import kelvaron
from conftest import EXAMPLES, FUZZ_CORPUS, assert_agrees

SLOOP = (EXAMPLES / "sloop.kvp").read_bytes()
KEYS = [b"ProjectName", b"InputUnits", b"Metric", b"HullId", b"Lwl", b"Loa",
        b"Bwl", b"Boa", b"Tc", b"T", b"WettedArea", b"Aw", b"Cp", b"LCB",
        b"DisplV", b"KeelId", b"MeanChord", b"Volume", b"Weight", b"RudderId",
        b"HeelAngle", b"WaterDensity", b"BoatSpeed"]
SECTIONS = [b"[SYSTEM]", b"[HULL_DATA]", b"[KEEL_DATA]", b"[RUDDER_DATA]",
            b"[ENVIRONMENT]"]
NUMBERS = [b"0", b"-0", b"1e308", b"-1e308", b"1e999", b"-1e999", b"nan",
           b"inf", b"-inf", b"4.9e-324", b"1e-308", b"99999999999999999999",
           b"0x1p3", b"  7", b"3,5", b"", b"=", b"1e", b"-", b"32768",
           b"-32769", b"65536", b"0.3", b"0.75", b"0.7500001"]


def exercise(sText):
    """Every function on the text; only the model's exceptions may come."""
    p = kelvaron.parse_project(sText)
    repr(p), repr(p.hull), repr(p.system), p.system.ProjectName
    p.hull.as_dict(), p.environment.as_dict()
    for oProject in (p, kelvaron.to_metric(p)):
        oReport = kelvaron.check(oProject)
        repr(oReport), [repr(o) for o in oReport.problems], oReport.message
        [repr(o) for o in oReport.ranges], [o.text for o in oReport.values]
    kelvaron.format_project(p, "today")
    for oCall in (
            lambda: kelvaron.format_drag(kelvaron.resistance(p)),
            lambda: kelvaron.format_drag(kelvaron.resistance(p, check=False)),
            lambda: kelvaron.format_optimum(kelvaron.optimum(p)),
            lambda: kelvaron.format_report(kelvaron.optimum(p, check=False)),
            lambda: kelvaron.resistance_at(p),
            lambda: kelvaron.resistance_at(p, froude=0.3, check=False),
            lambda: kelvaron.sweep(p, Lwl=[9.0, 1e308, -1.0], Cp=[0.55, 0.0]),
            lambda: kelvaron.sweep(p, mode="rows", BoatSpeed=[0.3, 1e300],
                                   failures="nan")):
        try:
            oCall()
        except (kelvaron.CheckFailure, kelvaron.HullRejected):
            pass


def test_random_bytes():
    oRandom = random.Random(31337)
    for _ in range(300):
        nSize = oRandom.choice([0, 1, 7, 126, 127, 300, 4096])
        exercise(bytes(oRandom.getrandbits(8) for _ in range(nSize)))


def test_random_project_shaped_bytes():
    # Sections, keys, "=" and numbers in random order, with NULs, CRs and
    # stray bytes: past the reader into every stage.
    oRandom = random.Random(4711)
    asPieces = KEYS + SECTIONS + NUMBERS + [b"=", b"\n", b"\r\n", b"\r",
                                            b"\0", b";", b" ", b"\xff"]
    for _ in range(500):
        exercise(b"".join(oRandom.choice(asPieces)
                          for _ in range(oRandom.randrange(1, 200))))


@pytest.mark.parametrize("sNumber", NUMBERS, ids=lambda s: repr(s)[2:-1])
def test_every_key_at_an_odd_number(sNumber):
    # One odd number in every key at once, and in each key alone.
    exercise(b"".join(
        sLine.split(b"=")[0] + b"=" + sNumber + b"\n" if b"=" in sLine
        else sLine + b"\n" for sLine in SLOOP.splitlines()))
    for sKey in KEYS:
        exercise(SLOOP.replace(b"\n" + sKey + b"=", b"\n" + sKey + b"=" +
                               sNumber + b"\n;"))


@pytest.mark.parametrize("sText", [
    b"Lwl=" + b"9" * 1_000_000,                        # one huge number
    b"[HULL_DATA]\nLwl=" + b"1" * 2_000_000 + b"\n",
    b"[HULL_DATA]\n" + b" " * 125 + b"Lwl=12\n",       # the key on a piece end
    b"; " + b"x" * 2_000_000 + b"\n" + SLOOP,          # a long comment
    SLOOP.replace(b"\n", b"\0\n"),                     # NUL on every line
    SLOOP.replace(b"Lwl=10", b"Lwl=1\x000"),           # NUL inside a value
    SLOOP.replace(b"\n", b"\r"),                       # CR alone
    b"\0" * 100_000,
    b"\n" * 200_000 + SLOOP,                           # many lines
    SLOOP * 300,                                       # every key 300 times
    b"[SYSTEM]\nProjectName=" + b"\xff\xfe" * 100 + b"\n",
    b"[SYSTEM]\nProjectName=\xed\xa0\x80 \xc3(\n",      # surrogate, broken UTF-8
], ids=["huge-number", "huge-line", "piece-end", "long-comment", "nul-lines",
        "nul-value", "cr", "nuls", "many-lines", "repeated", "name-bytes",
        "name-broken-utf8"])
def test_hostile_texts(sText):
    exercise(sText)
    # The text is kept byte for byte, whatever it holds.
    assert kelvaron.parse_project(sText).text == sText


def test_fuzz_corpus():
    asCorpus = sorted(FUZZ_CORPUS.iterdir())
    assert asCorpus
    for oPath in asCorpus:
        exercise(oPath.read_bytes())


def _mutations(nCount, nSeed):
    # The sloop with values replaced, lines dropped, doubled or swapped, and
    # keys moved into other sections.
    oRandom = random.Random(nSeed)
    asLines = SLOOP.splitlines()
    asValues = NUMBERS + [b"10", b"3", b"0.5", b"2.6", b"0.52", b"0.6", b"-6",
                          b"1025", b"0.125", b"12", b"Imperial"]
    for _ in range(nCount):
        asText = list(asLines)
        for _ in range(oRandom.randrange(1, 4)):
            n = oRandom.randrange(len(asText))
            nKind = oRandom.randrange(4)
            if nKind == 0 and b"=" in asText[n]:
                asText[n] = asText[n].split(b"=")[0] + b"=" + \
                    oRandom.choice(asValues)
            elif nKind == 1:
                del asText[n]
            elif nKind == 2:
                asText.insert(oRandom.randrange(len(asText)), asText[n])
            else:
                m = oRandom.randrange(len(asText))
                asText[n], asText[m] = asText[m], asText[n]
        yield b"\n".join(asText) + b"\n"


def test_mutated_sloops_answer_as_the_program(run_console):
    nStatuses = set()
    for sText in _mutations(150, 2718):
        oRun = run_console(sText)
        nStatuses.add(oRun.status)
        assert_agrees(sText, oRun)
    # Runs that complete, are refused and fail a check were all met.
    assert {0, 1, 255} <= nStatuses
