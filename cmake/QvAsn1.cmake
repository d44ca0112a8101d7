# Build rules for the code that asn1c generates from the published modules.
#
# qv_asn1_set(NAME <set> PDU <default root type> MODULES <file>...)
#   Runs Debian's asn1c on the modules (read from QV_ASN1_DIR) into the build
#   tree, once per module set, and makes:
#     qv_asn1_<set>      static library with the type tables and skeletons
#     qv_asn1conv_<set>  asn1c's sample converter built from the same code
#                        (XER <-> BER/DER; used by tests, fixtures and benchmarks)
#     qv_oracle_<set>    the set compiled by Erlang's asn1 (cmake/QvOracle.cmake)
#   and the header qv_asn1_set.h, which says whether the set has the RAP root
#   (QV_ASN1_SET_HAS_RAP).
#   The generated code is never committed and never edited.

find_program(QV_ASN1C asn1c REQUIRED)
set(QV_ASN1C_FLAGS -fcompound-names -fwide-types -fno-include-deps -pdu=auto)
# Generated type files compiled together in one unit.
set(QV_ASN1_UNITY_BATCH 64)

function(qv_asn1_set)
  cmake_parse_arguments(S "" "NAME;PDU" "MODULES" ${ARGN})
  set(missing "")
  set(paths "")
  foreach(m ${S_MODULES})
    if(NOT EXISTS "${QV_ASN1_DIR}/${m}")
      list(APPEND missing "${QV_ASN1_DIR}/${m}")
    endif()
    list(APPEND paths "${QV_ASN1_DIR}/${m}")
  endforeach()
  if(missing)
    string(REPLACE ";" "\n  " missing_text "${missing}")
    message(FATAL_ERROR
      "The ASN.1 modules of the set '${S_NAME}' are missing:\n  ${missing_text}\n"
      "Point QV_ASN1_DIR at the folder that holds the published modules.")
  endif()

  set(out "${CMAKE_BINARY_DIR}/asn1/${S_NAME}")
  # Regenerate only when a module or the flags changed.
  set(stamp_text "${QV_ASN1C_FLAGS}")
  foreach(p ${paths})
    file(SHA256 "${p}" h)
    string(APPEND stamp_text ";${h}")
  endforeach()
  set(old_stamp "")
  if(EXISTS "${out}/.stamp")
    file(READ "${out}/.stamp" old_stamp)
  endif()
  if(NOT old_stamp STREQUAL stamp_text)
    file(REMOVE_RECURSE "${out}")
    file(MAKE_DIRECTORY "${out}")
    execute_process(COMMAND ${QV_ASN1C} ${QV_ASN1C_FLAGS} ${paths}
      WORKING_DIRECTORY "${out}"
      RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "asn1c failed on the set '${S_NAME}':\n${log}")
    endif()
    file(WRITE "${out}/.stamp" "${stamp_text}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${paths})

  # What the set holds, for the sources compiled against it: a set of a TAP
  # module without a RAP module (3.02, 3.03) has no RAP root.
  if(EXISTS "${out}/RapDataInterChange.h")
    set(QV_ASN1_SET_HAS_RAP 1)
  else()
    set(QV_ASN1_SET_HAS_RAP 0)
  endif()
  file(CONFIGURE OUTPUT "${out}/qv_asn1_set.h" CONTENT
"/* What the module set ${S_NAME} holds. Written by qv_asn1_set; do not edit. */
#define QV_ASN1_SET_HAS_RAP ${QV_ASN1_SET_HAS_RAP}
" @ONLY)

  file(GLOB sources "${out}/*.c")
  list(REMOVE_ITEM sources "${out}/converter-sample.c" "${out}/pdu_collection.c")

  add_library(qv_asn1_${S_NAME} STATIC ${sources})
  # The module's types (a few hundred small files of tables) are compiled in a
  # few large units; asn1c's runtime, which the decoders spend their time in
  # and whose files share static names, keeps one object per file. asn1c's
  # make sample lists the runtime as "ASN_MODULE_SOURCES+=<file>".
  file(STRINGS "${out}/Makefile.am.sample" runtime REGEX "^ASN_MODULE_SOURCES\\+=")
  list(TRANSFORM runtime REPLACE "^ASN_MODULE_SOURCES\\+=[ \t]*" "${out}/")
  if(NOT runtime)
    message(FATAL_ERROR "asn1c's Makefile.am.sample of the set '${S_NAME}' lists no runtime files")
  endif()
  set_source_files_properties(${runtime} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  set_target_properties(qv_asn1_${S_NAME} PROPERTIES UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${QV_ASN1_UNITY_BATCH})
  target_include_directories(qv_asn1_${S_NAME} SYSTEM PUBLIC "${out}")
  # asn1c's skeletons format the arguments of every debug call even when
  # nothing is printed; a function-like macro cannot travel on the command
  # line, so a small header defines it and is included ahead of each source.
  if(NOT EXISTS "${out}/qv_no_asn_debug.h")
    file(WRITE "${out}/qv_no_asn_debug.h" "#define ASN_DEBUG(...) ((void)0)\n")
  endif()
  target_compile_definitions(qv_asn1_${S_NAME} PUBLIC _DEFAULT_SOURCE)
  target_compile_options(qv_asn1_${S_NAME} PRIVATE -include "${out}/qv_no_asn_debug.h")
  # Generated code: no warnings, no debug info (it is never stepped through and
  # debug info doubles its compile time).
  target_compile_options(qv_asn1_${S_NAME} PRIVATE -w -g0)
  set_target_properties(qv_asn1_${S_NAME} PROPERTIES C_STANDARD 99)

  add_executable(qv_asn1conv_${S_NAME} "${out}/converter-sample.c" "${out}/pdu_collection.c")
  target_compile_definitions(qv_asn1conv_${S_NAME} PRIVATE ASN_PDU_COLLECTION PDU=${S_PDU})
  target_compile_options(qv_asn1conv_${S_NAME} PRIVATE -w)
  target_link_libraries(qv_asn1conv_${S_NAME} PRIVATE qv_asn1_${S_NAME})

  # The same set compiled by the independent implementation the tests check against.
  qv_oracle_set(NAME ${S_NAME} MODULES ${S_MODULES})
endfunction()
