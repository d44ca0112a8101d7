# One call per release layer.
#
# qv_add_release(<layer> TOOL <tool>
#                [CLASS <decoder class>] [BASE <base layer>]
#                [DECODER <source>...]
#                [ENCODER <source>...] [ENCODER_TABLES <source>])
#
#   <layer>         the release folder under codec/ ("tap311"); its sources are
#                   named relative to the folder the call stands in
#   TOOL            the codec tool the layer builds; its ASN.1 module set comes
#                   from the release catalogue
#   DECODER         the layer's decoder sources: the library qv_<layer> (XML
#                   only, compiled once), linked to the base layer's library
#   CLASS           the layer's decoder class, declared in
#                   codec/<layer>/<layer>_decoder.hpp; the tool's factory makes it.
#                   Without CLASS the tool's factory answers no decoder.
#   ENCODER         the sources of the layer's encoder, compiled against the
#                   tool's generated ASN.1 headers (library qv_encoder_<layer>)
#   ENCODER_TABLES  a TAP layer's encoder tables file, which defines
#                   qv::codec::enc::<layer>::encoderTables(): the layer's
#                   encoder is the TAP encoder's shared sources
#                   (QV_TAP_ENCODER_SOURCES) with this file, and the tool's
#                   fillers read these tables
#   Without ENCODER or ENCODER_TABLES the tool's encode run answers that the
#   release has no encoder.
#
# The tool is built into bin/ and installed with the component qv_codec_tools.

