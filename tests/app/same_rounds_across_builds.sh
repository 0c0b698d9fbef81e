#!/usr/bin/env bash
# Two builds of the game (say the release and the sanitizer build) play the same rounds: 40
# seeded autoplay rounds, headless at map levels 0, 10 and 20 and in a fixed-step window, print
# the same result lines in both; and a replay recorded by one replays in the other. Run on a
# display (xvfb-run) for the window rounds.
# Usage: same_rounds_across_builds.sh THIS OTHER   (exit 77 when OTHER is not built)
set -u
this=$1 other=$2
if [ ! -x "$other" ]; then
  echo "skipped: $other is not built (build it first: make build, then make test-sanitize compares)"
  exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME="$tmp/config"
clock=2027-01-04T10:00:00Z

# run NAME BINARY FLAGS...: the result lines of one run, each with its own fresh store.
run() {
  local name=$1 bin=$2
  shift 2
  mkdir -p "$tmp/$name"
  "$bin" --autoplay --clock "$clock" --data-dir "$tmp/$name/data" "$@" > "$tmp/$name/out" 2> "$tmp/$name/err"
  echo $? > "$tmp/$name/rc"
}

# Eight runs of each build side by side, so the slower build's share takes a few minutes. The
# window runs ("window" in the name) are THIS build in a fixed-step window against OTHER headless:
# a window round plays as a headless one, and OTHER's window would take long to draw.
plays=(
  "level0a:--headless --map-level 0 --rounds 6 --seed 3"
  "level0b:--headless --map-level 0 --rounds 6 --seed 13"
  "level10a:--headless --map-level 10 --rounds 6 --seed 4"
  "level10b:--headless --map-level 10 --rounds 6 --seed 14"
  "level20a:--headless --map-level 20 --rounds 6 --seed 5"
  "level20b:--headless --map-level 20 --rounds 6 --seed 15"
  "window10:--size 640x360 --map-level 10 --rounds 2 --seed 6"
  "window20:--size 640x360 --map-level 20 --rounds 2 --seed 16"
)
for play in "${plays[@]}"; do
  name=${play%%:*} flags=${play#*:}
  case $name in
    window*) mode_this=--fixed-step mode_other=--headless ;;
    *) mode_this= mode_other= ;;
  esac
  # shellcheck disable=SC2086
  run "$name.this" "$this" $mode_this $flags &
  # shellcheck disable=SC2086
  run "$name.other" "$other" $mode_other $flags &
done
run record "$this" --headless --rounds 2 --seed 8 --record "$tmp/two.replay" &
wait

fail=0
rounds=0
for play in "${plays[@]}"; do
  name=${play%%:*}
  for side in this other; do
    if [ "$(cat "$tmp/$name.$side/rc")" != 0 ]; then
      echo "$name ($side) exited $(cat "$tmp/$name.$side/rc"):"; tail -5 "$tmp/$name.$side/err"; fail=1
    fi
  done
  a=$(grep '^{' "$tmp/$name.this/out") b=$(grep '^{' "$tmp/$name.other/out")
  n=$(printf '%s\n' "$a" | grep -c '^{')
  rounds=$((rounds + n))
  if [ "$a" != "$b" ]; then
    echo "$name: the builds played differently; first differing line:"
    diff <(printf '%s\n' "$a") <(printf '%s\n' "$b") | head -4 | cut -c1-400
    fail=1
  else
    echo "$name: $n rounds, the same lines"
  fi
done
[ $rounds -ge 40 ] || { echo "only $rounds rounds were played (40 expected)"; fail=1; }

replayed=$("$other" --headless --replay "$tmp/two.replay" 2>&1)
if echo "$replayed" | grep -q "replay matches"; then
  echo "a replay recorded by $this replays in $other"
else
  echo "a replay recorded by $this did not replay in $other:"; echo "$replayed" | tail -5; fail=1
fi
exit $fail
