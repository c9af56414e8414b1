#!/bin/sh
# Peak resident memory of brindlewick-join in every mode on 1 GiB of input.
#   bench/memory.sh      (build first with scripts/build; needs GNU time)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
join="${BRINDLEWICK_JOIN:-$root/build/src/cli/brindlewick-join}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/bench/make-text.sh" "$work/in.txt" 1024
for args in "-m 0 -s ," "-m 1 -x 3 -s ," "-m 2 -x 80 -s ," "-m 3 -s ,"; do
    # shellcheck disable=SC2086
    kib=$(/usr/bin/time -f %M "$join" -q $args -o "$work/out.txt" "$work/in.txt" 2>&1 >/dev/null)
    echo "$kib" | awk -v args="$args" '{
        printf "%-18s peak %6.1f MiB (goal: under 16)  %s\n", args, $1 / 1024, ($1 < 16 * 1024) ? "met" : "NOT MET"
    }'
done
