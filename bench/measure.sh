#!/usr/bin/env bash
# Cost of the example run against its floor (bench/floor.c: the same reads,
# writes and report from constant text): instructions under callgrind and
# median wall time of runs alternating with the floor's (and hyperfine's
# figures beside them), for both and as a ratio.
#   bench/measure.sh [KELVARON]     (default: build/kelvaron, a Release build)
# Needs cc, valgrind, hyperfine and python3.
#
# The hull tool and --speeds against their floors, on one pinned core:
#   bench/measure.sh hull [BUILD]   (default build/; bench/measure_hull.py,
#                                    with Debian's python3 and numpy)
#   bench/measure.sh speeds [BUILD] (bench/speeds_bench, built with the
#                                    benchmarks)
#   bench/measure.sh polar [BUILD]  (the sloop's default polar: BM_DefaultPolar
#                                    of bench/kelvaron_bench, and the
#                                    instructions of `kelvaron --polar`)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
core=$(($(nproc) - 1))
case "${1:-}" in
  hull)
    exec /usr/bin/python3 "$repo/bench/measure_hull.py" \
      "${2:-$repo/build}/tools/kelvaron-hull/kelvaron-hull" "$core"
    ;;
  speeds)
    exec taskset -c "$core" "${2:-$repo/build}/bench/speeds_bench" \
      "$repo/examples/sloop.kvp"
    ;;
  polar)
    build=${2:-$repo/build}
    taskset -c "$core" "$build/bench/kelvaron_bench" \
      --benchmark_filter=BM_DefaultPolar --benchmark_repetitions=10 \
      --benchmark_report_aggregates_only=true
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    valgrind --tool=callgrind --callgrind-out-file="$out" "$build/kelvaron" \
      --polar "$repo/examples/sloop.sails" "$repo/examples/sloop.kvp" \
      >/dev/null 2>&1
    awk '/^(summary|totals):/ { print "instructions (Ir) of kelvaron --polar:", $2; exit }' "$out"
    exit 0
    ;;
esac
exe=${1:-$repo/build/kelvaron}
if [ ! -x "$exe" ]; then
  echo "measure.sh: no program at $exe; build it first:" >&2
  echo "  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j" >&2
  exit 2
fi
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
for tool in cc valgrind hyperfine python3; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The floor's texts are the example's recorded run.
python3 "$repo/bench/floor-texts.py" \
  "$repo/tests/characterization/expected/arg-example-sloop.txt" \
  > "$scratch/floor-texts.h"
cc -O2 -I"$scratch" -o "$scratch/floor" "$repo/bench/floor.c"

# The run as a user makes it: the example read from examples/, over the
# project a previous run saved (so the backup is made every time).
run="$scratch/run"
mkdir -p "$run/examples"
cp "$repo/examples/sloop.kvp" "$run/examples/sloop.kvp"
cd "$run"
"$exe" examples/sloop.kvp >/dev/null

# The floor is only a floor if it leaves the very bytes the program leaves
# (the creation date of the saved project aside).
snapshot() {  # snapshot PROGRAM OUTPUT-FOLDER
  "$1" examples/sloop.kvp > "$2.stdout"
  mkdir -p "$2"
  for f in drag.prn optimum.prn Kelvaron.kvp Kelvaron.bak; do
    sed 's/^; Kelvaron data file, created .*$/; created/' "$f" > "$2/$f"
  done
}
snapshot "$exe" "$scratch/by-program"
snapshot "$scratch/floor" "$scratch/by-floor"
if ! cmp -s "$scratch/by-program.stdout" "$scratch/by-floor.stdout" ||
   ! diff -r "$scratch/by-program" "$scratch/by-floor" >/dev/null; then
  echo "measure.sh: the floor's output differs from the program's:" >&2
  diff "$scratch/by-program.stdout" "$scratch/by-floor.stdout" >&2 || true
  diff -r "$scratch/by-program" "$scratch/by-floor" >&2 || true
  exit 1
fi

instructions() {  # instructions PROGRAM: total Ir of one run
  valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
    "$1" examples/sloop.kvp >/dev/null 2>"$scratch/callgrind.log"
  awk '/^(summary|totals):/ { print $2; exit }' "$scratch/callgrind.out"
}
nProgramIr=$(instructions "$exe")
nFloorIr=$(instructions "$scratch/floor")

# Wall time, the two alternating run by run: fsync's cost drifts with the
# disk's state, and a drift that fell on one program only would be
# counted against it. hyperfine (1.15) runs all runs of one command before
# the other, so its one call is shown as well, not used for the ratio.
python3 - "$exe" "$scratch/floor" > "$scratch/alternate.txt" <<'PYTHON'
import subprocess, sys, time, statistics
commands = {"kelvaron": [sys.argv[1], "examples/sloop.kvp"],
            "floor": [sys.argv[2], "examples/sloop.kvp"]}
times = {name: [] for name in commands}
for n in range(305):
    order = list(commands) if n % 2 == 0 else list(reversed(commands))
    for name in order:
        start = time.perf_counter()
        subprocess.run(commands[name], stdout=subprocess.DEVNULL, check=True)
        if n >= 5:  # the first runs warm the caches
            times[name].append(time.perf_counter() - start)
print(statistics.median(times["kelvaron"]), statistics.median(times["floor"]))
PYTHON
read -r dProgramS dFloorS < "$scratch/alternate.txt"

hyperfine -N --warmup 5 --runs 100 --export-json "$scratch/times.json" \
  -n kelvaron "$exe examples/sloop.kvp" \
  -n floor "$scratch/floor examples/sloop.kvp" >"$scratch/hyperfine.log" 2>&1 ||
  { cat "$scratch/hyperfine.log" >&2; exit 1; }

python3 - "$scratch/times.json" "$nProgramIr" "$nFloorIr" "$dProgramS" "$dFloorS" <<'PYTHON'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
program_ir, floor_ir = int(sys.argv[2]), int(sys.argv[3])
program_s, floor_s = float(sys.argv[4]), float(sys.argv[5])
hf_program, hf_floor = results["kelvaron"]["median"], results["floor"]["median"]
print(f"{'':30}{'kelvaron':>12}{'floor':>12}{'ratio':>8}")
print(f"{'instructions (Ir)':30}{program_ir:>12,}{floor_ir:>12,}"
      f"{program_ir / floor_ir:>8.2f}")
print(f"{'wall median, alternating (ms)':30}{program_s * 1e3:>12.3f}"
      f"{floor_s * 1e3:>12.3f}{program_s / floor_s:>8.2f}")
print(f"{'wall median, hyperfine (ms)':30}{hf_program * 1e3:>12.3f}"
      f"{hf_floor * 1e3:>12.3f}{hf_program / hf_floor:>8.2f}")
PYTHON
