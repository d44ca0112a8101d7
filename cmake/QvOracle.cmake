# The independent oracle of the codec tests (oracle/README.md): each module
# set compiled by Erlang's asn1 application (Debian erlang-asn1, test-only).
#
# qv_oracle_set(NAME <set> MODULES <file>...)
#   Copies the modules (read from QV_ASN1_DIR) into build/oracle/<set>/, each
#   under its module's name (erlc names the files an importing module reads
#   by the module name), and compiles them there with erlc (BER). Called by
#   qv_asn1_set for every set the tools build, so both hold the same sets.
# qv_oracle_use(<target>)
#   Gives a test the oracle: it links qv_oracle_client (oracle/oracle_client.hpp)
#   and builds after the oracle's runner and sets.

set(QV_ORACLE_DIR "${CMAKE_BINARY_DIR}/oracle")
set(QV_ORACLE "${QV_ORACLE_DIR}/qv_oracle")
set(QV_ORACLE_ENABLED OFF)

if(QV_BUILD_TESTS)
  find_program(QV_ERL erl)
  find_program(QV_ERLC erlc)
  if(QV_ERL AND QV_ERLC)
    execute_process(COMMAND ${QV_ERL} -noshell -noinput
      -eval "case code:lib_dir(asn1) of {error, _} -> halt(1); _ -> halt(0) end."
      RESULT_VARIABLE asn1_missing OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(NOT QV_ERL OR NOT QV_ERLC OR asn1_missing)
    message(FATAL_ERROR "The tests need Erlang's asn1 application (Debian erlang-base and "
      "erlang-asn1, which scripts/setup installs); configure with -DQV_BUILD_TESTS=OFF to build without the tests.")
  endif()
  set(QV_ORACLE_ENABLED ON)
  add_custom_target(qv_oracle ALL)
endif()

function(qv_oracle_set)
  if(NOT QV_ORACLE_ENABLED)
    return()
  endif()
  cmake_parse_arguments(S "" "NAME" "MODULES" ${ARGN})
  set(out "${QV_ORACLE_DIR}/${S_NAME}")
  set(copies "")
  set(sources "")
  set(names "")
  foreach(m ${S_MODULES})
    file(STRINGS "${QV_ASN1_DIR}/${m}" header REGEX "^[A-Za-z][A-Za-z0-9-]* +DEFINITIONS" LIMIT_COUNT 1)
    string(REGEX MATCH "^[A-Za-z][A-Za-z0-9-]*" module "${header}")
    if(NOT module)
      message(FATAL_ERROR "No module name in ${QV_ASN1_DIR}/${m}")
    endif()
    list(APPEND sources "${QV_ASN1_DIR}/${m}")
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy "${QV_ASN1_DIR}/${m}" "${out}/${module}.asn")
    list(APPEND names "${out}/${module}.asn")
  endforeach()
  add_custom_command(OUTPUT "${out}/.compiled"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out}"
    ${copies}
    COMMAND ${QV_ERLC} -bber +der -o "${out}" -I "${out}" ${names}
    COMMAND ${CMAKE_COMMAND} -E touch "${out}/.compiled"
    DEPENDS ${sources}
    COMMENT "Compiling the module set ${S_NAME} with Erlang's asn1"
    VERBATIM)
  add_custom_target(qv_oracle_${S_NAME} DEPENDS "${out}/.compiled")
  add_dependencies(qv_oracle qv_oracle_${S_NAME})
endfunction()

function(qv_oracle_use target)
  if(NOT QV_ORACLE_ENABLED)
    return()
  endif()
  add_dependencies(${target} qv_oracle)
  target_link_libraries(${target} PRIVATE qv_oracle_client)
endfunction()
