# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Shell helpers the disc-authoring scripts share; sourced, not run.

# A 2352-byte image without the 16 bytes of sync and header of each sector: 2336 bytes a sector.
strip_sync_and_header() { # 2352-byte image, 2336-byte image
    perl -e 'binmode STDIN; binmode STDOUT;
             while (read(STDIN, $s, 2352) == 2352) { print substr($s, 16) }' <"$1" >"$2"
}

# msf "MM:SS:FF" of a cue INDEX line to a sector number.
msf_to_sector() { IFS=: read -r m s f <<<"$1"; echo $(( (10#$m * 60 + 10#$s) * 75 + 10#$f )); }

index_of() { # cue sheet, track number, index number: its msf
    awk -v t="$(printf '%02d' "$2")" -v i="$(printf '%02d' "$3")" \
        '{ sub(/\r$/, "") } $1 == "TRACK" { cur = $2 } $1 == "INDEX" && cur == t && $2 == i { print $3 }' "$1"
}

# A Video CD's .DAT file as a copy off the disc gives it: the 44-byte RIFF/CDXA header, then the
# raw sectors of the cue's track 2 (the first MPEG track) from its INDEX 01 to track 3's INDEX 00.
first_track_as_dat() { # cue sheet, its 2352-byte image, .DAT file
    local first last bytes
    first=$(msf_to_sector "$(index_of "$1" 2 1)")
    last=$(msf_to_sector "$(index_of "$1" 3 0)")
    bytes=$(( (last - first) * 2352 ))
    {
        perl -e 'binmode STDOUT; my $n = shift;
                 print pack("a4 V a4 a4 V a16 a4 V", "RIFF", $n + 36, "CDXA", "fmt ", 16, "", "data", $n)' $bytes
        dd if="$2" bs=2352 skip="$first" count=$((last - first)) status=none
    } >"$3"
}
