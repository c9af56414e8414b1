#!/bin/bash
# The installed bash completion offers every option the installed --help lists,
# the values of --mode and --line-break, and file names elsewhere.
#   join_completion.sh PREFIX
set -u
prefix=$1
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090,SC1091
source "$prefix/share/bash-completion/completions/brindlewick-join"
declare -F _init_completion >/dev/null ||
    { echo "bash-completion is missing (scripts/install-deps installs it)" >&2; exit 1; }
declare -F _brindlewick_join >/dev/null ||
    { echo "the completion does not define _brindlewick_join" >&2; exit 1; }

# Prints what completing the last word of "brindlewick-join WORD..." offers.
offers() {
    COMP_WORDS=(brindlewick-join "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _brindlewick_join brindlewick-join "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

failed=0
expect() {
    local wanted=$1
    shift
    local got
    got=$(offers "$@")
    if [ "$got" != "$wanted" ]; then
        printf 'completing "%s": expected\n%s\ngot\n%s\n' "$*" "$wanted" "$got" >&2
        failed=1
    fi
}

help_options=$("$prefix/bin/brindlewick-join" --help | grep -E '^ {1,8}-' |
    sed -E 's/^ +//; s/  .*//' | grep -oE '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' |
    sed 's/^[ ,]*//' | LC_ALL=C sort -u)
expect "$help_options" -
expect "$(printf '%s\n' --line-break)" --line
expect "$(printf '%s\n' every-x-chars every-x-lines)" -m every
expect "$(printf '%s\n' every-x-chars every-x-lines)" --mode=every
expect "$(printf '%s\n' lf)" --line-break=l
expect "$(printf '%s\n' crlf lf)" --line-break ''
expect "" -s ''
# Their texts are the user's own: nothing is offered, not even file names.
for option in --quote --prefix --suffix --header; do
    expect "" "$option" ''
done

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && : >notes.txt && : >other.log
expect "$(printf '%s\n' notes.txt)" -m 0 no
expect "$(printf '%s\n' notes.txt)" -o no
expect "$(printf '%s\n' notes.txt)" --output=no
exit $failed
