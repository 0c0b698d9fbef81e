#!/usr/bin/env bash
# In the window, a rewarded house ad plays end to end: shown with the game muted and the music
# ducked, the reward granted, the sound and the music back after it.
set -euo pipefail
beamtown=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$("$beamtown" --watch-ad --autoplay --frames 600 --screenshot "$work/ad.png" --data-dir "$work" 2>&1)
echo "$out" | grep -e "Ad test" -e "REWARD" -e "Rewarded" -e "Reward" || true
echo "$out" | grep -q "Ad test: playing, listener volume 0" || { echo "not muted while playing"; exit 1; }
echo "$out" | grep -q "OnRewardedAdReceivedRewardEvent" || { echo "no reward"; exit 1; }
echo "$out" | grep -q "REWARD SUCCESS" || { echo "the requester was not told"; exit 1; }
echo "$out" | grep -q "Ad test: finished, listener volume 1" || { echo "sound not back"; exit 1; }
echo "$out" | grep -q "Ad test: music Music_Menu at 0.07 while it plays" || { echo "the music was not ducked"; exit 1; }
echo "$out" | grep -q "Ad test: music Music_Menu at 0.45 after it" || { echo "the music did not come back"; exit 1; }
echo "$out" | grep -q "OnRewardedAdDismissedEvent" || { echo "the overlay did not close"; exit 1; }
