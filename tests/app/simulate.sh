#!/usr/bin/env bash
# beamtown simulate: a study of two rounds and a career of two plans three jobs and writes four
# rows; a planned job line run on its own prints the row the parallel study wrote for it (all but
# the wall time), merging job rows makes the same study, and a damaged job line is refused.
set -euo pipefail
beamtown=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
study=(--rounds 2 --career 2 --careers 1 --map-level 0 --difficulty 6 --seed 11)
"$beamtown" simulate --plan "${study[@]}" > "$work/plan.txt"
[ "$(wc -l < "$work/plan.txt")" -eq 3 ] || { echo "the plan is not three job lines"; cat "$work/plan.txt"; exit 1; }
"$beamtown" simulate "${study[@]}" --jobs 2 --out "$work/study" --no-report > "$work/study.txt"
csv=$work/study/rounds.csv
head -n 1 "$csv" | grep -q '^job,career,round,seed,map_level,difficulty,bots,place,score,result,' \
  || { echo "rounds.csv lacks its header"; exit 1; }
[ "$(wc -l < "$csv")" -eq 5 ] || { echo "rounds.csv does not hold four rows"; cat "$csv"; exit 1; }
grep -q '"rows": 4' "$work/study/summary.json" || { echo "summary.json does not count four rows"; exit 1; }
grep -q '"group": "BRONZE"' "$work/study/summary.json" || { echo "summary.json lacks the career's rank groups"; exit 1; }
grep -q 'win rate by difficulty row: row 6' "$work/study.txt" || { echo "no text summary"; cat "$work/study.txt"; exit 1; }
# Independent rows: map level 0, row 6, three bots, a finished round and a place among four
# saucers. Career rows: rounds 1 and 2 of career 0 from a new player, the level never falling.
awk -F, 'NR > 1 && $2 == "" && !($5 == 0 && $6 == 6 && $7 == 3 && $8 >= 1 && $8 <= 4 && $10 != "running") { bad = 1 }
         NR > 1 && $2 != "" { if ($2 != 0 || $3 != ++round || $6 != 0 || $22 < level) bad = 1; level = $22 }
         END { exit bad || round != 2 }' "$csv" \
  || { echo "a row does not describe the round asked for"; cat "$csv"; exit 1; }
first=$(head -n 1 "$work/plan.txt")
"$beamtown" simulate --job "$first" --data-dir "$work/job" > "$work/job.csv"
[ "$(cut -d, -f1-24 "$work/job.csv")" = "$(sed -n 2p "$csv" | cut -d, -f1-24)" ] \
  || { echo "the job run alone played another round:"; cat "$work/job.csv"; sed -n 2p "$csv"; exit 1; }
"$beamtown" simulate --merge "$csv" --out "$work/merged" --no-report > /dev/null
[ "$(cut -d, -f1-24 "$work/merged/rounds.csv")" = "$(cut -d, -f1-24 "$csv")" ] || { echo "merging changed the rows"; exit 1; }
if "$beamtown" simulate --job "job=0 seed=1 map_level=0" > /dev/null 2> "$work/refused.txt"; then
  echo "a job line without its difficulty row was run"; exit 1
fi
grep -q "lacks difficulty=" "$work/refused.txt" || { echo "the refusal does not say what is missing"; exit 1; }
echo "simulate ok"
