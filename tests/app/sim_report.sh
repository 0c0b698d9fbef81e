#!/usr/bin/env bash
# The report script turns a small study (rounds and careers) into report.html with its figures;
# skipped (77) where matplotlib is not installed.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
cp "$source_dir/tests/simulate/study/rounds.csv" "$source_dir/tests/simulate/study/summary.json" "$work/"
set +e
"$python" "$source_dir/tools/sim_report.py" "$work"
code=$?
set -e
[ "$code" -eq 77 ] && exit 77
[ "$code" -eq 0 ] || { echo "the report script failed ($code)"; exit 1; }
for figure in places timeline abductions bots careers; do
  [ -s "$work/$figure.png" ] || { echo "no $figure.png"; exit 1; }
  grep -q "src=\"$figure.png\"" "$work/report.html" || { echo "report.html does not show $figure.png"; exit 1; }
done
grep -q "<td>SILVER</td>" "$work/report.html" || { echo "report.html lacks the rank groups"; exit 1; }
# A folder without a study is refused.
if "$python" "$source_dir/tools/sim_report.py" "$work/none" 2> /dev/null; then echo "an empty folder was reported"; exit 1; fi
echo "report ok"
