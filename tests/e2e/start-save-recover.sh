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
# The copy is written before its note, which names the font: a copy without it comes back unnamed.
recovery_copy_holds() {
    for copy in "$recovery"/*.fnt; do
        cmp -s "$copy" "$1" && [ -f "${copy%.fnt}.json" ] && return 0
    done
    return 1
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
wait_for "the recovery copy of Q and its note" recovery_copy_holds "$scratch/expected-Q.fnt"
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
