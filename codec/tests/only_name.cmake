execute_process(COMMAND ${TOOL} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# Nothing to do is no success: the run names what it lacks and ends with 71.
set(expected " pArgv[0] = ${TOOL}\nNo arguments: give an action (-D, -V or -E) and the KEY=value settings. Nothing done.\n")
if(NOT rc EQUAL 71)
  message(FATAL_ERROR "exit code ${rc}, expected 71")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output was:\n[${out}]\nexpected:\n[${expected}]")
endif()
