#!/usr/bin/env python3
"""Peak resident memory of every zarnik-fnt command on hostile inputs.

Runs each command on files of every length from 0 to 64 bytes (cut from a few hostile fonts) and
on hand-made hostile headers, and prints, for each command, the worst peak RSS beside the same
command's peak on the well-formed two-glyph font, run in the same session.

usage: measure-peak-rss.py [ZARNIK_FNT]   (default: build/release/src/cli/zarnik-fnt)
"""

import os
import resource
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "../build/release/src/cli/zarnik-fnt")


def header(height, width=0, a=0, b=0, c=0):
    return struct.pack("<5i", height, width, a, b, c)


def record(width_pixels, width_bytes, left=0, right=0):
    return struct.pack("<4i", width_pixels, width_bytes, left, right)


TWO_GLYPH = (header(2, 5) + record(5, 3, 1, 1) + bytes([0x0F, 0xFF, 0x00, 0xF8, 0x08, 0xF0])
             + record(1, 1, 0, 2) + bytes([0xF0, 0x70]))

# Fonts whose prefixes of 0 to 64 bytes are measured.
SOURCES = {
    "tall-empty-glyphs": header(32751) + record(2046, 0) * 3,
    "all-ones": b"\xff" * 64,
    "tall-one-byte-rows": header(32751) + record(2046, 1) + b"\x77" * 28,
    "wide-one-row": header(1) + record(0x7FFFFFFF, 28) + b"\x77" * 28,
    "two-glyph": TWO_GLYPH,
}

# Whole hostile files.
HOSTILE = {
    "223-tall-empty-glyphs": header(32751) + record(2046, 0) * 223,
    "224-huge-widths": header(0x7FFFFFFF) + record(0x7FFFFFFF, 0) * 224,
    "data-size-beyond-32-bits": header(0x7FFFFFFF) + record(1, 0x7FFFFFFF),
    "block-beyond-the-file": header(32767) + record(2, 0x10000),
    "negative-height": header(-1) + record(1, 1),
    "negative-width-bytes": header(1) + record(1, -1),
    "widest-rows": header(1) + record(0x7FFFFFFF, 65535) + b"\x77" * 65535,
    "tallest-rows": header(32767) + record(0x7FFFFFFF, 2) + b"\x77" * 65534,
}


def commands(font, out):
    return {
        "info": ["info", font],
        "info --json": ["info", "--json", font],
        "log": ["log", font],
        "resave": ["resave", font, out + ".fnt"],
        "render": ["render", font, "-o", out + ".png"],
        "render --scale 64": ["render", font, "-o", out + ".png", "--scale", "64"],
        "capture": ["capture", font, "--glyph", "1", "--font", "DejaVu Sans", "--size", "1.5",
                    "--text", "A", "-o", out + ".fnt"],
    }


def peak_kib(arguments):
    """Peak RSS of one run in KiB, measured by the kernel for the child alone."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(devnull, fd)
        os.execv(TOOL, [TOOL] + arguments)
    _, status, usage = os.wait4(pid, 0)
    return usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def main():
    worst = {}
    baseline = {}
    count = 0
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out")
        inputs = []
        for name, source in SOURCES.items():
            for length in range(0, 65):
                inputs.append((f"{name}[:{length}]", source[:length]))
        inputs += list(HOSTILE.items())
        font = os.path.join(folder, "font.fnt")
        with open(font, "wb") as f:
            f.write(TWO_GLYPH)
        for command, arguments in commands(font, out).items():
            baseline[command] = peak_kib(arguments)[0]
        for label, data in inputs:
            with open(font, "wb") as f:
                f.write(data)
            for command, arguments in commands(font, out).items():
                kib, code = peak_kib(arguments)
                count += 1
                if code < 0:
                    print(f"{command} on {label}: killed by signal {-code}")
                if kib > worst.get(command, (0, ""))[0]:
                    worst[command] = (kib, label)
    print(f"{count} runs of {TOOL}")
    print(f"{'command':<20} {'two-glyph':>10} {'worst':>10} {'ratio':>6}  worst input")
    for command, (kib, label) in worst.items():
        base = baseline[command]
        print(f"{command:<20} {base / 1024:>8.1f}MB {kib / 1024:>8.1f}MB {kib / base:>6.2f}  {label}")


if __name__ == "__main__":
    main()
