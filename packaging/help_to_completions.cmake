# Writes the bash, zsh and fish completions of a program from its --help text,
# so a new option is completed in every shell without a second edit.
#   cmake -DPROGRAM=exe -DBASH=out.bash -DZSH=_out -DFISH=out.fish -P help_to_completions.cmake
#
# The options are the lines of --help that help_to_man.cmake reads as options:
# a head "  -x, --long VALUE  text" indented by at most 8 blanks, deeper lines
# continuing its text. What an option's value completes to:
# - file names when the value is called FILE, PATH or LIST;
# - the words its text lists, when it is nothing but a list of them ("crlf or
#   lf", "0, 1, 2 or 3, or all-lines, ..."), after a colon if it has one and
#   leaving out what stands in parentheses or after a semicolon;
# - nothing otherwise (free text, such as a separator or a count).
cmake_minimum_required(VERSION 3.25)
foreach(required PROGRAM BASH ZSH FISH)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "help_to_completions.cmake: ${required} is not set")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/help_lines.cmake")
get_filename_component(program "${PROGRAM}" NAME_WE)
string(MAKE_C_IDENTIFIER "${program}" function)

# Reads the options into option_<n>_short, _long, _value and _text.
set(count 0)
set(current "")
foreach(line IN LISTS lines)
    set(depth 0)
    if(line MATCHES "^( +)")
        string(LENGTH "${CMAKE_MATCH_1}" depth)
    endif()
    if(line MATCHES "^ +-" AND depth LESS_EQUAL 8)
        math(EXPR count "${count} + 1")
        set(current option_${count})
        set(text "")
        if(line MATCHES "^ +(-[^ ]*( [^ ]+)*)  +([^ ].*)$")
            set(head "${CMAKE_MATCH_1}")
            set(text "${CMAKE_MATCH_3}")
        else()
            string(STRIP "${line}" head)
        endif()
        set(${current}_short "")
        set(${current}_long "")
        set(${current}_value "")
        set(${current}_text "${text}")
        string(REPLACE " " ";" words "${head}")
        foreach(word IN LISTS words)
            string(REGEX REPLACE ",$" "" word "${word}")
            if(word MATCHES "^--([A-Za-z0-9][A-Za-z0-9-]*)$")
                set(${current}_long "${CMAKE_MATCH_1}")
            elseif(word MATCHES "^-([A-Za-z0-9])$")
                set(${current}_short "${CMAKE_MATCH_1}")
            elseif(word MATCHES "^[A-Z][A-Z0-9_]*$")
                set(${current}_value "${word}")
            endif()
        endforeach()
    elseif(NOT current STREQUAL "" AND depth GREATER 8)
        string(STRIP "${line}" line)
        string(APPEND ${current}_text " ${line}")
    else()
        set(current "")
    endif()
