# What the end-to-end scripts share: starting and ending the real editor on an X server, waiting
# for its windows, its File menu and file dialogs, saved files and its answer to a ping, and
# reading numbers of a font file. Sourced by a script that has set -euo pipefail; $PING_WINDOW
# names the program that pings a window. It makes $scratch, removed on exit, and
# gives the editors it starts their own settings and state folders in it, the same for every
# start of one script, so that a start after another finds what the first left.

ping_window=${PING_WINDOW:?PING_WINDOW names the program that pings a window}
# A command that ends the script through set -e says which it was.
set -E
trap 'echo "FAIL: ${BASH_SOURCE[0]##*/} line $LINENO: \"$BASH_COMMAND\" ended with exit code $?" >&2' ERR
scratch=$(mktemp -d)
export XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config"
editor_pid=
main_window=
menu_height=
run=0
cleanup() {
    [ -n "$editor_pid" ] && kill -9 "$editor_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    trap - ERR
    echo "FAIL: $*" >&2
    if [ -n "$editor_pid" ]; then
        echo "the editor's windows on the screen:" >&2
        for window in $(xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null); do
            echo "  $window '$(xdotool getwindowname "$window")' $(xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')" >&2
        done
    fi
    for log in "$scratch"/editor.*.log; do
        [ -f "$log" ] && { echo "== $(basename "$log"):" >&2; cat "$log" >&2; }
    done
    exit 1
}

# Polls a command until it succeeds, for at most 20 seconds.
wait_for() {
    local description=$1
    shift
    for _ in $(seq 400); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    fail "timed out waiting for $description"
}

# Waits until the editor has handled every key and click sent to it so far, and what handling
# them left for later in its event loop: two pings of its main window answered one after the
# other, the second after the loop's pass that answered the first.
editor_answers() {
    "$ping_window" "$main_window" 20000 && "$ping_window" "$main_window" 20000 ||
        fail "the editor did not answer a ping within 20 seconds"
}

