# The content, location, session and messaging decoders and the RAP ones,
# added to the 3.12 decoders' library.
target_sources(qv_tap312 PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/party_identification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content_transaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/location_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mobile_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rap_return_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/more_group_specs.cpp
)

if(QV_BUILD_TESTS)
  set(_more_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
  qv_add_gtest(qv_tap312_more_tests
    SOURCES
      ${_more_tests}/test_support.cpp
      ${_more_tests}/decoders_more_test.cpp
    LIBS qv_tap312)
  qv_add_gtest(qv_tap312_more_run_tests
    SOURCES
      ${_more_tests}/test_support.cpp
      ${_more_tests}/tool_run_support.cpp
      ${_more_tests}/decoders_more_run_test.cpp
    LIBS qv_tap312 qv_platform)
  foreach(t qv_tap312_more_tests qv_tap312_more_run_tests)
    target_compile_definitions(${t} PRIVATE
      QV_TAP312_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/tests/data"
      QV_METAVAL12="${CMAKE_SOURCE_DIR}/data/metaval12.xml")
  endforeach()
  add_dependencies(qv_tap312_more_run_tests qv_asn1conv_tap312)
endif()
