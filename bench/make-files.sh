#!/bin/sh
# Usage: make-files.sh FOLDER COUNT
# Writes COUNT small CRLF text files f00000.txt ... into FOLDER (made if
# missing): 5 to 40 lines each of 40 to 120 letters, the same every time.
set -eu
folder="$1"
count="$2"
mkdir -p "$folder"
awk -v folder="$folder" -v count="$count" 'BEGIN {
    srand(11)
    for (f = 0; f < count; f++) {
        name = sprintf("%s/f%05d.txt", folder, f)
        lines = 5 + int(rand() * 36)
        for (l = 0; l < lines; l++) {
            n = 40 + int(rand() * 80); line = ""
            for (j = 0; j < n; j++) line = line sprintf("%c", 97 + int(rand() * 26))
            printf "%s\r\n", line > name
        }
        close(name)
    }
}'
