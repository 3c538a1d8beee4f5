#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package in BUILD: its files, desktop entry, metadata, man pages, lints and
# completion, and that its binaries run from an unpacked copy and extract an authored disc, from
# its image and through its cue sheet.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:-build}" && pwd)

debs=("$build"/tarnwick_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "package: expected one $build/tarnwick_*.deb, found: ${debs[*]}" >&2
    exit 1
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg-deb -x "$deb" "$root"

failures=0
pass() { echo "ok: $1"; }
fail() {
    echo "FAILED: $1" >&2
    failures=$((failures + 1))
}
# check DESCRIPTION COMMAND...: the command succeeds and prints nothing.
check_quiet() {
    local what=$1 said
    shift
    if said=$("$@" 2>&1) && [ -z "$said" ]; then pass "$what"; else fail "$what: $said"; fi
}

expected_files=(
    usr/bin/tarnwick
    usr/bin/tarnwick-cli
    usr/share/applications/io.github.tarnwick.Tarnwick.desktop
    usr/share/metainfo/io.github.tarnwick.Tarnwick.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/tarnwick.svg
    usr/share/man/man1/tarnwick.1.gz
    usr/share/man/man1/tarnwick-cli.1.gz
    usr/share/bash-completion/completions/tarnwick-cli
    usr/share/tarnwick/tarnwick-report.schema.json
    usr/share/mime/packages/tarnwick.xml
    usr/share/doc/tarnwick/copyright
    usr/share/doc/tarnwick/changelog.gz
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/tarnwick.png")
done
listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
missing=$(for f in "${expected_files[@]}"; do grep -qx "./$f" <<<"$listing" || echo "$f"; done)
if [ -z "$missing" ]; then pass "file list"; else fail "missing from the package: $missing"; fi
outside=$(grep -v '^\./usr/\(bin\|share\)\(/\|$\)\|^\./\(usr/\)\?$' <<<"$listing")
if [ -z "$outside" ]; then pass "nothing outside /usr/bin and /usr/share"; else fail "stray: $outside"; fi

depends=$(dpkg-deb -f "$deb" Depends)
if [[ $depends == *libqt6widgets6* && $depends == *libc6* ]]; then
    pass "dependencies found in the binaries: $depends"
else
    fail "Depends lacks the binaries' libraries: '$depends'"
fi

wrong_sizes=""
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/tarnwick.png
    file -b "$png" | grep -q "^PNG image data, $size x $size," || wrong_sizes+=" $size"
done
if [ -z "$wrong_sizes" ]; then pass "icon sizes"; else fail "icons not of their size:$wrong_sizes"; fi

check_quiet "desktop-file-validate" \
    desktop-file-validate "$root"/usr/share/applications/io.github.tarnwick.Tarnwick.desktop
if said=$(appstreamcli validate --no-net \
    "$root"/usr/share/metainfo/io.github.tarnwick.Tarnwick.metainfo.xml 2>&1); then
    pass "appstreamcli validate"
else
    fail "appstreamcli validate: $said"
fi
# GPL-3.0-or-later everywhere it is said, and one maintainer, no placeholder.
copyright=$root/usr/share/doc/tarnwick/copyright
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if grep -q '^License: GPL-3+$' "$copyright" &&
    grep -q '/usr/share/common-licenses/GPL-3' "$copyright" &&
    grep -qx "Upstream-Contact: $maintainer" "$copyright" &&
    grep -q '<project_license>GPL-3.0-or-later</project_license>' \
        "$root"/usr/share/metainfo/io.github.tarnwick.Tarnwick.metainfo.xml &&
    cmp -s "$source/COPYING" /usr/share/common-licenses/GPL-3 &&
    [[ $maintainer != *.invalid* ]]; then
    pass "GPL-3.0-or-later in COPYING, the copyright file and the metadata; maintainer $maintainer"
else
    fail "licence or maintainer: Maintainer '$maintainer', copyright file:
$(cat "$copyright")"
fi
for page in tarnwick tarnwick-cli; do
    check_quiet "groff -ww on $page.1" \
        bash -c "zcat '$root/usr/share/man/man1/$page.1.gz' | groff -ww -z -man"
done
if said=$(lintian --fail-on error "$deb" 2>&1); then
    pass "lintian: no errors"
    grep '^W:' <<<"$said" # warnings are shown, and allowed
else
    fail "lintian: $said"
fi

# The binaries as installed, with the libraries the machine has.
said=$("$root"/usr/bin/tarnwick-cli --version 2>&1)
[ "$said" = "tarnwick-cli $version" ] && pass "tarnwick-cli --version" ||
    fail "tarnwick-cli --version said '$said', not 'tarnwick-cli $version'"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root"/usr/bin/tarnwick --version 2>&1)
[ "$said" = "tarnwick $version" ] && pass "tarnwick --version without a display" ||
    fail "tarnwick --version said '$said', not 'tarnwick $version'"

bash "$source/tests/discs/author_discs.sh" "$build/discs"
# extracted INPUT: what the packaged tarnwick-cli makes of an authored disc or sheet, checked
# against the two mastered tracks byte for byte.
extracted() {
    local input=$1 out=$work/out/$1 said
    mkdir -p "$out"
    if said=$("$root"/usr/bin/tarnwick-cli -o "$out/movie" "$build/discs/$input" 2>&1) &&
        cmp -s "$out/movie-1.mpg" "$build/discs/track1.mpg" &&
        cmp -s "$out/movie-2.mpg" "$build/discs/track2.mpg"; then
        pass "tarnwick-cli extracts both tracks of $input byte for byte"
    else
        fail "tarnwick-cli on $input: $said"
    fi
}
extracted disc.bin
extracted disc.cue

# The packaged tarnwick-cli's report, checked against the packaged schema.
mkdir -p "$work/report"
if said=$("$root"/usr/bin/tarnwick-cli --report -o "$work/report/movie" "$build/discs/disc.cue" \
    2>&1) && said=$(python3 "$source/tests/report/validate_reports.py" \
    "$root"/usr/share/tarnwick/tarnwick-report.schema.json "$work/report/movie-report.json" 2>&1); then
    pass "tarnwick-cli --report writes a report the packaged schema accepts"
else
    fail "tarnwick-cli --report: $said"
fi

# "Open with": each kind of file the window opens is typed (by shared-mime-info, or by the
# package's own types where it has none) as one the desktop entry claims; ISO 9660 images, which
# hold no Video CD streams, are not claimed.
bash "$source/tests/discs/author_drive_images.sh" "$build/discs" "$build/drive_images"
mime=$work/mime-home
mkdir -p "$mime/mime/packages"
cp "$root"/usr/share/mime/packages/tarnwick.xml "$mime/mime/packages/"
XDG_DATA_HOME=$mime update-mime-database "$mime/mime"
claimed=$(sed -n 's/^MimeType=//p' "$root"/usr/share/applications/io.github.tarnwick.Tarnwick.desktop)
unclaimed=""
for file in discs/disc.bin discs/disc2336.bin drive_images/vcdx.nrg discs/disc.cue discs/vcdx.toc \
    discs/AVSEQ01.DAT; do
    type=$(XDG_DATA_HOME=$mime XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$build/$file")
    [[ ";$claimed" == *";$type;"* ]] || unclaimed+=" $file ($type)"
done
if [ -z "$unclaimed" ] && [[ ";$claimed" != *";application/x-cd-image;"* ]]; then
    pass "the desktop entry claims the type of each kind of file it opens, not ISO 9660 images"
else
    fail "desktop entry's MimeType=$claimed; not claimed:$unclaimed"
fi

# Trailing blanks dropped: a line that offers nothing ends in "line:".
completions=$(bash "$here/complete_tarnwick_cli.sh" \
    "$root"/usr/share/bash-completion/completions/tarnwick-cli "$build/discs" 2>&1 |
    sed 's/ *$//')
drives="" # the machine's CD drives, as --drive= offers them
for device in /dev/sr[0-9]* /dev/cdrom*; do [ -b "$device" ] && drives+=" $device"; done
discs=$build/discs
expected_completions="tarnwick-cli -: -m --method= -a --auto-ending -o --output= --drive --drive= --retries= --no-verify --list --tracks= --items= --split-chapters --report --report= --dat= --bag= --bag-info= -h --help -V --version
tarnwick-cli --method=: auto 2352 2336
tarnwick-cli -m : auto 2352 2336
tarnwick-cli --auto: --auto-ending
tarnwick-cli -o $discs/track: $discs/track1.mpg $discs/track2.mpg
tarnwick-cli --output=$discs/track: $discs/track1.mpg $discs/track2.mpg
tarnwick-cli --retries=:
tarnwick-cli $discs/vcdx.t: $discs/vcdx.toc
tarnwick-cli --drive=:$drives
tarnwick-cli --drive=/dev/nu:
tarnwick-cli --drive $discs/:
tarnwick-cli --report=$discs/track: $discs/track1.mpg $discs/track2.mpg
tarnwick-cli --report $discs/vcdx.t: $discs/vcdx.toc
tarnwick-cli --dat=$discs/AVSEQ: $discs/AVSEQ01.DAT"
[ "$completions" = "$expected_completions" ] && pass "bash completion" ||
    fail "bash completion gave:
$completions"

if [ $failures -ne 0 ]; then
    echo "package: $failures checks failed" >&2
    exit 1
fi
echo "package: every check passed"
