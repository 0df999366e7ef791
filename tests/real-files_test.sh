#!/usr/bin/env bash
# The run on real files, for what a file system in memory cannot show:
# symbolic links and a FIFO named like the outputs, two runs started at once
# in one folder, and runs killed at random instants.
#   real-files_test.sh KELVARON EXAMPLES-FOLDER
set -u
exe=$1
examples=$2
fails=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
outputs="drag.prn optimum.prn Kelvaron.kvp Kelvaron.bak"

# The complete outputs of a run of each example over a previous project,
# the date line masked.
mask() { sed 's/^; Kelvaron data file, created .*$/; created <date>/' "$1"; }
reference() {  # reference NAME PROJECT PREVIOUS
  mkdir -p "$work/ref-$1" && cd "$work/ref-$1" || exit 1
  cp "$2" project.kvp
  cp "$3" Kelvaron.kvp
  "$exe" project.kvp > /dev/null || fail "reference run $1"
  for f in $outputs; do mask "$f" > "$f.masked"; done
  cd "$work" || exit 1
}
# A second design, different in every output.
sed 's/^Cp=0.55$/Cp=0.57/; s/^BoatSpeed=0.3$/BoatSpeed=0.35/; s/^ProjectName=.*/ProjectName=Fuller sloop/' \
  "$examples/sloop.kvp" > "$work/fuller.kvp"
reference metric "$examples/sloop.kvp" "$examples/sloop-imperial.kvp"
reference fuller "$work/fuller.kvp" "$examples/sloop.kvp"

# A link named like each output: replaced by the new file; the file it
# pointed at is never written.
mkdir "$work/links" && cd "$work/links" || exit 1
cp "$examples/sloop.kvp" project.kvp
for f in $outputs; do
  echo "precious $f" > "target-$f"
  ln -s "target-$f" "$f"
done
"$exe" project.kvp > /dev/null
status=$?
[ $status -eq 0 ] || fail "links: status $status"
for f in $outputs; do
  [ "$(cat "target-$f")" = "precious $f" ] || fail "links: target of $f written"
  [ -L "$f" ] && fail "links: $f still a link"
done
[ "$(cat Kelvaron.bak)" = "precious Kelvaron.kvp" ] ||
  fail "links: the linked previous project was not backed up"

# A FIFO named Kelvaron.kvp: nothing waits on it, it is not copied, and the
# run keeps it and says so.
mkdir "$work/fifo" && cd "$work/fifo" || exit 1
cp "$examples/sloop.kvp" project.kvp
mkfifo Kelvaron.kvp
timeout 5 "$exe" project.kvp > out.txt
status=$?
[ $status -eq 2 ] || fail "fifo: status $status (124 is a hang)"
grep -q "Could not back up 'Kelvaron.kvp'" out.txt || fail "fifo: no message"
[ -p Kelvaron.kvp ] || fail "fifo: Kelvaron.kvp is no longer the FIFO"
[ -e Kelvaron.bak ] && fail "fifo: a backup was made"
# Read as the project file, a FIFO without a writer is an empty project.
rm Kelvaron.kvp && mkfifo empty.kvp
timeout 5 "$exe" empty.kvp > /dev/null 2>&1
[ $? -ne 124 ] || fail "fifo: reading the project from a FIFO hangs"
# A project linked to an endless device ends with a message.
ln -s /dev/zero endless.kvp
timeout 20 "$exe" endless.kvp > out.txt
status=$?
[ $status -eq 255 ] || fail "endless: status $status"

