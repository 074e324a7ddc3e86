#!/usr/bin/env bash
# An unknown option: usage on standard error, nothing on standard output, exit status 2, and no
# window (there is no display to open one on).
set -uo pipefail
editor=${1:?usage: expect-usage-error.sh EDITOR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$editor" --frobnicate \
    >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 2 ] || { echo "FAIL: exit status $status, not 2"; cat "$scratch/err"; exit 1; }
[ ! -s "$scratch/out" ] || { echo "FAIL: standard output is not empty"; exit 1; }
grep -q '^usage: zarnik-font-editor' "$scratch/err" || { echo "FAIL: no usage on standard error"; exit 1; }
grep -q -- '--frobnicate' "$scratch/err" || { echo "FAIL: the option is not named"; exit 1; }
echo "unknown option refused with exit status 2"
