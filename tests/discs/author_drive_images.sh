#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors the Nero image the drive reader is tested on through libcdio's image drivers, once per
# build folder, from the MPEG tracks that author_discs.sh made in DISCS:
#   vcdx.bin / vcdx.cue  both tracks mastered by vcdxbuild as a cue sheet (2352-byte sectors)
#   vcdx.nrg             the same disc from the same description as a Nero image (track at once)
#   vcdx-tao2336.bin     vcdx.bin without sync and header and with the pregaps zeroed: a
#                        track-at-once Nero image keeps no pregap sectors, so they read as zeros
set -euo pipefail
source "$(dirname "$(realpath "$0")")/disc_tools.sh"
discs=$(realpath -m "$1")
out=$(realpath -m "$2")
[ -f "$out/.authored" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

vcdxgen -o vcdx.xml "$discs/track1.mpg" "$discs/track2.mpg" >/dev/null
vcdxbuild -q -T "2000-01-01 00:00:00" -c vcdx.cue -b vcdx.bin vcdx.xml
vcdxbuild -q -T "2000-01-01 00:00:00" -i nrg -o nrg=vcdx.nrg vcdx.xml >/dev/null 2>&1 # it warns that track at once is not strict

# "first last" sector of every pregap: from a track's INDEX 00 up to its INDEX 01.
pregaps=$(awk '{ sub(/\r$/, "") } $1 == "INDEX" { print $2 + 0, $3 }' vcdx.cue |
    while read -r index msf; do
        case $index in
        0) printf '%s ' "$(msf_to_sector "$msf")" ;;
        1) printf '%s\n' "$(( $(msf_to_sector "$msf") - 1 ))" ;;
        esac
    done | awk 'NF == 2')
perl -e 'binmode STDIN; binmode STDOUT;
         my @gaps = map { [split] } split /\n/, shift;
         for (my $n = 0; read(STDIN, $s, 2352) == 2352; $n++) {
             my $inGap = grep { $n >= $_->[0] && $n <= $_->[1] } @gaps;
             print $inGap ? "\0" x 2336 : substr($s, 16);
         }' "$pregaps" <vcdx.bin >vcdx-tao2336.bin

cp vcdx.bin vcdx.cue vcdx.nrg vcdx-tao2336.bin "$out/"
touch "$out/.authored"
