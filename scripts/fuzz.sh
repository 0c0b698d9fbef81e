#!/usr/bin/env bash
# Runs libFuzzer targets of a fuzz build, each for SECONDS on a scratch copy of its committed
# corpus (fuzz/corpus/<name>/) with its dictionary (fuzz/dict/<name>.dict), JOBS at a time.
# Prints the executions of every target and fails when one found a crash, a leak or a broken
# promise; the input that did it is kept under BUILD/fuzz-runs/<name>/.
# Usage: scripts/fuzz.sh BUILD SECONDS JOBS [NAME...]   (no NAME: every target of BUILD)
set -uo pipefail
build=$(cd "$1" && pwd)
seconds=$2
jobs=$3
shift 3
root=$(cd "$(dirname "$0")/.." && pwd)

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do [ -x "$exe" ] && names+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz (run make fuzz)" >&2
  exit 1
fi

runs="$build/fuzz-runs"
rm -rf "$runs"
mkdir -p "$runs"

run_one() {
  local name=$1 dir="$runs/$1"
  mkdir -p "$dir/new"
  # One allocation above 256 MB is a fault: no input of ours needs that much.
  local args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=256
              -artifact_prefix="$dir/")
  [ -f "$root/fuzz/dict/$name.dict" ] && args+=(-dict="$root/fuzz/dict/$name.dict")
  "$build/fuzz/fuzz_$name" "${args[@]}" "$dir/new" "$root/fuzz/corpus/$name" > "$dir/log" 2>&1
  echo $? > "$dir/rc"
}
export -f run_one
export build root runs seconds

printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

failed=0
total=0
printf '%-16s %14s %10s %8s  %s\n' target executions per_second corpus result
for name in "${names[@]}"; do
  dir="$runs/$name"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)
  units=$(find "$dir/new" -type f | wc -l)
  rc=$(cat "$dir/rc" 2>/dev/null || echo 1)
  result=ok
  if [ "$rc" != 0 ]; then
    result="FAILED (rc $rc; $(ls "$dir" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | head -1); log $dir/log)"
    failed=1
  fi
  total=$((total + ${execs:-0}))
  printf '%-16s %14s %10s %8s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "+$units" "$result"
done
echo "fuzz: ${#names[@]} targets, $total executions, ${seconds}s each"
exit $failed
