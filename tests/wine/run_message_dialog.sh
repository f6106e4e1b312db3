#!/usr/bin/env bash
# Runs the message-dialog test program under Wine on a display and a Wine prefix of its own and
# compares its report with the expected one. With --screenshot, shows the Japanese question and
# writes a picture of the dialog instead.
#   run_message_dialog.sh EXE EXPECTED WORKDIR
#   run_message_dialog.sh EXE --screenshot OUT.png WORKDIR
# Exit 77 (skipped) where Wine or Xvfb is missing.
set -euo pipefail
exe=$1 expected=$2 work=$3 shot=""
if [ "$expected" = "--screenshot" ]; then shot=$3 work=$4; fi

wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
if [ ! -x "$wine" ] || [ -z "$wineserver" ] || ! command -v Xvfb >/dev/null; then
  echo "skipped: needs wine64 and Xvfb"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64

# A display of our own: Xvfb tells the number it took once it accepts clients.
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
xvfb=$!
cleanup() {
  WINEPREFIX="$work/prefix" timeout 20 "$wineserver" -k 2>/dev/null || true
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

timeout 120 "$wine" wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
timeout 60 "$wineserver" -w
# Wine's own fonts (fonts-wine: Tahoma, and Marlett for the caption buttons), where this Wine does
# not look for them by itself.
for font in /usr/share/wine/fonts/{tahoma,marlett}.ttf; do
  [ -f "$font" ] && cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
done
# Japanese shows in a CJK font: the usual Windows interface fonts are mapped to Noto Sans CJK JP.
cat >"$work/fonts.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS UI Gothic"="Noto Sans CJK JP"
"MS Gothic"="Noto Sans CJK JP"
"MS PGothic"="Noto Sans CJK JP"
"Meiryo"="Noto Sans CJK JP"
"Meiryo UI"="Noto Sans CJK JP"
"Yu Gothic UI"="Noto Sans CJK JP"

; No window manager runs: Wine draws the windows' frames and captions itself, as Windows does.
[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
timeout 60 "$wine" regedit /S "$work/fonts.reg" >/dev/null 2>&1
timeout 60 "$wineserver" -w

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
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:00000090\n' >"$work/dpi.reg"
  timeout 60 "$wine" regedit /S "$work/dpi.reg" >/dev/null 2>&1
  timeout 60 "$wineserver" -w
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
