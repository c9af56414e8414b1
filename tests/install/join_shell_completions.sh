#!/bin/bash
# The installed zsh and fish completions offer exactly the options the
# installed --help lists, load without an error, and complete the values of
# --mode and --line-break (also after bundled flags) and file names for the lists.
#   join_shell_completions.sh PREFIX
set -u
prefix=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
zsh_file=$prefix/share/zsh/vendor-completions/_brindlewick-join
fish_file=$prefix/share/fish/vendor_completions.d/brindlewick-join.fish
for shell in zsh fish; do
    command -v $shell >/dev/null ||
        { echo "$shell is missing (scripts/install-deps installs it)" >&2; exit 1; }
done

failed=0
same() {
    if [ "$2" != "$3" ]; then
        printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2
        failed=1
    fi
}

help_options=$("$prefix/bin/brindlewick-join" --help | grep -E '^ {1,8}-' |
    sed -E 's/^ +//; s/  .*//' | grep -oE '(^|[ ,])--?[A-Za-z0-9][A-Za-z0-9-]*' |
    sed 's/^[ ,]*//' | LC_ALL=C sort -u)
[ -n "$help_options" ] || { echo "no options found in --help" >&2; exit 1; }

zsh -n "$zsh_file" || { echo "$zsh_file does not parse" >&2; failed=1; }
head -n 1 "$zsh_file" | grep -qx '#compdef brindlewick-join' ||
    { echo "$zsh_file does not start with #compdef" >&2; failed=1; }
same "options in $zsh_file" "$help_options" \
    "$(grep -oE "^ +'\*--?[A-Za-z0-9][A-Za-z0-9-]*" "$zsh_file" | sed -E "s/^ +'\*//" |
        LC_ALL=C sort -u)"

# What zsh offers for the command line.
zsh_offers() {
    HOME=$folder/home ZDOTDIR=$folder/home timeout 60 zsh -f "$here/zsh_completes.zsh" \
        "$prefix/share/zsh/vendor-completions" "brindlewick-join $1" | LC_ALL=C sort
}
# What fish offers for the command line, without the descriptions.
fish_offers() {
    HOME=$folder/home XDG_CONFIG_HOME=$folder/home XDG_DATA_HOME=$folder/home \
        fish --no-config -c "source '$fish_file'; complete -C'brindlewick-join $1'" |
        cut -f1 | LC_ALL=C sort
}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/home" "$folder/work" && cd "$folder/work" && : >notes.txt
same "zsh: -" "$help_options" "$(zsh_offers - | LC_ALL=C sort -u)"
same "zsh: --mode=every" "$(printf '%s\n' --mode=every-x-chars --mode=every-x-lines)" \
    "$(zsh_offers --mode=every)"
same "zsh: -qm" "$(printf '%s\n' 0 1 2 3 all-lines every-x-chars every-x-lines until-blank-line)" \
    "$(zsh_offers '-qm ')"
same "zsh: --line-break" "$(printf '%s\n' crlf lf)" "$(zsh_offers '--line-break ')"
same "zsh: --files0-from no" "notes.txt" "$(zsh_offers '--files0-from no')"
same "zsh: -s ''" "" "$(zsh_offers '-s ')"
same "fish: -" "$help_options" "$(fish_offers - | LC_ALL=C sort -u)"
same "fish: --mode every" "$(printf '%s\n' every-x-chars every-x-lines)" "$(fish_offers '--mode every')"
same "fish: --line-break=" "$(printf '%s\n' --line-break=crlf --line-break=lf)" \
    "$(fish_offers '--line-break=')"
same "fish: --files0-from no" "notes.txt" "$(fish_offers '--files0-from no')"
same "fish: -s ''" "" "$(fish_offers '-s ')"
exit $failed
