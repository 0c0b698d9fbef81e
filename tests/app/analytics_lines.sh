#!/usr/bin/env bash
# A headless autoplay round writes its analytics into the data folder: app_start, then the
# round's level_start and level_finish with their parameters, one JSON object a line.
set -euo pipefail
beamtown=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$beamtown" --headless --autoplay --seconds 100 --seed 3 --data-dir "$work" >/dev/null 2>&1
lines="$work/analytics.jsonl"
[ -s "$lines" ] || { echo "no $lines"; exit 1; }
cat "$lines"
expect() { grep -q -- "$1" "$lines" || { echo "missing: $1"; exit 1; }; }
expect '"name":"app_start","parameters":{"gems_get":0}'
expect '"name":"level_start","parameters":{"level":1,"mode":"standart","rank":0}'
expect '"name":"level_finish","parameters":{"level":1,"place":[1-9],"time":[0-9]*,"result":"[a-z_]*","score":[0-9]*,"skin_name":"[^"]*","chest_ready":\(true\|false\),"mode":"standart"}'
[ "$(head -n 1 "$lines" | grep -c app_start)" = 1 ] || { echo "app_start is not first"; exit 1; }
[ -s "$work/metrics_spool.jsonl" ] || { echo "no metrics spooled"; exit 1; }
grep -q '"name":"level_finish"' "$work/metrics_spool.jsonl" || { echo "level_finish not spooled"; exit 1; }
