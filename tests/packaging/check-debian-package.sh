#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a scratch root and
# checks that both programs, the desktop entry, the icon, the font file type, the manual pages and
# the package's documents are there, and that lintian finds no error and no warning.
set -euo pipefail

build=${1:?usage: check-debian-package.sh BUILD-FOLDER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log"
    exit 1
}
package=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$package" "$scratch/root"

failures=0
expect() {
    if ! eval "$2"; then
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
}
root="$scratch/root"
expect "editor installed" '[ -x "$root/usr/bin/zarnik-font-editor" ]'
expect "command-line tool installed" '[ -x "$root/usr/bin/zarnik-fnt" ]'
expect "desktop entry installed" '[ -f "$root/usr/share/applications/zarnik-font-editor.desktop" ]'
expect "desktop entry opens the file it is given" 'grep -q "^Exec=zarnik-font-editor %f$" "$root/usr/share/applications/zarnik-font-editor.desktop"'
expect "desktop entry offers the font type" 'grep -q "^MimeType=.*application/x-zarnik-font;" "$root/usr/share/applications/zarnik-font-editor.desktop"'
expect "icon installed" '[ -f "$root/usr/share/icons/hicolor/scalable/apps/zarnik-font-editor.svg" ]'
expect "font type matches *.fnt" 'grep -q "<glob pattern=\"\*.fnt\"/>" "$root/usr/share/mime/packages/zarnik-font-editor.xml"'
expect "editor's manual page installed" '[ -f "$root/usr/share/man/man1/zarnik-font-editor.1.gz" ]'
expect "tool's manual page installed" '[ -f "$root/usr/share/man/man1/zarnik-fnt.1.gz" ]'
expect "copyright file installed" '[ -f "$root/usr/share/doc/zarnik-font-editor/copyright" ]'
expect "changelog installed" '[ -f "$root/usr/share/doc/zarnik-font-editor/changelog.gz" ]'
expect "lintian finds no error and no warning" 'lintian --fail-on error,warning "$package" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log"; false; }'
expect "package depends on Qt" 'dpkg-deb -f "$package" Depends | grep -q libqt6widgets6'
expect "package names itself" '[ "$(dpkg-deb -f "$package" Package)" = zarnik-font-editor ]'

if [ "$failures" -ne 0 ]; then
    dpkg-deb -c "$package"
    exit 1
fi
echo "$(basename "$package"): every file in place"
