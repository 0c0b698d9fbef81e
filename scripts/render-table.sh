#!/usr/bin/env bash
# The render bench's table of real play, this build beside an older one, in one run:
# `beamtown_render_bench --map-level N --at 30 --size WxH` at map levels 0, 10 and 20 in
# 1280x720 and 720x1280, RUNS times each (default 2), the two builds taken in turn so that a
# change of the machine's load falls on both. Prints a Markdown table (median and p95 frame,
# main-thread and all-threads CPU ms per frame, glyph rasters, atlas uploads and frames with
# rasters, each cell "run 1 / run 2 / ...") with the 1-minute load average before each view,
# and keeps the raw result lines in OUT/render-table.log.
# The older build is the commit OLD (default 1abff29, the last build that rasterised whole
# texts) exported to OUT/tree and built in OUT/obj with this checkout's bench program, so
# both builds are timed by the same code; where the older renderer has no atlas upload counter
# the field is added as 0 and its column is left empty.
# Usage: scripts/render-table.sh [OLD]   (env: RUNS, LEVELS, SIZES, AT, BENCH, OUT, JOBS)
#   BENCH: this build's bench (default build/beamtown_render_bench); OUT: default build-old.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=${1:-1abff29}
runs=${RUNS:-2}
levels=${LEVELS:-0 10 20}
sizes=${SIZES:-1280x720 720x1280}
at=${AT:-30}
bench=$(realpath "${BENCH:-$root/build/beamtown_render_bench}" 2>/dev/null)
out=$(realpath -m "${OUT:-$root/build-old}")
jobs=${JOBS:-6}
if [ ! -x "$bench" ]; then
  echo "render-table: no bench at ${BENCH:-build/beamtown_render_bench} (make build first)" >&2
  exit 2
fi
commit=$(git -C "$root" rev-parse --verify --quiet "$old^{commit}") || {
  echo "render-table: $old is not a commit of this repository" >&2
  exit 2
}
mkdir -p "$out"

# The older tree, exported once per commit, with this checkout's bench program.
if [ "$(cat "$out/tree.commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$out/tree" "$out/obj"
  mkdir -p "$out/tree"
  git -C "$root" archive "$commit" | tar -x -C "$out/tree" || exit 2
  echo "$commit" > "$out/tree.commit"
fi
tree=$out/tree
cp "$root/bench/render/RenderBench.cpp" "$tree/bench/render/RenderBench.cpp"
# Older trees kept the round's boot under world/.
if [ ! -f "$tree/src/game/TownGame.h" ] && [ -f "$tree/src/world/TownGame.h" ]; then
  sed -i 's|#include "game/TownGame.h"|#include "world/TownGame.h"|' "$tree/bench/render/RenderBench.cpp"
fi
# Counters the older renderer lacks are added as fields that stay 0 (marked, so that a tree
# kept from an earlier run is known to have them added).
oldUploads=1
mark="not counted by this build"
for counter in atlasUploads atlasPageEvictions atlasResets; do
  header=$tree/src/platform/render/GLRenderer.h
  if ! grep -q "int $counter = 0" "$header"; then
    sed -i "s|^  size_t streamUploadBytes = 0;\$|&\\n  int $counter = 0;  // $mark|" "$header"
  fi
  if [ "$counter" = atlasUploads ] && grep -q "int $counter = 0;  // $mark" "$header"; then oldUploads=0; fi
done
echo "render-table: building $old in $out/obj" >&2
cmake -S "$tree" -B "$out/obj" -DCMAKE_BUILD_TYPE=Release > "$out/build.log" 2>&1 &&
  cmake --build "$out/obj" -j "$jobs" --target beamtown_render_bench >> "$out/build.log" 2>&1 || {
  echo "render-table: the build of $old failed; see $out/build.log" >&2
  exit 1
}
oldBench=$out/obj/beamtown_render_bench

field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<< " $1"; }
# bench EXE SIZE LEVEL: its result line, or "failed".
bench() {
  local line
  line=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${2}x24" "$1" --map-level "$3" --at "$at" --size "$2" 2>/dev/null |
           grep '^frames=')
  echo "${line:-failed}"
}

log=$out/render-table.log
: > "$log"
declare -A cell
names=(median_ms p95_ms main_cpu_ms_per_frame all_cpu_ms_per_frame text_rasters_per_frame atlas_uploads_per_frame
       frames_with_rasters)
for size in $sizes; do
  for level in $levels; do
    view="level $level, $size"
    load=$(cut -d' ' -f1 /proc/loadavg)
    for ((r = 1; r <= runs; ++r)); do
      # Alternate which build goes first.
      if ((r % 2)); then order="new old"; else order="old new"; fi
      for b in $order; do
        exe=$bench
        [ "$b" = old ] && exe=$oldBench
        line=$(bench "$exe" "$size" "$level")
        echo "$view $b run $r load $(cut -d' ' -f1 /proc/loadavg): $line" >> "$log"
        echo "$view $b run $r: $line" >&2
        for n in "${names[@]}"; do
          v=$(field "$line" "$n")
          [ "$b" = old ] && [ "$n" = atlas_uploads_per_frame ] && [ "$oldUploads" = 0 ] && v=""
          [ "$line" = failed ] && v="failed"
          key="$view|$b|$n"
          cell[$key]="${cell[$key]:+${cell[$key]} / }$v"
        done
      done
    done
    cell["$view|load"]=$load
  done
done

echo "Render bench at the ${at} s view, $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'); new: $(git -C "$root" rev-parse --short HEAD), old: $old"
echo
echo "| view | build | median ms | p95 ms | main CPU ms | all-threads CPU ms | rasters/frame | atlas uploads/frame | frames with rasters (of 600) | load |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  for level in $levels; do
    view="level $level, $size"
    for b in new old; do
      row="| $view | $b"
      for n in "${names[@]}"; do row="$row | ${cell[$view|$b|$n]}"; done
      echo "$row | ${cell[$view|load]} |"
    done
  done
done
