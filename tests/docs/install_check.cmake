# Installs the help and desktop components into a scratch prefix and checks
# where the files land and that the menu entry points at that prefix.
#   cmake -DBUILD_DIR=... -DROOT=... -DBINDIR=bin -DDATADIR=share
#         -DSHAREDIR=share/zebrin -DPRIVATEDIR=libexec/zebrin -P install_check.cmake

file(REMOVE_RECURSE ${ROOT})
foreach(component help desktop)
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${ROOT} --component ${component}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "installing the ${component} component failed:\n${output}")
  endif()
endforeach()

set(missing)
foreach(file ${SHAREDIR}/zebrin.chm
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
# The program finds the help pages through a relative link in its folder, so
# a staged install (the package) points the same way.
file(READ_SYMLINK ${ROOT}/${PRIVATEDIR}/help link)
if(IS_ABSOLUTE "${link}")
  message(FATAL_ERROR "${PRIVATEDIR}/help is an absolute link: ${link}")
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
