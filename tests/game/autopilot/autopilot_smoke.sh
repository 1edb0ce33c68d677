#!/bin/sh
# autopilot_smoke.sh play MOSSGROVE MOSSGROVE_SAVE WORKDIR SECONDS SEED
#   Plays SECONDS of game twice with the same seed, headless. Each run must end in the summary
#   line, kill at least one bot and leave a save file `mossgrove-save check` accepts; both runs
#   must tell the same story (summary and trace).
# autopilot_smoke.sh bad-content MOSSGROVE CONTENT_DIR WORKDIR
#   With a species of an unknown kind the game stops at once, exit status 1, naming the file and
#   the field.
mode=$1 game=$2
case "$mode" in
bad-content)
    content=$3 work=$4
    rm -rf "$work" && mkdir -p "$work" || exit 1
    cp -r "$content" "$work/content" || exit 1
    sed 's/"kind": "coward"/"kind": "grumpy"/' "$content/animals.json" >"$work/content/animals.json"
    MOSSGROVE_CONTENT_DIR="$work/content" "$game" --headless --autopilot --seconds 5 --data-dir "$work/data" \
        >"$work/out" 2>"$work/err"
    status=$?
    cat "$work/err"
    [ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
    grep -q "animals.json: species\[[0-9]*\].kind" "$work/err" || { echo "the message should name the file and field"; exit 1; }
    exit 0
    ;;
play) ;;
*) echo "unknown mode $mode"; exit 1 ;;
esac
save=$3 work=$4 seconds=$5 seed=$6
rm -rf "$work" && mkdir -p "$work" || exit 1

run() {
    out=$("$game" --headless --autopilot --seconds "$seconds" --seed "$seed" --data-dir "$work/$1" \
        --trace "$work/$1.jsonl" 2>"$work/$1.log") || { echo "run $1: exit status $?"; cat "$work/$1.log"; exit 1; }
    echo "$out" | tail -n 1 >"$work/$1.summary"
    echo "run $1: $(cat "$work/$1.summary")"
}
run a
run b

summary=$(cat "$work/a.summary")
for key in seconds frames kills deaths level xp money food; do
    echo "$summary" | grep -q "\"$key\":" || { echo "the summary has no \"$key\""; exit 1; }
done
echo "$summary" | grep -q '^{.*}$' || { echo "the last line is not one JSON object"; exit 1; }
kills=$(echo "$summary" | sed 's/.*"kills":\([0-9]*\).*/\1/')
[ "$kills" -gt 0 ] || { echo "no bot was killed in $seconds s"; exit 1; }
cmp -s "$work/a.summary" "$work/b.summary" || { echo "the same seed gave another summary"; exit 1; }
cmp -s "$work/a.jsonl" "$work/b.jsonl" || {
    echo "the same seed gave another trace; first difference:"
    diff "$work/a.jsonl" "$work/b.jsonl" | head -n 4
    exit 1
}
grep -q '"event":"save","frame":[0-9]*,"ok":true' "$work/a.jsonl" || { echo "the trace has no successful save"; exit 1; }
"$save" check "$work/a/tovel.dat" || { echo "mossgrove-save refused the save file"; exit 1; }
echo "ok: $kills kills, identical runs, save accepted"
