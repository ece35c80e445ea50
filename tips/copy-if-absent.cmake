# cmake -DSOURCE=a -DDESTINATION=b -P copy-if-absent.cmake
# Copies SOURCE to DESTINATION only when DESTINATION does not exist yet.
if(NOT EXISTS "${DESTINATION}")
  get_filename_component(_dir "${DESTINATION}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SOURCE}" "${DESTINATION}")
  message(STATUS "Tips file: ${DESTINATION}")
endif()
