# qv_add_gtest(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(qv_add_gtest name)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QV_SAMPLES_DIR="${QV_SAMPLES_DIR}"
    QV_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The label lets a build of some targets only (scripts/sanitize) run the
  # tests it built: the stand-in of an unbuilt test executable has none.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS gtest)
endfunction()
