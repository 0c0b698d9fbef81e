#!/usr/bin/env bash
# A round played by hand in the window and recorded: xdotool presses play, drags the saucer
# about and holds the arrow keys, at the window's real frame times. A headless replay of the
# recording gives the same result lines and saucer positions. Run on a display (xvfb-run in the
# CTest).
set -u
bin=$1
seconds=${2:-16}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # the remembered window stays out of the user's folder
"$bin" --record "$work/hand.replay" --seconds "$seconds" --size 1280x720 --data-dir "$work/data" \
  > "$work/window.out" 2> "$work/window.err" &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Beamtown$' | head -1)
[ -n "$wid" ] || { echo "no game window"; cat "$work/window.err"; exit 1; }
xdotool windowfocus "$wid" 2>/dev/null
# Play, pressed a few times: the menu comes up once the town is loaded.
for _ in 1 2 3 4; do
  sleep 1
  xdotool mousemove --window "$wid" 640 553 click 1
done
# A drag to the left and round, then the keys.
xdotool mousemove --window "$wid" 640 360 mousedown 1
for x in 600 560 520 520 560 640 700 760; do
  sleep 0.2
  xdotool mousemove --window "$wid" "$x" 420
done
xdotool mouseup 1
xdotool keydown Right; sleep 1; xdotool keyup Right
xdotool keydown w; sleep 0.8; xdotool keyup w
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || { echo "the window run failed ($status)"; tail -5 "$work/window.err"; exit 1; }
line=$(grep '^{' "$work/window.out" | tail -1)
[ -z "$line" ] && line=$(grep -a 'replay written' "$work/window.err")
"$bin" --headless --replay "$work/hand.replay" > "$work/replay.out" 2> "$work/replay.err"
status=$?
grep '^replay' "$work/replay.out" "$work/replay.err" | cut -d: -f2-
[ "$status" -eq 0 ] || exit 1
# The play press landed: the replayed round was played, not left in the menu.
grep -q '"ui":\["menu","game"' "$work/replay.out" || { echo "the round never started"; grep '^{' "$work/replay.out"; exit 1; }
