#!/bin/sh
# Prints every speed-at-scale goal with its ratio and whether it is met:
#   1. "Add All Files In Folder" on 100,000 files in 5,000 folders against
#      find (bench/scan_bench, interleaved repetitions in one run), and the
#      window's longest gap between two turns meanwhile;
#   2. the list's own figures (bench/filelist_bench), printed as they come;
#   3. a million small files (20 to 200 bytes, 1,000 folders) joined from
#      --files-from against xargs cat into one file on the same list;
#   4. start-up: exec to the window mapped on a private Xvfb, 95th percentile
#      of 20 starts with an empty settings file, without and with 10,000
#      paths on the command line (bench/startup_probe);
#   5. the engine on 128 MiB of CRLF text: modes 0 and 3 against a block copy
#      flushed to the disk, mode 2 with a one-byte separator against cat of
#      the text twice, flushed too (the same bytes written; a run flushes its
#      output, so the copies do), and the peak memory of every mode.
#   bench/scale.sh [ROUNDS]     (default 5; build first with scripts/build)
# SCALE_FILES sets the number of small files (default 1000000). Times are
# medians of alternating rounds. Generated trees live in a temporary folder
# that is removed at the end.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BRINDLEWICK_BUILD:-$root/build}"
join="$build/src/cli/brindlewick-join"
window="$build/src/app/brindlewick"
rounds="${1:-5}"
files="${SCALE_FILES:-1000000}"
work="$(mktemp -d)"
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

median() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The 95th percentile: the smallest value with 95 % of the values at or below it.
p95() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { i = int(NR * 0.95); if (i < NR * 0.95) i++; print v[i] }'
}
verdict() { # NAME VALUE GOAL UNIT
    awk -v name="$1" -v value="$2" -v goal="$3" -v unit="$4" 'BEGIN {
        printf "  %-52s %8.2f%-3s (at most %s%s)  %s\n", name, value, unit, goal, unit, (value <= goal) ? "met" : "NOT MET"
    }'
}
# Appends the wall time of "$@" in microseconds to the file $timefile.
timed() {
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >> "$timefile"
}

echo "goals, medians of $rounds rounds:"

# 1. The folder scan.
if ! "$build/bench/scan_bench" --benchmark_repetitions="$rounds" --benchmark_enable_random_interleaving=true \
    --benchmark_out="$work/scan.json" --benchmark_out_format=json > "$work/scan.log" 2>&1; then
    echo "scale.sh: scan_bench failed:" >&2
    tail -5 "$work/scan.log" >&2
    exit 1
