#!/bin/sh
# Times brindlewick-join against common tools on a 128 MiB CRLF text file,
# in alternating rounds, and prints the median of each and the ratios.
#   bench/compare.sh [ROUNDS]     (default 7; build first with scripts/build)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
join="${BRINDLEWICK_JOIN:-$root/build/src/cli/brindlewick-join}"
rounds="${1:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/in.txt"
out="$work/out.txt"

"$root/bench/make-text.sh" "$in" 128

copy() { dd if="$in" of="$out" bs=1M 2>/dev/null; }
mode0() { "$join" -q -m 0 -s , -o "$out" "$in"; }
paste0() { tr -d '\r' < "$in" | paste -sd, > "$out"; }
mode2() { "$join" -q -m 2 -x 80 -o "$out" "$in"; }
fold2() { fold -w 80 "$in" > "$out"; }
runs="copy mode0 paste0 mode2 fold2"

# Appends the run's wall time in microseconds to $work/<name>.
timed() {
    start=$(date +%s%N)
    "$1"
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >> "$work/$1"
}

r=0
while [ "$r" -lt "$rounds" ]; do
    for run in $runs; do timed "$run"; done
    r=$((r + 1))
done

median() {
    sort -n "$work/$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

awk -v rounds="$rounds" -v c="$(median copy)" -v m0="$(median mode0)" -v p="$(median paste0)" \
    -v m2="$(median mode2)" -v f="$(median fold2)" 'BEGIN {
    printf "median of %d rounds on 128 MiB of CRLF text:\n", rounds
    printf "  %-36s %8.1f ms\n", "block copy (dd bs=1M)", c / 1000
    printf "  %-36s %8.1f ms\n", "brindlewick-join -m 0 -s ,", m0 / 1000
    printf "  %-36s %8.1f ms\n", "tr -d \"\\r\" | paste -sd,", p / 1000
    printf "  %-36s %8.1f ms\n", "brindlewick-join -m 2 -x 80", m2 / 1000
    printf "  %-36s %8.1f ms\n", "fold -w 80", f / 1000
    printf "mode 0 / block copy:   %5.2f  (goal: at most 1.5)\n", m0 / c
    printf "tr|paste / mode 0:     %5.2f  (goal: at least 2)\n", p / m0
    printf "fold / mode 2:         %5.2f  (goal: at least 2)\n", f / m2
}'
