#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors real Video CD images for the end-to-end tests, once per build folder:
#   track1.mpg, track2.mpg  the MPEG-1 streams as mastered (mplex -f 1, ending in the end code)
#   disc.bin / disc.cue     both tracks mastered by vcdimager (2352-byte sectors)
#   disc2336.bin            the same image without sync and header (2336-byte sectors)
#   AVSEQ01.DAT             the first MPEG track as a Video CD's .DAT file (RIFF/CDXA header)
# and the same two tracks mastered by vcdxbuild, as the sheets users hand over:
#   vcdx.cue / vcdx.bin     cue sheet and one image of three MODE2/2352 tracks
#   vcdx2336.cue / .bin     the same with MODE2/2336 tracks (2336-byte sectors)
#   vcdx.toc                cdrdao TOC of three MODE2_RAW tracks, one file per track and one per
#                           pregap: vcdx_01.img, vcdx_02_pregap.img, vcdx_02.img,
#                           vcdx_03_pregap.img, vcdx_03.img (2352-byte sectors)
#   vcdx2336.toc            the same with MODE2_FORM_MIX tracks: vcdx2336_01.img ... (2336 bytes)
#   vcdx-tracks.cue         cue sheet over vcdx_*.img: one FILE per track and pregap
set -euo pipefail
source "$(dirname "$(realpath "$0")")/disc_tools.sh"
out=$(realpath -m "$1") # the work below happens in a temporary folder
outputs="track1.mpg track2.mpg disc.bin disc.cue disc2336.bin AVSEQ01.DAT
vcdx.cue vcdx.bin vcdx2336.cue vcdx2336.bin vcdx-tracks.cue
vcdx.toc vcdx_01.img vcdx_02_pregap.img vcdx_02.img vcdx_03_pregap.img vcdx_03.img
vcdx2336.toc vcdx2336_01.img vcdx2336_02_pregap.img vcdx2336_02.img vcdx2336_03_pregap.img
vcdx2336_03.img"
# The stamp lists what was authored, so a folder from before new files were added is redone.
[ "$(cat "$out/.authored" 2>/dev/null)" = "$outputs" ] && exit 0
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
strip_sync_and_header disc.bin disc2336.bin
first_track_as_dat disc.cue disc.bin AVSEQ01.DAT

# vcdxbuild writes names into its sheets as given: bare names, found beside the sheet.
vcdxgen -t vcd2 -o vcdx.xml track1.mpg track2.mpg >/dev/null
vcdxbuild -q -c vcdx.cue -b vcdx.bin vcdx.xml
vcdxbuild -q --sector-2336 -c vcdx2336.cue -b vcdx2336.bin vcdx.xml
vcdxbuild -q -i cdrdao --cdrdao-file=vcdx vcdx.xml
vcdxbuild -q -i cdrdao --cdrdao-file=vcdx2336 --sector-2336 vcdx.xml

# The cdrdao files again under a cue sheet, as rippers that split a disc into files write it:
# a pregap file holds the sectors from INDEX 00, the track's own file those from INDEX 01.
awk '$1 == "TRACK" { track++; open = 1 }
     $1 == "DATAFILE" {
         printf "FILE %s BINARY\n", $2
         if (open) printf "  TRACK %02d MODE2/2352\n", track
         open = 0
         printf "    INDEX %02d 00:00:00\n", ($2 ~ /_pregap\.img"$/) ? 0 : 1
     }' vcdx.toc >vcdx-tracks.cue

# shellcheck disable=SC2086 # the list is words
cp $outputs "$out/"
echo "$outputs" >"$out/.authored"
