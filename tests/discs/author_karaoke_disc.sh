#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors a karaoke disc as such discs were made, once per build folder: several songs in one
# MPEG track, each marked by an entry point in ENTRIES, and a second track of one song.
#   karaoke-songs.bin/.cue   VCD 2.0 (vcdxbuild): track 1 of four seconds with entries at 0,
#                            1, 2 and 3 s; track 2 of one second
set -euo pipefail
out=$(realpath -m "$1") # the work below happens in a temporary folder
stamp="karaoke-songs $(sha256sum <"$0")"
[ "$(cat "$out/.karaoke-authored" 2>/dev/null)" = "$stamp" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -y "$@"; }
clip() { # output, picture source, seconds, tone
    quiet_ffmpeg -f lavfi -i "$2=size=352x288:rate=25:duration=$3" \
        -f lavfi -i "sine=frequency=$4:duration=$3" -target pal-vcd "$1"
}
clip songs.mpg testsrc 4 440
clip last.mpg smptebars 1 660

cat >karaoke.xml <<XML
<?xml version="1.0"?>
<!DOCTYPE videocd PUBLIC "-//GNU//DTD VideoCD//EN" "http://www.gnu.org/software/vcdimager/videocd.dtd">
<videocd xmlns="http://www.gnu.org/software/vcdimager/1.0/" class="vcd" version="2.0">
  <info><album-id>TARNWICK_KARAOKE</album-id><volume-count>1</volume-count><volume-number>1</volume-number><restriction>0</restriction></info>
  <pvd><volume-id>KARAOKE</volume-id><system-id>CD-RTOS CD-BRIDGE</system-id></pvd>
  <sequence-items>
    <sequence-item src="songs.mpg" id="songs"><entry id="song2">1.0</entry><entry id="song3">2.0</entry><entry id="song4">3.0</entry></sequence-item>
    <sequence-item src="last.mpg" id="last"/>
  </sequence-items>
</videocd>
XML
vcdxbuild -q -T "2000-01-01 00:00:00" -c karaoke-songs.cue -b karaoke-songs.bin karaoke.xml \
    >/dev/null 2>&1 # it warns of the one-second track, shorter than 75 sectors
sed -i 's/"[^"]*karaoke-songs.bin"/"karaoke-songs.bin"/' karaoke-songs.cue
mv karaoke-songs.bin karaoke-songs.cue "$out/"
echo "$stamp" >"$out/.karaoke-authored"
