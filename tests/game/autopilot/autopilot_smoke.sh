#!/bin/sh
# autopilot_smoke.sh play MOSSGROVE MOSSGROVE_SAVE WORKDIR SECONDS SEED
#   Plays SECONDS of game twice with the same seed, headless. Each run must end in the summary
#   line, kill at least one bot and leave a save file `mossgrove-save check` accepts; both runs
#   must tell the same story (summary and trace), the free prize taken once.
# autopilot_smoke.sh bad-content MOSSGROVE CONTENT_DIR WORKDIR
#   With a species of an unknown kind the game stops at once, exit status 1, naming the file and
#   the field.
# autopilot_smoke.sh save-fails MOSSGROVE WORKDIR
#   A data folder where no save can be written: the run says why, exit status 1; a data folder
#   that is a file is refused at start, exit status 1.
# autopilot_smoke.sh kill MOSSGROVE MOSSGROVE_SAVE WORKDIR ROUNDS
#   Kills a headless run with SIGKILL at a random moment past its first minute of play, ROUNDS
#   times: each time the folder holds a save the save tool accepts, at most a minute older than
#   the last thing the run did.
mode=$1 game=$2
case "$mode" in
save-fails)
    work=$3
    rm -rf "$work" && mkdir -p "$work/data/tovel.dat.tmp" || exit 1
    "$game" --headless --autopilot --seconds 70 --seed 3 --data-dir "$work/data" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || { cat "$work/err"; echo "a run whose saves failed exited with $status, not 1"; exit 1; }
    grep -q "^mossgrove: Progress could not be saved: cannot create $work/data/tovel.dat.tmp" "$work/err" ||
        { cat "$work/err"; echo "the reason is not on stderr"; exit 1; }
    grep -q "File saved at" "$work/err" && { echo "a failed save was logged as saved"; exit 1; }
    tail -n 1 "$work/out" | grep -q '"kills":' || { echo "the run did not play to the end"; exit 1; }
    touch "$work/file"
    "$game" --headless --autopilot --seconds 5 --data-dir "$work/file" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || { echo "a data folder that is a file gave exit status $status, not 1"; exit 1; }
    grep -q "the data folder '$work/file' is a file" "$work/err" || { cat "$work/err"; echo "no clear message"; exit 1; }
    echo "ok: failed saves end in exit status 1 with the reason"
    exit 0
    ;;
kill)
    save=$3 work=$4 rounds=$5
    rm -rf "$work" && mkdir -p "$work" || exit 1
    round=0
    while [ "$round" -lt "$rounds" ]; do
        round=$((round + 1))
        data="$work/$round"
        "$game" --headless --autopilot --seconds 100000 --seed "$round" --data-dir "$data" \
            --trace "$work/$round.jsonl" >/dev/null 2>"$work/$round.log" &
        pid=$!
        # Past the first minute of play, then a random moment within the next few minutes.
        wait_ms=$(od -An -N2 -tu2 /dev/urandom | awk '{print $1 % 4000}')
        while :; do
            now=$(tail -n 1 "$work/$round.jsonl" 2>/dev/null | sed -n 's/.*"t":\([0-9.]*\).*/\1/p')
            [ -n "$now" ] && awk "BEGIN{exit !($now > 60)}" && break
            kill -0 "$pid" 2>/dev/null || { cat "$work/$round.log"; echo "round $round: the run ended early"; exit 1; }
            sleep 0.05
        done
        sleep "$(awk "BEGIN{print $wait_ms / 1000}")"
        kill -9 "$pid"
        wait "$pid" 2>/dev/null
        "$save" check "$data/tovel.dat" >/dev/null || { echo "round $round: no loadable save after kill -9"; exit 1; }
        # The trace is flushed line by line: its last time is the last thing the run did.
        last=$(tail -n 1 "$work/$round.jsonl" | sed 's/.*"t":\([0-9.]*\).*/\1/')
        saved=$(grep '"event":"save"' "$work/$round.jsonl" | grep '"ok":true' | tail -n 1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
        awk "BEGIN{exit !($last - $saved <= 61)}" ||
            { echo "round $round: killed at $last s, last save at $saved s: more than a minute lost"; exit 1; }
        echo "round $round: killed at $last s of play, save from $saved s accepted"
    done
    echo "ok: $rounds kills, each left a loadable save"
    exit 0
    ;;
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
# A fresh install: the free prize is ready and taken before play, once.
[ "$(grep -c '"coins":[0-9]*,"event":"prize"' "$work/a.jsonl")" -eq 1 ] || { echo "the free prize was not taken once"; exit 1; }
"$save" check "$work/a/tovel.dat" || { echo "mossgrove-save refused the save file"; exit 1; }
echo "ok: $kills kills, identical runs, save accepted"
