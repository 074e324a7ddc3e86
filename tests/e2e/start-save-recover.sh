#!/usr/bin/env bash
# Drives the real editor on an X server as a desktop user would: starts it with a font file,
# copies a test symbol and saves it in place with Ctrl+S; ends it with SIGTERM and then with
# kill -9 while the font has unsaved changes, starts it again, answers Да and saves; confirms a
# path typed into the Open dialog at once with Enter and checks that the next click and keys reach
# the test symbol field. Every saved font is compared byte for byte with what zarnik-fnt capture
# makes of the same symbol.
# usage: start-save-recover.sh EDITOR MAKE-SAMPLE-FONT ZARNIK-FNT   (inside xvfb-run)
set -euo pipefail

editor=${1:?usage: start-save-recover.sh EDITOR MAKE-SAMPLE-FONT ZARNIK-FNT}
make_font=${2:?}
zarnik_fnt=${3:?}
# shellcheck source=tests/e2e/editor-driving.sh
source "$(dirname "$0")/editor-driving.sh"
recovery="$XDG_STATE_HOME/zarnik-font-editor/recovery"

same_file() { cmp -s "$1" "$2"; }
recovery_copy_holds() { for copy in "$recovery"/*.fnt; do cmp -s "$copy" "$1" && return 0; done; return 1; }

keys() {
    xdotool windowfocus --sync "$main_window"
    xdotool key --delay 50 "$@"
}

# Types the test symbol into its field (a click, then the text replacing what it held) and
# double-clicks the copy panel, clear of the test symbol in its top-left corner.
copy_symbol() {
    xdotool windowfocus --sync "$main_window"
    xdotool mousemove --window "$main_window" $((383 + 60)) $((menu_height + 371 + 10)) click 1
    sleep 0.2
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$1"
    sleep 0.3
    xdotool mousemove --window "$main_window" $((519 + 66)) $((menu_height + 364 + 48))
    xdotool click --repeat 2 --delay 80 1
}

# Whether status panel 0 shows the mark of unsaved changes: dark text in its box at the left of
# the status bar, 450 pixels down the client area.
mark_shown() {
    import -window "$main_window" "$scratch/status.png"
    [ "$(convert "$scratch/status.png" -crop 40x12+6+$((menu_height + 453)) +repage \
        -colorspace Gray -format '%[fx:minima.r < 0.5]' info:)" = 1 ]
}

# What the copy command must make of glyph 1 of a font with that symbol.
expect_capture() {
    QT_QPA_PLATFORM=offscreen "$zarnik_fnt" capture "$1" --glyph 1 --font "Liberation Sans" \
        --size 8 --text "$2" -o "$3" >/dev/null 2>&1 || fail "zarnik-fnt capture of $2 failed"
}

# Answers the recovery question that a new start asks, with its default button Да.
# A box that has just come up may not take the key yet (it is still being shown while the main
# window settles): Return is pressed again, only while the question is still on the screen.
restore_copy() {
    local question
    wait_for "the recovery question" visible_window '^zarnik-font-editor$'
    for _ in $(seq 10); do
        question=$(visible_window '^zarnik-font-editor$')
        [ -n "$question" ] || break
        xdotool windowfocus --sync "$question" 2>/dev/null || true
        sleep 0.2
        xdotool key Return
        for _ in $(seq 40); do
            no_window '^zarnik-font-editor$' && break 2
            sleep 0.05
        done
    done
    wait_for "the recovery question to close" window_count_is 1
}

font="$scratch/font.fnt"
QT_QPA_PLATFORM=offscreen "$make_font" "$font"
# In a folder the Open dialog has not listed yet, whose listing it completes in the background.
other="$scratch/elsewhere/fonts/original.fnt"
mkdir -p "$(dirname "$other")"
cp "$font" "$other"

# Started with a FILE: a copy and Ctrl+S rewrite that file.
start_editor "$editor" "$font"
expect_capture "$font" W "$scratch/expected-W.fnt"
copy_symbol W
keys ctrl+s
wait_for "Ctrl+S to rewrite the font with W" same_file "$scratch/expected-W.fnt" "$font"
[ -z "$(ls -A "$recovery" 2>/dev/null)" ] || fail "a saved font left a recovery copy"

# SIGTERM with unsaved changes, a new start, Да, Ctrl+S.
expect_capture "$font" M "$scratch/expected-M.fnt"
copy_symbol M
# The signal comes apart from the window system's events: it is sent once the change is made.
wait_for "the mark of the change" mark_shown
kill -TERM "$editor_pid"
end_editor 0
same_file "$scratch/expected-W.fnt" "$font" || fail "the font changed without a save"
start_editor "$editor"
restore_copy
keys ctrl+s
wait_for "Ctrl+S to write the restored font with M" same_file "$scratch/expected-M.fnt" "$font"

# kill -9 once the copy of the change is on disk (about a second after it), a new start, Да.
expect_capture "$font" Q "$scratch/expected-Q.fnt"
copy_symbol Q
wait_for "the recovery copy of Q" recovery_copy_holds "$scratch/expected-Q.fnt"
kill -KILL "$editor_pid"
end_editor 137
start_editor "$editor"
restore_copy
keys ctrl+s
wait_for "Ctrl+S to write the font restored after kill -9" same_file "$scratch/expected-Q.fnt" "$font"

# A path typed into the Open dialog and confirmed at once: the next click and keys reach the
# test symbol field.
keys ctrl+o
wait_for "the Open dialog" visible_window "Load Zarnik Font"
xdotool windowfocus --sync "$(visible_window "Load Zarnik Font")"
xdotool type --delay 10 "$other"
xdotool key Return
wait_for "the Open dialog to close" no_window "Load Zarnik Font"
expect_capture "$other" B "$scratch/expected-B.fnt"
copy_symbol B
keys ctrl+s
wait_for "the symbol typed after the Open dialog to be copied and saved" \
    same_file "$scratch/expected-B.fnt" "$other"
window_count_is 1 || fail "a window of the Open dialog stayed on the screen"

keys ctrl+q
end_editor 0
echo "started with a file, saved in place with Ctrl+S, restored after SIGTERM and after kill -9, the first keys after the Open dialog reached the window; exit code 0"
