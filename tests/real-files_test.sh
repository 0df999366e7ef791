#!/usr/bin/env bash
# The run on real files, for what a file system in memory cannot show:
# symbolic links and a FIFO named like the outputs, two runs started at once
# in one folder, runs killed at random instants, runs ended by a signal at
# every file operation, temporary files a killed run left, a file-size
# limit, permission bits, and a folder that can be written but not read.
#   real-files_test.sh KELVARON EXAMPLES-FOLDER
set -u
exe=$1
examples=$2
fails=0
work=$(mktemp -d)
unread=$(mktemp -d)  # outside $work, which only root may enter
reach=$(mktemp -d)   # the program's copy that nobody runs
trap 'rm -rf "$work" "$unread" "$reach"' EXIT
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
outputs="drag.prn optimum.prn Kelvaron.kvp Kelvaron.bak"
# A sanitizer build's leak check cannot work under strace, and would end
# every traced run with status 1.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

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

# Did the two runs of metric.kvp and fuller.kvp in a folder run one at a
# time? Then it holds the last one's four files, its backup holding what the
# first one saved.
one_at_a_time() {  # one_at_a_time LABEL FOLDER
  local last="" first=metric ref f
  for ref in metric fuller; do
    cmp -s <(mask "$2/Kelvaron.kvp") "$work/ref-$ref/Kelvaron.kvp.masked" && last=$ref
  done
  [ "$last" = metric ] && first=fuller
  if [ -z "$last" ]; then
    fail "$1: Kelvaron.kvp from neither run"
  else
    for f in drag.prn optimum.prn; do
      cmp -s "$2/$f" "$work/ref-$last/$f" || fail "$1: $f not from the last run"
    done
    cmp -s <(mask "$2/Kelvaron.bak") "$work/ref-$first/Kelvaron.kvp.masked" ||
      fail "$1: Kelvaron.bak is not what the first run saved"
  fi
}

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
  one_at_a_time "concurrent $n" "$work/two"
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

# The temporary files in a folder, by name.
temps() { find "$1" -maxdepth 1 -name '*.tmp' -printf '%f\n' | sort; }

