# Prints, one a line, what zsh's own completion offers for the last word of a
# command line: an interactive zsh on a pseudo-terminal loads the completions
# of FOLDER, is handed the line and a Tab, and reports each match it would add.
#   zsh zsh_completes.zsh FOLDER 'COMMAND LINE'
zmodload zsh/zpty
folder=$1 line=$2

zpty shell zsh -f -i
# compadd only records here: each match it would add is printed after a byte
# 01 (which the echo of this very text shows as letters), with what it would
# put before and after it; after the completion the shell ends.
zpty -w shell "PROMPT=''; fpath=(${(q)folder} \$fpath)"
zpty -w shell "autoload -Uz compinit; compinit -u -D"
zpty -w shell "bindkey '^I' complete-word"
zpty -w shell 'compadd() {
    if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then
        builtin compadd "$@"
        return
    fi
    local -a found
    local -A given
    builtin compadd -A found "$@"
    zparseopts -E -A given P: p: S: s:
    local match
    for match in $found; do
        print -r -- $'\''\x01'\''"$IPREFIX${given[-P]}${given[-p]}$match${given[-s]}${given[-S]}"
    done
}'
zpty -w shell 'comppostfuncs=(exit)'
zpty -w shell "$line"$'\t'

local output
while zpty -r shell output; do
    # The first report shares its line with the echo of the command line.
    output=${output//[$'\r\n']/}
    [[ $output == *$'\x01'* ]] && print -r -- ${output##*$'\x01'}
done
zpty -d shell
