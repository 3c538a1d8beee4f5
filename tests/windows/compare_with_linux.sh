#!/bin/bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows tarnwick-cli.exe, run under Wine, against the Linux tarnwick-cli on the same
# authored discs: the same .mpg files byte for byte, the same log lines (line ends and the output
# folder's spelling aside), the same report (paths and times aside) and the same exit status.
# Then a file name in other scripts than Latin, and a cue sheet naming its data file by a
# Windows path that is not there, found beside the sheet as on Linux.
#
# Usage: compare_with_linux.sh LINUX_BUILD WINDOWS_BUILD
# Discs missing from LINUX_BUILD are authored first, as its tests author them.
set -euo pipefail

linux_build=$(realpath "$1")
windows_build=$(realpath "$2")
source_dir=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
linux_cli=$linux_build/tarnwick-cli
windows_cli=$windows_build/tarnwick-cli.exe
discs=$linux_build/discs
menu_discs=$linux_build/menu_discs

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export WINEPREFIX=$windows_build/wineprefix WINEDEBUG=-all
# Wine hands the .exe its arguments as UTF-8 only in a UTF-8 locale.
export LC_ALL=C.UTF-8

[ -x "$linux_cli" ] || { echo "no $linux_cli: make build first" >&2; exit 1; }
[ -f "$windows_cli" ] || { echo "no $windows_cli: make windows first" >&2; exit 1; }
[ -f "$discs/disc.bin" ] || bash "$source_dir/tests/discs/author_discs.sh" "$discs"
[ -f "$discs/svcd.bin" ] || bash "$source_dir/tests/discs/author_stream_discs.sh" "$discs"
[ -f "$menu_discs/menu.nrg" ] ||
    bash "$source_dir/tests/discs/author_menu_discs.sh" "$menu_discs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

fail() {
    echo "FAILED $1: $2"
    failed=$((failed + 1))
}

# The report without what differs between two runs of the same scan: times, durations, the
# program's build and the output folder's name.
normal_report() { # report file, output folder
    python3 - "$1" "$2" <<'PY'
import json, re, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
folder = sys.argv[2]
def clean(value, key=""):
    if isinstance(value, dict):
        return {k: clean(v, k) for k, v in value.items()
                if k not in ("started", "ended", "seconds", "elapsed", "resolved")}
    if isinstance(value, list):
        return [clean(v) for v in value]
    if isinstance(value, str):
        value = value.replace(folder, "OUT").replace("\\", "/")
        # The system's own words for a failure are its own on each system.
        return re.sub(r"^(Can't perform File Operation: .*): [^:]*$", r"\1: REASON", value)
    return value
print(json.dumps(clean(report), indent=1, sort_keys=True, ensure_ascii=False))
PY
}

# Runs one program on one input into its own folder: the log, the status, the report.
run_one() { # side (linux or windows), folder, input, options...
    local side=$1 folder=$2 input=$3
    shift 3
    mkdir -p "$folder"
    local status=0
    if [ "$side" = linux ]; then
        "$linux_cli" --report "$@" "$input" "$folder/out" >"$folder/log" 2>"$folder/err" ||
            status=$?
    else
        "$wine" "$windows_cli" --report "$@" "$input" "$folder/out" >"$folder/log" \
            2>"$folder/err" </dev/null || status=$?
    fi
    echo "$status" >"$folder/status"
    # Line ends and the paths' spelling aside: "\" joins a sheet's folder and file on Windows.
    sed -e 's/\r$//' -e "s|$folder|OUT|g" -e 's|\\|/|g' \
        -e "s/^\(Can't perform File Operation: .*\): [^:]*\$/\1: REASON/" \
        "$folder/log" >"$folder/log.normal"
}

compare() { # case name, input, options...
    local name=$1 input=$2
    shift 2
    local case_dir=$work/$name
    run_one linux "$case_dir/linux" "$input" "$@"
    run_one windows "$case_dir/windows" "$input" "$@"
    local l=$case_dir/linux w=$case_dir/windows ok=1
    if [ "$(cat "$l/status")" != "$(cat "$w/status")" ]; then
        fail "$name" "exit status $(cat "$l/status") on Linux, $(cat "$w/status") on Windows: $(cat "$w/err")"
        return
    fi
    if ! diff -u "$l/log.normal" "$w/log.normal" >"$case_dir/log.diff"; then
        fail "$name" "log lines differ:"$'\n'"$(head -20 "$case_dir/log.diff")"
        ok=0
    fi
    local files_l files_w
    files_l=$(cd "$l" && ls -1 -- *.mpg 2>/dev/null || true)
    files_w=$(cd "$w" && ls -1 -- *.mpg 2>/dev/null || true)
    if [ "$files_l" != "$files_w" ]; then
        fail "$name" "different files: [$files_l] and [$files_w]"
        ok=0
    else
        for file in $files_l; do
            cmp -s "$l/$file" "$w/$file" || { fail "$name" "$file differs"; ok=0; }
        done
    fi
    if [ -f "$l/out-report.json" ] || [ -f "$w/out-report.json" ]; then
        if ! diff -u <(normal_report "$l/out-report.json" "$l") \
            <(normal_report "$w/out-report.json" "$w") >"$case_dir/report.diff"; then
            fail "$name" "reports differ:"$'\n'"$(head -30 "$case_dir/report.diff")"
            ok=0
        fi
    fi
    if [ "$ok" = 1 ]; then
        echo "ok $name ($(echo $files_l | wc -w) files, exit status $(cat "$l/status"))"
        passed=$((passed + 1))
    fi
}

