#!/usr/bin/env bash
# Two headless autoplay rounds with the same seed, each with a fresh store, print the same result
# line; another seed plays a different round.
set -euo pipefail
beamtown=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play() { "$beamtown" --headless --autoplay --seconds 40 --seed "$1" --data-dir "$work/$2" 2>/dev/null | tail -n 1; }
a=$(play 5 a)
b=$(play 5 b)
c=$(play 6 c)
echo "seed 5: $a"
echo "seed 5: $b"
echo "seed 6: $c"
case "$a" in \{*\"seed\":5*\"score\"*) ;; *) echo "not a result line"; exit 1 ;; esac
[ "$a" = "$b" ] || { echo "the same seed played two different rounds"; exit 1; }
[ "$a" != "$c" ] || { echo "another seed played the very same round"; exit 1; }
