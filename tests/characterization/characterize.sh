#!/usr/bin/env bash
# Runs the kelvaron program on every case of the characterization set and
# writes, per case, one text with the exit status, the console output and
# every file the run left behind (the creation date of a saved project
# masked).
#   characterize.sh KELVARON CASES-FOLDER OUTPUT-FOLDER
# Case names say how the program is run:
#   arg-NAME.kvp    kelvaron NAME.kvp, in an empty folder
#   noarg-NAME.kvp  kelvaron, with the case as Kelvaron.kvp
#   prior-NAME.kvp  kelvaron NAME.kvp, with prior.kvp as Kelvaron.kvp
#   cmd-NAME.args   kelvaron with the words of the file, in an empty folder
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cases=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

section() {  # section TITLE FILE
  if [ -e "$2" ]; then
    local text
    text=$(sed 's/^; Kelvaron data file, created .*$/; Kelvaron data file, created <date>/' "$2"; printf x)
    text=${text%x}
    printf '== %s (%d bytes)\n%s\n' "$1" "$(printf '%s' "$text" | wc -c)" "$text"
  else
    printf '== %s absent\n' "$1"
  fi
}

run_case() {  # run_case CASE-FILE
  local case=$1 name dir status args=()
  name=$(basename "$case")
  dir="$scratch/$name.d"
  rm -rf "$dir"
  mkdir "$dir"
  case "$name" in
    arg-*) cp "$case" "$dir/$name"; args=("$name") ;;
    noarg-*) cp "$case" "$dir/Kelvaron.kvp" ;;
    prior-*) cp "$case" "$dir/$name"; cp "$cases/prior.kvp" "$dir/Kelvaron.kvp"; args=("$name") ;;
    cmd-*) read -r -a args < "$case" ;;
  esac
  (cd "$dir" && timeout 20 "$exe" "${args[@]}" >"$dir.stdout" 2>"$dir.stderr" </dev/null)
  status=$?
  {
    printf '== status %d\n' "$status"
    section stdout "$dir.stdout"
    section stderr "$dir.stderr"
    for f in drag.prn optimum.prn Kelvaron.kvp Kelvaron.bak; do section "$f" "$dir/$f"; done
    printf '== folder:'
    (cd "$dir" && ls -A | LC_ALL=C sort | tr '\n' ' ')
    printf '\n'
  } > "$out/${name%.*}.txt"
  rm -rf "$dir" "$dir.stdout" "$dir.stderr"
}
export -f run_case section
export exe cases out scratch

# The cases are independent: as many at once as there are processors.
ls "$cases"/arg-*.kvp "$cases"/noarg-*.kvp "$cases"/prior-*.kvp "$cases"/cmd-*.args 2>/dev/null |
  xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c 'run_case "$1"' _ {}
