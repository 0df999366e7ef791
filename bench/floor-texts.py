"""Writes the C texts of bench/floor.c: the console report and the three
files of the example sloop's run, byte for byte as the characterization set
records them (tests/characterization/expected/arg-example-sloop.txt), so
that the floor writes whatever the program writes, with no copy of its
figures to keep.
  python3 bench/floor-texts.py RECORD > floor-texts.h"""

import re
import sys

# The project's name in the recorded report, and the creation date the
# floor writes where the record masks it: a date of the real one's form.
RECORDED_NAME = "arg-example-sloop.kvp"
DATE = "June 15, 2025, 12:00"


def section(sRecord, sTitle):
    """The bytes of one "== TITLE (N bytes)" section of a record."""
    oMatch = re.search(rf"^== {re.escape(sTitle)} \((\d+) bytes\)\n",
                       sRecord, re.M)
    if not oMatch:
        sys.exit(f"floor-texts.py: the record has no {sTitle}")
    return sRecord[oMatch.end():oMatch.end() + int(oMatch.group(1))]


def literal(sName, sText):
    """A C array of sText, one source line per line of the text."""
    asLines = re.findall(r"[^\n]*\n|[^\n]+$", sText)
    asQuoted = []
    for sLine in asLines:
        sEscaped = "".join(
            c if " " <= c <= "~" and c not in '"\\' else
            {'"': '\\"', "\\": "\\\\", "\n": "\\n"}.get(c, f"\\{ord(c):03o}")
            for c in sLine)
        asQuoted.append(f'    "{sEscaped}"')
    return f"static const char {sName}[] =\n" + "\n".join(asQuoted) + ";\n"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: python3 bench/floor-texts.py RECORD > floor-texts.h")
    with open(sys.argv[1], encoding="latin-1", newline="") as oFile:
        sRecord = oFile.read()
    sOut = section(sRecord, "stdout")
    sOpened = f"'{RECORDED_NAME}'.\n"
    nAt = sOut.find(sOpened)
    if nAt < 0:
        sys.exit("floor-texts.py: the report names no project file")
    sProject = section(sRecord, "Kelvaron.kvp").replace(
        "; Kelvaron data file, created <date>",
        f"; Kelvaron data file, created {DATE}", 1)
    sys.stdout.write(
        "/* Written by bench/floor-texts.py from the characterization record\n"
        " * of the example sloop's run. */\n" +
        literal("szBanner", sOut[:nAt + 1]) +
        literal("szOpened", "'.\n") +
        literal("szReport", sOut[nAt + len(sOpened):]) +
        literal("szDrag", section(sRecord, "drag.prn")) +
        literal("szOptimum", section(sRecord, "optimum.prn")) +
        literal("szProject", sProject))


main()
