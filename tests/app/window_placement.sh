#!/usr/bin/env bash
# The window comes back as it was left: a run at --size 900x600 writes window.cfg into the
# config folder at exit, the next run without --size opens at 900x600 and keeps it, --size wins
# over the file, and a damaged file is ignored with a log line and replaced at exit. Run on a
# display (xvfb-run in the CTest).
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
file="$XDG_CONFIG_HOME/beamtown/window.cfg"
run() { "$bin" --frames 5 --no-vsync --data-dir "$work/data" "$@" 2>&1; }
fail() { echo "FAIL: $1"; [ -f "$file" ] && cat "$file"; exit 1; }

run --size 900x600 >/dev/null
grep -qx "width=900" "$file" && grep -qx "height=600" "$file" || fail "the size asked for was not kept"
out=$(run)
echo "$out" | grep -q "window: 900x600 as it was left" || fail "the next start did not restore 900x600"
grep -qx "width=900" "$file" || fail "the restored size was not kept"
run --size 720x1280 >/dev/null
grep -qx "width=720" "$file" && grep -qx "height=1280" "$file" || fail "--size did not win over the file"
printf 'width=72O\nheight=1280\n' > "$file"
out=$(run)
echo "$out" | grep -q "ignoring the damaged window settings" || fail "a damaged file was not reported"
grep -qx "width=1280" "$file" && grep -qx "height=720" "$file" || fail "after a damaged file the default size was not opened and kept"
echo "window placement ok"