endforeach()
if(count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help lists no options")
endif()

# The words an option's text lists as its only values, or nothing.
function(listed_words out text)
    string(REPLACE "${semicolon}" ";" text "${text}")
    string(REGEX REPLACE "\\([^()]*\\)" "" text "${text}")
    string(REGEX REPLACE ";.*" "" text "${text}")
    if(text MATCHES ":(.*)$")
        set(text "${CMAKE_MATCH_1}")
    endif()
    string(REGEX REPLACE ",? or |, " "," text "${text}")
    string(REPLACE "," ";" items "${text}")
    set(words "")
    foreach(item IN LISTS items)
        string(STRIP "${item}" item)
        if(NOT item MATCHES "^[A-Za-z0-9][A-Za-z0-9_.-]*$")
            set(${out} "" PARENT_SCOPE)
            return()
        endif()
        list(APPEND words "${item}")
    endforeach()
    list(LENGTH words length)
    if(length LESS 2)
        set(words "")
    endif()
    string(REPLACE ";" " " words "${words}")
    set(${out} "${words}" PARENT_SCOPE)
endfunction()

# The first line of an option's text as one shell word in single quotes:
# "'" cannot stand inside them, so it closes, adds an escaped one and reopens.
function(shell_quoted out text)
    string(REPLACE "'" "'\\''" text "${text}")
    set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

set(all_options "")
set(bash_value_cases "")
set(bash_attached_cases "")
set(bash_file_options "")
set(bash_text_options "")
set(zsh_arguments "")
set(fish_lines "")
foreach(n RANGE 1 ${count})
    set(short "${option_${n}_short}")
    set(long "${option_${n}_long}")
    set(value "${option_${n}_value}")
    set(text "${option_${n}_text}")
    # The summary shown beside an option, as shells show one short line: its
    # text up to the first semicolon, without what stands in parentheses, and
    # when that is still long, up to the last comma that keeps it short.
    string(REPLACE "${semicolon}" ";" summary "${text}")
    string(REGEX REPLACE "\\([^()]*\\)" "" summary "${summary}")
    string(REGEX REPLACE ";.*" "" summary "${summary}")
    string(REGEX REPLACE " +" " " summary "${summary}")
    string(REPLACE " ," "," summary "${summary}")
    string(STRIP "${summary}" summary)
    string(LENGTH "${summary}" length)
    if(length GREATER 60)
        string(SUBSTRING "${summary}" 0 60 head)
        string(FIND "${head}" ", " comma REVERSE)
        if(comma GREATER 0)
            string(SUBSTRING "${summary}" 0 ${comma} summary)
        endif()
    endif()
    string(REGEX REPLACE ",$" "" summary "${summary}")
    string(REPLACE "${open_bracket}" "[" summary "${summary}")
    string(REPLACE "${close_bracket}" "]" summary "${summary}")

    set(spellings "")
    if(NOT short STREQUAL "")
        list(APPEND spellings "-${short}")
    endif()
    if(NOT long STREQUAL "")
        list(APPEND spellings "--${long}")
    endif()
    string(REPLACE ";" " " words_of_spellings "${spellings}")
    string(APPEND all_options " ${words_of_spellings}")
    string(REPLACE ";" " | " bash_pattern "${spellings}")

    set(kind text)
    set(words "")
    if(value STREQUAL "")
        set(kind flag)
    elseif(value MATCHES "^(FILE|PATH|LIST)$")
        set(kind file)
    else()
        listed_words(words "${text}")
        if(NOT words STREQUAL "")
            set(kind words)
        endif()
    endif()

    # bash: the value after the option, as a word of its own or after "=".
    if(kind STREQUAL "words")
        string(APPEND bash_value_cases "        ${bash_pattern})\n"
            "            COMPREPLY=($(compgen -W '${words}' -- \"$cur\"))\n"
            "            return\n            ;;\n")
        if(NOT long STREQUAL "")
            string(APPEND bash_attached_cases "        --${long}=*)\n"
                "            COMPREPLY=($(compgen -W '${words}' -- \"\${cur#*=}\"))\n"
                "            return\n            ;;\n")
        endif()
    elseif(kind STREQUAL "file")
        list(APPEND bash_file_options ${spellings})
    elseif(kind STREQUAL "text")
        list(APPEND bash_text_options ${spellings})
    endif()

    # zsh: the words given to _arguments; an option may be given again, as the last one wins
    # or, for lists, each one counts.
    set(zsh_summary "${summary}")
    string(REPLACE "\\" "\\\\" zsh_summary "${zsh_summary}")
    string(REPLACE "[" "\\[" zsh_summary "${zsh_summary}")
    string(REPLACE "]" "\\]" zsh_summary "${zsh_summary}")
    if(kind STREQUAL "flag")
        set(zsh_action "")
    elseif(kind STREQUAL "file")
        set(zsh_action ":${value}:_files")
    elseif(kind STREQUAL "words")
        set(zsh_action ":${value}:(${words})")
    else()
        set(zsh_action ":${value}: ")
    endif()
    foreach(spelling IN LISTS spellings)
        set(form "${spelling}")
        if(NOT kind STREQUAL "flag")
            if(spelling MATCHES "^--")
                string(APPEND form "=")
            else()
                string(APPEND form "+")
            endif()
        endif()
        shell_quoted(argument "*${form}[${zsh_summary}]${zsh_action}")
        string(APPEND zsh_arguments "    ${argument} \\\n")
    endforeach()

    # fish: one complete line per option.
    set(fish "complete -c ${program}")
    if(NOT short STREQUAL "")
        string(APPEND fish " -s ${short}")
    endif()
    if(NOT long STREQUAL "")
        string(APPEND fish " -l ${long}")
    endif()
    set(fish_summary "${summary}")
    string(REPLACE "\\" "\\\\" fish_summary "${fish_summary}")
    string(REPLACE "'" "\\'" fish_summary "${fish_summary}")
    string(APPEND fish " -d '${fish_summary}'")
    if(kind STREQUAL "file")
        string(APPEND fish " -r -F")
    elseif(kind STREQUAL "words")
        string(APPEND fish " -x -a '${words}'")
    elseif(kind STREQUAL "text")
        string(APPEND fish " -x")
    endif()
    string(APPEND fish_lines "${fish}\n")
endforeach()
string(STRIP "${all_options}" all_options)

set(bash_other_cases "")
if(NOT bash_file_options STREQUAL "")
    string(REPLACE ";" " | " pattern "${bash_file_options}")
    string(APPEND bash_other_cases "        ${pattern})\n            _filedir\n            return\n            ;;\n")
    set(attached "")
    foreach(spelling IN LISTS bash_file_options)
        if(spelling MATCHES "^--")
            list(APPEND attached "${spelling}=*")
        endif()
    endforeach()
    if(NOT attached STREQUAL "")
        string(REPLACE ";" " | " pattern "${attached}")
        string(APPEND bash_attached_cases "        ${pattern})\n            cur=\${cur#*=}\n"
            "            _filedir\n            return\n            ;;\n")
    endif()
endif()
if(NOT bash_text_options STREQUAL "")
    string(REPLACE ";" " | " pattern "${bash_text_options}")
    string(APPEND bash_other_cases "        ${pattern})\n            return\n            ;;\n")
endif()

set(bash "# bash completion for ${program}                     -*- shell-script -*-
# Written from the output of ${program} --help at build time.
# _init_completion sets words and cword; compgen's words hold no blanks.
# shellcheck disable=SC2034,SC2207

_${function}() {
    local cur prev words cword
    _init_completion -n = || return

    case $prev in
${bash_value_cases}${bash_other_cases}    esac

    case $cur in
${bash_attached_cases}        -*)
            COMPREPLY=($(compgen -W '${all_options}' -- \"$cur\"))
            return
            ;;
    esac

    _filedir
} &&
    complete -F _${function} ${program}

# ex: filetype=sh
")

set(zsh "#compdef ${program}
# zsh completion for ${program}, written from its --help at build time.
# -s: short options bundle; -S: after --, every word is a file.

_arguments -s -S \\
${zsh_arguments}    '*:file:_files'
")

set(fish "# fish completion for ${program}, written from its --help at build time.
${fish_lines}")

foreach(shell bash zsh fish)
    string(TOUPPER "${shell}" variable)
    set(text "${${shell}}")
    string(REPLACE "${semicolon}" ";" text "${text}")
    string(REPLACE "${open_bracket}" "[" text "${text}")
    string(REPLACE "${close_bracket}" "]" text "${text}")
    file(WRITE "${${variable}}.new" "${text}")
    file(RENAME "${${variable}}.new" "${${variable}}")
endforeach()
