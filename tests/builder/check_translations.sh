#!/usr/bin/env bash
# The committed English translation covers every translatable text of the builder's sources:
# lupdate run over the sources into a copy of it must find nothing new, changed or gone, and no
# entry may be left unfinished. Arguments: lupdate, the builder's source folder, the .ts file.
set -euo pipefail
lupdate=$1 sources=$2 ts=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
"$lupdate" "$sources" -extensions cpp,h -locations none -no-obsolete -source-language ja_JP -target-language en_US \
  -ts "$work/copy.ts" >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
if ! diff -u --label committed "$ts" --label "lupdate of the sources" "$work/copy.ts" >&2; then
  echo "$(basename "$ts") is not up to date: run lupdate as above and translate the new entries" >&2
  exit 1
fi
if grep -n 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" >&2; then
  echo "$(basename "$ts") has entries without a translation" >&2
  exit 1
fi
echo "$(basename "$ts"): every text translated"
