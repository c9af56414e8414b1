#!/bin/sh
# Times brindlewick-join against common tools, in alternating rounds, and
# prints the median of each, the ratios and whether each goal is met:
#   - 128 MiB of CRLF text: every mode against a block copy flushed to the
#     disk (dd bs=1M conv=fsync), as a run flushes its output (the plain copy
#     is shown too), and modes 0 and 2 against tr | paste and fold;
#   - 20,000 small files (5 to 40 lines each) against cat into one file.
#   bench/compare.sh [ROUNDS]     (default 7; build first with scripts/build)
# BRINDLEWICK_JOIN names another joiner to time. Every run writes a file of
# its own, removed before the clock starts, so that no run pays for freeing
# another's output and each writes into memory just freed (on a virtual
# machine, memory never written before can cost more than the work itself).
# BENCH_REPLACE=1 keeps the previous output instead, so each run replaces it.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
join="${BRINDLEWICK_JOIN:-$root/build/src/cli/brindlewick-join}"
rounds="${1:-7}"
replace="${BENCH_REPLACE:-0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/in.txt"

"$root/bench/make-text.sh" "$in" 128
"$root/bench/make-files.sh" "$work/many" 20000

copy() { dd if="$in" of="$1" bs=1M 2>/dev/null; }
# A run flushes its output to the disk before renaming it; so does this copy.
copysync() { dd if="$in" of="$1" bs=1M conv=fsync 2>/dev/null; }
mode0() { "$join" -q -m 0 -s ', ' -o "$1" "$in"; }
mode1() { "$join" -q -m 1 -x 3 -s ', ' -o "$1" "$in"; }
mode3() { "$join" -q -m 3 -s ', ' -o "$1" "$in"; }
mode2() { "$join" -q -m 2 -x 80 -s , -o "$1" "$in"; }
mode2bare() { "$join" -q -m 2 -x 80 -o "$1" "$in"; }
paste0() { tr -d '\r' < "$in" | paste -sd, > "$1"; }
fold2() { fold -w 80 "$in" > "$1"; }
# The file names are short and relative, the same for both.
catfiles() { (cd "$work/many" && cat f*.txt > "$1"); }
joinfiles() { (cd "$work/many" && "$join" -q -o "$1" f*.txt); }
runs="copy copysync mode0 mode1 mode3 mode2 mode2bare paste0 fold2 catfiles joinfiles"

# Appends the run's wall time in microseconds to $work/<name>.
timed() {
    out="$work/out.$1"
    if [ "$replace" != 1 ]; then rm -f "$out"; fi
    start=$(date +%s%N)
    "$1" "$out"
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

medians=""
for run in $runs; do medians="$medians -v $run=$(median "$run")"; done
# shellcheck disable=SC2086
awk -v rounds="$rounds" -v replace="$replace" $medians 'BEGIN {
    printf "median of %d rounds%s:\n", rounds, replace == 1 ? " (each run replacing its previous output)" : ""
    printf "  128 MiB of CRLF text\n"
    row("block copy (dd bs=1M)", copy)
    row("block copy flushed (dd conv=fsync)", copysync)
    row("brindlewick-join -m 0 -s \", \"", mode0)
    row("brindlewick-join -m 1 -x 3 -s \", \"", mode1)
    row("brindlewick-join -m 3 -s \", \"", mode3)
    row("brindlewick-join -m 2 -x 80 -s ,", mode2)
    row("brindlewick-join -m 2 -x 80", mode2bare)
    row("tr -d \"\\r\" | paste -sd,", paste0)
    row("fold -w 80", fold2)
    printf "  20,000 small files\n"
    row("cat into one file", catfiles)
    row("brindlewick-join", joinfiles)
    printf "goals:\n"
    # A run flushes its output to the disk, so it is held to a copy that does.
    most("mode 0, \", \" / flushed block copy", mode0 / copysync, 1.15)
    most("mode 1, \", \" / flushed block copy", mode1 / copysync, 1.15)
    most("mode 3, \", \" / flushed block copy", mode3 / copysync, 1.15)
    most("mode 2, x 80, \",\" / flushed copy", mode2 / copysync, 1.5)
    most("mode 2, x 80, no separator / flushed", mode2bare / copysync, 1.2)
    most("20,000 files / cat", joinfiles / catfiles, 1.2)
    least("tr|paste / mode 0", paste0 / mode0, 2)
    least("fold / mode 2 without separator", fold2 / mode2bare, 2)
}
function row(name, us) { printf "    %-40s %8.1f ms\n", name, us / 1000 }
function most(name, ratio, goal) {
    printf "  %-38s %5.2f  (at most %s)   %s\n", name, ratio, goal, (ratio <= goal) ? "met" : "NOT MET"
}
function least(name, ratio, goal) {
    printf "  %-38s %5.2f  (at least %s)  %s\n", name, ratio, goal, (ratio >= goal) ? "met" : "NOT MET"
}'
