# Installs the codec tools' component into a scratch prefix and checks that
# every tool the catalogue names is there and can be run.
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch> -DTOOLS=<tool;...> -DBIN=<bin folder> -P ...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                        --component qv_codec_tools
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installing the codec tools failed:\n${out}")
endif()
foreach(tool IN LISTS TOOLS)
  if(NOT EXISTS "${PREFIX}/${BIN}/${tool}")
    message(FATAL_ERROR "the catalogue names ${tool}, but the installation has no ${BIN}/${tool}")
  endif()
  # Started without arguments, a tool that runs refuses the start (exit 71) and says why.
  execute_process(COMMAND "${PREFIX}/${BIN}/${tool}" RESULT_VARIABLE rc OUTPUT_VARIABLE said
                  ERROR_VARIABLE said)
  if(NOT rc EQUAL 71 OR NOT said MATCHES "No arguments")
    message(FATAL_ERROR "the installed ${tool} does not start (exit ${rc}):\n${said}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
