#!/usr/bin/env bash
# Installs the Debian packages of a list file that are not installed yet; does nothing when
# every one is there. Runs apt-get as root, through sudo otherwise.
# A line "package [group]" belongs to a group and is installed only when that group is named.
set -euo pipefail

list=${1:?usage: install-packages.sh LIST-FILE [GROUP...]}
shift
groups=" $* "

missing=()
while read -r package group; do
    group=${group#[}
    group=${group%]}
    if [ -n "$group" ] && [[ "$groups" != *" $group "* ]]; then
        continue
    fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$list")

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
