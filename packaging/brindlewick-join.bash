# bash completion for brindlewick-join                     -*- shell-script -*-
# _init_completion sets words and cword; compgen's words hold no blanks.
# shellcheck disable=SC2034,SC2207

_brindlewick_join() {
    local cur prev words cword
    _init_completion -n = || return

    local modes='0 1 2 3 all-lines every-x-lines every-x-chars until-blank-line'
    local line_breaks='crlf lf'
    case $prev in
        -m | --mode)
            COMPREPLY=($(compgen -W "$modes" -- "$cur"))
            return
            ;;
        --line-break)
            COMPREPLY=($(compgen -W "$line_breaks" -- "$cur"))
            return
            ;;
        -o | --output | --files-from)
            _filedir
            return
            ;;
        -s | --separator | -x | --count | --quote | --prefix | --suffix | --header | -h | --help | --version)
            return
            ;;
    esac

    case $cur in
        --mode=*)
            COMPREPLY=($(compgen -W "$modes" -- "${cur#*=}"))
            return
            ;;
        --line-break=*)
            COMPREPLY=($(compgen -W "$line_breaks" -- "${cur#*=}"))
            return
            ;;
        --output=* | --files-from=*)
            cur=${cur#*=}
            _filedir
            return
            ;;
        -*)
            COMPREPLY=($(compgen -W '-m --mode -s --separator -e --escapes -x --count
                -o --output --files-from --line-break --drop-bom --skip-empty --convert-utf16 --between
                --trim --quote --prefix --suffix --unique --header -q --quiet
                -h --help --version' -- "$cur"))
            return
            ;;
    esac

    _filedir
} &&
    complete -F _brindlewick_join brindlewick-join

# ex: filetype=sh
