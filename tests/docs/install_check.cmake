# Installs into a scratch prefix and checks where the files land, the links,
# and that the menu entry points at that prefix.
#   cmake -DBUILD_DIR=... -DROOT=... -DBINDIR=bin -DDATADIR=share
#         -DSHAREDIR=share/zebrin -DPRIVATEDIR=libexec/zebrin -DMANDIR=share/man
#         -P install_check.cmake

file(REMOVE_RECURSE ${ROOT})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${ROOT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing failed:\n${output}")
endif()

set(missing)
foreach(file ${BINDIR}/zebrin-encode
             ${PRIVATEDIR}/zebrin
             ${PRIVATEDIR}/zebrin-encode-qt
             ${PRIVATEDIR}/zebrintips.ini
             ${DATADIR}/fonts/truetype/zebrin/StavemarkA.ttf
             ${DATADIR}/fonts/truetype/zebrin/StavemarkFHR.ttf
             ${DATADIR}/fonts/truetype/zebrin/DejaVu-copyright.txt
             ${MANDIR}/man1/zebrin.1.gz
             ${MANDIR}/man1/zebrin-encode.1.gz
             ${DATADIR}/doc/zebrin/copyright
             ${DATADIR}/doc/zebrin/changelog.gz
             ${SHAREDIR}/zebrin.chm
             ${SHAREDIR}/help/index.html
             ${SHAREDIR}/help/style.css
             ${PRIVATEDIR}/help/index.html
             ${DATADIR}/applications/zebrin.desktop
             ${DATADIR}/icons/hicolor/scalable/apps/zebrin.svg
             ${DATADIR}/icons/hicolor/16x16/apps/zebrin.png
             ${DATADIR}/icons/hicolor/48x48/apps/zebrin.png
             ${DATADIR}/icons/hicolor/128x128/apps/zebrin.png
             ${DATADIR}/metainfo/example.quarnby.zebrin.metainfo.xml)
  if(NOT EXISTS ${ROOT}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed under ${ROOT}: ${missing}")
endif()
# The command is a link to the program in the private folder (where the
# program reads its tips file), and the program finds the help pages through
# a link in that folder; both relative, so a staged install (the package)
# points the same way.
foreach(link ${BINDIR}/zebrin ${PRIVATEDIR}/help)
  file(READ_SYMLINK ${ROOT}/${link} target)
  if(IS_ABSOLUTE "${target}")
    message(FATAL_ERROR "${link} is an absolute link: ${target}")
  endif()
endforeach()
file(REAL_PATH ${ROOT}/${BINDIR}/zebrin program)
file(REAL_PATH ${ROOT}/${PRIVATEDIR}/zebrin expected)
if(NOT program STREQUAL expected)
  message(FATAL_ERROR "${BINDIR}/zebrin leads to ${program}, not ${expected}")
endif()

# The entry must start the command installed under this prefix, in the
# folder of the help document, whatever prefix the configure step had.
file(STRINGS ${ROOT}/${DATADIR}/applications/zebrin.desktop entry)
foreach(line "Exec=\"${ROOT}/${BINDIR}/zebrin\"" "Path=${ROOT}/${SHAREDIR}" "Icon=zebrin")
  list(FIND entry "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "zebrin.desktop lacks the line ${line}:\n${entry}")
  endif()
endforeach()

# The metainfo must launch the entry that was installed.
file(READ ${ROOT}/${DATADIR}/metainfo/example.quarnby.zebrin.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<launchable type=\"desktop-id\">zebrin.desktop</launchable>")
  message(FATAL_ERROR "the metainfo does not launch zebrin.desktop")
endif()
