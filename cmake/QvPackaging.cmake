# The Debian package, made with `cpack --config build/CPackConfig.cmake` (or the `package`
# target): the install rules with the prefix /usr, so the program folder is /usr/lib/quorvane.
# The desktop entry, MIME type, icons and metadata take effect through the triggers of the
# packages that own those databases, so the package runs no script of its own on install.
# Included by QvInstall.cmake after the install rules.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "builder and compiler for icon packages")
# Lines under 80 characters: dpkg shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION
"Quorvane publishes icon sets as icon packages: single executables that carry
the icons, a title and icon, an optional banner with a link, a read-me and the
texts of their own small window in several languages. The recipient runs the
package, reads the text, picks a language and drags the icons out or copies
them into a folder.

This package holds the builder quorbuild (English and Japanese interface),
the compiler library libquorcomp.so with the command quorcomp, and the
resource tool qvres.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quorvane maintainers <maintainers@quorvane.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Japanese, Korean and Chinese texts need a font with those scripts; Qt's own dialogs speak the
# builder's Japanese with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")

# Dependencies: the libraries the binaries link, as dpkg-shlibdeps finds them, and the one it
# cannot see: Qt loads its window-system and JPEG/GIF plug-ins (in libqt6gui6) at run time.
set(qv_deb_depends)
if(TARGET quorbuild)
  list(APPEND qv_deb_depends libqt6gui6)
endif()
find_program(QV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The compiler library is the package's own, found beside the programs that link it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/lib/quorvane)
else()
  list(APPEND qv_deb_depends libc6 libstdc++6 libgcc-s1)
  if(TARGET quorbuild)
    list(APPEND qv_deb_depends libqt6core6 libqt6widgets6)
  endif()
endif()
list(JOIN qv_deb_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# postinst: an explicit no-op, since CPack would otherwise add an ldconfig call that the private
# library does not need. postrm: earlier versions kept settings in /opt/quorvane/user/, which a
# purge removes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/postinst
  ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The package_source target: a tarball of the sources without build trees.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git" "/build/" "/build-[^/]*/" "\\.swp$")

include(CPack)
