# Runs the program for a few seconds: it must still be running when the time is up.
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(COMMAND "${PROGRAM}" --data-dir "${DATA_DIR}"
                TIMEOUT 4 RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "the program ended by itself (${result}):\n${out}\n${err}")
endif()
if(NOT IS_DIRECTORY "${DATA_DIR}")
  message(FATAL_ERROR "the data folder given with --data-dir was not created")
endif()
message(STATUS "still running after 4 s, as it should")
