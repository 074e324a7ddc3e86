#!/usr/bin/env bash
# SIGTERM and SIGKILL at random moments of the rewrite of the recovery copy of a 100 MB font,
# TRIALS of each (30 unless set). A first run without a signal measures how long the rewrite takes;
# each trial then sends its signal a random time into that span after the rewrite's temporary
# file appears. After SIGTERM the program must end with 0, its copy being the second change whole,
# and no temporary file left; after SIGKILL the copy must be whole (the first or the second
# change), and the next start must restore it and leave no temporary file behind.
# Needs the bench build (cmake --preset bench && cmake --build --preset bench).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/bench"
work="$build/work/signal-trials"
trials=${TRIALS:-30}
trial="$build/bench/recovery-signal-trial"
big="$work/big100.fnt"
mkdir -p "$work"
[ -f "$big" ] || "$build/bench/make-bench-font" "$big" 100000000
before="$work/before.fnt"
after="$work/after.fnt"

now_ms() { date +%s%3N; }
# Polls a test for at most the given seconds.
wait_until() {
    local seconds=$1
    shift
    local end=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        [ "$(now_ms)" -lt "$end" ] || return 1
        sleep 0.002
    done
}
temporary_there() { compgen -G "$recovery/.*.tmp" >/dev/null; }
temporary_gone() { ! temporary_there; }
ready() { grep -q ready "$work/trial.out" 2>/dev/null; }

# Starts a trial in a state folder of its own and waits until the rewrite has begun.
begin_trial() {
    state="$work/state"
    rm -rf "$state"
    mkdir -p "$state"
    export XDG_STATE_HOME="$state" XDG_CONFIG_HOME="$state/config"
    recovery="$state/zarnik-font-editor/recovery"
    QT_QPA_PLATFORM=offscreen "$trial" "$big" "$before" "$after" >"$work/trial.out" 2>"$work/trial.err" &
    pid=$!
    wait_until 120 ready || { cat "$work/trial.err" >&2; echo "the trial did not get ready" >&2; exit 1; }
    wait_until 30 temporary_there || { echo "the rewrite did not begin" >&2; exit 1; }
}

begin_trial
start=$(now_ms)
wait_until 60 temporary_gone
span=$(($(now_ms) - start))
kill -TERM "$pid"
{ wait "$pid"; } 2>/dev/null || true
echo "== the rewrite of the 100 MB copy takes $span ms; $trials trials of each signal at a random moment of it"

for signal in TERM KILL; do
    whole=0 leftovers=0 removed=0 newer=0 ended=0
    for n in $(seq "$trials"); do
        begin_trial
        sleep "$(awk -v span="$span" -v seed="$RANDOM$n" 'BEGIN { srand(seed); printf "%.3f", rand() * span / 1000 }')"
        kill -"$signal" "$pid"
        status=0
        { wait "$pid"; } 2>/dev/null || status=$?
        copies=("$recovery"/*.fnt)
        holds=none
        if [ "${#copies[@]}" -eq 1 ] && [ -f "${copies[0]}" ]; then
            if cmp -s "${copies[0]}" "$after"; then
                holds=second
            elif cmp -s "${copies[0]}" "$before"; then
                holds=first
            fi
        fi
        case $signal/$holds in
        TERM/second | KILL/second | KILL/first) whole=$((whole + 1)) ;;
        esac
        [ "$holds" = second ] && newer=$((newer + 1))
        temporary_there && leftovers=$((leftovers + 1))
        if [ "$signal" = TERM ]; then
            [ "$status" -eq 0 ] && ended=$((ended + 1))
        else
            [ "$status" -eq 137 ] && ended=$((ended + 1))
            restored=$(QT_QPA_PLATFORM=offscreen "$trial" --start 2>>"$work/trial.err")
            [ "$restored" -gt 0 ] && temporary_gone && removed=$((removed + 1))
        fi
    done
    echo "SIG$signal: $ended/$trials ended as expected; copies whole $whole/$trials (holding the second change: $newer); temporary file left: $leftovers/$trials"
    [ "$signal" = KILL ] && echo "SIGKILL: the next start restored the copy and left no temporary file: $removed/$trials"
done
rm -rf "$work/state"
