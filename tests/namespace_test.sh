#!/usr/bin/env bash
# The installed libraries define names only in namespace kelvaron (besides
# the compiler's reserved "__" names and the standard library's templates
# they instantiate),
# so that a program linking them cannot clash with its own names.
#   namespace_test.sh LIBRARY...
set -euo pipefail
status=0
for lib in "$@"; do
  foreign=$(nm -C --defined-only "$lib" | grep ' [TDBRVW] ' |
    sed 's/^[0-9a-f]* [A-Za-z] //' |
    grep -v -E -e '^(kelvaron|std|__gnu_cxx)::' \
      -e '^[^ (]+( [^ (]+)* (kelvaron|std|__gnu_cxx)::' \
      -e '^(typeinfo|typeinfo name|vtable|VTT|construction vtable|guard variable) for ' \
      -e '^DW\.ref\.' -e '^__' || true)
  if [ -n "$foreign" ]; then
    echo "$lib defines names outside namespace kelvaron:"
    printf '%s\n' "$foreign" | sed 's/^/  /'
    status=1
  fi
done
[ $status -eq 0 ] && echo "only namespace kelvaron in: $*"
exit $status
