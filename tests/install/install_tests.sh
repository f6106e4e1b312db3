#!/usr/bin/env bash
# Checks of the installed system, one case per run:
#   install_tests.sh layout|runpath|commands|desktop|mime|package|dpkg|builder
# Environment (set by CMakeLists.txt): QV_BUILD_DIR, QV_SOURCE_DIR, QV_VERSION, QV_HAVE_BUILDER
# (1 when the builder is part of the build), QV_DESKTOP_FILE_VALIDATE, QV_UPDATE_MIME_DATABASE,
# QV_XMLLINT, QV_READELF, QV_DPKG_DEB, QV_CPACK, QV_LINTIAN, QV_APPSTREAMCLI, QV_DPKG.
set -euo pipefail

desktop_src=$QV_SOURCE_DIR/resources/desktop
help_src=$QV_SOURCE_DIR/resources/help
desktop_id=io.github.quorvane.Quorbuild
man_pages=(quorcomp qvres)
[ "$QV_HAVE_BUILDER" = 1 ] && man_pages+=(quorbuild)
mime_type=application/x-quorvane-project
icon_sizes=(16 22 24 32 48 64 128 256)
templates=(japanese_sys.dat english_sys.dat korean_sys.dat chinese_sys.dat)

work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need_tool() {  # $1 what, $2 path found by CMake (empty when missing)
  [ -n "$2" ] && [ -x "$2" ] || fail "$1 is not installed (scripts/setup installs it)"
}

install_into() {
  cmake --install "$QV_BUILD_DIR" --prefix "$1" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into $1 failed"; }
}

# What a layout must hold, one entry a line, sorted: "x PATH" an executable file, "f PATH" any
# other file, "d PATH" an empty folder, "l PATH -> TARGET" a symbolic link. Paths are relative to
# the prefix. Arguments: program folder, share folder, bin folder, and how a bin/ link reaches the
# program folder.
expected_layout() {
  local program=$1 share=$2 bin=$3 link_to_program=$4
  {
    echo "x $program/quorcomp"
    echo "x $program/qvres"
    echo "f $program/libquorcomp.so"
    echo "f $program/readme.txt"
    echo "f $program/manual.txt"
    echo "f $program/readme_en.txt"
    echo "f $program/manual_en.txt"
    echo "d $program/upx"
    echo "l $bin/quorcomp -> $link_to_program/quorcomp"
    echo "l $bin/qvres -> $link_to_program/qvres"
    for m in "${man_pages[@]}"; do echo "f $share/man/man1/$m.1.gz"; echo "f $share/man/ja/man1/$m.1.gz"; done
    echo "f $share/doc/quorvane/copyright"
    echo "f $share/doc/quorvane/changelog.gz"
    echo "f $share/lintian/overrides/quorvane"
    if [ "$QV_HAVE_BUILDER" = 1 ]; then
      echo "x $program/quorbuild"
      echo "f $program/quorbuild_en.qm"
      for t in "${templates[@]}"; do echo "f $program/$t"; done
      echo "l $bin/quorbuild -> $link_to_program/quorbuild"
      echo "f $share/applications/$desktop_id.desktop"
      echo "f $share/applications/quorvane-builder.desktop"
      echo "f $share/metainfo/$desktop_id.metainfo.xml"
      echo "f $share/mime/packages/quorvane.xml"
      for s in "${icon_sizes[@]}"; do echo "f $share/icons/hicolor/${s}x$s/apps/quorvane-builder.png"; done
      echo "f $share/icons/hicolor/scalable/apps/quorvane-builder.svg"
    fi
  } | LC_ALL=C sort
}

# The same kind of listing of an installed tree.
tree_layout() {
  (cd "$1" && find . -mindepth 1 \( -type l -printf 'l %P -> %l\n' \) \
      -o \( -type f -perm -u+x -printf 'x %P\n' \) -o \( -type f -printf 'f %P\n' \) \
      -o \( -type d -empty -printf 'd %P\n' \)) | LC_ALL=C sort
}

