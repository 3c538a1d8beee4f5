#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer: first every kept regression input and the generated seeds once, then a
# bounded search for new inputs. Usage: run.sh BUILD_DIR scan|sheet|disc_tables SECONDS
set -euo pipefail
build=$1
name=$2
seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
seeds=$build/fuzz-seeds/$name
corpus=$build/fuzz-corpus/$name
findings=$build/fuzz-findings/$name
mkdir -p "$corpus" "$findings"
options=(-max_len=24000)
if [ "$name" = sheet ]; then
    options=(-max_len=32000 -dict="$here/sheet.dict")
elif [ "$name" = disc_tables ]; then
    options=(-max_len=16000) # three tables of 2048 bytes, the directory, a byte a sector
fi
"$build/make_${name}_seeds" "$seeds"
"$build/${name}_fuzzer" -runs=0 "${options[@]}" "$here/regressions/$name" "$seeds"
# grep only trims the stream; the fuzzer's own status decides (a crash must fail the run).
status=0
"$build/${name}_fuzzer" -max_total_time="$seconds" "${options[@]}" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds" 2>&1 |
    grep -vE '^#[0-9]+\s+(NEW|REDUCE|pulse)' || status=${PIPESTATUS[0]}
exit "$status"
