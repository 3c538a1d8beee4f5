#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Authors discs with menus as real ones were made, once per build folder: segment play items
# (stills and motion clips) in the first track, shown by a playback-control menu, then the
# MPEG tracks. The streams as mastered, which each item and track must come out as:
#   still.mpg          a VCD still, one picture (mpeg2enc -f 6, mplex -f 6): one unit
#   two-still.mpg      a VCD still of two pictures, normal and high resolution: one unit
#   motion.mpg         a motion clip as ffmpeg muxed it, no end code: two units
#   packs2048.mpg      a motion clip of 2048-byte packs (mplex -f 0 -s 2048)
#   packs2048-on-disc.mpg  the same with every pack filled up to a sector's 2324 bytes, as
#                      vcdxbuild writes it
#   track1.mpg         an MPEG-1 track as mplex muxed it (end code last), with a chapter
#   track2.mpg         an MPEG-1 track as ffmpeg muxed it (no end code)
#   svcd-still.mpg, svcd-still2.mpg, svcd-track1.mpg (mplex), svcd-track2.mpg (ffmpeg)
# The discs, all of the same VCD 2.0 (items 1, 2, 3 of two units, 5; tracks 1 and 2) unless
# named svcd:
#   menu.bin/.cue, menu2336.bin/.cue   2352- and 2336-byte sectors
#   menu.toc, menu2336.toc             cdrdao TOC files over menu_NN*.img, menu2336_NN*.img
#   menu.nrg                           Nero track-at-once image (no pregaps stored), the
#                                      chapter left out (vcdxbuild's Nero writer fails on it)
#   menu-dao.nrg                       Nero disc-at-once image of menu.bin (pregaps stored)
#   menu-nodir.bin                     the volume descriptor's user data zero-filled
#   menu-noinfo.bin                    that, and INFO damaged
#   menu-notables.bin, menu-notables2336.bin, menu-notables.nrg
#                                      that, and ENTRIES damaged: no table left
#   menu-firstdamaged.bin              track 1's first MPEG sector zeroed, as a drive leaves one;
#                                      track1-firstdamaged.mpg holds what that copy holds
#   menu-endcode.bin                   one byte of track 1's end code changed;
#                                      track1-endcode.mpg holds what that copy holds
#   menu-cut.bin                       the image cut in the middle of track 2
#   svcd.bin/.cue, svcd2336.bin        an SVCD with two still menus, tracks 1 and 2
set -euo pipefail
source "$(dirname "$(realpath "$0")")/disc_tools.sh"
out=$(realpath -m "$1") # the work below happens in a temporary folder
outputs="still.mpg two-still.mpg motion.mpg packs2048.mpg packs2048-on-disc.mpg track1.mpg
track2.mpg svcd-still.mpg svcd-still2.mpg svcd-track1.mpg svcd-track2.mpg
menu.bin menu.cue menu2336.bin menu2336.cue menu.nrg menu-dao.nrg
menu.toc menu_01.img menu_02_pregap.img menu_02.img menu_03_pregap.img menu_03.img
menu2336.toc menu2336_01.img menu2336_02_pregap.img menu2336_02.img menu2336_03_pregap.img
menu2336_03.img
menu-nodir.bin menu-noinfo.bin menu-notables.bin menu-notables2336.bin menu-notables.nrg
menu-firstdamaged.bin track1-firstdamaged.mpg menu-endcode.bin track1-endcode.mpg menu-cut.bin
svcd.bin svcd.cue svcd2336.bin"
# The stamp lists what was authored and how, so a folder from before a change here is redone.
stamp="$outputs $(sha256sum <"$0")"
[ "$(cat "$out/.authored" 2>/dev/null)" = "$stamp" ] && exit 0
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

quiet_ffmpeg() { ffmpeg -hide_banner -loglevel error -y "$@"; }

still_picture() { # y4m output, picture source, size
    quiet_ffmpeg -f lavfi -i "$2=size=$3:rate=25" -frames:v 1 -pix_fmt yuv420p "$1"
}

clip() { # output, target, picture source, size, seconds, tone
    quiet_ffmpeg -f lavfi -i "$3=size=$4:rate=25:duration=$5" \
        -f lavfi -i "sine=frequency=$6:duration=$5" -target "$2" "$1"
}

elementary() { # clip, video format, video output, audio output
    quiet_ffmpeg -i "$1" -map 0:v -c copy -f "$2" "$3" -map 0:a -c copy -f mp2 "$4"
}

# VCD stills: a normal-resolution picture, and one with a high-resolution picture behind it.
still_picture low.y4m testsrc 352x288
still_picture high.y4m smptebars 704x576
mpeg2enc -v 0 -f 6 -T 30 -o low.m1v <low.y4m
mpeg2enc -v 0 -f 6 -T 60 -o high.m1v <high.y4m
mplex -v 0 -f 6 -o still.mpg low.m1v
mplex -v 0 -f 6 -o two-still.mpg low.m1v high.m1v