function(qv_add_release layer)
  cmake_parse_arguments(R "" "TOOL;CLASS;BASE;ENCODER_TABLES" "DECODER;ENCODER" ${ARGN})
  if(NOT R_TOOL)
    message(FATAL_ERROR "qv_add_release(${layer}): TOOL is missing")
  endif()
  if(NOT R_TOOL IN_LIST QV_CATALOGUE_TOOLS)
    message(FATAL_ERROR "qv_add_release(${layer}): the catalogue names no tool ${R_TOOL}")
  endif()
  set(set "${QV_TOOL_${R_TOOL}_SET}")
  set(codec "${CMAKE_SOURCE_DIR}/codec")

  # The decoders: XML only, compiled once.
  if(R_DECODER)
    add_library(qv_${layer} STATIC ${R_DECODER})
    target_include_directories(qv_${layer} PUBLIC ${CMAKE_SOURCE_DIR})
    if(R_BASE)
      target_link_libraries(qv_${layer} PUBLIC qv_${R_BASE})
    else()
      target_link_libraries(qv_${layer} PUBLIC qv_codec_core PkgConfig::TINYXML2)
    endif()
  endif()
  if(R_CLASS)
    # The workbench tells the releases it can decode from those it cannot.
    set_property(GLOBAL APPEND PROPERTY QV_DECODING_TOOLS ${R_TOOL})
    set(factory "${CMAKE_CURRENT_BINARY_DIR}/make_release_decoder_${layer}.cpp")
    file(CONFIGURE OUTPUT "${factory}" CONTENT
"// The release decoder of ${R_TOOL}. Written by qv_add_release; do not edit.
#include <memory>

#include \"codec/core/release_decoder.hpp\"
#include \"codec/${layer}/${layer}_decoder.hpp\"

namespace qv::codec {

std::unique_ptr<ReleaseDecoder> makeReleaseDecoder(RunState& rs) {
  return std::make_unique<${R_CLASS}>(rs);
}

}  // namespace qv::codec
" @ONLY)
  else()
    set(factory "${codec}/core/no_release_decoder.cpp")
  endif()

  # The encoder: compiled against the tool's generated headers.
  set(encoder_sources ${R_ENCODER})
  if(R_ENCODER_TABLES)
    set(tables_glue "${CMAKE_CURRENT_BINARY_DIR}/release_encoder_tables_${layer}.cpp")
    file(CONFIGURE OUTPUT "${tables_glue}" CONTENT
"// The encoder tables of ${R_TOOL}. Written by qv_add_release; do not edit.
#include \"codec/tap312/encoder_tables.hpp\"

namespace qv::codec::enc {

namespace ${layer} {
const EncoderTables& encoderTables();  // the layer's tables file
}

const EncoderTables& releaseEncoderTables() { return ${layer}::encoderTables(); }

}  // namespace qv::codec::enc
" @ONLY)
    get_filename_component(tables_file "${R_ENCODER_TABLES}" ABSOLUTE)
    list(APPEND encoder_sources ${QV_TAP_ENCODER_SOURCES} ${tables_file} ${tables_glue})
  endif()
  list(REMOVE_DUPLICATES encoder_sources)
  if(encoder_sources)
    qv_asn1_type_table(${set} type_table)
    add_library(qv_encoder_${layer} STATIC ${encoder_sources} ${QV_ASN_TYPES_SOURCES} ${type_table})
    target_link_libraries(qv_encoder_${layer} PUBLIC qv_asn1_${set} qv_encode_run qv_codec_core
      qv_tinyxml)
    if(R_DECODER)
      target_link_libraries(qv_encoder_${layer} PUBLIC qv_${layer})
    endif()
    set(encoder qv_encoder_${layer})
  else()
    set(encoder "")
    list(APPEND factory "${codec}/core/no_release_encoder.cpp")
  endif()

  if(set MATCHES "^nrtrde")
    set(dumper ${QV_NRTRDE_DUMPER})
  else()
    set(dumper ${QV_TAP_DUMPER})
  endif()
  add_executable(${R_TOOL} ${QV_CORE_TOOL_SOURCES} ${dumper} ${factory})
  target_link_libraries(${R_TOOL} PRIVATE qv_codec_core qv_encode_run qv_asn1_${set} ${encoder})
  if(R_DECODER)
    target_link_libraries(${R_TOOL} PRIVATE qv_${layer})
  endif()
  target_compile_definitions(${R_TOOL} PRIVATE QV_TOOL_NAME="${R_TOOL}")
  set_target_properties(${R_TOOL} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  install(TARGETS ${R_TOOL} RUNTIME DESTINATION ${QV_INSTALL_BIN} COMPONENT qv_codec_tools)

  if(R_CLASS)
    set(fuzz_libs qv_codec_core qv_encode_run qv_asn1_${set} ${encoder})
    if(R_DECODER)
      list(APPEND fuzz_libs qv_${layer})
    endif()
    set(with_encoder "")
    if(encoder)
      set(with_encoder ENCODER)
    endif()
    qv_add_tool_fuzzers(${R_TOOL} ${with_encoder} GENERATOR qv_bench_gen_${set}
      SOURCES ${QV_CORE_TOOL_SOURCES} ${dumper} ${factory} LIBS ${fuzz_libs})
  endif()
endfunction()

# qv_asn1_type_table(<set> <out var>): a source listing every type descriptor
# the set's generated headers declare, so the fillers find types by name, and
# the type each derived type is defined as ("NonChargedPartyNumber" is an
# "AddressStringDigits", which is a "BCDString", which is an "OCTET_STRING").
function(qv_asn1_type_table set out_var)
  set(dir "${CMAKE_BINARY_DIR}/asn1/${set}")
  file(GLOB headers "${dir}/*.h")
  set(names "")
  set(bases "")
  foreach(h ${headers})
    file(STRINGS "${h}" lines REGEX "^extern asn_TYPE_descriptor_t asn_DEF_[A-Za-z0-9_]+;")
    foreach(line ${lines})
      string(REGEX REPLACE "^extern asn_TYPE_descriptor_t asn_DEF_([A-Za-z0-9_]+);.*" "\\1" n "${line}")
      list(APPEND names ${n})
    endforeach()
    file(STRINGS "${h}" lines REGEX "^typedef[ \t]+[A-Za-z0-9_]+_t[ \t]+[A-Za-z0-9_]+_t;")
    foreach(line ${lines})
      string(REGEX REPLACE "^typedef[ \t]+([A-Za-z0-9_]+)_t[ \t]+([A-Za-z0-9_]+)_t;.*"
        "    {\"\\2\", \"\\1\"},\n" entry "${line}")
      string(APPEND bases "${entry}")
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
extern const char* const kAsnTypeBases[][2] = {
${bases}    {nullptr, nullptr}};
}  // namespace qv::codec::enc
" @ONLY)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Every tool the catalogue names must be built by a release layer (called once
# all layers are added).
function(qv_check_catalogue_tools)
  foreach(tool IN LISTS QV_CATALOGUE_TOOLS)
    if(NOT TARGET ${tool})
      message(FATAL_ERROR "The catalogue names the tool ${tool}, but no qv_add_release builds it")
    endif()
  endforeach()
endfunction()
