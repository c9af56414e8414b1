#!/bin/bash
# The installed brindlewick-join runs, and its man page documents exactly the
# options its --help lists, and renders without a warning.
#   join_help_matches_man.sh PREFIX VERSION
set -eu
prefix=$1 version=$2
page=$prefix/share/man/man1/brindlewick-join.1

# The option names of a head such as "-m, --mode MODE", one per line.
option_names() {
    grep -oE '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed 's/^[ ,]*//' | LC_ALL=C sort -u
}

help=$("$prefix/bin/brindlewick-join" --help)
from_help=$(printf '%s\n' "$help" | grep -E '^ {1,8}-' | sed -E 's/^ +//; s/  .*//' | option_names)
from_page=$(sed -n '/^\.TP$/{n;p;}' "$page" | sed 's/\\-/-/g; s/\\f[BIRP]//g' | option_names)

[ -n "$from_help" ] || { echo "no options found in --help" >&2; exit 1; }
diff -u <(printf '%s\n' "$from_help") <(printf '%s\n' "$from_page")

grep -q "^\.TH BRINDLEWICK-JOIN 1 .*\"Brindlewick $version\"" "$page" ||
    { echo "the page does not name version $version" >&2; exit 1; }
for page in "$page" "$prefix/share/man/man1/brindlewick.1"; do
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { printf '%s: %s\n' "$page" "$warnings" >&2; exit 1; }
done
