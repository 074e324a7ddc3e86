#!/usr/bin/env bash
# Measures how long the editor takes from its start until its window is shown, and its largest
# resident memory while it stands idle, over a number of runs. Run inside xvfb-run.
# usage: measure-startup.sh EDITOR [RUNS]
set -euo pipefail

editor=${1:?usage: measure-startup.sh EDITOR [RUNS]}
runs=${2:-10}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Its own settings and state, so that no recovery question or saved placement of the user's
# editor changes what is measured.
export XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

for run in $(seq "$runs"); do
    start=$(now_ms)
    /usr/bin/time -v -o "$scratch/time.$run" "$editor" >/dev/null 2>&1 &
    timer=$!
    until xdotool search --onlyvisible --name '^Zarnik Font Editor$' >/dev/null 2>&1; do
        :
    done
    shown=$(now_ms)
    sleep 0.5
    kill -TERM "$(pgrep -P "$timer")"
    wait "$timer" || true
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/time.$run")
    echo "run $run: shown after $((shown - start)) ms, max RSS ${rss} KiB"
done
