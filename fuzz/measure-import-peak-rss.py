#!/usr/bin/env python3
"""Peak resident memory of `zarnik-fnt import` on every input the reader fuzzers know.

Imports every file of the grown corpora of the BDF, PCF, PSF and PNG reader targets, of their
regression inputs and of the seeds, as the fuzzers read them: plainly, and the PNG target's
files also as a grid of 8 x 8 cells (inverted for files of odd length). Prints the largest peak,
the median and the input of the largest beside the program's own peak (an import of a file that
is not there) and the budget the import keeps to, and fails when an input goes past that budget
and the program's own peak.

usage: measure-import-peak-rss.py [ZARNIK_FNT]   (default: build/release/src/cli/zarnik-fnt)
"""

import glob
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "../build/release/src/cli/zarnik-fnt")
BUILD = os.path.join(HERE, "../build/fuzz")
TIME = "/usr/bin/time"  # GNU time, Debian package time
READERS = ["bdf_reader_fuzzer", "pcf_reader_fuzzer", "psf_reader_fuzzer", "png_reader_fuzzer"]

MIB = 1 << 20
# The decoded pixels of all glyphs of a reader (PixelBudget, src/formats/BitmapFont.hpp) and the
# glyphs of the imported font (ImportedPixelBudget, src/formats/FontImport.hpp); a PNG's picture
# (48 MiB of RGB at most) leaves it 16 MiB of glyph pixels, so the sum is the same. The inputs are
# of a few KiB, so their bytes (and what a gzip of them unpacks to) add nothing to speak of.
BUDGET_KIB = (64 * MIB + 64 * MIB) // 1024


def peak_kib(arguments):
    """Peak RSS of one run in KiB, as GNU time reports it for its child alone.

    A child forked from this script would count this script's pages, shared with it until exec;
    time's own child shares only time's few.
    """
    with tempfile.NamedTemporaryFile("r") as report:
        run = subprocess.run([TIME, "-q", "-f", "%M", "-o", report.name, TOOL] + arguments,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, check=False)
        return int(report.read().split()[-1]), run.returncode


def inputs():
    """(group, label, path, extra arguments) of every run."""
    runs = []
    for target in READERS:
        folders = [os.path.join(BUILD, "corpus", target), os.path.join(HERE, "regressions", target)]
        for folder in folders:
            for path in sorted(glob.glob(os.path.join(folder, "*"))):
                label = os.path.relpath(path, os.path.join(HERE, ".."))
                runs.append((target, label, path, []))
                if target == "png_reader_fuzzer":
                    invert = ["--invert"] if os.path.getsize(path) % 2 == 1 else []
                    runs.append((target, label + " --cell 8x8", path, ["--cell", "8x8"] + invert))
    for path in sorted(glob.glob(os.path.join(BUILD, "seeds", "*"))):
        runs.append(("seeds", os.path.relpath(path, os.path.join(HERE, "..")), path, []))
    return runs


def main():
    peaks = []
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.fnt")
        base = peak_kib(["import", os.path.join(folder, "absent.bdf"), "-o", out])[0]
        for group, label, path, extra in inputs():
            kib, code = peak_kib(["import", path, "-o", out] + extra)
            if code not in (0, 1):
                print(f"{label}: exit status {code}")
            peaks.append((kib, label, code, group))
    for group in READERS + ["seeds"]:
        kibs = [kib for kib, _, _, of in peaks if of == group]
        largest = max((kib, label) for kib, label, _, of in peaks if of == group)
        print(f"{group}: {len(kibs)} imports, median {statistics.median(kibs) / 1024:.1f} MiB,"
              f" largest {largest[0] / 1024:.1f} MiB on {largest[1]}")
    peaks = [(kib, label, code) for kib, label, code, _ in peaks]
    kibs = [kib for kib, _, _ in peaks]
    largest = max(peaks)
    imported = sum(1 for _, _, code in peaks if code == 0)
    print(f"{len(peaks)} imports by {TOOL}, {imported} written, {len(peaks) - imported} refused")
    print(f"program alone (a file that is not there): {base / 1024:.1f} MiB")
    print(f"median: {statistics.median(kibs) / 1024:.1f} MiB")
    print(f"largest: {largest[0] / 1024:.1f} MiB on {largest[1]}")
    print(f"budget: {BUDGET_KIB / 1024:.0f} MiB + the program's own {base / 1024:.1f} MiB")
    over = [(kib, label) for kib, label, _ in peaks if kib > BUDGET_KIB + base]
    for kib, label in sorted(over, reverse=True):
        print(f"over the budget: {kib / 1024:.1f} MiB on {label}")
    return 1 if over or any(code not in (0, 1) for _, _, code in peaks) else 0


if __name__ == "__main__":
    sys.exit(main())
