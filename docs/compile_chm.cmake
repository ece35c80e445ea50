# Compiles the help pages into one CHM file.
#   cmake -DCHMCMD=... -DSOURCE_DIR=... -DSTAGE_DIR=... -DOUTPUT=... -P compile_chm.cmake
# chmcmd writes its output beside the project file, so the pages are compiled
# in a copy under the build tree, never in the source folder. A page that was
# deleted from the sources must not linger in the copy, hence the fresh folder.
# chmcmd only warns about a link to a missing page and still succeeds; a help
# document with dead links is a broken one, so any warning fails the build.

foreach(var CHMCMD SOURCE_DIR STAGE_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "compile_chm.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR})
file(GLOB sources ${SOURCE_DIR}/*)
file(COPY ${sources} DESTINATION ${STAGE_DIR})

execute_process(
  COMMAND ${CHMCMD} --html-scan zebrin.hhp
  WORKING_DIRECTORY ${STAGE_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(NOT result EQUAL 0 OR output MATCHES "(Warning|Error)")
  message(FATAL_ERROR "chmcmd failed (exit ${result}):\n${output}")
endif()
if(NOT EXISTS ${STAGE_DIR}/zebrin.chm)
  message(FATAL_ERROR "chmcmd wrote no zebrin.chm:\n${output}")
endif()

get_filename_component(out_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(COPY_FILE ${STAGE_DIR}/zebrin.chm ${OUTPUT})
