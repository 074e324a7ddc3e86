#!/usr/bin/env bash
# SIGTERM while the editor writes the recovery copy of a large font: the editor ends by itself
# with exit code 0, leaves one whole copy of the change and no temporary file, and the next start
# restores it byte for byte (Да, then Ctrl+S writes exactly what zarnik-fnt capture makes).
# usage: sigterm-large-copy.sh EDITOR MAKE-SAMPLE-FONT ZARNIK-FNT   (inside xvfb-run)
set -euo pipefail

editor=${1:?usage: sigterm-large-copy.sh EDITOR MAKE-SAMPLE-FONT ZARNIK-FNT}
make_font=${2:?}
zarnik_fnt=${3:?}
# shellcheck source=tests/e2e/editor-driving.sh
source "$(dirname "$0")/editor-driving.sh"
recovery="$XDG_STATE_HOME/zarnik-font-editor/recovery"

same_file() { cmp -s "$1" "$2"; }
writing_copy() { compgen -G "$recovery/.*.tmp" >/dev/null; }

# The sample font and, behind its glyphs, wide ones of its height: about 40 MB in all.
font="$scratch/large.fnt"
QT_QPA_PLATFORM=offscreen "$make_font" "$font"
python3 - "$font" <<'PYTHON'
import struct, sys
path = sys.argv[1]
with open(path, "rb") as font:
    height = struct.unpack("<i", font.read(4))[0]
count = 0
with open(path, "rb") as font:
    font.seek(20)
    while True:
        record = font.read(16)
        if len(record) < 16:
            break
        count += 1
        font.seek(struct.unpack("<4i", record)[1] * height, 1)
width_bytes = 40_000_000 // (height * (223 - count))
pixels = bytes((i * 7) & 0xFF for i in range(width_bytes * height))
with open(path, "ab") as font:
    for _ in range(223 - count):
        font.write(struct.pack("<4i", 2 * width_bytes, width_bytes, 0, 0) + pixels)
PYTHON

expect_capture "$font" W "$scratch/expected-W.fnt"
start_editor "$editor" "$font"
copy_symbol W
# The copy is written a second after the change; the signal comes while its temporary file is
# being filled, or at the latest once the copy is there.
caught=no
for _ in $(seq 2000); do
    if writing_copy; then
        caught=yes
        break
    fi
    compgen -G "$recovery/*.fnt" >/dev/null && break
    sleep 0.005
done
kill -TERM "$editor_pid"
for _ in $(seq 400); do
    kill -0 "$editor_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor still runs 20 s after SIGTERM"
end_editor 0
! writing_copy || fail "a temporary file stayed in the recovery folder: $(ls -a "$recovery")"
copies=("$recovery"/*.fnt)
[ "${#copies[@]}" -eq 1 ] || fail "not one recovery copy: ${copies[*]}"
same_file "${copies[0]}" "$scratch/expected-W.fnt" || fail "the recovery copy is not the changed font"
! grep -q 'Не удалось' "$scratch"/editor.*.log || fail "the editor told of a failed copy"

start_editor "$editor"
restore_copy
keys ctrl+s
wait_for "Ctrl+S to write the restored font" same_file "$scratch/expected-W.fnt" "$font"
keys ctrl+q
end_editor 0
echo "SIGTERM during the write of a $(( $(stat -c %s "$font") / 1000000 )) MB copy (caught while writing: $caught): one whole copy, no temporary file, restored byte for byte; exit code 0"
