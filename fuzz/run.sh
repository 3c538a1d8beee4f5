#!/usr/bin/env bash
# Runs the fuzzers: first every kept regression input and the generated seeds once, then a
# bounded search for new inputs, SECONDS for each fuzzer. Usage: run.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
seeds=$build/fuzz-seeds
table_seeds=$build/fuzz-table-seeds
mkdir -p "$build/fuzz-findings"
"$build/make_fuzz_seeds" "$seeds" "$table_seeds"
"$build/scan_fuzzer" -runs=0 "$here/regressions" "$seeds"
"$build/disc_tables_fuzzer" -runs=0 "$table_seeds"

# grep only trims the stream; the fuzzer's own status decides (a crash must fail the run).
status=0
search() { # fuzzer, corpus, seeds, longest input
    mkdir -p "$2"
    "$build/$1" -max_total_time="$seconds" -max_len="$4" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/" "$2" "$3" 2>&1 |
        grep -vE '^#[0-9]+\s+(NEW|REDUCE|pulse)' || status=${PIPESTATUS[0]}
}
search scan_fuzzer "$build/fuzz-corpus" "$seeds" 24000
# The tables and directory sectors take 2048 bytes each, then one byte a sector.
search disc_tables_fuzzer "$build/fuzz-table-corpus" "$table_seeds" 16000
exit "$status"
