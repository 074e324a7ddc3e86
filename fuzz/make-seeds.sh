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

# Character maps, one of each form; a leading @ makes the rest the lines of an @FILE.
printf 'cp1251' > "$out/map-named"
printf 'koi8-r:0x20-0x7E,0xC0-0xFF' > "$out/map-code-page-list"
printf 'cp1251:0x20-0xFE' > "$out/map-code-page-range"
printf 'U+0020-U+007E,U+0410-U+044F' > "$out/map-code-points"
printf 'text:ascii \xd0\x96\xe2\x82\xac' > "$out/map-text"
printf '@\xef\xbb\xbf# letters\nU+0410\n\xd0\x91 # be\r\n\n' > "$out/map-file"

# Fonts of the other formats the import reads: BDF of every depth, one of our own exports, the
# PCF layouts bdftopcf writes of them, PSF1 and PSF2 with and without Unicode tables, gzip
# around some, and PNG sheets and grids.
bdf_font() { # DEPTH ROW...
    local depth=$1
    shift
    printf 'STARTFONT 2.1\nFONT seed\nSIZE 4 75 75 %s\nFONTBOUNDINGBOX 5 4 -1 -1\n' "$depth"
    printf 'STARTPROPERTIES 4\nFONT_ASCENT 3\nFONT_DESCENT 1\nCHARSET_REGISTRY "MICROSOFT"\n'
    printf 'CHARSET_ENCODING "CP1251"\nENDPROPERTIES\nCHARS 2\n'
    printf 'STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 5 0\nBBX 5 4 -1 -1\nBITMAP\n'
    printf '%s\n' "$@"
    printf 'ENDCHAR\nSTARTCHAR ya\nENCODING 255\nSWIDTH 500 0\nDWIDTH 3 0\nBBX 2 2 0 0\nBITMAP\n'
    printf '%s\n%s\nENDCHAR\nENDFONT\n' "${@:1:1}" "${@:2:1}"
}
bdf_font 1 70 88 F8 88 > "$out/bdf-1bit"
bdf_font 2 0155 AAFF FFC0 1234 > "$out/bdf-2bit"
bdf_font 4 01234F 56789F ABCDEF FEDCBA > "$out/bdf-4bit"
bdf_font 8 00112233FF 4455667788 99AABBCCDD EEFF000102 > "$out/bdf-8bit"
printf 'STARTFONT 2.3\nSIZE 2 75 75 4\nFONTBOUNDINGBOX 3 2 0 0\nSTARTPROPERTIES 4\nFONT_ASCENT 2\nFONT_DESCENT 0\nZARNIK_HEADER "3 0 1 2"\nZARNIK_MAP "U+0041,U+0020"\nENDPROPERTIES\nCHARS 2\nSTARTCHAR uni0041\nENCODING 65\nDWIDTH 4 0\nBBX 3 2 0 0\nBITMAP\nF800\n0F00\nENDCHAR\nSTARTCHAR uni0020\nENCODING 32\nDWIDTH 2 0\nBBX 0 2 2 0\nBITMAP\n\n\nENDCHAR\nENDFONT\n' > "$out/bdf-own-export"
if command -v bdftopcf >/dev/null; then
    for layout in "-p1 -u1 -m -M" "-p4 -u4 -l -L" "-p2 -u2 -m -L" "-p4 -u1 -l -M"; do
        name=$(tr -d ' -' <<<"$layout")
        bdftopcf $layout -o "$out/pcf-$name" "$out/bdf-1bit"
    done
    gzip -9 -n -c "$out/pcf-p1u1mM" > "$out/pcf-gzip"
fi
psf1() { printf '\x36\x04\x02\x02'; head -c 512 /dev/zero | tr '\0' '\125'; for n in $(seq 0 255); do printf "$(printf '\\x%02x\\x00\\xff\\xff' "$n")"; done; }
psf1 > "$out/psf1-table"
{ printf '\x36\x04\x00\x01'; head -c 256 /dev/zero | tr '\0' '\201'; } > "$out/psf1-plain"
psf2() { # COUNT WIDTH HEIGHT FLAGS
    printf '\x72\xb5\x4a\x86'
    printf "$(le32 0)$(le32 32)$(le32 "$4")$(le32 "$1")$(le32 $(( ($2 + 7) / 8 * $3 )))$(le32 "$3")$(le32 "$2")"
    head -c $(( $1 * ($2 + 7) / 8 * $3 )) /dev/zero | tr '\0' '\245'
}
{ psf2 3 10 2 1; printf 'A\xff\xd1\x8f\xfe\xcc\x81\xff\xe2\x82\xac\xff'; } > "$out/psf2-table"
psf2 2 12 3 0 > "$out/psf2-plain"
gzip -9 -n -c "$out/psf2-table" > "$out/psf2-gzip"
python3 - "$out" <<'PYTHON'
import struct, sys, zlib
out = sys.argv[1]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(width, height, rows, note=None, grey=True):
    kind = 0 if grey else 2
    raw = b"".join(b"\0" + row for row in rows)
    text = chunk(b"tEXt", b"zarnik-font\0" + note.encode()) if note else b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
            + text + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
grid = [bytes((x * 37 + y * 11) & 0xFF for x in range(16)) for y in range(8)]
open(out + "/png-grid", "wb").write(png(16, 8, grid))
# A sheet of two glyphs of Height 2, cell 3: (16 * 4 + 1) x (2 + 1 + 1) pixels.
rows = [bytes([0, 0, 255]) * 65 for _ in range(4)]
rows = [bytearray(row) for row in rows]
for y in (1, 2):
    for x in (1, 2, 3, 5, 6, 7):
        rows[y][3 * x:3 * x + 3] = bytes([16 * (x + y) + 8] * 3)
note = "zarnik-font 1\nheader 2 3 0 0 0\ncell 3 2\nmap AB\nglyph 3 2 0 1\nglyph 2 1 -1 0"
open(out + "/png-sheet", "wb").write(png(65, 4, [bytes(r) for r in rows], note, grey=False))
PYTHON