# Every kind of input the authored discs give.
compare plain-vcd "$discs/disc.bin"
compare plain-vcd-2336 "$discs/vcdx2336.bin"
compare cue "$discs/disc.cue"
compare toc "$discs/vcdx.toc"
compare svcd "$discs/svcd.bin"
compare damaged "$discs/damaged.bin"
compare menus "$menu_discs/menu.cue"
compare menus-items-only "$menu_discs/menu.bin" --tracks=none
compare nrg "$menu_discs/menu.nrg"
compare nrg-disc-at-once "$menu_discs/menu-dao.nrg"
compare broken-tables "$menu_discs/menu-notables.nrg"
compare nothing-found "$discs/track1.mpg"
compare missing-input "$discs/no-such-disc.bin"

# A name in Chinese and Vietnamese, as input and as the outputs' base.
mkdir -p "$work/names"
cp "$discs/disc.bin" "$work/names/光盘-đĩa.bin"
compare non-ascii-name "$work/names/光盘-đĩa.bin"

# A cue sheet written on Windows names its data file where it lay there; the file is found
# beside the sheet by its name.
mkdir -p "$work/rips"
cp "$discs/disc.bin" "$work/rips/DISC.BIN"
sed -e 's|^FILE "[^"]*"|FILE "C:\\RIPS\\DISC.BIN"|' "$discs/disc.cue" >"$work/rips/disc.cue"
grep -q 'FILE "C:\\RIPS\\DISC.BIN" BINARY' "$work/rips/disc.cue" ||
    fail windows-path-cue "the sheet names no C:\\RIPS\\DISC.BIN"
compare windows-path-cue "$work/rips/disc.cue"

# No drive is read on Windows, and that is said.
drive_status=0
"$wine" "$windows_cli" --drive >"$work/drive.out" 2>"$work/drive.err" </dev/null ||
    drive_status=$?
if [ "$drive_status" = 1 ] &&
    grep -q "Reading a drive is not supported in this build" "$work/drive.err"; then
    echo "ok drive-refused"
    passed=$((passed + 1))
else
    fail drive-refused "exit status $drive_status: $(cat "$work/drive.err")"
fi

# Ctrl-C while the log waits on a full pipe (Wine hands SIGINT to the program as a console's
# Ctrl-C): both stop the scan, end the log with "Break" and exit with status 130.
waits_in_write() { # pid
    grep -qs '^1 ' /proc/"$1"/task/*/syscall
}
"$wine" "$windows_build/many_runs_image.exe" "$work/many.bin" </dev/null
for side in linux windows; do
    dir=$work/interrupt-$side
    mkdir -p "$dir"
    mkfifo "$dir/log"
    exec 3<>"$dir/log" # a reader that reads nothing yet, so the log fills the pipe
    if [ "$side" = linux ]; then
        "$linux_cli" "$work/many.bin" -o "$dir/m" >"$dir/log" 2>"$dir/err" &
    else
        "$wine" "$windows_cli" "$work/many.bin" -o "$dir/m" >"$dir/log" 2>"$dir/err" </dev/null &
    fi
    pid=$!
    for _ in $(seq 1000); do
        waits_in_write "$pid" && break
        sleep 0.02
    done
    blocked=no
    waits_in_write "$pid" && blocked=yes
    kill -INT "$pid"
    # A program that ignores the Ctrl-C is killed after a minute, and fails the case, rather
    # than holding up the tests.
    # Neither holds the pipe's other end (fd 3), or the reader would never see its end.
    (sleep 60 && kill -KILL "$pid") 3>&- 2>/dev/null &
    watchdog=$!
    timeout 90 cat "$dir/log" >"$dir/log.text" 3>&- &
    reader=$!
    exec 3>&-
    status=0
    wait "$pid" || status=$?
    kill "$watchdog" 2>/dev/null || true
    wait "$reader" || true
    last=$(tail -n 1 "$dir/log.text" | tr -d '\r')
    if [ "$blocked" = yes ] && [ "$status" = 130 ] && [ "$last" = Break ]; then
        echo "ok interrupt-$side"
        passed=$((passed + 1))
    else
        fail "interrupt-$side" "waited in write: $blocked, status $status, last line '$last': $(cat "$dir/err")"
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
