#!/bin/sh
# Peak resident memory of brindlewick-join in every mode on 1 GiB of input,
# then of --unique on 10 million lines of which 1 million are distinct (its
# memory grows with the distinct items, so it has no goal of 16 MiB).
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

awk 'BEGIN { srand(11); for (i = 0; i < 10000000; i++) printf "item-%d\r\n", int(rand() * 1000000) }' \
    >"$work/repeating.txt"
rm -f "$work/in.txt"
start=$(date +%s.%N)
kib=$(/usr/bin/time -f %M "$join" -q -m 0 -s , --unique -o "$work/out.txt" "$work/repeating.txt" 2>&1 >/dev/null)
end=$(date +%s.%N)
distinct=$(tr ',' '\n' <"$work/out.txt" | grep -c .)
echo "$kib $start $end $distinct" | awk '{
    printf "--unique, 10M lines  peak %6.1f MiB for %d distinct items, %.1f s\n", $1 / 1024, $4, $3 - $2
}'
