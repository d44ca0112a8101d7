# The test programs.
#
# Their own sources are compiled for a quick build: they need neither speed
# nor debug information (the libraries they test keep the build type's flags).
# Empty: the build type's flags.
set(QV_TEST_COMPILE_OPTIONS -O0 -g0 CACHE STRING "Compile options of the test programs' own sources")

# The system headers nearly every test includes are compiled once, by a
# target that holds the precompiled header, and reused by each test program
# (a reuse needs the same options and definitions, so the tests get the
# holder's libraries too). QV_TEST_PCH names the holder for a folder's tests:
# GoogleTest with the standard library (qv_test_pch), with Qt's widgets for
# the workbench (qv_add_test_pch_qt; not Qt's test library, whose headers
# read a definition that differs in each folder).
function(qv_add_test_pch name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT
    "// The precompiled headers of the tests; nothing of its own.\nint main() { return 0; }\n")
  # A program, as the tests are: its objects are compiled as theirs (-fPIE).
  add_executable(${name} EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  qv_test_compile_settings(${name})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  set_property(GLOBAL PROPERTY QV_TEST_PCH_LIBS_${name} ${P_LIBS})
endfunction()

# The options and definitions every test program's sources get. Those that
# use the generated ASN.1 code get its _DEFAULT_SOURCE, so all do (C++ on
# glibc implies it: a precompiled header holds for both).
function(qv_test_compile_settings target)
  target_compile_options(${target} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
  target_compile_definitions(${target} PRIVATE _DEFAULT_SOURCE
    QV_SAMPLES_DIR="${QV_SAMPLES_DIR}"
    QV_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# A test program or a helper program of the tests: the tests' options and
# their precompiled headers.
function(qv_test_program target)
  qv_test_compile_settings(${target})
  if(QV_TEST_PCH AND TARGET ${QV_TEST_PCH})
    get_property(libs GLOBAL PROPERTY QV_TEST_PCH_LIBS_${QV_TEST_PCH})
    target_link_libraries(${target} PRIVATE ${libs})
    target_precompile_headers(${target} REUSE_FROM ${QV_TEST_PCH})
  endif()
endfunction()

set(QV_TEST_STD_HEADERS
  <gtest/gtest.h> <algorithm> <cstdint> <cstdlib> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <vector>)
if(QV_BUILD_TESTS)
  qv_add_test_pch(qv_test_pch HEADERS ${QV_TEST_STD_HEADERS} LIBS GTest::gtest)
  set(QV_TEST_PCH qv_test_pch)
endif()

# The workbench's holder (its folder finds Qt first).
macro(qv_add_test_pch_qt)
  if(QV_BUILD_TESTS)
    qv_add_test_pch(qv_test_pch_qt
      HEADERS ${QV_TEST_STD_HEADERS} <QApplication> <QCheckBox> <QComboBox> <QElapsedTimer> <QLabel>
              <QLineEdit> <QListWidget> <QPushButton> <QTableWidget> <QTimer> <QTreeWidget>
      LIBS GTest::gtest Qt6::Widgets)
    set(QV_TEST_PCH qv_test_pch_qt)
  endif()
endmacro()

# qv_add_gtest(NAME SOURCES... LIBS ...): one GoogleTest executable registered with CTest.
function(qv_add_gtest name)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  qv_test_program(${name})
  # The label lets a build of some targets only (scripts/sanitize) run the
  # tests it built: the stand-in of an unbuilt test executable has none.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS gtest)
endfunction()
