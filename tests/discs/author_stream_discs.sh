#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors the SVCD, NTSC, VCD 1.1, ffmpeg-muxed and damaged discs for the stream tests, once per
# build folder:
#   svcd-track1.mpg, svcd-track2.mpg      MPEG-2 streams as mastered (mplex -f 4, end code last)
#   svcd.bin, svcd2336.bin                both on an SVCD (vcdimager -t svcd), 2352 and 2336 bytes
#   ntsc-track1.mpg, ntsc-track2.mpg      NTSC MPEG-1 streams as mastered (mplex -f 1)
#   ntsc.bin, vcd11.bin                   both on a VCD 2.0 and on a VCD 1.1
#   ffmpeg-svcd1.mpg, ffmpeg-svcd2.mpg    SVCD streams as ffmpeg muxed them (no end code)
#   ffmpeg-svcd.bin                       both on an SVCD as they are, no mplex
#   ffmpeg-vcd1.mpg, ffmpeg-vcd2.mpg      VCD streams as ffmpeg muxed them (no end code)
#   ffmpeg-vcd.bin, FFSEQ01.DAT           both on a VCD 2.0; the first as a .DAT file
#   damaged.bin, damaged2336.bin          ntsc.bin with its first stream's sectors 10-12 zeroed
#                                         and one user-data byte of its sector 20 flipped
#   damaged-track1.mpg                    ntsc-track1.mpg with those sectors' user data as the
#                                         damaged copy holds it
set -euo pipefail
source "$(dirname "$(realpath "$0")")/disc_tools.sh"
out=$(realpath -m "$1") # the work below happens in a temporary folder
[ -f "$out/.streams-authored" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -y "$@"; }

clip() { # output, target, picture source, size, rate, seconds, tone
    quiet_ffmpeg -f lavfi -i "$3=size=$4:rate=$5:duration=$6" \
        -f lavfi -i "sine=frequency=$7:duration=$6" -target "$2" "$1"
}

remux() { # clip, video format, video file, mplex format, output
    quiet_ffmpeg -i "$1" -map 0:v -c copy -f "$2" "$3" -map 0:a -c copy -f mp2 "$3.mp2"
    mplex -v 0 -f "$4" -o "$5" "$3" "$3.mp2"
}

# SVCD: MPEG-2 at 480x576, every track's subheaders carrying file number 1.
clip ffmpeg-svcd1.mpg pal-svcd testsrc 480x576 25 1 440
clip ffmpeg-svcd2.mpg pal-svcd testsrc2 480x576 25 1 880
remux ffmpeg-svcd1.mpg mpeg2video svcd1.m2v 4 svcd-track1.mpg
remux ffmpeg-svcd2.mpg mpeg2video svcd2.m2v 4 svcd-track2.mpg
vcdimager -t svcd -c svcd.cue -b svcd.bin svcd-track1.mpg svcd-track2.mpg >/dev/null
strip_sync_and_header svcd.bin svcd2336.bin
vcdimager -t svcd -c ffmpeg-svcd.cue -b ffmpeg-svcd.bin ffmpeg-svcd1.mpg ffmpeg-svcd2.mpg \
    >/dev/null

# NTSC VCD: 352x240 at 29.97 frames a second, on a VCD 2.0 and a VCD 1.1.
clip ntsc1.mpg ntsc-vcd testsrc 352x240 30000/1001 1 440
clip ntsc2.mpg ntsc-vcd smptebars 352x240 30000/1001 2 660
remux ntsc1.mpg mpeg1video ntsc1.m1v 1 ntsc-track1.mpg
remux ntsc2.mpg mpeg1video ntsc2.m1v 1 ntsc-track2.mpg
vcdimager -t vcd2 -c ntsc.cue -b ntsc.bin ntsc-track1.mpg ntsc-track2.mpg >/dev/null
vcdimager -t vcd11 -c vcd11.cue -b vcd11.bin ntsc-track1.mpg ntsc-track2.mpg >/dev/null

# VCD tracks as ffmpeg muxed them: vcdimager takes them as they are.
clip ffmpeg-vcd1.mpg pal-vcd testsrc 352x288 25 1 440
clip ffmpeg-vcd2.mpg pal-vcd testsrc2 352x288 25 1 880
vcdimager -t vcd2 -c ffmpeg-vcd.cue -b ffmpeg-vcd.bin ffmpeg-vcd1.mpg ffmpeg-vcd2.mpg \
    >/dev/null

first_track_as_dat ffmpeg-vcd.cue ffmpeg-vcd.bin FFSEQ01.DAT

# The damaged copy. A VCD stream's first sector is the first that carries the start tag
# (BE 08 F3 0F at byte 54), behind the track's empty front margin.
stream_start=$(perl -e 'binmode STDIN; my $n = 0;
    while (read(STDIN, $s, 2352) == 2352) {
        if (substr($s, 54, 4) eq "\xBE\x08\xF3\x0F") { print $n; exit 0 } ++$n }
    exit 1' <ntsc.bin)
cp ntsc.bin damaged.bin
# Three whole sectors as a drive leaves those it could not read...
dd if=/dev/zero of=damaged.bin bs=2352 seek=$((stream_start + 10)) count=3 conv=notrunc status=none
# ...and one user-data byte changed under its EDC.
flipped=$(( (stream_start + 20) * 2352 + 24 + 1000 ))
perl -e 'my ($path, $at) = @ARGV; open(my $f, "+<:raw", $path) or die; seek($f, $at, 0);
         read($f, my $b, 1); seek($f, $at, 0); print $f chr(ord($b) ^ 0xFF)' damaged.bin $flipped
strip_sync_and_header damaged.bin damaged2336.bin
# What the run must hold: the mastered stream, those sectors' user data as the copy has it.
cp ntsc-track1.mpg damaged-track1.mpg
for sector in 10 11 12 20; do
    dd if=damaged.bin of=damaged-track1.mpg iflag=skip_bytes,count_bytes oflag=seek_bytes \
        skip=$(( (stream_start + sector) * 2352 + 24 )) count=2324 seek=$((sector * 2324)) \
        conv=notrunc status=none
done

cp svcd-track1.mpg svcd-track2.mpg svcd.bin svcd2336.bin \
   ntsc-track1.mpg ntsc-track2.mpg ntsc.bin vcd11.bin \
   ffmpeg-svcd1.mpg ffmpeg-svcd2.mpg ffmpeg-svcd.bin \
   ffmpeg-vcd1.mpg ffmpeg-vcd2.mpg ffmpeg-vcd.bin FFSEQ01.DAT \
   damaged.bin damaged2336.bin damaged-track1.mpg "$out/"
touch "$out/.streams-authored"
