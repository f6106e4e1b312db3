#!/bin/sh
# The compressor of the builder's tests: records its arguments, one a line, in args.txt beside
# itself, waits $QV_FAKE_UPX_SLEEP seconds when that is set, and compresses nothing. With
# $QV_FAKE_UPX_MODE "strip" it cuts the package to its program part, as a packer that drops the
# data appended to an executable does ("strip" keeps the fake package's three script lines), with
# "fail" it ends with status 1.
printf '%s\n' "$@" > "$(dirname "$0")/args.txt"
if [ -n "$QV_FAKE_UPX_SLEEP" ]; then sleep "$QV_FAKE_UPX_SLEEP"; fi
for package; do :; done
case "$QV_FAKE_UPX_MODE" in
  strip) head -n 3 "$package" > "$package.tmp" && cat "$package.tmp" > "$package" && rm -f "$package.tmp" ;;
  fail) exit 1 ;;
esac
exit 0