visible_window() { xdotool search --onlyvisible --name "$1" | sed -n 1p; }
window_count() { xdotool search --onlyvisible --pid "$editor_pid" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(window_count)" -gt "$1" ]; }
window_count_is() { [ "$(window_count)" -eq "$1" ]; }
no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# Whether the editor is still running or its main window is on the screen.
editor_starting() {
    visible_window '^Zarnik Font Editor$' | grep -q . && return 1
    kill -0 "$editor_pid" 2>/dev/null
}

# Starts the editor (the program and its arguments) and waits for its main window. Right after
# a client was killed, a busy X server can refuse the next connection for a moment; an editor
# that ends for that before its window shows is started again, at most twice. The client area
# starts below the menu bar: the window is the 469-pixel client area and it.
start_editor() {
    local attempt
    for attempt in 1 2 3; do
        run=$((run + 1))
        "$@" >"$scratch/editor.$run.log" 2>&1 &
        editor_pid=$!
        for _ in $(seq 400); do
            editor_starting || break
            sleep 0.05
        done
        visible_window '^Zarnik Font Editor$' | grep -q . && break
        kill -0 "$editor_pid" 2>/dev/null && fail "timed out waiting for the editor's window"
        local status=0
        wait "$editor_pid" 2>/dev/null || status=$?
        grep -q "could not connect to display" "$scratch/editor.$run.log" ||
            fail "the editor (pid $editor_pid) ended with exit code $status before its window showed"
        echo "the X server refused the editor's connection (start $attempt); starting it again" >&2
        wait_for "the X server to take a connection" xdotool getdisplaygeometry
    done
    wait_for "the editor's window" visible_window '^Zarnik Font Editor$'
    main_window=$(visible_window '^Zarnik Font Editor$')
    local window_height
    read -r _ window_height < <(xdotool getwindowgeometry "$main_window" |
        sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    menu_height=$((window_height - 469))
}

# Waits for the editor to end and expects its exit code, 0 unless given.
end_editor() {
    local status=0
    wait "$editor_pid" || status=$?
    editor_pid=
    [ "$status" -eq "${1:-0}" ] || fail "the editor ended with exit code $status, not ${1:-0}"
}

# Opens the File menu with a click on its title and picks an entry with the keyboard.
choose_from_file_menu() {
    local before
    before=$(window_count)
    xdotool windowraise "$main_window"
    xdotool windowfocus --sync "$main_window"
    xdotool mousemove --window "$main_window" 15 8 click 1
    wait_for "the File menu" more_windows_than "$before"
    editor_answers
    xdotool key --delay 50 "$@"
}

# Waits until the number of the editor's windows has stayed the same for a second (at most 20
# seconds) and prints it. The dialog's completion list can pop up late: the folders of a typed
# path are listed in the background, and a list that shows up after the dialog has closed stays.
settled_window_count() {
    local count last= same=0
    for _ in $(seq 200); do
        count=$(window_count)
        if [ "$count" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 10 ] && break
        else
            same=0
            last=$count
        fi
        sleep 0.1
    done
    echo "$last"
}

# Types a file name into the dialog of that title and confirms it with the dialog's default
# button. Escape closes a completion list that is showing (and only that, since the list takes
# the keys while it shows); Tab then takes the focus away from the name field. The third argument
# is the number of the editor's windows that stay on the screen: 1, the main window, unless the
# glyph editor is open too.
answer_dialog() {
    local title=$1 name=$2 others=${3:-1} dialog
    wait_for "the dialog '$title'" visible_window "$title"
    dialog=$(visible_window "$title")
    xdotool windowfocus --sync "$dialog"
    # The dialog puts the focus into its name field once it has been shown.
    editor_answers
    xdotool key --delay 20 ctrl+a
    xdotool type --delay 10 "$name"
    if [ "$(settled_window_count)" -gt $((others + 1)) ]; then
        xdotool key Escape
        wait_for "the completion list of the dialog '$title' to close" window_count_is $((others + 1))
    fi
    xdotool key --delay 100 Tab Return
    wait_for "the dialog '$title' to close" no_window "$title"
    wait_for "the windows of the dialog '$title' to leave the screen" window_count_is "$others"
}

# The dialog closes before the editor writes the file, and the write ends with an fsync that
# can take a while on a busy disk; the file appears whole, by a rename, once it is written.
wait_for_save() {
    local file=$1
    for _ in $(seq 400); do
        [ -f "$file" ] && return 0
        sleep 0.05
    done
    ls -la "$(dirname "$file")" >&2
    fail "Save As did not write $file"
}

# Reads count little-endian numbers of the given od type at offset of file.
numbers() { od -An -v -t "$1" -j "$2" -N "$3" "$4" | tr -s ' \n' ' '; echo; }

# Prints the offset of glyph n's 16-byte record in a font file: after the 20-byte header, each
# glyph is its record and WidthBytes x Height pixel bytes.
glyph_offset() {
    local number=$1 font=$2 height offset=20 width_bytes
    read -r height < <(numbers d4 0 4 "$font")
    for _ in $(seq $((number - 1))); do
        read -r _ width_bytes _ < <(numbers d4 "$offset" 8 "$font")
        offset=$((offset + 16 + width_bytes * height))
    done
    echo "$offset"
}

# Typing a test symbol and copying it, as the recovery scripts do.

keys() {
    xdotool windowfocus --sync "$main_window"
    xdotool key --delay 50 "$@"
}

# Types the test symbol into its field (a click, then the text replacing what it held) and
# double-clicks the copy panel, clear of the test symbol in its top-left corner.
copy_symbol() {
    xdotool windowfocus --sync "$main_window"
    xdotool mousemove --window "$main_window" $((383 + 60)) $((menu_height + 371 + 10)) click 1
    editor_answers
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$1"
    editor_answers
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

# What the copy command must make of glyph 1 of a font with that symbol, by $zarnik_fnt.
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
        editor_answers
        xdotool key Return
        for _ in $(seq 40); do
            no_window '^zarnik-font-editor$' && break 2
            sleep 0.05
        done
    done
    wait_for "the recovery question to close" window_count_is 1
}
