#!/usr/bin/env bash
# Runs the micro-benchmarks, then measures whole-program ratios in the same run: loading and
# saving a 100 MB font against copying the file, drawing the sheet of a font of large glyphs
# (against another zarnik-fnt given as BENCH_REFERENCE_FNT), and making a 223-glyph font with
# zarnik-fnt against converting the same characters with lv_font_conv.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/bench"
work="$build/work"
runs=${BENCH_RUNS:-5}
mkdir -p "$work"

# Best (smallest) wall time of $runs runs of a command, in milliseconds.
best_ms() {
    local best=""
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>"$work/last-error" || { cat "$work/last-error" >&2; echo "failed: $*" >&2; exit 1; }
        end=$(date +%s%N)
        local ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "== Micro-benchmarks"
"$build/bench/zarnik_bench" --benchmark_counters_tabular=true
"$build/bench/zarnik_editor_bench"

echo
echo "== Load and save of a 100 MB font against copying it ($runs runs each, best time)"
"$build/bench/make-bench-font" "$work/big.fnt" 100000000
fnt="$build/src/cli/zarnik-fnt"
resave=$(best_ms "$fnt" resave "$work/big.fnt" "$work/resaved.fnt")
cmp -s "$work/big.fnt" "$work/resaved.fnt" || { echo "resave did not reproduce the font" >&2; exit 1; }
copy=$(best_ms cp "$work/big.fnt" "$work/copied.fnt")
copy_sync=$(best_ms sh -c "cp '$work/big.fnt' '$work/copied.fnt' && sync '$work/copied.fnt'")
echo "zarnik-fnt resave (load + save, flushed to disk): $resave ms"
echo "cp: $copy ms; cp + sync of the copy: $copy_sync ms"
echo "ratio load+save / cp: $(ratio "$resave" "$copy")"
echo "ratio load+save / (cp + sync): $(ratio "$resave" "$copy_sync")"
rm -f "$work/big.fnt" "$work/resaved.fnt" "$work/copied.fnt"

# compare_pair runs two commands alternately, $pair_runs times each, and prints the min / median /
# max of the wall time and of the peak resident memory of each, and the ratio of their medians;
# measure_alone does the same for one command.
pair_runs=${BENCH_PAIR_RUNS:-9}
# The wall time in milliseconds (bash's clock, so that no process is started around it), then in
# a run of its own the peak resident memory in KB.
run_measured() {
    local start end
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$work/last-error" || { cat "$work/last-error" >&2; echo "failed: $*" >&2; exit 1; }
    end=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/last-rss" "$@" >/dev/null 2>&1
    awk -v s="$start" -v e="$end" -v rss="$(cat "$work/last-rss")" 'BEGIN { printf "%.1f %s\n", (e - s) * 1000, rss }'
}
spread() { sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
compare_pair() {
    local ours_name=$1 theirs_name=$2; shift 2
    local ours_command=() theirs_command=()
    while [ "$1" != "--" ]; do ours_command+=("$1"); shift; done
    shift
    theirs_command=("$@")
    : >"$work/ours.times"; : >"$work/theirs.times"
    for _ in $(seq "$pair_runs"); do
        run_measured "${ours_command[@]}" >>"$work/ours.times"
        run_measured "${theirs_command[@]}" >>"$work/theirs.times"
    done
    local ours_ms theirs_ms
    ours_ms=$(cut -d' ' -f1 "$work/ours.times" | median)
    theirs_ms=$(cut -d' ' -f1 "$work/theirs.times" | median)
    echo "$ours_name: $(cut -d' ' -f1 "$work/ours.times" | spread) ms, peak RSS $(cut -d' ' -f2 "$work/ours.times" | spread) KB"
    echo "$theirs_name: $(cut -d' ' -f1 "$work/theirs.times" | spread) ms, peak RSS $(cut -d' ' -f2 "$work/theirs.times" | spread) KB"
    echo "ratio of medians $theirs_name / $ours_name: $(ratio "$theirs_ms" "$ours_ms")"
}

measure_alone() {
    local name=$1; shift
    : >"$work/ours.times"
    for _ in $(seq "$pair_runs"); do run_measured "$@" >>"$work/ours.times"; done
    echo "$name: $(cut -d' ' -f1 "$work/ours.times" | spread) ms, peak RSS $(cut -d' ' -f2 "$work/ours.times" | spread) KB"
}

# A font of count glyphs of width x height pixels, every nibble in use.
write_sheet_font() {
    python3 - "$@" <<'PYTHON'
import struct, sys
path, count, width, height = sys.argv[1], *map(int, sys.argv[2:])
row_bytes = (width + 1) // 2
pixels = bytes((i * 37 + i // 251) & 0xFF for i in range(row_bytes * height))
with open(path, "wb") as font:
    font.write(struct.pack("<5i", height, width, 0, 0, 0))
    for _ in range(count):
        font.write(struct.pack("<4i", width, row_bytes, 1, 1) + pixels)
PYTHON
}

echo
# 200 x 200 glyphs at scale 3 make a sheet of 9617 x 8597 pixels, beyond render's budget of
# 64 M pixels; 160 rows are the most that 200-pixel glyphs may have at that scale.
echo "== zarnik-fnt render --scale 3 of 223 glyphs of 200 x 160 pixels (a sheet of 9617 x 6917)"
write_sheet_font "$work/sheet.fnt" 223 200 160
if [ -n "${BENCH_REFERENCE_FNT:-}" ]; then
    compare_pair "zarnik-fnt render" "reference render ($BENCH_REFERENCE_FNT)" \
        "$fnt" render "$work/sheet.fnt" -o "$work/ours.png" --scale 3 -- \
        "$BENCH_REFERENCE_FNT" render "$work/sheet.fnt" -o "$work/theirs.png" --scale 3
else
    echo "(BENCH_REFERENCE_FNT, another zarnik-fnt, would be measured beside it)"
    measure_alone "zarnik-fnt render" "$fnt" render "$work/sheet.fnt" -o "$work/ours.png" --scale 3
fi
rm -f "$work/sheet.fnt" "$work/ours.png" "$work/theirs.png"

echo
echo "== zarnik-fnt new against lv_font_conv: cp1251 0x20-0xFE of DejaVu Sans at 16 px, 4 bits a pixel"
converter="$work/node/node_modules/.bin/lv_font_conv"
if [ ! -x "$converter" ]; then
    npm install --silent --no-audit --no-fund --prefix "$work/node" lv_font_conv@1.5.3
fi
dejavu=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
# The same 223 characters; 0x98 has no character in cp1251, so iconv drops it here.
symbols=$(for byte in $(seq 32 254); do printf "\\x$(printf %02x "$byte")"; done | iconv -c -f CP1251 -t UTF-8)
compare_pair "zarnik-fnt new" "lv_font_conv" \
    "$fnt" new --font "DejaVu Sans" --height 16 --chars cp1251:0x20-0xFE -o "$work/ours.fnt" -- \
    "$converter" --font "$dejavu" --symbols "$symbols" --size 16 --bpp 4 --format bin \
    --no-compress -o "$work/theirs.bin"
[ -s "$work/ours.fnt" ] || { echo "zarnik-fnt new wrote nothing" >&2; exit 1; }
if [ -n "${BENCH_REFERENCE_FNT:-}" ]; then
    compare_pair "zarnik-fnt new" "reference new ($BENCH_REFERENCE_FNT)" \
        "$fnt" new --font "DejaVu Sans" --height 16 --chars cp1251:0x20-0xFE -o "$work/ours.fnt" -- \
        "$BENCH_REFERENCE_FNT" new --font "DejaVu Sans" --height 16 --chars cp1251:0x20-0xFE \
        -o "$work/theirs.fnt"
    cmp -s "$work/ours.fnt" "$work/theirs.fnt" || { echo "the reference's new wrote another font" >&2; exit 1; }
fi
