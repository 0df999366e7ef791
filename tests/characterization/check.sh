#!/usr/bin/env bash
# The characterization test: runs the built program over every recorded case
# and compares each output byte for byte with what is recorded. A difference
# is a fault, unless the change alters that output on purpose: then exactly
# the affected texts are recorded again (see README.md).
#   check.sh KELVARON
set -u
here=$(cd "$(dirname "$0")" && pwd)
got=$(mktemp -d)
trap 'rm -rf "$got"' EXIT
"$here/characterize.sh" "$1" "$here/cases" "$got" || exit 1
if diff -r -u "$here/expected" "$got" > "$got.diff"; then
  echo "characterization: $(ls "$here/expected" | wc -l) cases agree"
  rm -f "$got.diff"
  exit 0
fi
head -n 200 "$got.diff"
echo "characterization: $(grep -c '^diff ' "$got.diff") cases differ"
rm -f "$got.diff"
exit 1
