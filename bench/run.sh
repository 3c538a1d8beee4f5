#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Times tarnwick-cli against cp on a 700 MB single-run image (warm page cache), with --report
# against without, and the window against tarnwick-cli --report when it is built. Prints medians
# of paired runs; never fails on speed.
set -euo pipefail
build=${1:-build}
rounds=${ROUNDS:-5}
image=$build/bench/single-run-checked.bin
work=$build/bench/out
mkdir -p "$build/bench" "$work"
[ -f "$image" ] || "$build/make_bench_image" "$image" 700

now() { date +%s.%N; }
seconds() { # command...: wall time of one run, output thrown away afterwards
    local t0 t1
    t0=$(now)
    "$@" >/dev/null
    t1=$(now)
    rm -f "$work"/*
    echo "$t1 - $t0" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cat "$image" >/dev/null # warm the page cache
megabytes=$(( $(stat -c %s "$image") / 1000000 ))
printf 'image: %s (%d MB, one run, every EDC computed), %d paired rounds\n' "$image" \
    "$megabytes" "$rounds"
# Sectors checked for damage (the default), then without the check.
for verify in "" --no-verify; do
    cp_times=() cli_times=() ratios=()
    for ((i = 0; i < rounds; i++)); do
        sync
        c=$(seconds cp "$image" "$work/copy.bin")
        sync
        t=$(seconds "$build/tarnwick-cli" --method=2352 $verify "$image" "$work/movie")
        cp_times+=("$c") cli_times+=("$t") ratios+=("$(echo "$t / $c" | bc -l)")
    done
    cp_median=$(printf '%s\n' "${cp_times[@]}" | median)
    cli_median=$(printf '%s\n' "${cli_times[@]}" | median)
    printf 'sector check %s\n' "$([ -z "$verify" ] && echo on || echo off)"
    printf '  cp:           median %.3f s  (%.0f MB/s)\n' "$cp_median" \
        "$(echo "$megabytes / $cp_median" | bc -l)"
    printf '  tarnwick-cli: median %.3f s  (%.0f MB/s)\n' "$cli_median" \
        "$(echo "$megabytes / $cli_median" | bc -l)"
    cp_ratio=$(printf '%s\n' "${ratios[@]}" | median)
    [ -n "$verify" ] || checked_cp_ratio=$cp_ratio
    printf '  cli / cp ratio: median %.2f (goal: 1.30 or less)\n' "$cp_ratio"
done

# What --report adds: every output byte hashed (SHA-256) and the image's SHA-256, SHA-1, MD5 and
# CRC32, on threads beside the copy, and the report.
plain_times=() report_times=() report_ratios=()
for ((i = 0; i < rounds; i++)); do
    sync
    t=$(seconds "$build/tarnwick-cli" --method=2352 "$image" "$work/movie")
    sync
    r=$(seconds "$build/tarnwick-cli" --method=2352 --report "$image" "$work/movie")
    plain_times+=("$t") report_times+=("$r") report_ratios+=("$(echo "$r / $t" | bc -l)")
done
plain_median=$(printf '%s\n' "${plain_times[@]}" | median)
report_median=$(printf '%s\n' "${report_times[@]}" | median)
printf 'with --report (sector check on)\n'
printf '  tarnwick-cli --report: median %.3f s  (%.0f MB/s), %.3f s more than without\n' \
    "$report_median" "$(echo "$megabytes / $report_median" | bc -l)" \
    "$(echo "$report_median - $plain_median" | bc -l)"
report_ratio=$(printf '%s\n' "${report_ratios[@]}" | median)
printf '  --report / without ratio: median %.2f (goal: 1.15 or less)\n' "$report_ratio"

# The window hashes every file it writes, so its report can be saved after the scan: it is
# timed against tarnwick-cli doing the same, --report.
if [ -x "$build/tarnwick-window-bench" ]; then
    win_ratios=()
    for ((i = 0; i < rounds; i++)); do
        sync
        t=$(seconds "$build/tarnwick-cli" --method=2352 --report "$image" "$work/movie")
        sync
        w=$(QT_QPA_PLATFORM=offscreen "$build/tarnwick-window-bench" "$image" "$work/movie" 2>/dev/null)
        rm -f "$work"/*
        win_ratios+=("$(echo "$w / $t" | bc -l)")
    done
    printf 'window / cli --report ratio: median %.2f (goal: 1.15 or less)\n' \
        "$(printf '%s\n' "${win_ratios[@]}" | median)"
fi

# Listing the contents: the bench image has no tables and is scanned through writing nothing;
# a disc with tables is read only there and at the ends of its runs.
for listed in "$image" "$build/menu_discs/menu.bin"; do
    [ -f "$listed" ] || continue
    list_times=()
    for ((i = 0; i < rounds; i++)); do
        list_times+=("$(seconds "$build/tarnwick-cli" --list "$listed" "$work/movie")")
    done
    printf 'tarnwick-cli --list %s: median %.3f s\n' "$listed" \
        "$(printf '%s\n' "${list_times[@]}" | median)"
done

# The two goals side by side, as measured in this run.
printf 'side by side: cli / cp %.2f (goal 1.30), cli --report / cli %.2f (goal 1.15)\n' \
    "$checked_cp_ratio" "$report_ratio"
