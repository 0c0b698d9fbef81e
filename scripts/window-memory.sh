#!/usr/bin/env bash
# Window memory over a long round: runs the game in a window (under xvfb-run when there is no
# display) playing autoplay rounds for SECONDS (default 180) at map level LEVEL (default 20),
# samples the process's resident memory every second and prints the curve ("t_s rss_mb" lines),
# then one line:
#   peak_rss_mb=P rss_at_settle_mb=A rss_end_mb=E growth_after_settle_mb=G
# where A is the resident memory SETTLE seconds in (default 20) and G the peak after it less A.
# Exit status 1 when the peak passes LIMIT_MB (default 200) or memory grows by more than
# GROWTH_MB (default 15) after the settle point: memory should be flat once the town, the
# saucers and the HUD's texts are in. Times are not judged.
# Usage: scripts/window-memory.sh BEAMTOWN [SECONDS] [LEVEL] [SIZE]   (SIZE: WxH, default 1280x720)
set -uo pipefail
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 BEAMTOWN [SECONDS] [LEVEL] [SIZE]  (BEAMTOWN: the game's executable, e.g. build/beamtown)" >&2
  exit 2
fi
exe=$(realpath "$1")
seconds=${2:-180}
level=${3:-20}
size=${4:-1280x720}
settle=${SETTLE:-20}
limit=${LIMIT_MB:-200}
growth=${GROWTH_MB:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Enough rounds to fill the time: a round lasts at most 150 s.
cmd=("$exe" --autoplay --rounds 10 --seconds "$seconds" --map-level "$level" --size "$size" --data-dir "$data")
if [ -z "${DISPLAY:-}" ]; then
  cmd=(xvfb-run -a -s "-screen 0 ${size}x24" "${cmd[@]}")
fi
"${cmd[@]}" > "$data/out.log" 2>&1 &
runner=$!

# The game's own process: xvfb-run starts it as a child of its shell.
pid=""
for _ in $(seq 1 100); do
  pid=$(pgrep -n -f -- "^$exe --autoplay" 2>/dev/null | head -1)
  [ -n "$pid" ] && break
  sleep 0.1
done
if [ -z "$pid" ]; then
  echo "window-memory: the game did not start" >&2
  cat "$data/out.log" >&2
  exit 2
fi

peak=0 atSettle=0 last=0 t=0
while kill -0 "$pid" 2>/dev/null; do
  kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -z "$kb" ] && break
  mb=$((kb / 1024))
  echo "$t $mb"
  [ "$mb" -gt "$peak" ] && peak=$mb
  [ "$t" -le "$settle" ] && atSettle=$mb
  if [ "$t" -gt "$settle" ] && [ "$mb" -gt "${peakAfter:-0}" ]; then peakAfter=$mb; fi
  last=$mb
  sleep 1
  t=$((t + 1))
done
wait "$runner"
status=$?
grown=$(( ${peakAfter:-$atSettle} - atSettle ))
echo "peak_rss_mb=$peak rss_at_settle_mb=$atSettle rss_end_mb=$last growth_after_settle_mb=$grown"
if [ "$status" -ne 0 ]; then
  echo "window-memory: the game exited with $status" >&2
  tail -5 "$data/out.log" >&2
  exit 1
fi
fail=0
if [ "$peak" -gt "$limit" ]; then echo "window-memory: peak ${peak} MB is over ${limit} MB" >&2; fail=1; fi
if [ "$grown" -gt "$growth" ]; then echo "window-memory: grew ${grown} MB after ${settle} s (more than ${growth} MB)" >&2; fail=1; fi
exit $fail
