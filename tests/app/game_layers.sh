#!/usr/bin/env bash
# The game layer check fails on an include up the order (in a copy of the real tree and in a
# small one), across one layer, from the engine into the game and on a folder the order does
# not name; it lists circles across folders.
# Usage: tests/app/game_layers.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check="$source_dir/scripts/check-game-layers.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
failed=0

# expect NAME ROOT STATUS TEXT: the check on ROOT exits with STATUS (0 or 1) and prints TEXT.
expect() {
  local out status
  out=$("$python" "$check" "$2" 2>&1)
  status=$?
  if [ "$status" -ne "$3" ] || ! grep -qF -- "$4" <<< "$out"; then
    echo "FAIL $1: wanted status $3 and '$4', got status $status:"
    echo "$out" | head -20
    failed=1
  fi
}

# The real tree with one include put up the order: data/ is the bottom layer.
mkdir -p "$work/real"
cp -R "$source_dir/src" "$source_dir/docs" "$source_dir/scripts" "$work/real/"
first=$(ls "$work/real/src/data/"*.h | head -1)
echo '#include "game/TownGame.h"' >> "$first"
lines=$(wc -l < "$first")
expect "upward include in the real tree" "$work/real" 1 \
  "src/data/$(basename "$first"):$lines: includes game/TownGame.h: rule: data/ stands below game/"

# A small tree: top over "left right" over bottom.
tree() {
  rm -rf "$work/t"
  mkdir -p "$work/t/docs" "$work/t/scripts" "$work/t/src/top" "$work/t/src/left" "$work/t/src/right" \
           "$work/t/src/bottom" "$work/t/src/platform/core"
  printf '%s\n' '# order' '<!-- layer order, top to bottom: read by scripts/check-game-layers.py -->' \
    '```' 'top           the top' 'left right    two beside each other' 'bottom        the bottom' '```' \
    > "$work/t/docs/ARCHITECTURE.md"
  printf '#include "bottom/B.h"\n#include "platform/core/P.h"\n' > "$work/t/src/top/T.h"
  printf '#include "bottom/B.h"\n' > "$work/t/src/left/L.h"
  printf '#pragma once\n' > "$work/t/src/right/R.h"
  printf '#pragma once\n' > "$work/t/src/bottom/B.h"
  printf '#pragma once\n' > "$work/t/src/platform/core/P.h"
}

tree
expect "includes down the order pass" "$work/t" 0 "game layers ok (0 circles)"

tree
printf '\n#include "top/T.h"\n' >> "$work/t/src/bottom/B.cpp"
expect "upward include" "$work/t" 1 "src/bottom/B.cpp:2: includes top/T.h: rule: bottom/ stands below top/"

tree
echo '#include "right/R.h"' >> "$work/t/src/left/L.h"
expect "include across one layer" "$work/t" 1 "src/left/L.h:2: includes right/R.h: rule: left/ and right/ share a layer"

tree
mkdir -p "$work/t/src/extra"
expect "folder outside the order" "$work/t" 1 "src/extra/: a game folder the layer order"

tree
echo '#include "top/T.h"' >> "$work/t/src/platform/core/P.h"
expect "engine including the game" "$work/t" 1 "the engine includes no game folder"

tree
echo '#include "top/T.h"' >> "$work/t/src/bottom/B.h"
expect "circle across folders is listed" "$work/t" 1 "include circle across folders (2 classes): bottom/B top/T"

tree
sed -i '/^top /d' "$work/t/docs/ARCHITECTURE.md"
sed -i 's/^left right /left left  /' "$work/t/docs/ARCHITECTURE.md"
expect "folder named twice" "$work/t" 1 "folder 'left' stands in the order twice"

[ "$failed" -eq 0 ] && echo "game layer check ok"
exit "$failed"
