#!/usr/bin/env bash
# Runs the micro-benchmarks, then measures whole-program ratios in the same run: loading and
# saving a 100 MB font against copying and reading the file with the system's tools, drawing the
# sheet of a font of large glyphs (against another zarnik-fnt given as BENCH_REFERENCE_FNT), and
# making a 223-glyph font with zarnik-fnt against converting the same characters with lv_font_conv,
# and opening the 100 MB font in the editor against reading it and opening a font of tiny glyphs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/bench"
work="$build/work"
# Runs of each whole-program pair, taken in turn so that both see the same machine.
pairs=${BENCH_PAIRS:-9}
mkdir -p "$work"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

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

echo "== Micro-benchmarks"
"$build/bench/zarnik_bench" --benchmark_counters_tabular=true
"$build/bench/zarnik_editor_bench"

echo
echo "== Loading and saving against the system's own tools ($pairs runs each, taken in turn)"
fnt="$build/src/cli/zarnik-fnt"
big="$work/big.fnt"
"$build/bench/make-bench-font" "$big" 100000000

# Wall time of one run of a command line, in microseconds; run by this shell, so that starting
# another one is not counted.
time_us() {
    local start=$EPOCHREALTIME
    eval "$1" >/dev/null 2>"$work/last-error" || { cat "$work/last-error" >&2; echo "failed: $1" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}

# min / median / max of microsecond figures, in milliseconds.
spread() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        printf "%.1f / %.1f / %.1f", v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[NR] / 1000 }'
}
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# min / median / max of the ratios of the runs taken together.
ratios() {
    local -n a=$1 b=$2
    for i in "${!a[@]}"; do awk -v x="${a[$i]}" -v y="${b[$i]}" 'BEGIN { printf "%.4f\n", x / y }'; done |
        sort -n | awk '{ v[NR] = $1 } END { printf "%.2f / %.2f / %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# Runs two commands in turn $pairs times; sets ours_us and theirs_us.
alternate() {
    local ours_command=$1 theirs_command=$2
    ours_us=() theirs_us=()
    for _ in $(seq "$pairs"); do
        ours_us+=("$(time_us "$ours_command")")
        theirs_us+=("$(time_us "$theirs_command")")
    done
}

rows=()
row() {
    rows+=("| $1 | $(spread "${ours_us[@]}") ms | $2: $(spread "${theirs_us[@]}") ms | $(ratios ours_us theirs_us) | $3 |")
}

alternate "'$fnt' resave '$big' '$work/resaved.fnt'" "cp '$big' '$work/copied.fnt' && sync '$work/copied.fnt'"
cmp -s "$big" "$work/resaved.fnt" || { echo "resave did not reproduce the font" >&2; exit 1; }
row '`resave` 100 MB (flushed to disk)' '`cp` + `sync` of the copy' '≤ 1.0'
alternate "'$fnt' log '$big'" "cat '$big'"
row '`log` 100 MB (load alone)' '`cat` to /dev/null' '≤ 2'
alternate "'$fnt' info '$big'" "cat '$big'"
row '`info` 100 MB' '`cat` to /dev/null' '≤ 0.2'

# Opening in the editor until its window is idle, against reading the file and opening a font of
# as many glyphs with almost no pixels (the grid, the log and the preview alone). The program
# times itself, from the open to the idle event loop.
grid_font="$work/grid.fnt"
write_sheet_font "$grid_font" 223 2 1
open_in_editor() {
    XDG_CONFIG_HOME="$work/editor-home" XDG_STATE_HOME="$work/editor-home" \
        "$build/bench/open-in-editor" "$1"
}
ours_us=() theirs_us=()
for _ in $(seq "$pairs"); do
    ours_us+=("$(open_in_editor "$big")")
    cat_us=$(time_us "cat '$big'")
    theirs_us+=($(( cat_us + $(open_in_editor "$grid_font") )))
done
rm -rf "$grid_font" "$work/editor-home"
row 'opening 100 MB in the editor until the window is idle' '`cat` + opening 223 glyphs of 2 × 1' '≤ 1.5'


# The fixed part of a save: the straight line through the medians of resave at each size. The
# 100 MB files written and replaced above are flushed first, so that the small saves' flushes do
# not wait for them.
sync
sizes=(1000000 100000000 400000000)
fit=""
for size in "${sizes[@]}"; do
    "$build/bench/make-bench-font" "$work/sized.fnt" "$size"
    bytes=$(stat -c %s "$work/sized.fnt")
    runs_us=()
    for _ in $(seq "$pairs"); do
        runs_us+=("$(time_us "'$fnt' resave '$work/sized.fnt' '$work/sized-resaved.fnt'")")
    done
    fit+="$bytes $(median "${runs_us[@]}")"$'\n'
    echo "resave of $bytes bytes: $(spread "${runs_us[@]}") ms"
done
rm -f "$work/sized.fnt" "$work/sized-resaved.fnt"
line=$(printf '%s' "$fit" | awk '{ n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 } END {
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx); fixed = (sy - slope * sx) / n
    printf "%.1f ms fixed + %.2f ms a 100 MB", fixed / 1000, slope * 1e8 / 1000 }')
