# Loading the codec tools' results: call-event pages, the trees of a decoded
# file, node lookups, META lookups and value lists.
target_sources(qv_foundation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/results_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ushared_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_rows_index.cpp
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
# The tests read the TAP 3.12 structure template that data/ writes.
if(QV_BUILD_TESTS)
  get_filename_component(_qv_meta12 "${QV_RELEASE_TAP_3_12_META}" NAME_WE)
  add_dependencies(qv_foundation_results_tests qv_${_qv_meta12})
  target_compile_definitions(qv_foundation_results_tests PRIVATE
    QV_META12_PATH="${CMAKE_BINARY_DIR}/bin/${QV_RELEASE_TAP_3_12_META}")
endif()

# The template against the codes the 3.12 decoders raise.
if(QV_BUILD_TESTS)
  target_sources(qv_foundation_results_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/meta_codes_test.cpp)
  target_link_libraries(qv_foundation_results_tests PRIVATE qv_tap312)
endif()
