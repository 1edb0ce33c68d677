#!/bin/sh
# Recording and replay of the mossgrove executable: app_replay.sh MODE MOSSGROVE WORKDIR
#   autopilot  a 60 s scripted run recorded with its trace; the replay prints the same summary
#              line and writes the same trace, byte for byte
#   damaged    a recording cut short, one that is not a recording, and a replay into a data
#              folder that holds a player's files: each stops with a message naming the file
mode=$1 game=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1

case "$mode" in
autopilot)
    "$game" --headless --autopilot --seconds 60 --seed 7 --data-dir "$work/data" \
        --record "$work/run.mgr" --trace "$work/recorded.jsonl" >"$work/recorded.txt" ||
        { echo "the recorded run failed ($?)"; exit 1; }
    before=$(ls -l --time-style=+%s.%N "$work/data" | grep -v ' log.txt$')
    "$game" --headless --replay "$work/run.mgr" --trace "$work/replayed.jsonl" >"$work/replayed.txt" ||
        { echo "the replay failed ($?)"; exit 1; }
    cat "$work/recorded.txt"
    grep -q '"frames":3601' "$work/recorded.txt" || { echo "expected a 60 s run"; exit 1; }
    cmp "$work/recorded.txt" "$work/replayed.txt" || { echo "the summary lines differ"; cat "$work/replayed.txt"; exit 1; }
    [ -s "$work/recorded.jsonl" ] || { echo "the recorded run wrote no trace"; exit 1; }
    cmp "$work/recorded.jsonl" "$work/replayed.jsonl" || { echo "the traces differ"; exit 1; }
    # The replay played from the recorded save in a folder of its own: the player's is untouched.
    [ "$(ls -l --time-style=+%s.%N "$work/data" | grep -v ' log.txt$')" = "$before" ] ||
        { echo "unexpected files in the data folder:"; ls "$work/data"; exit 1; }
    ;;
damaged)
    "$game" --headless --seconds 2 --seed 5 --data-dir "$work/data" --record "$work/run.mgr" >/dev/null 2>&1 ||
        { echo "the recorded run failed"; exit 1; }
    size=$(wc -c <"$work/run.mgr")
    head -c $((size - 30)) "$work/run.mgr" >"$work/cut.mgr"
    err=$("$game" --headless --replay "$work/cut.mgr" 2>&1 >/dev/null)
    status=$?
    echo "$err" | tail -1
    [ "$status" -eq 1 ] || { echo "a cut recording: expected exit status 1, got $status"; exit 1; }
    echo "$err" | grep -q "cut.mgr' ends without its end mark" || { echo "the message should say it was cut"; exit 1; }

    printf 'not a recording' >"$work/junk.mgr"
    err=$("$game" --headless --replay "$work/junk.mgr" 2>&1 >/dev/null)
    status=$?
    echo "$err"
    [ "$status" -eq 2 ] || { echo "junk: expected exit status 2, got $status"; exit 1; }
    echo "$err" | grep -q "junk.mgr' is not usable: it is not a Mossgrove recording" || { echo "junk: wrong message"; exit 1; }

    cp "$work/data/tovel.dat" "$work/data/kept.dat"
    err=$("$game" --headless --replay "$work/run.mgr" --data-dir "$work/data" 2>&1 >/dev/null)
    status=$?
    echo "$err"
    [ "$status" -eq 2 ] || { echo "a player's folder: expected exit status 2, got $status"; exit 1; }
    echo "$err" | grep -q "is not empty" || { echo "a player's folder: wrong message"; exit 1; }
    cmp "$work/data/tovel.dat" "$work/data/kept.dat" || { echo "the player's save was touched"; exit 1; }

    err=$("$game" --headless --replay "$work/run.mgr" --seed 3 2>&1 >/dev/null)
    [ $? -eq 2 ] && echo "$err" | grep -q -- "--seed cannot be given with --replay" || { echo "--seed with --replay: $err"; exit 1; }
    ;;
*)
    echo "unknown mode $mode"
    exit 1
    ;;
esac
