#!/bin/sh
# Smoke tests of the mossgrove executable: app_smoke.sh MODE MOSSGROVE PNG_CHECK WORKDIR
#   headless    runs a second of frames without a display and reports them
#   no-display  without a display: one line naming xvfb-run and --headless, exit status 2
#   screenshot  under xvfb-run: frame 5 of the first scene as a PNG that is not one flat colour
#   world       the same of the test world: a real 3D picture (many colours, none dominating)
mode=$1 game=$2 check=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1

case "$mode" in
headless)
    out=$("$game" --headless --seconds 1 --seed 7 --data-dir "$work/data") || { echo "exit status $?"; exit 1; }
    echo "$out"
    echo "$out" | grep -q '"frames":60' || { echo "expected 60 frames in one second"; exit 1; }
    ;;
no-display)
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 3 --data-dir "$work/data" 2>&1)
    status=$?
    echo "$err"
    [ "$status" -eq 2 ] || { echo "expected exit status 2, got $status"; exit 1; }
    echo "$err" | grep -q "xvfb-run" || { echo "the message should name xvfb-run"; exit 1; }
    echo "$err" | grep -q -- "--headless" || { echo "the message should name --headless"; exit 1; }
    ;;
screenshot | world)
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "SKIPPED: xvfb-run is not installed (scripts/setup installs the xvfb package)"
        exit 77
    fi
    if [ "$mode" = world ]; then scene="--scene test"; limits="64 0.6"; else scene=""; limits=""; fi
    # shellcheck disable=SC2086 # scene and limits are word lists
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" $scene --screenshot "$work/out.png" --frames 5 \
        --data-dir "$work/data" || { echo "mossgrove failed"; exit 1; }
    "$check" "$work/out.png" 1280 720 $limits || exit 1
    ;;
*)
    echo "unknown mode $mode"
    exit 1
    ;;
esac
