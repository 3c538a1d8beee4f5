#!/usr/bin/env bash
# Authors real Video CD images for the end-to-end tests, once per build folder:
#   track1.mpg, track2.mpg  the MPEG-1 streams as mastered (mplex -f 1, ending in the end code)
#   disc.bin / disc.cue     both tracks mastered by vcdimager (2352-byte sectors)
#   disc2336.bin            the same image without sync and header (2336-byte sectors)
#   AVSEQ01.DAT             the first MPEG track as a Video CD's .DAT file (RIFF/CDXA header)
set -euo pipefail
out=$(realpath -m "$1") # the work below happens in a temporary folder
[ -f "$out/.authored" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

author_track() { # number, test source, tone
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$2=size=352x288:rate=25:duration=1" \
        -f lavfi -i "sine=frequency=$3:duration=1" -target pal-vcd clip$1.mpg
    ffmpeg -hide_banner -loglevel error -y -i clip$1.mpg \
        -map 0:v -c copy -f mpeg1video video$1.m1v -map 0:a -c copy -f mp2 audio$1.mp2
    mplex -v 0 -f 1 -o track$1.mpg video$1.m1v audio$1.mp2
}
author_track 1 testsrc 440
author_track 2 testsrc2 880
vcdimager -t vcd2 -c disc.cue -b disc.bin track1.mpg track2.mpg >/dev/null

# Without the 16 bytes of sync and header, every sector is 2336 bytes.
perl -e 'binmode STDIN; binmode STDOUT;
         while (read(STDIN, $s, 2352) == 2352) { print substr($s, 16) }' <disc.bin >disc2336.bin

# msf "MM:SS:FF" of a cue INDEX line to a sector number.
msf_to_sector() { IFS=: read -r m s f <<<"$1"; echo $(( (10#$m * 60 + 10#$s) * 75 + 10#$f )); }
index_of() { # track number, index number
    awk -v t="$(printf '%02d' "$1")" -v i="$(printf '%02d' "$2")" \
        '{ sub(/\r$/, "") } $1 == "TRACK" { cur = $2 } $1 == "INDEX" && cur == t && $2 == i { print $3 }' disc.cue
}
# The first MPEG track is the cue's track 2: from its INDEX 01 to track 3's INDEX 00,
# behind the 44-byte RIFF/CDXA header a .DAT file begins with.
first=$(msf_to_sector "$(index_of 2 1)")
last=$(msf_to_sector "$(index_of 3 0)")
bytes=$(( (last - first) * 2352 ))
{
    perl -e 'binmode STDOUT; my $n = shift;
             print pack("a4 V a4 a4 V a16 a4 V", "RIFF", $n + 36, "CDXA", "fmt ", 16, "", "data", $n)' $bytes
    dd if=disc.bin bs=2352 skip="$first" count=$((last - first)) status=none
} >AVSEQ01.DAT

cp track1.mpg track2.mpg disc.bin disc.cue disc2336.bin AVSEQ01.DAT "$out/"
touch "$out/.authored"
