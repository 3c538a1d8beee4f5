#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors the discs whose audio the stream tests read, once per build folder:
#   karaoke.bin      a VCD whose one track's audio is dual channel (song left, voice right),
#                    as twolame encodes it for karaoke discs
#   bilingual.bin    an SVCD whose one track carries two audio streams, 224 and 128 kb/s
set -euo pipefail
out=$(realpath -m "$1") # the work below happens in a temporary folder
[ -f "$out/.audio-authored" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -y "$@"; }

# Karaoke: two tones as the two channels of one dual-channel Layer II stream.
quiet_ffmpeg -f lavfi -i "testsrc=size=352x288:rate=25:duration=1" \
    -f lavfi -i "sine=frequency=440:duration=1" -f lavfi -i "sine=frequency=660:duration=1" \
    -filter_complex "[1:a][2:a]amerge=inputs=2[a]" -map 0:v -map "[a]" -target pal-vcd \
    -c:a libtwolame -mode dual_channel -b:a 224k karaoke.mpg
quiet_ffmpeg -i karaoke.mpg -map 0:v -c copy -f mpeg1video karaoke.m1v \
    -map 0:a -c copy -f mp2 karaoke.mp2
mplex -v 0 -f 1 -o karaoke-track1.mpg karaoke.m1v karaoke.mp2
vcdimager -t vcd2 -c karaoke.cue -b karaoke.bin karaoke-track1.mpg >/dev/null

# Bilingual: a second, mono audio stream beside the first.
quiet_ffmpeg -f lavfi -i "testsrc=size=480x576:rate=25:duration=1" \
    -f lavfi -i "sine=frequency=440:duration=1" -target pal-svcd bilingual.mpg
quiet_ffmpeg -f lavfi -i "sine=frequency=880:duration=1" -ac 1 -ar 44100 -c:a mp2 -b:a 128k \
    -f mp2 second.mp2
quiet_ffmpeg -i bilingual.mpg -map 0:v -c copy -f mpeg2video bilingual.m2v \
    -map 0:a -c copy -f mp2 first.mp2
mplex -v 0 -f 4 -o bilingual-track1.mpg bilingual.m2v first.mp2 second.mp2 2>/dev/null
vcdimager -t svcd -c bilingual.cue -b bilingual.bin bilingual-track1.mpg >/dev/null

mv karaoke.bin karaoke.cue bilingual.bin bilingual.cue "$out/"
touch "$out/.audio-authored"
