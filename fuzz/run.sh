#!/usr/bin/env bash
# Runs the scan's fuzzer: first every kept regression input and the generated seeds once,
# then a bounded search for new inputs. Usage: run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
seeds=$build/fuzz-seeds
corpus=$build/fuzz-corpus
mkdir -p "$corpus" "$build/fuzz-findings"
"$build/make_fuzz_seeds" "$seeds"
"$build/scan_fuzzer" -runs=0 "$here/regressions" "$seeds"
# grep only trims the stream; the fuzzer's own status decides (a crash must fail the run).
status=0
"$build/scan_fuzzer" -max_total_time="$seconds" -max_len=24000 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/" "$corpus" "$seeds" 2>&1 |
    grep -vE '^#[0-9]+\s+(NEW|REDUCE|pulse)' || status=${PIPESTATUS[0]}
exit "$status"
