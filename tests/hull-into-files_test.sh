#!/usr/bin/env bash
# kelvaron-hull --into on real files, for what only the system shows: the
# folder's lock against a run working on the same project, and the tool
# ended by a signal at each of its file operations.
#   hull-into-files_test.sh KELVARON-HULL KELVARON EXAMPLES-FOLDER
set -u
hull_exe=$1
exe=$2
examples=$3
fails=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
hull=(--draft 0.55)
body="$examples/canoe-body.obj"
temps() { find "$1" -name '*.tmp' -printf '%f\n' | sort; }

# The sloop with the canoe body's values, as --into writes it (the example
# body's beam is 3.2 m, the sloop's 3 m).
mkdir "$work/ref" && cp "$examples/sloop.kvp" "$work/ref/boat.kvp"
(cd "$work/ref" && "$hull_exe" "$body" "${hull[@]}" --into boat.kvp > /dev/null) ||
  fail "reference: status $?"
grep -q '^Bwl=3.2$' "$work/ref/boat.kvp" || fail "reference: no Bwl=3.2"

# While another holds the lock of the project's folder (here not the
# working one), --into waits and writes nothing; then it completes.
locked=0
if command -v flock > /dev/null 2>&1; then
  mkdir -p "$work/lock/sub" && cp "$examples/sloop.kvp" "$work/lock/sub/Kelvaron.kvp"
  cd "$work/lock" || exit 1
  flock -x sub -c 'touch held; sleep 1' &
  holder=$!
  for _ in $(seq 1 100); do [ -e held ] && break; sleep 0.01; done
  "$hull_exe" "$body" "${hull[@]}" --into sub/Kelvaron.kvp > /dev/null &
  tool=$!
  sleep 0.5
  kill -0 "$tool" 2> /dev/null || fail "lock: --into did not wait for the lock"
  cmp -s sub/Kelvaron.kvp "$examples/sloop.kvp" || fail "lock: project written while locked"
  [ -e sub/Kelvaron.bak ] && fail "lock: backup written while locked"
  wait "$holder"
  wait "$tool" || fail "lock: status $?"
  cmp -s sub/Kelvaron.kvp "$work/ref/boat.kvp" || fail "lock: project not written after"
  cmp -s sub/Kelvaron.bak "$examples/sloop.kvp" || fail "lock: backup not the sloop"
  locked=1
  cd "$work" || exit 1
else
  echo "no flock: the held lock skipped"
fi

slow=()
if command -v strace > /dev/null 2>&1; then
  slow=(strace -f -o /dev/null -e trace=write,fsync,rename,openat
        -e inject=write,fsync,rename,openat:delay_enter=2000)
fi

# A run of Kelvaron.kvp (which saves the project as it read it) and --into
# on it started at once: one after the other, so the project ends with the
# hull's values whichever came first; a run that read the project before
# --into wrote it would save the old beam back.
pairs=0
for n in $(seq 1 8); do
  rm -rf "$work/two" && mkdir "$work/two" && cp "$examples/sloop.kvp" "$work/two/Kelvaron.kvp"
  (cd "$work/two" && "${slow[@]}" "$exe" Kelvaron.kvp > /dev/null 2>&1) &
  (cd "$work/two" && sleep 0.0$((RANDOM % 30)) &&
     "$hull_exe" "$body" "${hull[@]}" --into Kelvaron.kvp > /dev/null 2>&1) &
  wait
  grep -q '^Bwl=3.2$' "$work/two/Kelvaron.kvp" ||
    fail "concurrent $n: the run saved the old values over --into's"
  pairs=$((pairs + 1))
done

# --into and --svg ended by SIGTERM, SIGINT or SIGHUP at each file
# operation in turn: no temporary file is left, the project is the old or
# the new one, whole, and the tool ends by that very signal.
signalled=0
if [ ${#slow[@]} -gt 0 ]; then
  for sig in TERM INT HUP; do
    number=$(kill -l "$sig")
    for call in openat write fsync rename; do
      hit=0
      for n in $(seq 1 300); do
        rm -rf "$work/signal" && mkdir "$work/signal" && cp "$examples/sloop.kvp" "$work/signal/boat.kvp"
        { (cd "$work/signal" && exec strace -f -o /dev/null -e trace="$call" \
             -e inject="$call":signal="$sig":when="$n" "$hull_exe" "$body" \
             "${hull[@]}" --into boat.kvp --svg lines.svg > /dev/null 2>&1); status=$?; } 2> /dev/null
        [ $status -eq 0 ] && break
        hit=$((hit + 1))
        [ $status -eq $((128 + number)) ] || fail "SIG$sig at $call $n: status $status"
        [ -z "$(temps "$work/signal")" ] ||
          fail "SIG$sig at $call $n: left $(temps "$work/signal" | tr '\n' ' ')"
        cmp -s "$work/signal/boat.kvp" "$examples/sloop.kvp" ||
          cmp -s "$work/signal/boat.kvp" "$work/ref/boat.kvp" ||
          fail "SIG$sig at $call $n: project neither old nor new"
      done
      [ $hit -gt 0 ] || fail "SIG$sig at $call: never delivered"
      signalled=$((signalled + hit))
    done
  done
else
  echo "no strace: the tool ended by a signal skipped"
fi

echo "hull --into: lock held $locked; $pairs concurrent pairs; $signalled ended by a signal"
[ $fails -eq 0 ] && echo "hull --into: all old or complete" || echo "hull --into: $fails failures"
[ $fails -eq 0 ]
