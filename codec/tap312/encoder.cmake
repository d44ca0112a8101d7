# The encoders: the encode run (XML only, compiled once) and, per release, the
# fillers that walk asn1c's type descriptors. Included from codec/CMakeLists.txt.

# The fillers share the audit totals of the 3.12 decoders' library.
if(NOT TARGET qv_tap312)
  message(STATUS "The TAP 3.12 encoder is not built: the 3.12 decoders' library is missing")
  return()
endif()

add_library(qv_encode_run STATIC ${CMAKE_SOURCE_DIR}/codec/core/encode_run.cpp)
target_link_libraries(qv_encode_run PUBLIC qv_codec_core qv_tinyxml qv_platform)

# qv_asn1_type_table(<set> <out var>): a source listing every type descriptor
# the set's generated headers declare, so the fillers find types by name.
function(qv_asn1_type_table set out_var)
  set(dir "${CMAKE_BINARY_DIR}/asn1/${set}")
  file(GLOB headers "${dir}/*.h")
  set(names "")
  foreach(h ${headers})
    file(STRINGS "${h}" lines REGEX "^extern asn_TYPE_descriptor_t asn_DEF_[A-Za-z0-9_]+;")
    foreach(line ${lines})
      string(REGEX REPLACE "^extern asn_TYPE_descriptor_t asn_DEF_([A-Za-z0-9_]+);.*" "\\1" n "${line}")
      list(APPEND names ${n})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(decls "")
  set(entries "")
  foreach(n ${names})
    string(APPEND decls "extern asn_TYPE_descriptor_t asn_DEF_${n};\n")
    string(APPEND entries "    &asn_DEF_${n},\n")
  endforeach()
  list(LENGTH names count)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/asn_types_${set}.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT
"// Generated from the ${set} headers; do not edit.
#include <cstddef>
#include <asn_application.h>
extern \"C\" {
${decls}}
namespace qv::codec::enc {
extern asn_TYPE_descriptor_t* const kAsnTypes[] = {
${entries}};
extern const size_t kAsnTypeCount = ${count};
}  // namespace qv::codec::enc
" @ONLY)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# qv_add_release_encoder(<set> SOURCES ...): the fillers of one release.
function(qv_add_release_encoder set)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS" ${ARGN})
  qv_asn1_type_table(${set} table)
  add_library(qv_encoder_${set} STATIC ${E_SOURCES} ${table})
  target_link_libraries(qv_encoder_${set} PUBLIC qv_asn1_${set} qv_encode_run qv_codec_core qv_tinyxml
    ${E_LIBS})
endfunction()

set(QV_TAP312_ENCODER_DIR ${CMAKE_CURRENT_LIST_DIR})
qv_add_release_encoder(tap312 LIBS qv_tap312 SOURCES
  ${QV_TAP312_ENCODER_DIR}/filler.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_hooks.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_tap.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_rap.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_charges.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_audit.cpp
  ${QV_TAP312_ENCODER_DIR}/fill_errors.cpp
  ${QV_TAP312_ENCODER_DIR}/asntags.cpp
  ${QV_TAP312_ENCODER_DIR}/encode_tap312.cpp
)

# The tool targets are made after this file is read; attach the encoder then.
function(qv_attach_release_encoder tool set)
  target_link_libraries(${tool} PRIVATE qv_encoder_${set})
  target_compile_definitions(${tool} PRIVATE QV_RELEASE_ENCODER)
endfunction()
cmake_language(DEFER CALL qv_attach_release_encoder qv12r15 tap312)

if(QV_BUILD_TESTS)
  qv_add_gtest(qv_encode_tap312_tests
    SOURCES
      ${QV_TAP312_ENCODER_DIR}/tests/encode_asntags_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_filler_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_errors_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_run_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_events_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_rap_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_roundtrip_test.cpp
      ${QV_TAP312_ENCODER_DIR}/tests/encode_fixtures.cpp
    LIBS qv_encoder_tap312)
  # The round trips run the tool of the same build (built by the full build).
  add_dependencies(qv_encode_tap312_tests qv_asn1conv_tap312)
  target_compile_definitions(qv_encode_tap312_tests PRIVATE
    QV_ASN1CONV="$<TARGET_FILE:qv_asn1conv_tap312>")
endif()
