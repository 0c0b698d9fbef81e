#!/usr/bin/env bash
# The man page renders without a roff warning and names every flag that `beamtown --help` and
# `beamtown simulate --help` print.
set -u
bin=$1
page=$2
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
rendered=$(LC_ALL=C MANWIDTH=100 man --warnings -l "$page" 2>"$warnings")
if [ -s "$warnings" ] || ! grep -q "^BEAMTOWN(6)" <<<"$rendered"; then
  echo "FAIL: man -l $page does not render cleanly:"
  cat "$warnings"
  head -5 <<<"$rendered"
  exit 1
fi
missing=0
for usage in "$("$bin" --help)" "$("$bin" simulate --help)"; do
  for flag in $(grep -oE -- '--[a-z][a-z-]*' <<<"$usage" | sort -u); do
    if ! grep -qE -- "(^|[^a-z-])$flag([^a-z-]|$)" <<<"$rendered"; then
      echo "FAIL: $flag of --help is missing from the man page"
      missing=$((missing + 1))
    fi
  done
done
[ "$missing" -eq 0 ] && echo "man page ok"
[ "$missing" -eq 0 ]