fi
# Each repetition's time (the aggregates are left out), and the longest gap.
awk -v work="$work" '
    /^ *"name":/ { name = $2; gsub(/[",]|\/real_time/, "", name) }
    /^ *"run_type":/ { kind = $2 }
    /"real_time":/ && kind ~ /iteration/ { t = $2; sub(/,/, "", t); print t + 0 > (work "/" name) }
    /"max_gap_ms":/ && kind ~ /iteration/ { g = $2 + 0; if (g > gap) gap = g }
    END { print gap + 0 > (work "/gap") }' "$work/scan.json"
scan=$(median "$work/ScanTree")
find=$(median "$work/Find")
echo "  1. folder scan, 100,000 files in 5,000 folders: $scan ms, find $find ms"
verdict "scan / find" "$(echo "$scan $find" | awk '{ print $1 / $2 }')" 1.0 ""
verdict "longest gap between the window's turns" "$(cat "$work/gap")" 50 " ms"

# 2. The list's own figures.
echo "  2. the file list (bench/filelist_bench):"
"$build/bench/filelist_bench" 2>/dev/null | awk '/^[A-Z][A-Za-z]/ && !/^(Run|CPU|Load|Benchmark)/' > "$work/list"
sed 's/^/     /' "$work/list"
# The million-entry figures against their goals, one tab-separated line each:
# every change and its undo, the two sorts, a page of scrolling (within one of
# the window's turns) and the memory per entry.
awk 'BEGIN { OFS = "\t" }
    /^Million/ && !/^MillionMemory/ {
        name = $1; sub(/\/iterations:.*/, "", name); sub(/^Million/, "", name)
        sub(/\/undo:1/, ", undone", name); sub(/\/undo:0/, "", name)
        goal = (name ~ /^(SortByName|RemoveDuplicates)$/) ? 500 : (name ~ /^ScrollPage/) ? 50 : 100
        print "1,000,000 entries: " name, ($3 == "us") ? $2 / 1000 : $2, goal, " ms"
    }
    match($0, /bytes_per_entry=[0-9.]+/) {
        print "1,000,000 entries: bytes per entry", substr($0, RSTART + 16, RLENGTH - 16), 200, " B"
    }' "$work/list" | while IFS="$(printf '\t')" read -r name value goal unit; do
    verdict "$name" "$value" "$goal" "$unit"
done

# 3. A million small files.
"$build/bench/make_small_files" "$work/small" "$files" "$work/small.list"
catsmall() { xargs -d '\n' cat < "$work/small.list" > "$work/out.cat"; }
joinsmall() { "$join" -q --files-from "$work/small.list" -o "$work/out.join"; }
r=0
while [ "$r" -lt "$rounds" ]; do
    for run in catsmall joinsmall; do
        rm -f "$work/out.cat" "$work/out.join"
        timefile="$work/$run"
        timed "$run"
    done
    r=$((r + 1))
done
rm -rf "$work/small" "$work/out.cat" "$work/out.join"
catsmall=$(median "$work/catsmall")
joinsmall=$(median "$work/joinsmall")
echo "  3. $files small files from --files-from: $((joinsmall / 1000)) ms, xargs cat $((catsmall / 1000)) ms"
verdict "brindlewick-join / xargs cat" "$(echo "$joinsmall $catsmall" | awk '{ print $1 / $2 }')" 1.2 ""

# 4. Start-up on a private display, with settings of its own.
home="$work/home"
settings="$home/.config/Vellamont/Vellamont.ini"
mkdir -p "$(dirname "$settings")" "$work/runtime"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3> "$work/display" 2> /dev/null &
xvfb=$!
tries=0
while [ ! -s "$work/display" ] && [ "$tries" -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
"$build/bench/make_small_files" "$work/paths" 10000 "$work/paths.list" > /dev/null
start() { # RUNS-FILE [PATH...]
    out="$1"
    shift
    : > "$settings"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime" \
        DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb \
        "$build/bench/startup_probe" 1 "$window" "$@" >> "$out" 2>/dev/null
}
# The two kinds of start alternate, so a slower stretch of the machine
# weighs on both alike.
i=0
while [ "$i" -lt 20 ]; do
    start "$work/start.empty"
    # The paths hold no blanks: the temporary folder's name has none.
    # shellcheck disable=SC2046
    start "$work/start.paths" $(cat "$work/paths.list")
    i=$((i + 1))
done
kill "$xvfb" 2>/dev/null || true
xvfb=""
echo "  4. start-up, exec to the window shown, 20 starts:"
verdict "95th percentile, empty settings" "$(p95 "$work/start.empty")" 100 " ms"
verdict "95th percentile, 10,000 paths given" "$(p95 "$work/start.paths")" 150 " ms"

# 5. The engine.
in="$work/in.txt"
"$root/bench/make-text.sh" "$in" 128
copysync() { dd if="$in" of="$1" bs=1M conv=fsync 2>/dev/null; }
cattwice() { cat "$in" "$in" > "$1" && sync "$1"; }
mode0() { "$join" -q -m 0 -s ', ' -o "$1" "$in"; }
mode3() { "$join" -q -m 3 -s ', ' -o "$1" "$in"; }
# A count beyond the text: no line breaks, so twice the bytes, as cat writes.
mode2() { "$join" -q -m 2 -x 2000000000 -s , -o "$1" "$in"; }
r=0
while [ "$r" -lt "$rounds" ]; do
    for run in copysync cattwice mode0 mode3 mode2; do
        rm -f "$work/out.$run"
        timefile="$work/$run"
        timed "$run" "$work/out.$run"
    done
    r=$((r + 1))
done
peak=0
for args in "-m 0 -s ," "-m 1 -x 3 -s ," "-m 2 -x 80 -s ," "-m 3 -s ,"; do
    # shellcheck disable=SC2086
    kib=$(/usr/bin/time -f %M "$join" -q $args -o "$work/out.memory" "$in" 2>&1 >/dev/null)
    if [ "$kib" -gt "$peak" ]; then peak=$kib; fi
done
echo "  5. the engine on 128 MiB:"
for run in copysync cattwice mode0 mode3 mode2; do eval "$run=$(median "$work/$run")"; done
verdict "mode 0, \", \" / flushed block copy (dd)" "$(echo "$mode0 $copysync" | awk '{ print $1 / $2 }')" 1.1 ""
verdict "mode 3, \", \" / flushed block copy (dd)" "$(echo "$mode3 $copysync" | awk '{ print $1 / $2 }')" 1.1 ""
verdict "mode 2, \",\" / cat DATA DATA, flushed" "$(echo "$mode2 $cattwice" | awk '{ print $1 / $2 }')" 1.0 ""
verdict "peak memory of any mode" "$(echo "$peak" | awk '{ print $1 / 1024 }')" 16 " MiB"
