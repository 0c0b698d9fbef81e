#!/usr/bin/env bash
# A window round flown by the autopilot at the fixed frame time of headless runs plays the same
# round as a headless run of the same seed: both print the same result line. Run on a display
# (xvfb-run in the CTest).
set -u
bin=$1
seconds=${2:-20}
seed=${3:-3}
a=$(mktemp -d) b=$(mktemp -d)
# The window opens at its default size, whatever the player left in their own config folder.
export XDG_CONFIG_HOME="$b/config"
trap 'rm -rf "$a" "$b"' EXIT
headless=$("$bin" --headless --autoplay --seconds "$seconds" --seed "$seed" --data-dir "$a" 2>/dev/null | grep '^{')
window=$("$bin" --autoplay --fixed-step --seconds "$seconds" --seed "$seed" --data-dir "$b" 2>/dev/null | grep '^{')
echo "headless: $headless"
echo "window:   $window"
[ -n "$headless" ] && [ "$headless" = "$window" ]
