#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a completion file's tarnwick-cli completion on a few command lines, as bash would on Tab,
# and prints each line with what it offers. Arguments: the completion file, a folder of
# authored discs.
source /usr/share/bash-completion/bash_completion
source "$1"
compopt() { :; } # only callable inside a real completion
complete_line() { # the cursor at the end of the line; words split at blanks and '=' as bash does
    local line=$1
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
    COMPREPLY=()
    _tarnwick_cli tarnwick-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    echo "$line: ${COMPREPLY[*]}"
}
complete_line "tarnwick-cli -"
complete_line "tarnwick-cli --method="
complete_line "tarnwick-cli -m "
complete_line "tarnwick-cli --auto"
complete_line "tarnwick-cli -o $2/track"
complete_line "tarnwick-cli --output=$2/track"
complete_line "tarnwick-cli --retries="
complete_line "tarnwick-cli $2/vcdx.t"
complete_line "tarnwick-cli --drive="
complete_line "tarnwick-cli --drive=/dev/nu"
complete_line "tarnwick-cli --drive $2/"
complete_line "tarnwick-cli --report=$2/track"
complete_line "tarnwick-cli --report $2/vcdx.t"
complete_line "tarnwick-cli --dat=$2/AVSEQ"