# A run ended by SIGTERM, SIGINT or SIGHUP at each of its file operations in
# turn (strace delivers the signal as the operation starts): no temporary
# file is left, every output is old or complete, and the run ends by that
# very signal, 128 plus its number to the shell.
signalled=0
if [ ${#slow[@]} -gt 0 ]; then
  for sig in TERM INT HUP; do
    number=$(kill -l "$sig")
    for call in openat write fsync rename; do
      hit=0
      for n in $(seq 1 200); do
        fresh "$work/signal"
        # (The shell's word on how the run ended goes to /dev/null too.)
        { (cd "$work/signal" && exec strace -f -o /dev/null -e trace="$call" \
             -e inject="$call":signal="$sig":when="$n" "$exe" metric.kvp \
             > /dev/null 2>&1); status=$?; } 2> /dev/null
        # Past the last such operation: the run completed.
        [ $status -eq 0 ] && break
        hit=$((hit + 1))
        [ $status -eq $((128 + number)) ] || fail "SIG$sig at $call $n: status $status"
        [ -z "$(temps "$work/signal")" ] ||
          fail "SIG$sig at $call $n: left $(temps "$work/signal" | tr '\n' ' ')"
        judge "SIG$sig at $call $n" "$work/signal"
      done
      [ $hit -gt 0 ] || fail "SIG$sig at $call: never delivered"
      signalled=$((signalled + hit))
    done
  done
  # Sent from outside at random instants of a slowed run, as a user's kill
  # does. A script's background job ignores SIGINT, and so does the run.
  command -v pkill > /dev/null 2>&1 || echo "no pkill: signals from outside skipped"
  for n in $(command -v pkill > /dev/null 2>&1 && seq 1 12); do
    sig=TERM
    [ $((n % 2)) -eq 0 ] && sig=HUP
    fresh "$work/signal"
    (cd "$work/signal" && exec "${slow[@]}" "$exe" metric.kvp > /dev/null 2>&1) &
    tracer=$!
    sleep "0.0$((RANDOM % 90))"
    pkill "-$sig" -P "$tracer"
    { wait "$tracer"; status=$?; } 2> /dev/null
    [ $status -eq 0 ] || [ $status -eq $((128 + $(kill -l $sig))) ] ||
      fail "SIG$sig sent $n: status $status"
    [ -z "$(temps "$work/signal")" ] ||
      fail "SIG$sig sent $n: left $(temps "$work/signal" | tr '\n' ' ')"
    judge "SIG$sig sent $n" "$work/signal"
    [ $status -eq 0 ] || signalled=$((signalled + 1))
  done
else
  echo "no strace: runs ended by a signal skipped"
fi

# Temporary files a killed run left beside each output: the next run,
# holding the folder's lock, removes them, and no other file.
fresh "$work/stale"
cd "$work/stale" || exit 1
stale=""
for f in $outputs; do
  for t in ".$f.4242-0.tmp" ".$f.1-17.tmp"; do
    printf 'half' > "$t"
    stale="$stale $t"
  done
done
others=".drag.prn.x-0.tmp .drag.prn.4242.tmp .drag.prn.-0.tmp .notes.4242-0.tmp drag.prn.4242-0.tmp .drag.prn.4242-0.tmpx"
for t in $others; do printf 'not ours' > "$t"; done
"$exe" metric.kvp > /dev/null
status=$?
[ $status -eq 0 ] || fail "stale: status $status"
for t in $stale; do [ -e "$t" ] && fail "stale: $t left"; done
for t in $others; do [ -e "$t" ] || fail "stale: $t removed"; done
cd "$work" || exit 1

# A file-size limit below drag.prn's size: a short write like a full disk
# (status 2, the old file kept, no temporary file), not an end by SIGXFSZ.
fresh "$work/fsize"
(cd "$work/fsize" && ulimit -f 1 && exec "$exe" metric.kvp > /dev/null 2>&1)
status=$?
[ $status -eq 2 ] || fail "file-size limit: status $status (153 is SIGXFSZ)"
for f in drag.prn optimum.prn; do
  cmp -s "$work/fsize/$f" "$work/old/$f" || fail "file-size limit: old $f not kept"
done
[ -z "$(temps "$work/fsize")" ] || fail "file-size limit: temporary file left"
judge "file-size limit" "$work/fsize"

# Permission bits: a replaced file keeps its old file's mode & 0777, never
# setuid, setgid or sticky; the backup takes those of the project it
# copies, whatever the old backup had.
while read -r kvp drag optimum bak want_kvp want_drag want_optimum want_bak; do
  fresh "$work/modes"
  cd "$work/modes" || exit 1
  chmod "$kvp" Kelvaron.kvp && chmod "$drag" drag.prn &&
    chmod "$optimum" optimum.prn && chmod "$bak" Kelvaron.bak
  "$exe" metric.kvp > /dev/null || fail "modes $kvp: status $?"
  got="$(stat -c %a Kelvaron.kvp drag.prn optimum.prn Kelvaron.bak | tr '\n' ' ')"
  want="$want_kvp $want_drag $want_optimum $want_bak "
  [ "$got" = "$want" ] || fail "modes $kvp $drag $optimum $bak: $got, not $want"
  cd "$work" || exit 1
done << 'EOF'
600 4755 2750 644   600 755 750 600
640 6711 1666 1600  640 711 666 640
6755 644 604 2600   755 644 604 755
EOF

# A folder that can be written but not read, as a user who is neither its
# owner nor root (root reads any folder): two runs at once still run one
# at a time, through a lock file; each completes (status 0), saves the
# project, and says once, at its end, that the folder's entries could not
# be flushed.
unreadable=0
flushed="
     - The folder's entries could not be flushed to the disk; the files were replaced but may not survive a power failure."
unreadable_skip=""
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv > /dev/null 2>&1 ||
   [ ${#slow[@]} -eq 0 ]; then
  unreadable_skip="not root, or no setpriv or strace"
else
  nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # The program may lie under a folder nobody cannot enter (root's home is
  # 0700): nobody runs a copy in a folder of its own that it can reach.
  chmod 0755 "$reach"
  cp "$exe" "$reach/kelvaron" && chmod 0755 "$reach/kelvaron"
  if ! "${nobody[@]}" "$reach/kelvaron" --version > /dev/null 2>&1; then
    unreadable_skip="nobody cannot run a copy of the program in $reach"
  fi
fi
if [ -z "$unreadable_skip" ]; then
  for n in $(seq 1 6); do
    chmod 0755 "$unread" && rm -rf "${unread:?}"/* "$unread"/.[!.]*
    fresh "$work/two" && cp -a "$work"/two/. "$unread"/
    chmod a+r "$unread"/* && chmod 0733 "$unread"
    for project in metric fuller; do
      (cd "$unread" && { [ $project = metric ] || sleep 0.0$((RANDOM % 40)); } &&
       "${nobody[@]}" "${slow[@]}" "$reach/kelvaron" $project.kvp > "$work/$project.out" 2>&1
       echo $? > "$work/$project.status") &
    done
    wait
    for project in metric fuller; do
      status=$(cat "$work/$project.status")
      [ "$status" -eq 0 ] || fail "unreadable $n: $project status $status"
      [ "$(grep -c "could not be flushed" "$work/$project.out")" -eq 1 ] ||
        fail "unreadable $n: $project does not say once that the folder was not flushed"
      [ "$(tail -c $((${#flushed} + 1)) "$work/$project.out")" = "$flushed" ] ||
        fail "unreadable $n: $project does not end with the message"
    done
    [ -f "$unread/.Kelvaron.lock" ] || fail "unreadable $n: no lock file"
    [ -z "$(temps "$unread")" ] || fail "unreadable $n: temporary file left"
    one_at_a_time "unreadable $n" "$unread"
    unreadable=$((unreadable + 1))
  done
else
  echo "$unreadable_skip: the unreadable folder skipped"
fi

echo "real files: links, FIFO, endless device; $concurrent concurrent pairs; $kills kills"
echo "real files: $signalled runs ended by a signal; stale temporary files; file-size limit; modes; $unreadable pairs in an unreadable folder"
[ $fails -eq 0 ] && echo "real files: all old or complete" || echo "real files: $fails failures"
[ $fails -eq 0 ]
