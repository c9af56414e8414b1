#!/bin/bash
# Fails when any of the given programs carries a run-time search path: an entry
# of it, even an empty one (the current folder), decides where libraries load from.
#   no_runpath.sh PROGRAM...
set -eu
status=0
for program in "$@"; do
    found=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
    if [ -n "$found" ]; then
        echo "$program has a run-time search path: $found" >&2
        status=1
    fi
done
exit $status
