#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors discs with segment items (stills, audio) beside a motion track, once per build folder:
#   stills-vcd.bin / .cue    VCD 2.0 by vcdxbuild: a high-resolution still (704x576) and a normal
#                            one (352x288), both by mpeg2enc -f 6 and mplex -f 6, as segment
#                            items a menu shows, and a 1 s PAL sequence
#   stills-svcd.bin / .cue   SVCD by vcdxbuild: a still (480x576, mpeg2enc -f 7, mplex -f 7), an
#                            audio-only segment (mplex -f 4) and a 1 s PAL MPEG-2 sequence
set -euo pipefail
out=$(realpath -m "$1") # the work below happens in a temporary folder
outputs="stills-vcd.bin stills-vcd.cue stills-svcd.bin stills-svcd.cue"
[ "$(cat "$out/.stills-authored" 2>/dev/null)" = "$outputs" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -y "$@"; }

still() { # picture source, size, mpeg2enc format, target KB, output
    quiet_ffmpeg -f lavfi -i "$1=size=$2:rate=25" -frames:v 1 -pix_fmt yuv420p \
        -f yuv4mpegpipe still.y4m
    mpeg2enc -v 0 -f "$3" -a 2 -T "$4" -o still.mpv <still.y4m
    mplex -v 0 -f "$3" -o "$5" still.mpv
}

sequence() { # target, video format, mplex format, output
    quiet_ffmpeg -f lavfi -i "testsrc=size=$([ "$1" = pal-vcd ] && echo 352x288 || echo 480x576):rate=25:duration=1" \
        -f lavfi -i "sine=frequency=440:duration=1" -target "$1" clip.mpg
    quiet_ffmpeg -i clip.mpg -map 0:v -c copy -f "$2" clip.video -map 0:a -c copy -f mp2 clip.mp2
    mplex -v 0 -f "$3" -o "$4" clip.video clip.mp2
}

videocd_xml() { # class, version, then segment files; the sequence is sequence.mpg
    local class=$1 version=$2 segments="" n=0
    shift 2
    for file in "$@"; do
        segments+="<segment-item src=\"$file\" id=\"segment-$n\"/>"
        n=$((n + 1))
    done
    cat <<XML
<?xml version="1.0"?>
<!DOCTYPE videocd PUBLIC "-//GNU//DTD VideoCD//EN" "http://www.gnu.org/software/vcdimager/videocd.dtd">
<videocd xmlns="http://www.gnu.org/software/vcdimager/1.0/" class="$class" version="$version">
  <info><album-id/><volume-count>1</volume-count><volume-number>1</volume-number>
        <restriction>0</restriction></info>
  <pvd><volume-id>STILLS</volume-id><system-id>CD-RTOS CD-BRIDGE</system-id><application-id/>
       <preparer-id/><publisher-id/></pvd>
  <segment-items>$segments</segment-items>
  <sequence-items><sequence-item src="sequence.mpg" id="sequence-0"/></sequence-items>
  <pbc>
    <selection id="menu"><bsn>1</bsn><next ref="play"/><wait>-1</wait>
      <play-item ref="segment-0"/><select ref="play"/></selection>
    <playlist id="play"><wait>0</wait>
      <play-item ref="segment-1"/><play-item ref="sequence-0"/></playlist>
  </pbc>
</videocd>
XML
}

# VCD 2.0: stills in both of its resolutions.
still testsrc2 704x576 6 120 hires.mpg
still testsrc 352x288 6 30 normal.mpg
sequence pal-vcd mpeg1video 1 sequence.mpg
videocd_xml vcd 2.0 hires.mpg normal.mpg >vcd.xml
vcdxbuild -q -c stills-vcd.cue -b stills-vcd.bin vcd.xml

# SVCD: a still and a segment of audio alone.
still testsrc2 480x576 7 60 svcd-still.mpg
quiet_ffmpeg -f lavfi -i "sine=frequency=660:duration=2" -c:a mp2 -b:a 224k -ar 44100 -ac 2 \
    -f mp2 tone.mp2
mplex -v 0 -f 4 -o audio.mpg tone.mp2
sequence pal-svcd mpeg2video 4 sequence.mpg
videocd_xml svcd 1.0 svcd-still.mpg audio.mpg >svcd.xml
vcdxbuild -q -c stills-svcd.cue -b stills-svcd.bin svcd.xml

# shellcheck disable=SC2086 # the list is words
cp $outputs "$out/"
echo "$outputs" >"$out/.stills-authored"
