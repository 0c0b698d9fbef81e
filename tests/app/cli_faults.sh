#!/usr/bin/env bash
# Command-line faults: each gives its exit code and a message that says what is wrong.
# Rows: expected exit code | text the output must hold | arguments.
set -u
bin=$1
data=$(mktemp -d)
blocked=$(mktemp -d)
trap 'chmod -R u+w "$blocked"; rm -rf "$data" "$blocked"' EXIT
touch "$blocked/file"  # a data dir below a plain file cannot be made
mkfifo "$data/fifo"    # a settings file that would block a reader forever
fails=0
while IFS='|' read -r code text args; do
  [ -z "$code" ] && continue
  out=$(eval "\"$bin\" $args" 2>&1)
  rc=$?
  if [ "$rc" != "$code" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: beamtown $args -> exit $rc (want $code), output:"
    echo "$out" | tail -5
    fails=$((fails + 1))
  fi
done <<ROWS
2|--seconds takes a finite number|--headless --seconds nan
2|--seconds takes a finite number|--headless --seconds inf
2|give one of them|--headless --frames 10 --seconds 1
2|--frames 0 draws none|--screenshot $data/x.png --frames 0
1|does not start without the settings file|--headless --frames 1 --data-dir $data --config $data/missing.cfg
1|not a regular file|--headless --frames 1 --data-dir $data --config /dev/zero
1|not a regular file|--headless --frames 1 --data-dir $data --config $data
1|not a regular file|--headless --frames 1 --data-dir $data --config $data/fifo
0|keeps its values in memory|--headless --frames 1 --data-dir $blocked/file/sub
0|past the last map set|--headless --frames 1 --data-dir $data --map-level 999
ROWS
echo "$fails failed"
[ "$fails" -eq 0 ]
