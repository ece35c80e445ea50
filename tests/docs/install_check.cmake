# Installs the help and desktop components into a scratch prefix and checks
# where the files land and that the menu entry points at that prefix.
#   cmake -DBUILD_DIR=... -DROOT=... -DBINDIR=bin -DDATADIR=share -P install_check.cmake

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
foreach(file ${BINDIR}/zebrin.chm
             ${BINDIR}/help/index.html
             ${BINDIR}/help/style.css
             ${DATADIR}/applications/zebrin.desktop
             ${DATADIR}/icons/hicolor/scalable/apps/zebrin.svg
             ${DATADIR}/metainfo/example.quarnby.zebrin.metainfo.xml)
  if(NOT EXISTS ${ROOT}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed under ${ROOT}: ${missing}")
endif()

# The entry must start the program installed under this prefix, from its own
# folder, whatever prefix the configure step had.
file(STRINGS ${ROOT}/${DATADIR}/applications/zebrin.desktop entry)
foreach(line "Exec=\"${ROOT}/${BINDIR}/zebrin\"" "Path=${ROOT}/${BINDIR}" "Icon=zebrin")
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
