#!/bin/sh
# beamtown --check-data on copies of the assets with one fault each: it must fail and name it.
# A rank ladder that lost a rank; an icon that claims a 60000 x 60000 image (a PNG bomb, which
# the window's loader refuses by its header). Usage: check_data_rejects.sh BEAMTOWN ASSETS_DIR
set -u
exe=$1
assets=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
# expect NAME TEXT: --check-data on $tmp/NAME fails and its output holds TEXT.
expect() {
  if "$exe" --check-data --assets "$tmp/$1" 2> "$tmp/$1.err"; then
    echo "check-data accepted the assets with $1"
    fails=$((fails + 1))
  elif ! grep -qF -- "$2" "$tmp/$1.err"; then
    echo "check-data on $1 did not say: $2"
    cat "$tmp/$1.err"
    fails=$((fails + 1))
  fi
}

cp -R "$assets" "$tmp/short-ladder"
grep -v '"Name": "GOLD III"' "$assets/data/RanksDatabase.json" > "$tmp/short-ladder/data/RanksDatabase.json"
expect short-ladder 'data/RanksDatabase.json: Ranks: the ladder has 29 ranks'

cp -R "$assets" "$tmp/png-bomb"
python3 - "$tmp/png-bomb/icons/ui/rounded.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
header = struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0" * 4096)) + chunk(b"IEND", b""))
PY
expect png-bomb 'icons/ui/rounded.png is damaged or has an unsupported size or format'

[ "$fails" -eq 0 ]
