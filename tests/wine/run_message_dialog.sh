#!/usr/bin/env bash
# Runs the message-dialog test program under Wine on a display of its own, in the Wine prefix the
# Wine tests share (made by make_prefix.sh), and compares its report with the expected one. With
# --screenshot, shows the Japanese question and writes a picture of the dialog instead.
#   run_message_dialog.sh EXE EXPECTED PREFIX WORKDIR
#   run_message_dialog.sh EXE --screenshot OUT.png PREFIX WORKDIR
# Exit 77 (skipped) where Wine or Xvfb is missing. Every Wine call is bounded in time.
set -euo pipefail
exe=$1 expected=$2 prefix=$3 work=$4 shot=""
if [ "$expected" = "--screenshot" ]; then shot=$3 prefix=$4 work=$5; fi
here=$(cd "$(dirname "$0")" && pwd)

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || true)
wineserver=$(dirname "$(readlink -f "${wine:-/}")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
if [ -z "$wine" ] || [ ! -x "$wine" ] || [ -z "$wineserver" ] || ! command -v Xvfb >/dev/null; then
  echo "skipped: needs wine64 and Xvfb"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"

# A display of our own: Xvfb tells the number it took once it accepts clients.
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
xvfb=$!
dpi_changed=""
# The prefix is shared: a changed DPI is set back, and the programs started here end with the run.
cleanup() {
  if [ -n "$dpi_changed" ]; then set_dpi 60 || true; fi
  timeout 30 "$wineserver" -w 2>/dev/null || timeout 20 "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb reported no display"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

bash "$here/make_prefix.sh" "$prefix" "$DISPLAY"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The dots per inch of the prefix's screen (hexadecimal).
set_dpi() {
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "0x$1" >"$work/dpi.reg"
  timeout 60 "$wine" regedit /S "$work/dpi.reg" >/dev/null 2>&1
  timeout 60 "$wineserver" -w
}

# Runs the program and compares its report with the expected file given.
check_report() {
  local expected=$1 name
  name=$(basename "$expected" .expected)
  timeout 120 "$wine" "$exe" >"$work/$name.txt" 2>"$work/$name.stderr" || true
  tr -d '\r' <"$work/$name.txt" >"$work/$name.lf"
  if diff -u "$expected" "$work/$name.lf"; then
    echo "$name: report as expected ($(grep -c '^case ' "$work/$name.lf") cases)"
    return 0
  fi
  echo "$name: report differs from $expected (left: expected, right: seen)"
  return 1
}

if [ -z "$shot" ]; then
  status=0
  check_report "$expected" || status=1
  # The same at 144 dots per inch: every size of the form scaled by 1.5.
  dpi_changed=yes
  set_dpi 90
  check_report "${expected%.expected}_144dpi.expected" || status=1
  exit $status
fi

command -v import >/dev/null || { echo "skipped: needs ImageMagick's import"; exit 77; }
timeout 60 "$wine" "$exe" --hold 8000 >"$work/report.txt" 2>"$work/stderr.txt" &
run=$!
for _ in $(seq 200); do
  grep -q '^shown' "$work/report.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q '^shown' "$work/report.txt" || { echo "the dialog was not shown"; cat "$work/report.txt"; exit 1; }
sleep 1
# "shown X Y W H": the window's place on the screen, frame included.
read -r _ x y w h < <(grep '^shown' "$work/report.txt" | tr -d '\r')
import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot"
wait "$run" || true
echo "screenshot $shot (${w}x${h})"
