#!/bin/sh
# autopilot_first_steps.sh MOSSGROVE WORKDIR
#   A fresh data folder played by the autopilot, once with the keyboard-and-mouse tutorial and
#   once with --touch: it gets through the first-run menu and every step of the tutorial (one
#   trace line each, then the end), the summary counts skins and hats, and the next start on the
#   same folder shows neither the menu nor the tutorial again.
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
check() {
    name=$1 flag=$2 steps=$3
    data="$work/$name"
    "$game" --headless --autopilot --seconds 40 --seed 4 $flag --data-dir "$data" --trace "$work/$name.jsonl" \
        >"$work/$name.out" 2>"$work/$name.err" || { cat "$work/$name.err"; echo "$name: the run failed"; exit 1; }
    got=$(grep '"event":"tutorial"' "$work/$name.jsonl" | grep -c "\"sequence\":\"$name\",\"step\"")
    [ "$got" -eq "$steps" ] || { grep tutorial "$work/$name.jsonl"; echo "$name: $got steps, not $steps"; exit 1; }
    grep '"event":"tutorial"' "$work/$name.jsonl" | grep -q '"done":true' || { echo "$name: the tutorial never ended"; exit 1; }
    tail -n 1 "$work/$name.out" | grep -q '"skins":[0-9]*,"hats":[0-9]*}$' ||
        { tail -n 1 "$work/$name.out"; echo "$name: no skins and hats in the summary"; exit 1; }
    "$game" --headless --autopilot --seconds 10 --seed 5 $flag --data-dir "$data" --trace "$work/$name-again.jsonl" \
        >/dev/null 2>&1 || { echo "$name: the second start failed"; exit 1; }
    grep -q '"event":"tutorial"' "$work/$name-again.jsonl" && { echo "$name: the tutorial came back"; exit 1; }
    return 0
}
check click "" 11
check touch --touch 12
echo "ok: both tutorials played through once"
