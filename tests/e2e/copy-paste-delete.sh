#!/usr/bin/env bash
# Drives the real editor on an X server as a user who rearranges a font's glyphs: opens a font
# through the open dialog, copies glyph 3 with Ctrl+C and pastes it over glyph 7 with Ctrl+V,
# deletes glyph 2 with the Delete key, saves through the save dialog and expects the file to be
# the original with glyph 7 made a copy of glyph 3 and glyph 2 taken out, the others moved up;
# then undoes both steps with Ctrl+Z, saves again and expects the original bytes.
# usage: copy-paste-delete.sh EDITOR MAKE-SAMPLE-FONT   (inside xvfb-run)
set -euo pipefail

editor=${1:?usage: copy-paste-delete.sh EDITOR MAKE-SAMPLE-FONT}
make_font=${2:?}
# shellcheck source=tests/e2e/editor-driving.sh
source "$(dirname "$0")/editor-driving.sh"

font="$scratch/sample.fnt"
QT_QPA_PLATFORM=offscreen "$make_font" "$font"
start_editor "$editor"

choose_from_file_menu Down Down Return
answer_dialog "Load Zarnik Font" "$font"

# Every glyph's bytes, its record and its pixels, into a file of its own: glyph.1 on.
read -r height < <(numbers d4 0 4 "$font")
size=$(stat -c %s "$font")
offset=20
glyph_count=0
while [ "$offset" -lt "$size" ]; do
    glyph_count=$((glyph_count + 1))
    read -r _ width_bytes _ < <(numbers d4 "$offset" 8 "$font")
    length=$((16 + width_bytes * height))
    # dd reads exactly these bytes: tail into head would end by SIGPIPE when head stops first.
    dd if="$font" of="$scratch/glyph.$glyph_count" iflag=skip_bytes,count_bytes \
        skip="$offset" count="$length" status=none
    offset=$((offset + length))
done
[ "$glyph_count" -ge 8 ] || fail "the sample font has only $glyph_count glyphs"
cmp -s "$scratch/glyph.3" "$scratch/glyph.7" && fail "glyphs 3 and 7 of the sample font are equal"
{
    head -c 20 "$font"
    for n in $(seq "$glyph_count"); do
        case $n in
        2) ;;
        7) cat "$scratch/glyph.3" ;;
        *) cat "$scratch/glyph.$n" ;;
        esac
    done
} >"$scratch/expected.fnt"

# Glyphs 3, 7 and 2 stand in columns 2, 6 and 1 of row 0; the grid holds the focus.
xdotool windowfocus --sync "$main_window"
xdotool key --delay 80 Right Right ctrl+c Right Right Right Right ctrl+v
xdotool key --delay 80 Left Left Left Left Left Delete
editor_answers
choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/edited"
wait_for_save "$scratch/edited.fnt"
cmp "$scratch/expected.fnt" "$scratch/edited.fnt" ||
    fail "the saved font is not the original with glyph 3 pasted over 7 and glyph 2 deleted"

xdotool windowfocus --sync "$main_window"
xdotool key --delay 80 ctrl+z ctrl+z
editor_answers
choose_from_file_menu Down Down Down Down Down Return
answer_dialog "Save Zarnik Font as" "$scratch/undone"
wait_for_save "$scratch/undone.fnt"
cmp "$font" "$scratch/undone.fnt" || fail "two undos did not give the original font back"

choose_from_file_menu Up Return
end_editor
echo "pasted glyph 3 over glyph 7 and deleted glyph 2 of $glyph_count through the keyboard, saved exactly that, undid both, exit code 0"
