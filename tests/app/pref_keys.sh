#!/usr/bin/env bash
# The key check fails on a preference key written as a text outside the key table: given to
# the store's calls or held in a constant; texts that only equal a key, and comments, pass.
# Usage: tests/app/pref_keys.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3
failed=0

# expect NAME STATUS TEXT LINE...: a file of these lines beside the real key table.
expect() {
  local name=$1 status=$2 text=$3 out code
  shift 3
  rm -rf "$work/t"
  mkdir -p "$work/t/src/core" "$work/t/src/shop"
  cp "$source_dir/src/core/PrefKeys.h" "$work/t/src/core/"
  printf '%s\n' "$@" > "$work/t/src/shop/Use.cpp"
  out=$("$python" "$source_dir/scripts/check-pref-keys.py" "$work/t" 2>&1)
  code=$?
  if [ "$code" -ne "$status" ] || ! grep -qF -- "$text" <<< "$out"; then
    echo "FAIL $name: wanted status $status and '$text', got $code:"
    echo "$out" | head -10
    failed=1
  fi
}

expect "keys named through the table" 0 "preference keys ok" \
  'int g = CustomPrefs::Get(PrefKeys::Gems);' '// stored in "Gems"' 'ui.AddRect(card, "Gems");' '/* "SelectedUFO" */'
expect "literal key read" 1 'src/shop/Use.cpp:2: CustomPrefs is given the key "Gems" as a text' \
  '// the balance' 'int g = Ravelin::CustomPrefs::GetInt("Gems", 0);'
expect "literal key of no table entry" 1 'CustomPrefs is given the key "NewKey" as a text' \
  'CustomPrefs::SetString("NewKey", "x");'
expect "literal key to the store itself" 1 'Store() is given the key "Keys" as a text' \
  'bt::Preferences::Store().SetInt("Keys", 2);'
expect "literal key through the text store" 1 'DeviceStorage is given the key "ABTest" as a text' \
  'DeviceStorage::SetString("ABTest", v);'
expect "key held in a constant" 1 'src/shop/Use.cpp:1: a constant holds the key "SelectedUFO" as a text' \
  'constexpr const char* kSelected = "SelectedUFO";'

[ "$failed" -eq 0 ] && echo "preference key check ok"
exit "$failed"