# The line is at the mercy of the largest size's spread; the smallest size less its share of the
# next one's time is a steadier figure for the fixed part.
small_fixed=$(printf '%s' "$fit" | awk 'NR == 1 { b1 = $1; t1 = $2 } NR == 2 { b2 = $1; t2 = $2 } END {
    printf "%.1f ms", (t1 - t2 * b1 / b2) / 1000 }')

echo
echo "| What | Ours (min / median / max) | Against (min / median / max) | Ratio (min / median / max) | Goal |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo "| \`resave\` from 1 MB to 400 MB | $line; 1 MB less its share of 100 MB: $small_fixed fixed | — | — | linear, fixed part ≤ 5 ms |"

# The recovery copy of the 100 MB font after a change, written while the window goes on; last
# of the 100 MB measures, since deleting the copies keeps the disk busy for a while.
changes=() written=() pauses=()
for _ in $(seq "$pairs"); do
    figures=$(XDG_CONFIG_HOME="$work/editor-home" XDG_STATE_HOME="$work/editor-home" \
        "$build/bench/recovery-while-editing" "$big" 2>"$work/last-error") ||
        { cat "$work/last-error" >&2; exit 1; }
    read -r change_us written_us pause_us <<<"$figures"
    changes+=("$change_us") written+=("$written_us") pauses+=("$pause_us")
    rm -rf "$work/editor-home"
done
sync
recovery_line="A change to the 100 MB font in the editor: $(spread "${changes[@]}") ms; its recovery copy on disk $(spread "${written[@]}") ms after it (1 s of it the wait after a change); the window's longest pause meanwhile $(spread "${pauses[@]}") ms (min / median / max)"
echo
echo "$recovery_line"
rm -f "$big" "$work/resaved.fnt" "$work/copied.fnt"

# compare_pair runs two commands alternately, $pair_runs times each, and prints the min / median /
# max of the wall time and of the peak resident memory of each, and the ratio of their medians;
# measure_alone does the same for one command.
pair_runs=${BENCH_PAIR_RUNS:-9}
# The wall time in milliseconds (bash's clock, so that no process is started around it), then in
# a run of its own the peak resident memory in KB. Each timed run starts from a flushed disk: both
# programs replace their output every run, and the file system discards the freed blocks when its
# journal commits, which a run that flushes its file (ours) would otherwise wait for, 8-10 ms in
# about a third of the runs.
run_measured() {
    local start end
    sync
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$work/last-error" || { cat "$work/last-error" >&2; echo "failed: $*" >&2; exit 1; }
    end=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/last-rss" "$@" >/dev/null 2>&1
    awk -v s="$start" -v e="$end" -v rss="$(cat "$work/last-rss")" 'BEGIN { printf "%.1f %s\n", (e - s) * 1000, rss }'
}
spread_lines() { sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
median_lines() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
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
    ours_ms=$(cut -d' ' -f1 "$work/ours.times" | median_lines)
    theirs_ms=$(cut -d' ' -f1 "$work/theirs.times" | median_lines)
    echo "$ours_name: $(cut -d' ' -f1 "$work/ours.times" | spread_lines) ms, peak RSS $(cut -d' ' -f2 "$work/ours.times" | spread_lines) KB"
    echo "$theirs_name: $(cut -d' ' -f1 "$work/theirs.times" | spread_lines) ms, peak RSS $(cut -d' ' -f2 "$work/theirs.times" | spread_lines) KB"
    echo "ratio of medians $theirs_name / $ours_name: $(ratio "$theirs_ms" "$ours_ms")"
}

measure_alone() {
    local name=$1; shift
    : >"$work/ours.times"
    for _ in $(seq "$pair_runs"); do run_measured "$@" >>"$work/ours.times"; done
    echo "$name: $(cut -d' ' -f1 "$work/ours.times" | spread_lines) ms, peak RSS $(cut -d' ' -f2 "$work/ours.times" | spread_lines) KB"
}


echo
echo "== zarnik-fnt render --scale 3 of 223 glyphs of 200 x 200 pixels (a sheet of 9617 x 8597)"
write_sheet_font "$work/sheet.fnt" 223 200 200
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

echo
echo "== zarnik-fnt export of the 223 glyphs of that 16-pixel font to each format, beside lv_font_conv"
echo "   writing its LVGL C of the same characters from the TTF"
for format in bdf bdf1 png c gfx lvgl; do
    compare_pair "zarnik-fnt export --format $format" "lv_font_conv --format lvgl" \
        "$fnt" export "$work/ours.fnt" -o "$work/exported.$format" --format "$format" \
        --map cp1251:0x20-0xFE -- \
        "$converter" --font "$dejavu" --symbols "$symbols" --size 16 --bpp 4 --format lvgl \
        --no-compress -o "$work/theirs.c"
    [ -s "$work/exported.$format" ] || { echo "zarnik-fnt export wrote no $format" >&2; exit 1; }
    rm -f "$work/exported.$format"
done
rm -f "$work/ours.fnt" "$work/theirs.fnt" "$work/theirs.bin" "$work/theirs.c"

echo
echo "== zarnik-fnt import against pcf2bdf: ter-u32b_unicode.pcf.gz through cp1251"
terminus=/usr/share/fonts/X11/misc/ter-u32b_unicode.pcf.gz
compare_pair "zarnik-fnt import" "pcf2bdf" \
    "$fnt" import "$terminus" --map cp1251 -o "$work/imported.fnt" -- \
    pcf2bdf -o "$work/terminus.bdf" "$terminus"
[ -s "$work/imported.fnt" ] || { echo "zarnik-fnt import wrote nothing" >&2; exit 1; }
rm -f "$work/imported.fnt" "$work/terminus.bdf"

# The peak memory of importing every input the fuzz targets of the readers keep (their seeds and
# what they grew), against the budget the readers hold to whatever a file claims.
corpus=("$here/../build/fuzz/seeds" "$here/../build/fuzz/corpus/"{bdf,pcf,psf,png}_reader_fuzzer)
peak=0 peak_file="" files=0
while IFS= read -r -d '' input; do
    /usr/bin/time -f %M -o "$work/last-rss" "$fnt" import "$input" --cell 8x8 -o "$work/corpus.fnt" \
        >/dev/null 2>&1 || true
    rss=$(cat "$work/last-rss" | tail -1)
    files=$((files + 1))
    if [ "$rss" -gt "$peak" ]; then peak=$rss peak_file=$input; fi
done < <(find "${corpus[@]}" -type f -print0 2>/dev/null)
rm -f "$work/corpus.fnt"
echo "import of $files fuzz inputs: peak RSS at most $peak KB ($(basename "${peak_file:-none}")); the readers' budget: 64 MiB of input, 64 Mi decoded pixels"

echo
echo "== Memory of edits: peak RSS of each kind of edit, its undo and its redo, each kind in a process of its own"
# big100: 223 glyphs of 4096 x 219 (100 MB); tall: Height 1048575, three glyphs 1, 3 and 4 wide.
write_sheet_font "$work/big100.fnt" 223 4096 219
python3 - "$work/tall.fnt" <<'PYTHON'
import struct, sys
height = 1048575
with open(sys.argv[1], "wb") as font:
    font.write(struct.pack("<5i", height, 4, 0, 0, 0))
    for width in (1, 3, 4):
        row_bytes = (width + 1) // 2
        font.write(struct.pack("<4i", width, row_bytes, 1, 1) + bytes([0x5A]) * (row_bytes * height))
PYTHON
edit_memory="$build/bench/edit-memory"
edits=(stroke width-narrower width-500 width-4096 spacing shift clear header-fields height-up
    height-down rows-top-added rows-top-removed trim-blank-rows insert delete move put replace)
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
# "do / undo / redo" peaks in MB, what the process holds more than after the load once the edit is
# redone (the edit's own change and its undo step), and the growth of that over five more undos
# and redos, which is memory not given back; or the refusal.
edit_figures() {
    local figures
    figures=$("$edit_memory" "$1" "$2" 2>"$work/last-error") || { cat "$work/last-error" >&2; exit 1; }
    read -r loaded done undone redone after cycled rest <<<"$figures"
    case $loaded in
    refused) echo "refused at $(mb "$done") | — | —" ;;
    unchanged) echo "no change | — | —" ;;
    *) echo "$(mb "$done") / $(mb "$undone") / $(mb "$redone") | $(mb $((after - loaded))) | $(mb $((cycled - after)))" ;;
    esac
}
loaded_big=$("$edit_memory" "$work/big100.fnt" spacing | cut -d' ' -f1)
loaded_tall=$("$edit_memory" "$work/tall.fnt" spacing | cut -d' ' -f1)
echo "RSS after loading: big100 $(mb "$loaded_big") MB (of it 95.4 MB of pixels), tall $(mb "$loaded_tall") MB (5.0 MB of pixels)"
echo
echo "| Edit | big100: peak do / undo / redo (MB) | held | growth | tall: peak do / undo / redo (MB) | held | growth |"
echo "|---|---|---|---|---|---|---|"
for edit in "${edits[@]}"; do
    echo "| $edit | $(edit_figures "$work/big100.fnt" "$edit") | $(edit_figures "$work/tall.fnt" "$edit") |"
done
"$edit_memory" "$work/tall.fnt" width-4096 | sed 's/^refused [0-9]* /tall, width 4096: /'
read -r before six <<<"$("$edit_memory" "$work/big100.fnt" header-six)"
echo "RSS after six changes of the Width field of big100: $(mb "$six") MB against $(mb "$before") MB after the load ($(awk -v a="$six" -v b="$before" 'BEGIN { printf "%+.2f %%", (a - b) * 100 / b }'))"
# The same header changes in the window, each followed by its recovery copy.
window_memory() {
    XDG_CONFIG_HOME="$work/editor-home" XDG_STATE_HOME="$work/editor-home" \
        "$build/bench/window-edit-memory" "$work/big100.fnt" "$1" 2>"$work/last-error" ||
        { cat "$work/last-error" >&2; exit 1; }
    rm -rf "$work/editor-home"
}
for change in height width-six; do
    read -r loaded peak after undo_peak after_undo redo_peak after_redo <<<"$(window_memory "$change")"
    echo "In the window, $change of big100 with its recovery copy: loaded $(mb "$loaded") MB; peak $(mb "$peak"), then $(mb "$after") MB; undo peak $(mb "$undo_peak"), then $(mb "$after_undo") MB; redo peak $(mb "$redo_peak"), then $(mb "$after_redo") MB"
done
rm -f "$work/big100.fnt" "$work/tall.fnt"
