# File naming and sequence numbers, release detection, the conversion list,
# exports and reports, file versions and search support.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

target_sources(qv_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/files_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_xlsx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_naming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_release.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ushared_versions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/release_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_starts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_search.cpp
)
target_link_libraries(qv_foundation PRIVATE PkgConfig::XLSXWRITER)
# The tools of this build whose release layers have decoders (qv_add_release).
get_property(qv_decoding_tools GLOBAL PROPERTY QV_DECODING_TOOLS)
string(REPLACE ";" " " qv_decoding_tools "${qv_decoding_tools}")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/release_tools.cpp PROPERTIES
  COMPILE_DEFINITIONS "QV_DECODING_TOOLS=\"${qv_decoding_tools}\"")

# The system's python3, where the Debian python3-openpyxl lives.
find_program(QV_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QV_SYSTEM_PYTHON3 python3)

qv_add_gtest(qv_foundation_files_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/testenv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_naming_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_release_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_versions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_conversion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/files_search_test.cpp
  LIBS qv_foundation)
if(QV_BUILD_TESTS)
  target_compile_definitions(qv_foundation_files_tests PRIVATE
    QV_PYTHON3="${QV_SYSTEM_PYTHON3}"
    QV_FILES_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/tests/golden")
  # The release tests make DER files with the converters of every module set;
  # the full build makes them, this target makes just them.
  add_custom_target(qv_foundation_files_tests_converters)
  foreach(set tap312 tap311 tap310 tap49 tap123 nrtrde21)
    add_dependencies(qv_foundation_files_tests_converters qv_asn1conv_${set})
  endforeach()
endif()