# Motion items: three seconds as ffmpeg muxes them (no end code), and one second of 2048-byte
# packs, which vcdxbuild fills up to 2324 bytes a sector with zeros.
clip motion.mpg pal-vcd testsrc 352x288 3 500
clip short.mpg pal-vcd testsrc2 352x288 1 700
elementary short.mpg mpeg1video short.m1v short.mp2
mplex -v 0 -f 0 -s 2048 -r 1400 -o packs2048.mpg short.m1v short.mp2 2>/dev/null
perl -e 'binmode STDIN; binmode STDOUT;
         while (read(STDIN, $p, 2048) == 2048) { print $p, "\0" x 276 }' \
    <packs2048.mpg >packs2048-on-disc.mpg

# Tracks: mplex writes the end code, ffmpeg does not.
clip clip1.mpg pal-vcd smptebars 352x288 1 440
elementary clip1.mpg mpeg1video track1.m1v track1.mp2
mplex -v 0 -f 1 -o track1.mpg track1.m1v track1.mp2
clip track2.mpg pal-vcd testsrc 352x288 1 880

# SVCD stills and tracks.
still_picture svcd1.y4m testsrc2 480x576
still_picture svcd2.y4m smptebars 480x576
mpeg2enc -v 0 -f 7 -a 2 -T 60 -o svcd1.m2v <svcd1.y4m
mpeg2enc -v 0 -f 7 -a 2 -T 100 -o svcd2.m2v <svcd2.y4m
mplex -v 0 -f 7 -o svcd-still.mpg svcd1.m2v
mplex -v 0 -f 7 -o svcd-still2.mpg svcd2.m2v
clip svcd-clip1.mpg pal-svcd testsrc 480x576 1 440
elementary svcd-clip1.mpg mpeg2video svcd1.m2v svcd1.mp2
mplex -v 0 -f 4 -o svcd-track1.mpg svcd1.m2v svcd1.mp2
clip svcd-track2.mpg pal-svcd testsrc2 480x576 1 880

# A menu still whose two entries play an item and a track each: the playback control of
# karaoke discs and VCDs with menus.
videocd_xml() { # class, version, menu item, items..., then -- and the tracks
    local class=$1 version=$2 menu=$3 n=0
    shift 3
    cat <<XML
<?xml version="1.0"?>
<!DOCTYPE videocd PUBLIC "-//GNU//DTD VideoCD//EN" "http://www.gnu.org/software/vcdimager/videocd.dtd">
<videocd xmlns="http://www.gnu.org/software/vcdimager/1.0/" class="$class" version="$version">
  <info><album-id>TARNWICK_MENUS</album-id><volume-count>2</volume-count><volume-number>1</volume-number><restriction>0</restriction></info>
  <pvd><volume-id>MENU</volume-id><system-id>CD-RTOS CD-BRIDGE</system-id></pvd>
  <segment-items>
    <segment-item src="$menu" id="menu"/>
XML
    while [ "$1" != -- ]; do
        echo "    <segment-item src=\"$1\" id=\"item$((++n))\"/>"
        shift
    done
    shift
    echo "  </segment-items>"
    echo "  <sequence-items>"
    echo "    <sequence-item src=\"$1\" id=\"track1\"><entry id=\"chapter\">0.4</entry></sequence-item>"
    echo "    <sequence-item src=\"$2\" id=\"track2\"/>"
    echo "  </sequence-items>"
    cat <<XML
  <pbc>
    <selection id="start">
      <bsn>1</bsn><return ref="end"/><wait>-1</wait><loop jump-timing="immediate">1</loop>
      <play-item ref="menu"/>
      <select ref="first"/><select ref="second"/>
    </selection>
XML
    local items=""
    for ((i = 1; i <= n; i++)); do items+="<play-item ref=\"item$i\"/>"; done
    cat <<XML
    <playlist id="first"><return ref="start"/><wait>0</wait><autowait>0</autowait>$items<play-item ref="track1"/></playlist>
    <playlist id="second"><return ref="start"/><wait>0</wait><autowait>0</autowait><play-item ref="track2"/></playlist>
    <endlist id="end"/>
  </pbc>
</videocd>
XML
}

videocd_xml vcd 2.0 still.mpg two-still.mpg motion.mpg packs2048.mpg -- track1.mpg track2.mpg >menu.xml
videocd_xml svcd 1.0 svcd-still.mpg svcd-still2.mpg -- svcd-track1.mpg svcd-track2.mpg >svcd.xml
build() { vcdxbuild -q -T "2000-01-01 00:00:00" "$@" 2>/dev/null; }
build -c menu.cue -b menu.bin menu.xml
build --sector-2336 -c menu2336.cue -b menu2336.bin menu.xml
build -i cdrdao --cdrdao-file=menu menu.xml
build -i cdrdao --cdrdao-file=menu2336 --sector-2336 menu.xml
# Its Nero writer fails on a disc with chapters: the Nero image is the same disc without it.
sed 's#<entry id="chapter">[^<]*</entry>##' menu.xml >menu-nochapter.xml
build -i nrg -o nrg=menu.nrg menu-nochapter.xml >/dev/null # it warns: track at once not strict
build -c svcd.cue -b svcd.bin svcd.xml
strip_sync_and_header svcd.bin svcd2336.bin

