#!/usr/bin/env bash
# Runs the font reader's fuzzer for the given number of seconds on the seed corpus and on the
# corpus it grew before. Fails when the fuzzer finds a crash, a leak or runs out of memory.
set -euo pipefail

seconds=${1:?usage: run-fuzzer.sh SECONDS [EXTRA LIBFUZZER FLAGS]}
shift
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/fuzz"
seeds="$build/seeds"
corpus="$build/corpus"
artifacts="$build/artifacts"

"$here/make-seeds.sh" "$seeds"
mkdir -p "$corpus" "$artifacts"
"$build/fuzz/load_font_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" "$seeds"
