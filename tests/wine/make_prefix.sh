#!/usr/bin/env bash
# Makes the Wine prefix that every Wine test of a build tree shares, once: the first caller makes
# it under a lock, the others wait on the lock and find it made. Every Wine call is bounded.
#   make_prefix.sh PREFIX DISPLAY
# Exit 77 where wine64 is missing, 1 when the prefix could not be made.
set -uo pipefail
prefix=$1 display=$2
here=$(cd "$(dirname "$0")" && pwd)

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || true)
[ -n "$wine" ] && [ -x "$wine" ] || { echo "wine64 is not installed"; exit 77; }
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo wineserver)

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
timeout 600 flock 9 || { echo "the prefix lock was not given"; exit 1; }
[ -f "$prefix/.made" ] && exit 0
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=$display
timeout 180 "$wine" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
# Wine's own Tahoma and Marlett (fonts-wine), where this Wine does not find them by itself.
for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/marlett.ttf; do
  [ -f "$font" ] && cp "$font" "$prefix/drive_c/windows/Fonts/"
done
timeout 60 "$wine" regedit /S "$here/prefix.reg" >/dev/null 2>&1 || { echo "regedit failed"; exit 1; }
timeout 60 "$wineserver" -w || { echo "wineserver did not end"; exit 1; }
touch "$prefix/.made"
