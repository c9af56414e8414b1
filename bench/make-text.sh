#!/bin/sh
# Usage: make-text.sh FILE MEBIBYTES
# Writes MEBIBYTES MiB of CRLF text: lines of 40 to 120 letters, now and then
# a blank line, repeated from one 1 MiB block so it is quick to make.
set -eu
file="$1"
size="$2"
block="$file.block"
awk 'BEGIN {
    srand(7)
    while (total < 1100000) {
        n = 40 + int(rand() * 80); line = ""
        for (j = 0; j < n; j++) line = line sprintf("%c", 97 + int(rand() * 26))
        printf "%s\r\n", line; total += n + 2
        if (rand() < 0.05) { printf "\r\n"; total += 2 }
    }
}' | head -c 1048576 > "$block"
i=0
while [ "$i" -lt "$size" ]; do cat "$block"; i=$((i + 1)); done > "$file"
rm -f "$block"
