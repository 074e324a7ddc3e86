#!/usr/bin/env bash
# Drives the real editor on an X server as a user who touches up a glyph: opens a font through the
# open dialog, moves to glyph 5 in the grid, opens the glyph editor with Ctrl+E, picks intensity 9
# and draws pixel (3, 2) from the keyboard, saves through the save dialog and expects exactly that
# nibble of the file changed; then undoes the drawing with Ctrl+Z in the glyph editor, saves again
# and expects the original bytes. Leaves a screenshot of the glyph editor window.
# usage: draw-save.sh EDITOR MAKE-SAMPLE-FONT SCREENSHOT   (inside xvfb-run)
set -euo pipefail

editor=${1:?usage: draw-save.sh EDITOR MAKE-SAMPLE-FONT SCREENSHOT}
make_font=${2:?}
screenshot=${3:?}
# shellcheck source=tests/e2e/editor-driving.sh
source "$(dirname "$0")/editor-driving.sh"

font="$scratch/sample.fnt"
QT_QPA_PLATFORM=offscreen "$make_font" "$font"
start_editor "$editor"

choose_from_file_menu Down Down Return
answer_dialog "Load Zarnik Font" "$font"

# Glyph 5 stands in column 4 of row 0; its pixel (3, 2) is the low nibble of byte 2 x WidthBytes
# + 1 of its pixel block.
read -r height < <(numbers d4 0 4 "$font")
offset=$(glyph_offset 5 "$font")
read -r width_pixels width_bytes _ < <(numbers d4 "$offset" 8 "$font")
[ "$width_pixels" -ge 4 ] && [ "$height" -ge 3 ] || fail "glyph 5 is too small to draw (3, 2) into"
pixel_byte=$((offset + 16 + 2 * width_bytes + 1))
read -r old_byte < <(numbers u1 "$pixel_byte" 1 "$font")
new_byte=$(((old_byte & 0xF0) | 9))
[ "$old_byte" -ne "$new_byte" ] || fail "pixel (3, 2) of glyph 5 already has intensity 9"

xdotool windowfocus --sync "$main_window"
xdotool key --delay 50 Right Right Right Right ctrl+e
wait_for "the glyph editor" visible_window '^Редактор символа$'
glyph_editor=$(visible_window '^Редактор символа$')
xdotool windowfocus --sync "$glyph_editor"
editor_answers
# The canvas holds the focus: 9 picks the intensity, the arrows move the cursor square, Space
# draws it.
xdotool key --delay 50 9 Right Right Right Down Down space
editor_answers
import -window "$glyph_editor" "$screenshot"

choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/drawn" 2
wait_for_save "$scratch/drawn.fnt"
cp "$font" "$scratch/expected.fnt"
printf "$(printf '\\%03o' "$new_byte")" |
    dd of="$scratch/expected.fnt" bs=1 seek="$pixel_byte" conv=notrunc status=none
cmp "$scratch/expected.fnt" "$scratch/drawn.fnt" ||
    fail "drawing intensity 9 into pixel (3, 2) of glyph 5 did not change exactly that nibble"

xdotool windowfocus --sync "$glyph_editor"
xdotool key --delay 50 ctrl+z
editor_answers
choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/undone" 2
wait_for_save "$scratch/undone.fnt"
cmp "$font" "$scratch/undone.fnt" || fail "undoing the drawing did not give the opened font back"

choose_from_file_menu Up Return
end_editor
echo "drew intensity 9 into pixel (3, 2) of glyph 5 (${width_pixels} x ${height}): exactly that nibble changed; undo gave the file back byte for byte"
