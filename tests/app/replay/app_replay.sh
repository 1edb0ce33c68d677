#!/bin/sh
# Recording and replay of the mossgrove executable: app_replay.sh MODE MOSSGROVE WORKDIR
#   autopilot  a 60 s scripted run recorded with its trace; the replay prints the same summary
#              line and writes the same trace, byte for byte
#   window     a windowed run under Xvfb played with real key and mouse events (xdotool), replayed
#              headless: the same end state (where the animal stands included) and trace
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
window)
    for tool in xvfb-run xdotool; do
        command -v $tool >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
    done
    cat >"$work/play.sh" <<PLAY
"$game" --seconds 14 --seed 3 --data-dir "$work/data" --record "$work/run.mgr" --trace "$work/recorded.jsonl" \
    >"$work/recorded.txt" 2>"$work/recorded.err" &
pid=\$!
sleep 3
# Play from the menu, then walk, turn, sprint, bite, drag the camera and jump.
xdotool mousemove 214 370 click 1; sleep 3
xdotool keydown w; sleep 1.2; xdotool keyup w
xdotool keydown d; sleep 0.5; xdotool keyup d
xdotool keydown shift keydown w; sleep 1; xdotool keyup w keyup shift
xdotool mousemove 700 300 click 1 click 1
xdotool mousemove 640 360 mousedown 3 mousemove 700 360 mousemove 760 380 mouseup 3
xdotool key space
wait \$pid
PLAY
    xvfb-run -a -s "-screen 0 1280x720x24" sh "$work/play.sh" || { echo "the windowed run failed"; exit 1; }
    [ -s "$work/recorded.txt" ] || { echo "the windowed run printed no summary"; cat "$work/recorded.err"; exit 1; }
    "$game" --headless --replay "$work/run.mgr" --trace "$work/replayed.jsonl" >"$work/replayed.txt" ||
        { echo "the replay failed ($?)"; exit 1; }
    cat "$work/recorded.txt"
    cmp "$work/recorded.txt" "$work/replayed.txt" || { echo "the end states differ"; cat "$work/replayed.txt"; exit 1; }
    cmp "$work/recorded.jsonl" "$work/replayed.jsonl" || { echo "the traces differ"; exit 1; }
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
