#!/usr/bin/env bash
# The Debian package as a player gets it: made by CPack, unpacked into a scratch root and run
# from there with the checkout out of reach (hidden under an empty mount where the system lets
# us; the data check names the folder the assets came from either way). The game prints its
# version, checks its data, plays a headless round that prints its line, keeps its store in
# the player's folder and writes nothing into its prefix; moved elsewhere, the prefix still
# finds its assets. The desktop entry, the metainfo and the man page pass their validators.
# Arguments: the build folder, the checkout, the version, the desktop id.
set -euo pipefail
build=$1 checkout=$2 version=$3 appid=$4
scratch=$(mktemp -d /tmp/beamtown-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  exit 1
fi
deb=$(ls "$scratch"/pkg/beamtown_"$version"_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# What dpkg-shlibdeps found the executable linking, beside the two named by hand.
for package in libsdl2-2.0-0 libsqlite3-0 libcurl4 librecast1 fonts-dejavu-core libgl1; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/games/beamtown
export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME BEAMTOWN_DEFAULT_ASSETS
mkdir -p "$HOME" "$scratch/elsewhere"
cd "$scratch/elsewhere"
if unshare --mount sh -c 'mount -t tmpfs none "$0"' "$checkout" 2>/dev/null; then
  unreached() { unshare --mount sh -c 'mount -t tmpfs none "$0" && exec "$@"' "$checkout" "$@"; }
else
  echo "note: the checkout cannot be hidden here (no mount namespace), so it stays visible"
  unreached() { "$@"; }
fi

find "$root" -printf '%p %s %T@\n' | sort >"$scratch/before"
out=$(unreached "$game" --version) || fail "--version exits $?"
[ "$out" = "beamtown $version" ] || fail "--version printed \"$out\", want \"beamtown $version\""
out=$(unreached "$game" --check-data 2>&1) || fail "--check-data exits $?: $out"
[ "$out" = "data ok: $root/usr/share/beamtown" ] || fail "--check-data read another folder: $out"
line=$(unreached "$game" --headless --autoplay --seed 3 2>"$scratch/round.log" | tail -1) || fail "the round exits $?"
grep -qE '^\{"seed":3,.*"result":"[a-z_]+"' <<<"$line" || { fail "no result line: $line"; tail -5 "$scratch/round.log"; }
[ -s "$HOME/.local/share/beamtown/preferences.sqlite" ] || fail "the store is not in the player's data folder"
find "$root" -printf '%p %s %T@\n' | sort >"$scratch/after"
diff "$scratch/before" "$scratch/after" >/dev/null || fail "the game wrote into its prefix: $(diff "$scratch/before" "$scratch/after" | head -3)"

mv "$root" "$scratch/moved"
out=$(unreached "$scratch/moved/usr/games/beamtown" --check-data 2>&1) || fail "moved, --check-data exits $?: $out"
[ "$out" = "data ok: $scratch/moved/usr/share/beamtown" ] || fail "moved, the game read another folder: $out"
root=$scratch/moved

desktop-file-validate "$root/usr/share/applications/$appid.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$appid.metainfo.xml" >"$scratch/as.log" 2>&1 ||
  { fail "appstreamcli validate"; cat "$scratch/as.log"; }
man_out=$(LC_ALL=C man --warnings -l "$root/usr/share/man/man6/beamtown.6" 2>&1)
grep -q "^BEAMTOWN(6)" <<<"$man_out" || fail "man -l does not render the installed page"
for size in 48 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$appid.png
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "$icon is $dims, want ${size}x${size}"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$appid.svg
python3 -c 'import sys, xml.etree.ElementTree as E; sys.exit(E.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' \
  "$svg" || fail "$svg is not an SVG document"

[ "$fails" -eq 0 ] && echo "package ok: $(basename "$deb")"
[ "$fails" -eq 0 ]
