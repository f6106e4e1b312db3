# Installation. Everything the builder looks for beside itself sits in one program folder; the
# desktop entry, its metadata, icon, manual pages and the project file type go under share/,
# command links under bin/:
#
#   cmake --install build --prefix P     P/lib/quorvane/   P/share/...   P/bin/
#   the .deb (CPack, prefix /usr)        /usr/lib/quorvane/ ...
#
# Included at the end of the top-level CMakeLists.txt, when every target exists.

set(QV_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/resources/desktop)
set(QV_DESKTOP_ID io.github.quorvane.Quorbuild)
set(QV_HELP_DIR ${PROJECT_SOURCE_DIR}/resources/help)
set(QV_HELP_FILES readme.txt manual.txt readme_en.txt manual_en.txt)
set(QV_TEMPLATE_FILES japanese_sys.dat english_sys.dat korean_sys.dat chinese_sys.dat)

# The read-me and the manual stand beside the builder in the build tree too, where its two help
# commands open them.
set(qv_help_outputs)
foreach(name ${QV_HELP_FILES})
  add_custom_command(OUTPUT ${QV_BIN_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QV_HELP_DIR}/${name} ${QV_BIN_DIR}/${name}
    DEPENDS ${QV_HELP_DIR}/${name}
    COMMENT "Copying ${name} into the program folder"
    VERBATIM)
  list(APPEND qv_help_outputs ${QV_BIN_DIR}/${name})
endforeach()
add_custom_target(qvhelpfiles ALL DEPENDS ${qv_help_outputs})

set(QV_PROGRAM_DEST lib/quorvane)
set(QV_SHARE_DEST share)
set(QV_BIN_DEST bin)

# The programs that load the library find it in their own folder wherever that is installed
# (the builder opens it by path, and by plain name as a fall-back, which the run path serves).
set(qv_installed_targets quorcomp quorcomp_cli qvres)
if(TARGET quorbuild)
  list(APPEND qv_installed_targets quorbuild)
  set_target_properties(quorbuild PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
set_target_properties(quorcomp_cli PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${qv_installed_targets}
  RUNTIME DESTINATION ${QV_PROGRAM_DEST}
  LIBRARY DESTINATION ${QV_PROGRAM_DEST})

install(FILES ${qv_help_outputs} DESTINATION ${QV_PROGRAM_DEST})
# The compressor is the user's own program, put at upx/upx; the folder waits for it.
install(DIRECTORY DESTINATION ${QV_PROGRAM_DEST}/upx)

# A command link in bin/ for a program of the program folder, relative so that the prefix can move.
function(qv_install_command_link name)
  file(RELATIVE_PATH target /${QV_BIN_DEST} /${QV_PROGRAM_DEST}/${name})
  set(code [[
    set(qv_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@QV_BIN_DEST@/@name@")
    message(STATUS "Installing: ${qv_link} -> @target@")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@QV_BIN_DEST@")
    file(CREATE_LINK "@target@" "${qv_link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${qv_link}")
  ]])
  string(CONFIGURE "${code}" code @ONLY)
  install(CODE "${code}")
endfunction()
qv_install_command_link(quorcomp)
qv_install_command_link(qvres)

# The builder and what belongs to it: its templates (made by the builder's build), its desktop
# entry and icon, and the project file type that opens in it. Without the builder there is no
# launcher to offer.
if(TARGET quorbuild)
  qv_install_command_link(quorbuild)
  list(TRANSFORM QV_TEMPLATE_FILES PREPEND ${QV_BIN_DIR}/ OUTPUT_VARIABLE qv_templates)
  install(FILES ${qv_templates} DESTINATION ${QV_PROGRAM_DEST})
  if(TARGET builder_translations AND QV_LRELEASE)
    install(FILES ${QV_BUILDER_QM} DESTINATION ${QV_PROGRAM_DEST})
  endif()
  # The entry under its reverse-DNS name, which the metadata names too, and the entry of the old
  # name, hidden, so that menus and panels that kept it still start the builder.
  install(FILES ${QV_DESKTOP_DIR}/${QV_DESKTOP_ID}.desktop ${QV_DESKTOP_DIR}/quorvane-builder.desktop
    DESTINATION ${QV_SHARE_DEST}/applications)
  install(FILES ${QV_DESKTOP_DIR}/${QV_DESKTOP_ID}.metainfo.xml DESTINATION ${QV_SHARE_DEST}/metainfo)
  install(FILES ${QV_DESKTOP_DIR}/quorvane.xml DESTINATION ${QV_SHARE_DEST}/mime/packages)
  install(DIRECTORY ${QV_DESKTOP_DIR}/icons/ DESTINATION ${QV_SHARE_DEST}/icons)
endif()

# Manual pages (English, and Japanese under ja/), the copyright and the change log, compressed as
# Debian wants them: gzip -9n, so the same sources give the same bytes.
set(QV_MAN_DIR ${PROJECT_SOURCE_DIR}/docs/man)
set(QV_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(qv_man_pages quorcomp qvres)
if(TARGET quorbuild)
  list(APPEND qv_man_pages quorbuild)
endif()
set(qv_gzip_outputs)
function(qv_install_gzipped source output destination)
  set(gz ${CMAKE_BINARY_DIR}/gz/${output}.gz)
  get_filename_component(gz_dir ${gz} DIRECTORY)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gz_dir}
    COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" gzip ${source} ${gz}
    DEPENDS ${source}
    VERBATIM)
  set(qv_gzip_outputs ${qv_gzip_outputs} ${gz} PARENT_SCOPE)
  install(FILES ${gz} DESTINATION ${destination})
endfunction()
foreach(page ${qv_man_pages})
  qv_install_gzipped(${QV_MAN_DIR}/${page}.1 man/${page}.1 ${QV_SHARE_DEST}/man/man1)
  qv_install_gzipped(${QV_MAN_DIR}/ja/${page}.1 man/ja/${page}.1 ${QV_SHARE_DEST}/man/ja/man1)
endforeach()
qv_install_gzipped(${QV_DEBIAN_DIR}/changelog doc/changelog ${QV_SHARE_DEST}/doc/quorvane)
add_custom_target(qvgzipped ALL DEPENDS ${qv_gzip_outputs})
install(FILES ${QV_DEBIAN_DIR}/copyright DESTINATION ${QV_SHARE_DEST}/doc/quorvane)
install(FILES ${QV_DEBIAN_DIR}/lintian-overrides DESTINATION ${QV_SHARE_DEST}/lintian/overrides
  RENAME quorvane)

# The .deb, from the rules above.
include(QvPackaging)