# Is each output of a folder old (the previous set) or complete (one of the
# references)? And do all four come from the same run?
judge() {  # judge LABEL FOLDER
  local run="" f
  for f in drag.prn optimum.prn Kelvaron.kvp; do
    local got=""
    for ref in metric fuller; do
      if cmp -s <(mask "$2/$f") "$work/ref-$ref/$f.masked"; then got=$ref; fi
    done
    if [ -z "$got" ] && ! cmp -s "$2/$f" "$work/old/$f"; then
      fail "$1: $f torn"
    fi
    [ -n "$got" ] && { [ -z "$run" ] || [ "$run" = "$got" ] || fail "$1: mixed runs"; run=$got; }
  done
  if ! cmp -s "$2/Kelvaron.bak" "$work/old/Kelvaron.bak" &&
     ! cmp -s "$2/Kelvaron.bak" "$work/old/Kelvaron.kvp" &&
     ! cmp -s <(mask "$2/Kelvaron.bak") "$work/ref-metric/Kelvaron.kvp.masked" &&
     ! cmp -s <(mask "$2/Kelvaron.bak") "$work/ref-fuller/Kelvaron.kvp.masked"; then
    fail "$1: Kelvaron.bak torn"
  fi
  # The previous project is never lost.
  cmp -s "$2/Kelvaron.kvp" "$work/old/Kelvaron.kvp" ||
    cmp -s "$2/Kelvaron.bak" "$work/old/Kelvaron.kvp" ||
    [ -n "$run" ] || fail "$1: previous project lost"
}
mkdir "$work/old"
printf 'old drag' > "$work/old/drag.prn"
printf 'old optimum' > "$work/old/optimum.prn"
cp "$examples/sloop-imperial.kvp" "$work/old/Kelvaron.kvp"
printf 'older project' > "$work/old/Kelvaron.bak"
fresh() {  # fresh FOLDER: the previous set and both projects
  rm -rf "$1" && mkdir "$1" && cp "$work"/old/* "$1"/
  cp "$examples/sloop.kvp" "$1/metric.kvp"
  cp "$work/fuller.kvp" "$1/fuller.kvp"
}

slow=()
if command -v strace > /dev/null 2>&1; then
  # Every write, flush and rename takes 2 ms longer: the run lasts long
  # enough to be killed or met half way.
  slow=(strace -f -o /dev/null -e trace=write,fsync,rename,openat
        -e inject=write,fsync,rename,openat:delay_enter=2000)
fi

# Two runs started at once in one folder, both slowed down, the second a
# random moment after the first. One run at a time: the last one's four
# files, its backup holding what the first one saved.
concurrent=0
for n in $(seq 1 10); do
  fresh "$work/two"
  (cd "$work/two" && "${slow[@]}" "$exe" metric.kvp > /dev/null 2>&1) &
  (cd "$work/two" && sleep 0.0$((RANDOM % 40)) &&
     "${slow[@]}" "$exe" fuller.kvp > /dev/null 2>&1) &
  wait
  last=""
  for ref in metric fuller; do
    cmp -s <(mask "$work/two/Kelvaron.kvp") "$work/ref-$ref/Kelvaron.kvp.masked" && last=$ref
  done
  first=metric
  [ "$last" = metric ] && first=fuller
  if [ -z "$last" ]; then
    fail "concurrent $n: Kelvaron.kvp from neither run"
  else
    for f in drag.prn optimum.prn; do
      cmp -s "$work/two/$f" "$work/ref-$last/$f" || fail "concurrent $n: $f not from the last run"
    done
    cmp -s <(mask "$work/two/Kelvaron.bak") "$work/ref-$first/Kelvaron.kvp.masked" ||
      fail "concurrent $n: Kelvaron.bak is not what the first run saved"
  fi
  concurrent=$((concurrent + 1))
done

# Runs killed at random instants.
kills=0
if [ ${#slow[@]} -gt 0 ]; then
  for n in $(seq 1 40); do
    fresh "$work/kill"
    (cd "$work/kill" && exec setsid "${slow[@]}" "$exe" metric.kvp > /dev/null 2>&1) &
    pid=$!
    sleep "0.0$((RANDOM % 90))"
    kill -9 -- -"$pid" 2> /dev/null || kill -9 "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    sleep 0.05
    judge "kill $n" "$work/kill"
    kills=$((kills + 1))
  done
else
  echo "no strace: kills at random instants skipped"
fi

echo "real files: links, FIFO, endless device; $concurrent concurrent pairs; $kills kills"
[ $fails -eq 0 ] && echo "real files: all old or complete" || echo "real files: $fails failures"
[ $fails -eq 0 ]
