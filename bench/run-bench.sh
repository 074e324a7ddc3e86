#!/usr/bin/env bash
# Runs the micro-benchmarks, then measures two whole-program ratios in the same run:
# loading and saving a 100 MB font against copying the file, and making a 223-glyph font with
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

echo
echo "== zarnik-fnt new against lv_font_conv: cp1251 0x20-0xFE of DejaVu Sans at 16 px, 4 bits a pixel"
converter="$work/node/node_modules/.bin/lv_font_conv"
if [ ! -x "$converter" ]; then
    npm install --silent --no-audit --no-fund --prefix "$work/node" lv_font_conv@1.5.3
fi
dejavu=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
# The same 223 characters; 0x98 has no character in cp1251, so iconv drops it here.
symbols=$(for byte in $(seq 32 254); do printf "\\x$(printf %02x "$byte")"; done | iconv -c -f CP1251 -t UTF-8)
ours=$(best_ms "$fnt" new --font "DejaVu Sans" --height 16 --chars cp1251:0x20-0xFE -o "$work/ours.fnt")
theirs=$(best_ms "$converter" --font "$dejavu" --symbols "$symbols" --size 16 --bpp 4 --format bin \
    --no-compress -o "$work/theirs.bin")
[ -s "$work/ours.fnt" ] || { echo "zarnik-fnt new wrote nothing" >&2; exit 1; }
echo "zarnik-fnt new: $ours ms; lv_font_conv: $theirs ms"
echo "speed-up of zarnik-fnt new over lv_font_conv: $(ratio "$theirs" "$ours")x"
