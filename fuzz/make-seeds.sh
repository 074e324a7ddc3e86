#!/usr/bin/env bash
# Writes a small seed corpus of hand-made fonts into the folder given: well-formed ones and a few
# of each kind of damage, so the fuzzer starts from every branch of the reader.
set -euo pipefail

out=${1:?usage: make-seeds.sh FOLDER}
mkdir -p "$out"

# Little-endian int32 as printf escapes.
le32() {
    local v=$(( $1 & 0xFFFFFFFF ))
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255))
}
header() { printf "$(le32 "$1")$(le32 "$2")$(le32 "$3")$(le32 "$4")$(le32 "$5")"; }
record() { printf "$(le32 "$1")$(le32 "$2")$(le32 "$3")$(le32 "$4")"; }
bytes() { head -c "$1" /dev/zero | tr '\0' "\\$2"; }

{ header 2 5 0 0 0; record 5 3 1 1; printf '\x0f\xff\x00\xf8\x08\xf0'; record 1 1 0 2; printf '\xf0\x70'; } > "$out/two-glyph"
header 16 8 1 -2 3 > "$out/header-only"
{ header 3 0 0 0 0; record 0 0 4 4; record 2 1 0 0; printf '\xab\xcd\xef'; } > "$out/empty-glyph"
{ header 4 7 0 0 0; for n in 1 2 3 4 5 6; do record $((n * 2)) "$n" "$n" -1; bytes $((n * 4)) 252; done; } > "$out/six-glyphs"
{ header 1 1 0 0 0; for n in $(seq 1 224); do record 1 1 0 0; printf '\x80'; done; } > "$out/too-many-glyphs"
{ header 2 5 0 0 0; record 5 3 1 1; printf '\x0f\xff'; } > "$out/pixels-cut-short"
{ header 2 5 0 0 0; record 5 3 1 1; printf '\x0f\xff\x00\xf8\x08\xf0\x01\x00'; } > "$out/record-cut-short"
{ header -2 5 0 0 0; record 1 1 0 0; } > "$out/negative-height"
{ header 2 5 0 0 0; record 1 -1 0 0; } > "$out/negative-width-bytes"
{ header 65536 5 0 0 0; record 1 32768 0 0; } > "$out/size-beyond-32-bits"
header 2 5 0 0 0 | head -c 13 > "$out/header-cut-short"
# Recovery notes: one as the editor writes it, one of a font never saved, one cut short.
printf '{\n    "original": "/home/user/fonts/a.fnt",\n    "time": "2026-12-24T10:00:00.123Z"\n}\n' > "$out/note"
printf '{"original": "", "time": "2026-01-01T00:00:00.000Z"}' > "$out/note-without-name"
printf '{"original": "/a.fnt", "ti' > "$out/note-cut-short"
