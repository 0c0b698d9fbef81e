#!/usr/bin/env bash
# Soak: ROUNDS headless autoplay rounds of a sanitizer build, JOBS at a time, each with a random
# seed and map level and its own fresh store. Reports per round the result, the peak memory
# and any crash, sanitizer report or leak; then plays a sample of the seeds again and checks
# that each replays to the same result line. Exit status 0 when every round was clean.
# Every round reads a copy of the assets made at the start (SOAK_ASSETS, default the
# repository's), so edits to the tree during a long soak do not reach it.
# Usage: scripts/soak.sh BEAMTOWN ROUNDS JOBS [SEED]   (SEED picks the rounds; default: time)
set -uo pipefail
if [ $# -lt 3 ] || [ ! -x "$1" ]; then
  echo "usage: $0 BEAMTOWN ROUNDS JOBS [SEED]  (BEAMTOWN: an executable, e.g. build-asan/beamtown)" >&2
  exit 2
fi
exe=$(realpath "$1")
rounds=$2
jobs=$3
seed=${4:-$(date +%s)}
out="$(dirname "$exe")/soak"
rm -rf "$out"
mkdir -p "$out"
cp -R "${SOAK_ASSETS:-$(dirname "$0")/../assets}" "$out/assets" || exit 2

# Long enough for the longest round (150 s) to end and settle.
export SOAK_SECONDS=${SOAK_SECONDS:-170}
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export SDL_AUDIODRIVER=dummy
export exe out

# play ROUND SEED LEVEL: one round into $out/ROUND/ (result line, log, exit status, peak KB).
play() {
  local dir="$out/$1"
  mkdir -p "$dir/data"
  /usr/bin/time -f "%M" -o "$dir/peak_kb" "$exe" --headless --autoplay --seed "$2" --map-level "$3" \
      --seconds "$SOAK_SECONDS" --assets "$out/assets" --data-dir "$dir/data" > "$dir/out" 2> "$dir/err"
  echo $? > "$dir/rc"
  echo "$2 $3" > "$dir/args"
}
export -f play

RANDOM=$((seed % 32768))
plan="$out/plan"
: > "$plan"
for ((i = 0; i < rounds; i++)); do
  echo "$i $(((RANDOM << 15 | RANDOM) % 2147483646 + 1)) $((RANDOM % 31))" >> "$plan"
done
# A sample of the seeds played a second time: every tenth round, at least one.
sample=$(( rounds / 10 > 0 ? rounds / 10 : 1 ))
awk -v n="$sample" -v step=10 'NR % step == 1 && c < n { print "again" $1, $2, $3; c++ }' "$plan" > "$out/replays"
cat "$plan" "$out/replays" | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _

crashes=0; sanitizer=0; leaks=0; noresult=0; peak_max=0
declare -A results
printf '%-8s %11s %5s %-10s %7s %9s  %s\n' round seed level result score peak_mb problem > "$out/rounds.txt"
for ((i = 0; i < rounds; i++)); do
  dir="$out/$i"
  read -r s level < "$dir/args"
  rc=$(cat "$dir/rc")
  line=$(grep '^{' "$dir/out" | tail -1)
  result=$(sed -n 's/.*"result":"\([a-z_]*\)".*/\1/p' <<< "$line")
  score=$(grep -o '"score":[0-9]*' <<< "$line" | head -1 | cut -d: -f2)
  peak=$(( $(tail -1 "$dir/peak_kb" | tr -dc 0-9) / 1024 ))
  (( peak > peak_max )) && peak_max=$peak
  problem=""
  if grep -q "ERROR: LeakSanitizer" "$dir/err"; then leaks=$((leaks + 1)); problem="leak"
  elif grep -qE "ERROR: AddressSanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" "$dir/err"; then
    sanitizer=$((sanitizer + 1)); problem="sanitizer report"
  elif [ "$rc" != 0 ]; then crashes=$((crashes + 1)); problem="exit status $rc"
  elif [ -z "$line" ]; then noresult=$((noresult + 1)); problem="no result line"
  fi
  [ -n "$problem" ] && problem="$problem (see $dir/err)"
  results[${result:-none}]=$(( ${results[${result:-none}]:-0} + 1 ))
  printf '%-8s %11s %5s %-10s %7s %9s  %s\n' "$i" "$s" "$level" "${result:--}" "${score:--}" "$peak" "$problem" >> "$out/rounds.txt"
done

same=0; differ=0
while read -r name s level; do
  i=${name#again}
  a=$(grep '^{' "$out/$i/out" | tail -1)
  b=$(grep '^{' "$out/$name/out" | tail -1)
  if [ -n "$a" ] && [ "$a" == "$b" ]; then same=$((same + 1)); else differ=$((differ + 1)); echo "seed $s level $level replayed differently:"; echo "  $a"; echo "  $b"; fi
done < "$out/replays"

problems=$((crashes + sanitizer + leaks + noresult))
[ "$problems" -gt 0 ] && awk 'NR == 1 || /\(see /' "$out/rounds.txt"
peaks=$(awk 'NR > 1 { print $6 }' "$out/rounds.txt" | sort -n)
median=$(awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }' <<< "$peaks")
summary=""
for r in "${!results[@]}"; do summary+="$r ${results[$r]}, "; done
echo "soak: $exe"
echo "soak: $rounds rounds (seed $seed, $SOAK_SECONDS s each, $jobs at a time): ${summary%, }"
echo "soak: $crashes crashes, $sanitizer sanitizer reports, $leaks leaks, $noresult without a result line"
echo "soak: peak memory per round ${median} MB median, ${peak_max} MB max"
echo "soak: determinism: $same of $((same + differ)) replayed seeds gave the same result line"
echo "soak: every round in $out/rounds.txt"
[ $((problems + differ)) -eq 0 ]
