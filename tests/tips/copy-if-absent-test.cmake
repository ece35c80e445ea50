# A first copy puts the file in place; a second one leaves the user's file alone.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/shipped.ini" "[TipoftheDay]\nPosition=0\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/shipped.ini -DDESTINATION=${WORK}/bin/user.ini
                        -P ${SCRIPT} RESULT_VARIABLE rc)
file(READ "${WORK}/bin/user.ini" first)
if(NOT rc EQUAL 0 OR NOT first STREQUAL "[TipoftheDay]\nPosition=0\n")
  message(FATAL_ERROR "not copied into a new folder: rc=${rc} '${first}'")
endif()

file(WRITE "${WORK}/bin/user.ini" "[TipoftheDay]\nPosition=7\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/shipped.ini -DDESTINATION=${WORK}/bin/user.ini
                        -P ${SCRIPT} RESULT_VARIABLE rc)
file(READ "${WORK}/bin/user.ini" second)
if(NOT rc EQUAL 0 OR NOT second STREQUAL "[TipoftheDay]\nPosition=7\n")
  message(FATAL_ERROR "the user's file was touched: rc=${rc} '${second}'")
endif()
