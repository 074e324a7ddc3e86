#!/usr/bin/env bash
# Runs every fuzz target in turn, the given number of seconds split evenly between them (0: no
# limit, for a run bounded by -runs=N instead), each on
# the seed corpus, on the corpus it grew before and on its regression inputs (the crashers found
# so far, kept in fuzz/regressions/TARGET). Fails when a target finds a crash, a leak or runs out
# of memory. FUZZ_TARGETS="a b" runs only those targets.
set -euo pipefail

seconds=${1:?usage: run-fuzzer.sh SECONDS [EXTRA LIBFUZZER FLAGS]}
shift
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/fuzz"
seeds="$build/seeds"
targets=${FUZZ_TARGETS:-"load_font_fuzzer file_round_trip_fuzzer structure_log_fuzzer
    preview_painter_fuzzer info_report_fuzzer sheet_painter_fuzzer character_map_fuzzer
    bdf_reader_fuzzer pcf_reader_fuzzer psf_reader_fuzzer png_reader_fuzzer export_fuzzer
    recovery_note_fuzzer"}
count=$(wc -w <<<"$targets")
each=$(( seconds == 0 ? 0 : (seconds / count > 0 ? seconds / count : 1) ))

"$here/make-seeds.sh" "$seeds"
# recovery_note_fuzzer writes a file for every input: on a disk it runs some 1,300 inputs a second,
# on memory some 30,000.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
    export TMPDIR=/dev/shm
fi
for target in $targets; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    regressions="$here/regressions/$target"
    mkdir -p "$corpus" "$artifacts"
    inputs=("$corpus" "$seeds")
    [[ -d "$regressions" ]] && inputs+=("$regressions")
    echo "== $target: $each s"
    "$build/fuzz/$target" -max_total_time="$each" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "${inputs[@]}"
done