# ... and of a .deb's data, from `dpkg-deb -c` (folders count only when nothing lies in them).
deb_layout() {
  "$QV_DPKG_DEB" -c "$1" | awk '
    { path = $6; sub(/^\.\//, "", path); sub(/\/$/, "", path); if (path == "" || path == ".") next
      kind = substr($1, 1, 1)
      if (kind == "d") { dirs[path] = 1; next }
      for (p = path; sub(/\/[^\/]*$/, "", p); ) used[p] = 1
      if (kind == "l") print "l " path " -> " $8
      else if (substr($1, 4, 1) == "x") print "x " path
      else print "f " path }
    END { for (d in dirs) if (!(d in used)) print "d " d }' | LC_ALL=C sort
}

same_layout() {  # $1 expected listing, $2 actual listing, $3 what
  diff -u --label expected "$1" --label "$3" "$2" >&2 || fail "$3 differs from the layout above"
}

same_file() {  # $1 expected, $2 installed
  cmp -s "$1" "$2" || fail "$2 is not a copy of $1"
}

case_layout() {
  local p=$work/prefix
  install_into "$p"
  expected_layout lib/quorvane share bin ../lib/quorvane >"$work/expected"
  tree_layout "$p" >"$work/actual"
  same_layout "$work/expected" "$work/actual" "cmake --install --prefix P"
  for h in readme.txt manual.txt readme_en.txt manual_en.txt; do
    same_file "$help_src/$h" "$p/lib/quorvane/$h"
    iconv -f UTF-8 -t UTF-8 "$help_src/$h" >/dev/null || fail "$h is not UTF-8 text"
  done
  if [ "$QV_HAVE_BUILDER" = 1 ]; then
    for t in "${templates[@]}"; do same_file "$QV_BUILD_DIR/bin/$t" "$p/lib/quorvane/$t"; done
    same_file "$desktop_src/$desktop_id.desktop" "$p/share/applications/$desktop_id.desktop"
    same_file "$desktop_src/quorvane.xml" "$p/share/mime/packages/quorvane.xml"
  fi
  # Manual pages and the change log compressed reproducibly, the pages readable by man.
  for m in "${man_pages[@]}"; do
    for lang in "" ja/; do
      gzip -dc "$p/share/man/${lang}man1/$m.1.gz" | cmp -s - "$QV_SOURCE_DIR/docs/man/$lang$m.1" ||
        fail "$m.1.gz ($lang) is not the page of docs/man"
      [ "$(od -An -tx1 -j4 -N4 "$p/share/man/${lang}man1/$m.1.gz" | tr -d ' ')" = 00000000 ] ||
        fail "$m.1.gz carries a time stamp (not gzip -n)"
    done
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$p/share/man/man1/$m.1.gz" 2>&1 >/dev/null | grep . && fail "man warns about $m.1"
  done
  gzip -dc "$p/share/doc/quorvane/changelog.gz" | cmp -s - "$QV_SOURCE_DIR/packaging/debian/changelog" ||
    fail "changelog.gz is not packaging/debian/changelog"
  # The program folder of the build tree carries the same help files the builder opens.
  for h in readme.txt manual.txt readme_en.txt manual_en.txt; do same_file "$help_src/$h" "$QV_BUILD_DIR/bin/$h"; done
}

# Installed programs must not lean on the build tree: their run path is their own folder only.
# They carry the hardening Debian builds with: read-only relocations bound at start-up, stack
# protection, and fortified calls somewhere in the set (a file may have no call to fortify).
check_hardened() {  # $1 an ELF file
  # grep reads to the end: an early exit would break readelf's pipe, a failure under pipefail.
  "$QV_READELF" -lW "$1" | grep GNU_RELRO >/dev/null || fail "$1 has no read-only relocations (-z relro)"
  "$QV_READELF" -dW "$1" | grep -E '\((FLAGS|FLAGS_1)\).*(BIND_NOW|NOW)' >/dev/null || fail "$1 is not bound at start-up (-z now)"
  "$QV_READELF" --dyn-syms -W "$1" | grep __stack_chk_fail >/dev/null || fail "$1 has no stack protection"
}

case_runpath() {
  local p=$work/prefix f paths loaded fortified=0
  need_tool readelf "$QV_READELF"
  install_into "$p"
  for f in "$p"/lib/quorvane/*; do
    [ -f "$f" ] && [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    # The sanitizer and fuzz builds are not hardened; the packaged build always is.
    if [ "$QV_HARDENED" = 1 ]; then check_hardened "$f"; fi
    "$QV_READELF" --dyn-syms -W "$f" | grep '__[a-z]*_chk@' >/dev/null && fortified=1
    paths=$("$QV_READELF" -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
    case "$(basename "$f")" in
      quorcomp|quorbuild) [ "$paths" = '$ORIGIN' ] || fail "$f has run path '$paths', not \$ORIGIN" ;;
      *) [ -z "$paths" ] || [ "$paths" = '$ORIGIN' ] || fail "$f has run path '$paths'" ;;
    esac
  done
  if [ "$QV_FORTIFIED" = 1 ] && [ "$fortified" != 1 ]; then
    fail "no installed program calls a fortified function (-D_FORTIFY_SOURCE=2)"
  fi
  loaded=$(ldd "$p/lib/quorvane/quorcomp")
  [[ "$loaded" == *"libquorcomp.so => $p/lib/quorvane/libquorcomp.so "* ]] ||
    fail "the installed quorcomp does not load the installed library: $loaded"
}

# The installed commands work from wherever the prefix is moved to.
case_commands() {
  local p=$work/moved version package
  install_into "$work/prefix"
  mv "$work/prefix" "$p"
  version=$("$p/bin/quorcomp" --version) || fail "quorcomp --version failed"
  [ "$version" = "$QV_VERSION" ] || fail "quorcomp --version says '$version', not $QV_VERSION"
  package=$work/out/サンプル.run
  mkdir -p "$work/out"
  "$p/bin/quorcomp" "$QV_SOURCE_DIR/examples/sample/sample.ipp" "$package" >"$work/quorcomp.log" 2>&1 ||
    { cat "$work/quorcomp.log" >&2; fail "the installed quorcomp did not build the sample"; }
  [ -x "$package" ] || fail "no executable package at $package"
  "$p/lib/quorvane/qvres" list "$package" >"$work/list" || fail "qvres list failed on the package"
  grep -q "ICONPACKINFO" "$work/list" && grep -q "_ICONPACK0" "$work/list" ||
    fail "the package lacks its resources: $(cat "$work/list")"
  "$p/lib/quorvane/qvres" extract "$package" 10 ICONPACKINFO >"$work/info" || fail "qvres extract failed"
  grep -q "^iconcount=" "$work/info" || fail "ICONPACKINFO of the package holds no icon count"
  tr -d '\r' <"$work/info" | cmp -s - <(tr -d '\r' <"$QV_SOURCE_DIR/examples/sample/sample_iconpackinfo.txt") ||
    fail "ICONPACKINFO of the package is not the sample's package information"
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
  sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n 1
}

case_desktop() {
  local share=$QV_SOURCE_DIR/resources apps=$desktop_src metainfo=$desktop_src icons=$desktop_src/icons
  need_tool desktop-file-validate "$QV_DESKTOP_FILE_VALIDATE"
  need_tool appstreamcli "$QV_APPSTREAMCLI"
  if [ "$QV_HAVE_BUILDER" = 1 ]; then
    install_into "$work/prefix"
    share=$work/prefix/share apps=$share/applications metainfo=$share/metainfo icons=$share/icons
  fi
  local entry=$apps/$desktop_id.desktop legacy=$apps/quorvane-builder.desktop
  for e in "$entry" "$legacy"; do
    "$QV_DESKTOP_FILE_VALIDATE" "$e" >&2 || fail "desktop-file-validate rejects $e"
  done
  "$QV_APPSTREAMCLI" validate --no-net --pedantic "$metainfo/$desktop_id.metainfo.xml" >&2 ||
    fail "appstreamcli rejects the metainfo"
  # The metadata names the entry, the old entry's name, the project type and this version.
  local info=$metainfo/$desktop_id.metainfo.xml
  grep -q "<id>$desktop_id</id>" "$info" && grep -q "<launchable type=\"desktop-id\">$desktop_id.desktop<" "$info" ||
    fail "the metainfo does not name $desktop_id.desktop"
  grep -q "<id>quorvane-builder.desktop</id>" "$info" || fail "the metainfo lacks the old entry's name"
  grep -q "<mediatype>$mime_type</mediatype>" "$info" || fail "the metainfo does not provide $mime_type"
  grep -q "<release version=\"$QV_VERSION\"" "$info" || fail "the metainfo's newest release is not $QV_VERSION"
  grep -q '<content_rating type="oars-1.1"' "$info" || fail "the metainfo lacks a content rating"
  # The old entry starts the same program but stays out of menus and file associations.
  [ "$(desktop_value "$legacy" Exec)" = "$(desktop_value "$entry" Exec)" ] || fail "the old entry starts something else"
  [ "$(desktop_value "$legacy" NoDisplay)" = true ] && [ -z "$(desktop_value "$legacy" MimeType)" ] ||
    fail "the old entry shows in menus or opens files"
  grep -q "\"$desktop_id\"" "$QV_SOURCE_DIR/builder/BuilderStartup.cpp" || fail "the builder's windows do not name $desktop_id"
  # What the entry names must be what the install provides.
  [ "$(desktop_value "$entry" MimeType)" = "$mime_type;" ] || fail "MimeType is not $mime_type"
  grep -q "type=\"$mime_type\"" "$desktop_src/quorvane.xml" || fail "quorvane.xml does not define $mime_type"
  [ "$(desktop_value "$entry" Exec)" = "quorbuild %f" ] || fail "Exec does not open a file in quorbuild"
  local icon
  icon=$(desktop_value "$entry" Icon)
  for s in "${icon_sizes[@]}"; do
    [ -f "$icons/hicolor/${s}x$s/apps/$icon.png" ] || fail "no ${s}x$s icon named $icon"
  done
  grep -q '^Name\[ja\]=' "$entry" && grep -q '^Name=' "$entry" || fail "the entry lacks its English or Japanese name"
}

case_mime() {
  local db=$work/mime
  need_tool xmllint "$QV_XMLLINT"
  need_tool update-mime-database "$QV_UPDATE_MIME_DATABASE"
  "$QV_XMLLINT" --noout "$desktop_src/quorvane.xml" || fail "quorvane.xml is not well-formed"
  mkdir -p "$db/packages"
  cp "$desktop_src/quorvane.xml" "$db/packages/"
  XDG_DATA_HOME=$work XDG_DATA_DIRS=$work "$QV_UPDATE_MIME_DATABASE" "$db" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "update-mime-database rejects it"; }
  [ ! -s "$work/mime.log" ] || { cat "$work/mime.log" >&2; fail "update-mime-database complains"; }
  grep -q "^50:$mime_type:\*\.ipp$" "$db/globs2" || fail "the database does not map *.ipp to $mime_type: $(cat "$db/globs2")"
  grep -q "^$mime_type text/plain$" "$db/subclasses" || fail "$mime_type is not text"
}

make_deb() {  # sets deb
  need_tool dpkg-deb "$QV_DPKG_DEB"
  "$QV_CPACK" --config "$QV_BUILD_DIR/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
  deb=$(ls "$work"/packages/quorvane_*.deb)
}

# The .deb: the install layout under /usr, its control data, and lintian with no tag at warning
# or above except the overrides kept in packaging/debian/lintian-overrides.
case_package() {
  local deb
  make_deb
  expected_layout usr/lib/quorvane usr/share usr/bin ../lib/quorvane >"$work/expected"
  deb_layout "$deb" >"$work/actual"
  same_layout "$work/expected" "$work/actual" "dpkg-deb -c $(basename "$deb")"
  local depends wanted
  depends=$("$QV_DPKG_DEB" -f "$deb" Depends)
  wanted="libc6 libstdc++6"
  [ "$QV_HAVE_BUILDER" = 1 ] && wanted="$wanted libqt6core6 libqt6gui6 libqt6widgets6"
  for d in $wanted; do
    [[ ", $depends," == *", $d "* || ", $depends," == *", $d,"* ]] || fail "Depends ($depends) lacks $d"
  done
  [ "$("$QV_DPKG_DEB" -f "$deb" Recommends)" = "fonts-noto-cjk, qt6-translations-l10n" ] ||
    fail "fonts-noto-cjk and qt6-translations-l10n are not recommended"
  [ "$("$QV_DPKG_DEB" -f "$deb" Version)" = "$QV_VERSION" ] || fail "the package version is not $QV_VERSION"
  head -n 1 "$QV_SOURCE_DIR/packaging/debian/changelog" | grep -q "^quorvane ($QV_VERSION) " ||
    fail "the newest change log entry is not $QV_VERSION"
  "$QV_DPKG_DEB" -e "$deb" "$work/control"
  for s in postinst postrm; do
    [ -x "$work/control/$s" ] || fail "$s is missing or not executable"
    sh -n "$work/control/$s" || fail "$s is not a valid shell script"
  done
  ! grep -v '^#' "$work/control/postinst" | grep -q ldconfig || fail "postinst calls ldconfig for a private library"
  need_tool lintian "$QV_LINTIAN"
  "$QV_LINTIAN" --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports tags at warning or above"; }
  cat "$work/lintian.log" >&2
}

# The .deb installed into a scratch root with its own dpkg database: dpkg knows every file, the
# commands work, and a removal leaves nothing the package made while a purge also removes what
# versions under /opt left behind.
case_dpkg() {
  local deb root=$work/root admin
  need_tool dpkg "$QV_DPKG"
  make_deb
  admin=$root/var/lib/dpkg
  mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/opt/quorvane/user"
  : >"$admin/status"
  : >"$admin/available"
  echo "[System]" >"$root/opt/quorvane/user/someone.ini"  # left by a version under /opt
  local dpkg=("$QV_DPKG" --root="$root" --force-depends --force-script-chrootless --log=/dev/null)
  [ "$(id -u)" = 0 ] || dpkg+=(--force-not-root)
  (cd "$root" && find . -mindepth 1 ! -path './var/lib/dpkg*' | LC_ALL=C sort) >"$work/before"
  "${dpkg[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
  "$QV_DPKG_DEB" -c "$deb" | awk '{ p = $6; sub(/^\./, "", p); sub(/\/$/, "", p); if (p != "") print p }' |
    LC_ALL=C sort >"$work/listed"
  "$QV_DPKG" --root="$root" -L quorvane | grep -v '^/\.$' | LC_ALL=C sort >"$work/known"
  diff -u "$work/listed" "$work/known" >&2 || fail "dpkg does not know the package's files"
  [ "$("$root/usr/bin/quorcomp" --version)" = "$QV_VERSION" ] || fail "the installed quorcomp does not run"
  "$root/usr/bin/qvres" --help >/dev/null || fail "the installed qvres does not run"
  "${dpkg[@]}" -r quorvane >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r failed"; }
  (cd "$root" && find . -mindepth 1 ! -path './var/lib/dpkg*' | LC_ALL=C sort) >"$work/after"
  diff -u "$work/before" "$work/after" >&2 || fail "dpkg -r left files behind"
  "${dpkg[@]}" -P quorvane >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -P failed"; }
  [ ! -e "$root/opt/quorvane" ] || fail "dpkg -P left /opt/quorvane"
  [ -z "$(ls "$admin/info" | grep '^quorvane')" ] || fail "dpkg -P left control files: $(ls "$admin/info")"
}

# The value of a "name: value" line of a report.
report_value() {  # $1 report file, $2 name
  sed -n "s/^$2: //p" "$1" | head -n 1
}

# An installed builder in a prefix nobody may write to, run by a user as the desktop starts it:
# it finds its library, templates and help files, keeps its settings in the user's configuration
# folder, builds a saved project beside it, reports the missing compressor and writes nothing
# into the prefix. Root writes anywhere, so as root the builder runs as the unprivileged "nobody".
case_builder() {
  if [ "$QV_HAVE_BUILDER" != 1 ]; then echo "skipped: this build has no builder"; return 0; fi
  local p=$work/prefix home=$work/home report=$work/report run_as=()
  install_into "$p"
  # Root runs it first, as after an installation: root may write the program folder, yet its
  # settings go to its own configuration folder, and the other user's after it are their own.
  if [ "$(id -u)" = 0 ]; then
    mkdir -p "$work/root-home"
    (cd "$work/root-home" && env -i HOME="$work/root-home" TMPDIR="$work/root-home" LC_ALL=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen QUORBUILD_REPORT_SHOWN=1 "$p/bin/quorbuild") >"$report" 2>"$work/builder.log" ||
      { cat "$work/builder.log" >&2; fail "the installed builder did not run as root"; }
    [ "$(report_value "$report" settings_written)" = "$work/root-home/.config/quorvane/$(id -un).ini" ] ||
      fail "root's settings went to '$(report_value "$report" settings_written)', not root's config folder"
  else
    echo "not root: the run as root is skipped" >&2
  fi
  chmod -R a-w "$p"
  mkdir -p "$home/tmp"
  cp -r "$QV_SOURCE_DIR/examples/sample" "$home/"
  # Linux packages, which this machine runs as they are: the user's settings say so.
  local user
  user=$(id -un)
  [ "$(id -u)" = 0 ] && user=$(id -un 65534)
  mkdir -p "$home/.config/quorvane"
  # The builder's texts asserted below are the Japanese ones, chosen whatever the locale.
  printf '[System]\r\nPackageTarget=Linux\r\nDisplayLanguage=ja\r\n' >"$home/.config/quorvane/$user.ini"
  if [ "$(id -u)" = 0 ]; then
    chmod 711 "$work"
    chown -R 65534:65534 "$home"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  (cd "$home" && "${run_as[@]}" env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" TMPDIR="$home/tmp" \
      LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QUORBUILD_REPORT_SHOWN=actCompile,actCompress \
      "$p/bin/quorbuild" "$home/sample/sample.ipp") >"$report" 2>"$work/builder.log" ||
    { cat "$work/builder.log" >&2; fail "the installed builder did not run"; }
  cat "$report" >&2
  [ "$(report_value "$report" program_dir)" = "$p/lib/quorvane/" ] || fail "the builder's program folder is wrong"
  [ "$(report_value "$report" library)" = "1.0.0.2" ] || fail "the installed library was not loaded"
  [ "$(report_value "$report" languages)" = "日本語, English" ] || fail "the default languages are wrong"
  [ "$(report_value "$report" language_texts)" = "yes, yes" ] || fail "the project's language texts were not read"
  [ "$(report_value "$report" readme)" = yes ] && [ "$(report_value "$report" manual)" = yes ] ||
    fail "the builder does not find its help files"
  local settings
  settings=$(report_value "$report" settings_written)
  [[ "$settings" == "$home/.config/quorvane/"*.ini ]] || fail "the settings went to '$settings', not the config folder"
  [ -s "$settings" ] || fail "no settings at $settings"
  grep -q "^PackageTarget=Linux" "$settings" || fail "the user's settings were not read back and kept"
  grep -qx "status: actCompile コンパイル完了。" "$report" || fail "the build failed"
  [ -x "$home/sample/sample.run" ] || fail "no package beside the saved project"
  # Without an external compressor the installed library compresses the package itself.
  grep -qx "status: actCompress 圧縮完了。" "$report" || fail "the package was not compressed"
  [ "$(tail -c 16 "$home/sample/sample.run" | head -c 8)" = QVZRES01 ] || fail "the package is not a compressed one"
  # Chosen in the settings, English comes from the translation installed beside the builder.
  "${run_as[@]}" sed -i 's/^DisplayLanguage=ja/DisplayLanguage=en/' "$settings"
  (cd "$home" && "${run_as[@]}" env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" TMPDIR="$home/tmp" \
      LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QUORBUILD_REPORT_SHOWN=actCompile \
      "$p/bin/quorbuild" "$home/sample/sample.ipp") >"$report" 2>"$work/builder.log" ||
    { cat "$work/builder.log" >&2; fail "the installed builder did not run in English"; }
  grep -qx "status: actCompile Compiled." "$report" || fail "the installed builder does not speak English"
  chmod -R u+w "$p"
  expected_layout lib/quorvane share bin ../lib/quorvane >"$work/expected"
  tree_layout "$p" >"$work/actual"
  same_layout "$work/expected" "$work/actual" "the prefix after the builder ran"

  # A new project takes its languages' texts from the installed templates; one that is missing
  # gives its language empty texts, without a message.
  rm "$p/lib/quorvane/korean_sys.dat"
  chmod -R a-w "$p"
  (cd "$home" && "${run_as[@]}" env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" TMPDIR="$home/tmp" \
      LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QUORBUILD_REPORT_SHOWN=1 "$p/bin/quorbuild") >"$report" 2>"$work/builder.log" ||
    { cat "$work/builder.log" >&2; fail "the installed builder did not start without a project"; }
  cat "$report" >&2
  [ "$(report_value "$report" languages)" = "日本語, English, 한국어, 中文(简体字)" ] || fail "a new project lacks its languages"
  [ "$(report_value "$report" language_texts)" = "yes, yes, no, yes" ] ||
    fail "the templates of a new project were not read as installed"
  ! grep -q "^message: \|^error: " "$report" || fail "a missing template gave a message"
  chmod -R u+w "$p"
}

case "${1:-}" in
  layout | runpath | commands | desktop | mime | package | dpkg | builder) "case_$1" ;;
  *) fail "usage: install_tests.sh layout|runpath|commands|desktop|mime|package|dpkg|builder" ;;
esac
echo "ok: $1"
