#!/bin/bash
# Every installed file is where it belongs, and nothing else is installed.
#   installed_layout.sh PREFIX SOURCE_DIR APP_ID "ICON SIZES"
set -eu
prefix=$1 source=$2 id=$3 sizes=$4

expected() {
    echo bin/brindlewick
    echo bin/brindlewick-join
    (cd "$source/Samples" && find . -type f | sed 's|^\./|share/brindlewick/Samples/|')
    for ts in "$source"/translations/*.ts; do
        name=${ts##*/}
        echo "share/brindlewick/translations/${name%.ts}.qm"
    done
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in $sizes; do
        echo "share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo share/man/man1/brindlewick.1
    echo share/man/man1/brindlewick-join.1
    echo share/bash-completion/completions/brindlewick-join
    echo share/zsh/vendor-completions/_brindlewick-join
    echo share/fish/vendor_completions.d/brindlewick-join.fish
    echo share/doc/brindlewick/copyright
}

diff -u <(expected | LC_ALL=C sort) \
    <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)

for program in brindlewick brindlewick-join; do
    [ -x "$prefix/bin/$program" ] || { echo "bin/$program is not executable" >&2; exit 1; }
done
for sample in "$source"/Samples/*; do
    cmp "$sample" "$prefix/share/brindlewick/Samples/${sample##*/}"
done

# "Open With" offers the window for plain text, the paths arriving through %F,
# and shells pair its window (class brindlewick) with the launcher.
entry=$prefix/share/applications/$id.desktop
for line in 'MimeType=text/plain;' 'StartupWMClass=brindlewick' 'Exec=brindlewick %F'; do
    grep -qxF "$line" "$entry" || { echo "$entry lacks the line $line" >&2; exit 1; }
done
grep -qF '<project_license>GPL-3.0-or-later</project_license>' \
    "$prefix/share/metainfo/$id.metainfo.xml" ||
    { echo "the metainfo names no licence" >&2; exit 1; }
grep -qx 'License: GPL-3+' "$prefix/share/doc/brindlewick/copyright" ||
    { echo "the copyright file names no licence" >&2; exit 1; }
