#!/usr/bin/env bash
# Drives the real editor on an X server: opens a font through the open dialog, selects a glyph
# with the keyboard, checks its greys in a screenshot of the window, saves the font through the
# save dialog under a name without extension and compares the copy byte for byte; then types a
# test symbol, double-clicks the copy panel with the mouse, saves again and compares the file with
# what zarnik-fnt capture makes of the same symbol; leaves through File > Exit and expects exit
# code 0.
# usage: open-select-save.sh EDITOR MAKE-SAMPLE-FONT SCREENSHOT ZARNIK-FNT   (inside xvfb-run)
set -euo pipefail

editor=${1:?usage: open-select-save.sh EDITOR MAKE-SAMPLE-FONT SCREENSHOT ZARNIK-FNT}
make_font=${2:?}
screenshot=${3:?}
zarnik_fnt=${4:?}
# shellcheck source=tests/e2e/editor-driving.sh
source "$(dirname "$0")/editor-driving.sh"

# The pixels of a part of a PNG as lines "x,y r,g,b", counted from the part's corner.
pixels_of() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2 \3,\4,\5/p'
}

font="$scratch/sample.fnt"
QT_QPA_PLATFORM=offscreen "$make_font" "$font"

start_editor "$editor"

choose_from_file_menu Down Down Return
answer_dialog "Load Zarnik Font" "$font"

read -r height < <(numbers d4 0 4 "$font")
offset=$(glyph_offset 19 "$font")
read -r width_pixels width_bytes _ < <(numbers d4 "$offset" 8 "$font")
read -r -a glyph_bytes < <(numbers u1 $((offset + 16)) $((width_bytes * height)) "$font")

# Takes a screenshot and checks that the preview shows glyph 19 in its greys on the blue ground;
# sets left and top to the picture's corner, or mismatch to what is wrong.
preview_shows_glyph_19() {
    import -window "$main_window" "$scratch/selected.png"
    # The preview's blue ground starts where the picture does: its top-left corner is the first
    # blue pixel of the top row of the picture and the first of its left column.
    read -r left top < <(convert "$scratch/selected.png" -crop 240x480+0+0 +repage txt:- |
        awk -F'[,: ]+' '/#0000FF/ { if (minx == "" || $1 < minx) minx = $1; if (miny == "" || $2 < miny) miny = $2 }
                        END { print minx, miny }')
    if [ -z "$left" ]; then
        mismatch="no blue preview box in the screenshot"
        return 1
    fi
    local -A shown
    local place colour x y byte nibble grey
    while read -r place colour; do
        shown[$place]=$colour
    done < <(pixels_of "$scratch/selected.png" "$((width_pixels + 1))x$((height + 1))+$left+$top")
    for y in $(seq 0 $((height - 1))); do
        for x in $(seq 0 $((width_pixels - 1))); do
            byte=${glyph_bytes[$((y * width_bytes + x / 2))]}
            if [ $((x % 2)) -eq 0 ]; then nibble=$((byte >> 4)); else nibble=$((byte & 15)); fi
            grey=$((16 * nibble + 8))
            if [ "${shown[$x,$y]}" != "$grey,$grey,$grey" ]; then
                mismatch="preview pixel ($x, $y) of glyph 19 is ${shown[$x,$y]}, not the grey $grey"
                return 1
            fi
        done
    done
    if [ "${shown[$width_pixels,0]}" != "0,0,255" ] || [ "${shown[0,$height]}" != "0,0,255" ]; then
        mismatch="the preview box is not blue right of and below glyph 19"
        return 1
    fi
}

# Glyph 19 stands in column 2 of row 1. A busy machine may paint the preview late, so the
# screenshot is taken again until it shows the glyph, for at most 10 seconds.
xdotool windowfocus --sync "$main_window"
xdotool key --delay 50 Down Right Right
editor_answers
shown_glyph_19=false
for _ in $(seq 40); do
    if preview_shows_glyph_19; then
        shown_glyph_19=true
        break
    fi
    sleep 0.25
done
$shown_glyph_19 || fail "$mismatch"

choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/copy"
wait_for_save "$scratch/copy.fnt"
cmp "$font" "$scratch/copy.fnt" || fail "the saved font differs from the one opened"

# The test symbol: from the grid, Tab passes the font field and its button to the symbol field.
xdotool windowfocus --sync "$main_window"
xdotool key --delay 50 Tab Tab Tab
xdotool type --delay 50 "W"
editor_answers
# The double-click goes to the right half of the copy panel, clear of the test symbol in its
# top-left corner.
xdotool mousemove --window "$main_window" $((519 + 66)) $((menu_height + 364 + 48))
xdotool click --repeat 2 --delay 80 1
editor_answers
choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/copied"
wait_for_save "$scratch/copied.fnt"
QT_QPA_PLATFORM=offscreen "$zarnik_fnt" capture "$font" --glyph 19 --font "Liberation Sans" --size 8 \
    --text W -o "$scratch/expected.fnt" >/dev/null 2>&1 ||
    fail "zarnik-fnt capture could not make the expected font"
cmp "$scratch/expected.fnt" "$scratch/copied.fnt" ||
    fail "the glyph copied in the editor differs from the command-line capture of the same symbol"
cmp -s "$font" "$scratch/copied.fnt" && fail "the copy command changed nothing"

editor_answers
import -window "$main_window" "$screenshot"

choose_from_file_menu Up Return
end_editor
echo "opened, selected glyph 19 (${width_pixels} x ${height}), saved a byte-for-byte copy, copied the test symbol W into glyph 19 as zarnik-fnt does, exit code 0"