# Sectors of the disc: LSN n lies at n times the sector size, its user data 24 (or 8) behind.
lsn_of() { msf_to_sector "$(index_of menu.cue "$1" "$2")"; }
track1=$(lsn_of 2 1)
track2=$(lsn_of 3 1)
# The first MPEG sector of track 1: behind its 30-sector front margin, the first with data.
first_mpeg=$(perl -e 'binmode STDIN; my $n = 0; seek(STDIN, shift() * 2352, 0);
    for (my $n = 0; read(STDIN, $s, 2352) == 2352; $n++) {
        if (substr($s, 24, 2324) =~ /[^\0]/) { print $n; exit 0 } } exit 1' "$track1" <menu.bin)
first_mpeg=$((track1 + first_mpeg))
last_mpeg=$((first_mpeg + $(stat -c %s track1.mpg) / 2324 - 1))

poke() { # image, byte offset, bytes in hex
    perl -e 'my ($path, $at, $hex) = @ARGV; open(my $f, "+<:raw", $path) or die;
             seek($f, $at, 0); print $f pack("H*", $hex)' "$@"
}
break_tables() { # image, sector size, what: dir, info, entries
    local image=$1 size=$2 data=$(( $2 == 2352 ? 24 : 8 ))
    shift 2
    for what in "$@"; do
        case $what in
        dir) dd if=/dev/zero of="$image" bs=1 seek=$((16 * size + data)) count=2048 \
                 conv=notrunc status=none ;;
        info) poke "$image" $((150 * size + data + 0x38)) AABB ;;  # the units' contents
        entries) poke "$image" $((151 * size + data + 0x0C)) FFBB ;; # the first entry
        esac
    done
}
cp menu.bin menu-nodir.bin && break_tables menu-nodir.bin 2352 dir
cp menu.bin menu-noinfo.bin && break_tables menu-noinfo.bin 2352 dir info
cp menu.bin menu-notables.bin && break_tables menu-notables.bin 2352 dir info entries
cp menu2336.bin menu-notables2336.bin && break_tables menu-notables2336.bin 2336 dir info entries
# The track-at-once image keeps track 1 from its first byte on, in 2336-byte sectors.
cp menu.nrg menu-notables.nrg && break_tables menu-notables.nrg 2336 dir info entries

cp menu.bin menu-firstdamaged.bin
dd if=/dev/zero of=menu-firstdamaged.bin bs=2352 seek="$first_mpeg" count=1 conv=notrunc \
    status=none
cp track1.mpg track1-firstdamaged.mpg
dd if=/dev/zero of=track1-firstdamaged.mpg bs=2324 count=1 conv=notrunc status=none

cp menu.bin menu-endcode.bin
poke menu-endcode.bin $((last_mpeg * 2352 + 24 + 2323)) 55 # 00 00 01 B9 becomes 00 00 01 55
cp track1.mpg track1-endcode.mpg
poke track1-endcode.mpg $(($(stat -c %s track1.mpg) - 1)) 55

# Cut 40 sectors into track 2's stream, behind its 30-sector front margin.
head -c $(((track2 + 70) * 2352)) menu.bin >menu-cut.bin

# Disc at once: Nero stores track 1's 150-sector pregap in front of the disc, then every
# sector in order; its table gives each track's INDEX 00, INDEX 01 and end as byte offsets.
total=$(($(stat -c %s menu.bin) / 2352))
{
    head -c $((150 * 2352)) /dev/zero
    cat menu.bin
} >menu-dao.nrg
list_at=$(stat -c %s menu-dao.nrg)
perl -e 'my ($list, @lsn) = @ARGV;   # list offset, then INDEX 00, INDEX 01, end of each track
    my $tracks = "";
    while (@lsn) {
        my ($i0, $i1, $end) = map { ($_ + 150) * 2352 } splice(@lsn, 0, 3);
        $tracks .= pack("a12 n C a3 Q> Q> Q>", "", 2352, 3, "", $i0, $i1, $end);
    }
    my $dao = pack("N a14 a2 C C", 0, "", "", 1, 3) . $tracks;
    print "DAOX", pack("N", length $dao), $dao, "END!", pack("N", 0), "NER5", pack("Q>", $list)' \
    "$list_at" -150 0 "$(lsn_of 2 0)" "$(lsn_of 2 0)" "$track1" "$(lsn_of 3 0)" \
    "$(lsn_of 3 0)" "$track2" "$total" >>menu-dao.nrg

# shellcheck disable=SC2086 # the list is words
cp $outputs "$out/"
echo "$stamp" >"$out/.authored"
