# Loading the codec tools' results: call-event pages, the trees of a decoded
# file, node lookups, META lookups and value lists.
target_sources(qv_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/results_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ushared_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/packet_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ushared_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dbgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dmtap_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ushared_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_cedtree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_meta.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uutils_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpwindow.cpp
)
target_link_libraries(qv_foundation PUBLIC PkgConfig::TINYXML2)

# The TAP 3.12 structure template and its help page, made from the ASN.1
# modules at build time; the allowed values and the error codes come from the
# tables beside them in data/.
set(QV_DATA_DIR ${CMAKE_SOURCE_DIR}/data)
add_executable(qv_metagen ${QV_DATA_DIR}/metagen/metagen.cpp)
target_link_libraries(qv_metagen PRIVATE PkgConfig::TINYXML2)
set(QV_META12 ${CMAKE_BINARY_DIR}/bin/meta12.xml)
set(QV_HELP12 ${CMAKE_BINARY_DIR}/Help/Help12R15.html)
add_custom_command(
  OUTPUT ${QV_META12} ${QV_HELP12}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_META12} ${QV_HELP12} "TAP 3.12 and RAP 1.5"
          ${QV_DATA_DIR}/meta12_lov.txt ${QV_DATA_DIR}/metaval12.xml
          ${QV_DATA_DIR}/help/Help12R15_intro.html
          ${QV_ASN1_DIR}/TAP-0312.asn DataInterChange ${QV_ASN1_DIR}/RAP-0105.asn RapDataInterChange
  DEPENDS qv_metagen ${QV_DATA_DIR}/meta12_lov.txt ${QV_DATA_DIR}/help/Help12R15_intro.html
          ${QV_ASN1_DIR}/TAP-0312.asn ${QV_ASN1_DIR}/RAP-0105.asn
  COMMENT "Writing meta12.xml and Help12R15.html from the ASN.1 modules"
  VERBATIM)
add_custom_target(qv_meta12 ALL DEPENDS ${QV_META12} ${QV_HELP12})
install(FILES ${QV_META12} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELP12} DESTINATION Help)
# The help of the workbench and its wizards.
configure_file(${QV_DATA_DIR}/help/tap20.html ${CMAKE_BINARY_DIR}/Help/tap20.html COPYONLY)
install(FILES ${QV_DATA_DIR}/help/tap20.html DESTINATION Help)

qv_add_gtest(qv_foundation_results_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/testenv.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/results_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/loading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/packet_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/meta_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/lists_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/e2e_load_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/help_test.cpp
  LIBS qv_foundation)
if(QV_BUILD_TESTS)
  add_dependencies(qv_foundation_results_tests qv_meta12)
  target_compile_definitions(qv_foundation_results_tests PRIVATE QV_META12_PATH="${QV_META12}")
endif()

# The template against the codes the 3.12 decoders raise.
if(QV_BUILD_TESTS)
  target_sources(qv_foundation_results_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/meta_codes_test.cpp)
  target_link_libraries(qv_foundation_results_tests PRIVATE qv_tap312)
endif()
