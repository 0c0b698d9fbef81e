#!/bin/sh
# beamtown --check-data on a copy of the assets whose rank ladder lost a rank: it must fail and
# name the ladder. Usage: check_data_rejects.sh BEAMTOWN ASSETS_DIR
set -u
exe=$1
assets=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -R "$assets" "$tmp/assets"
grep -v '"Name": "GOLD III"' "$assets/data/RanksDatabase.json" > "$tmp/assets/data/RanksDatabase.json"
if "$exe" --check-data --assets "$tmp/assets" 2> "$tmp/err"; then
  echo "check-data accepted a ladder of 29 ranks"
  exit 1
fi
cat "$tmp/err"
grep -q 'data/RanksDatabase.json: Ranks: the ladder has 29 ranks' "$tmp/err"
