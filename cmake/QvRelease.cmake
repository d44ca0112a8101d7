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
#   A tool whose releases the catalogue reads with module sets of their own
#   (qv_catalogue_module_sets) holds every set of its releases, each in one
#   object of its own (qv_module_set_object below), and hands each file to
#   the set its header names (codec/core/module_sets.hpp); the tool's set
#   reads every other file (RAP files among them).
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
  qv_catalogue_module_sets(${R_TOOL} module_sets)
  set(codec "${CMAKE_SOURCE_DIR}/codec")
  set_property(GLOBAL PROPERTY QV_RELEASE_TOOL_${layer} ${R_TOOL})  # for qv_add_release_tests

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
  set(layer_lib "")
  if(R_DECODER)
    set(layer_lib qv_${layer})
  endif()
  if(encoder_sources)
    _qv_release_encoder(qv_encoder_${layer} ${set} "${encoder_sources}" "${layer_lib}")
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

  if(module_sets)
    # Each set in an object of its own; the tool's dump step and encoder
    # choose among them.
    set(set_libs "")
    set(entries "")
    set(releases "")
    set(sets ${set})
    set(codes ${module_sets})
    while(codes)
      list(POP_FRONT codes code release_set)
      list(APPEND sets ${release_set})
      string(APPEND releases "    {\"${code}\", qv_module_set_${release_set}},\n")
    endwhile()
    list(REMOVE_DUPLICATES sets)
    foreach(s ${sets})
      if(s STREQUAL set)
        set(set_encoder ${encoder})
      elseif(encoder)
        _qv_release_encoder(qv_encoder_${layer}_${s} ${s} "${encoder_sources}" "${layer_lib}")
        set(set_encoder qv_encoder_${layer}_${s})
      else()
        set(set_encoder "")
      endif()
      qv_module_set_object(qv_module_set_${layer}_${s} SET ${s} DUMPER ${dumper}
        ENCODER ${set_encoder} LIBS ${layer_lib})
      list(APPEND set_libs qv_module_set_${layer}_${s})
      string(APPEND entries "const qv::codec::ModuleSetEntry* qv_module_set_${s}();\n")
    endforeach()
    set(chooser "${CMAKE_CURRENT_BINARY_DIR}/module_sets_${layer}.cpp")
    file(CONFIGURE OUTPUT "${chooser}" CONTENT
"// The module sets of ${R_TOOL}. Written by qv_add_release; do not edit.
#include \"codec/core/module_sets.hpp\"
#include \"codec/core/xer_dump.hpp\"

extern \"C\" {
${entries}}

namespace qv::codec {
namespace {

const ReleaseModuleSet kReleases[] = {
${releases}};
const ModuleSets kSets{qv_module_set_${set}, kReleases};

}  // namespace

std::unique_ptr<BerDumper> makeBerDumper() { return makeChoosingBerDumper(kSets); }

std::unique_ptr<ReleaseEncoder> makeReleaseEncoder(RunState& rs) {
  return makeChoosingReleaseEncoder(rs, kSets);
}

}  // namespace qv::codec
" @ONLY)
    set(tool_sources ${QV_CORE_TOOL_SOURCES} ${chooser} ${factory})
    list(REMOVE_ITEM tool_sources "${codec}/core/no_release_encoder.cpp")
    set(tool_libs ${set_libs} qv_module_sets qv_codec_core qv_encode_run ${layer_lib})
  else()
    set(tool_sources ${QV_CORE_TOOL_SOURCES} ${dumper} ${factory})
    set(tool_libs qv_codec_core qv_encode_run qv_asn1_${set} ${encoder} ${layer_lib})
  endif()

  add_executable(${R_TOOL} ${tool_sources})
  target_link_libraries(${R_TOOL} PRIVATE ${tool_libs})
  target_compile_definitions(${R_TOOL} PRIVATE QV_TOOL_NAME="${R_TOOL}")
  set_target_properties(${R_TOOL} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  install(TARGETS ${R_TOOL} RUNTIME DESTINATION ${QV_INSTALL_BIN} COMPONENT qv_codec_tools)

  if(R_CLASS)
    set(with_encoder "")
    if(encoder)
      set(with_encoder ENCODER)
    endif()
    qv_add_tool_fuzzers(${R_TOOL} ${with_encoder} GENERATOR qv_bench_gen_${set}
      SOURCES ${tool_sources} LIBS ${tool_libs})
  endif()
endfunction()

# The encoder library of a layer compiled against one module set.
function(_qv_release_encoder target set sources layer_lib)
  qv_asn1_type_table(${set} type_table)
  add_library(${target} STATIC ${sources} ${QV_ASN_TYPES_SOURCES} ${type_table})
  target_link_libraries(${target} PUBLIC qv_asn1_${set} qv_encode_run qv_codec_core qv_tinyxml
    ${layer_lib})
endfunction()

# qv_module_set_object(<target> SET <set> DUMPER <source> [ENCODER <library>] [LIBS <library>...])
#   One module set of a tool that holds several: the set's generated code
#   (qv_asn1_<set>), the dump step compiled against it (DUMPER) and the
#   encoder library built on it (ENCODER), linked with `ld -r` into one
#   relocatable object in which every symbol but the set's entry
#   `qv_module_set_<set>` (codec/core/module_sets.hpp) is made local, so that
#   the names asn1c gives every set, and those of the tool sources compiled
#   against it, meet no other set's at the tool's link. What the object needs
#   from outside (the codec core, the layer's decoders in LIBS, the C and C++
#   libraries) stays undefined in it and is linked once for all sets.
#   <target> is a static library holding that object.
# The link that puts a set into one object needs GNU ld, whatever the
# compiler's linker: lld keeps the groups of inline functions in a
# relocatable link, and GNU ld's --force-group-allocation takes their members
# out of them (a group kept in the object would be thrown away at the tool's
# link in favour of another object's copy, whose symbols this object no
# longer sees). GNU objcopy then makes the symbols local.
find_program(QV_GNU_LD NAMES ld.bfd REQUIRED)
find_program(QV_GNU_OBJCOPY NAMES objcopy REQUIRED)

function(qv_module_set_object target)
  cmake_parse_arguments(M "" "SET;DUMPER;ENCODER" "LIBS" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(entry_source "${base}_entry.cpp")
  file(CONFIGURE OUTPUT "${entry_source}" CONTENT
"// The entry of the module set ${M_SET}. Written by qv_module_set_object; do not edit.
#include \"codec/core/module_sets.hpp\"
#include \"codec/core/xer_dump.hpp\"
")
  if(M_ENCODER)
    file(APPEND "${entry_source}" "
extern \"C\" const qv::codec::ModuleSetEntry* qv_module_set_${M_SET}() {
  static const qv::codec::ModuleSetEntry kEntry{&qv::codec::makeBerDumper,
                                                &qv::codec::makeReleaseEncoder};
  return &kEntry;
}
")
  else()
    file(APPEND "${entry_source}" "
namespace {
std::unique_ptr<qv::codec::ReleaseEncoder> noEncoder(qv::codec::RunState&) { return nullptr; }
}  // namespace

extern \"C\" const qv::codec::ModuleSetEntry* qv_module_set_${M_SET}() {
  static const qv::codec::ModuleSetEntry kEntry{&qv::codec::makeBerDumper, &noEncoder};
  return &kEntry;
}
")
  endif()
  add_library(${target}_parts STATIC ${entry_source} ${M_DUMPER})
  target_link_libraries(${target}_parts PRIVATE qv_asn1_${M_SET} qv_module_sets)
  # GCC gives the static variables of inline functions "unique" global
  # symbols, which stay global whatever objcopy is told: plain weak ones are
  # made local with the rest.
  foreach(lib ${target}_parts ${M_ENCODER})
    target_compile_options(${lib} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  endforeach()

  set(object "${base}.o")
  set(archives $<TARGET_FILE:${target}_parts>)
  if(M_ENCODER)
    list(APPEND archives $<TARGET_FILE:${M_ENCODER}>)
  endif()
  list(APPEND archives $<TARGET_FILE:qv_asn1_${M_SET}>)
  add_custom_command(OUTPUT "${object}"
    COMMAND ${QV_GNU_LD} -r --force-group-allocation -o "${base}_linked.o"
            --undefined=qv_module_set_${M_SET}
            --start-group ${archives} --end-group
    COMMAND ${QV_GNU_OBJCOPY} --keep-global-symbol=qv_module_set_${M_SET} "${base}_linked.o" "${object}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${base}_linked.o"
    DEPENDS ${target}_parts ${M_ENCODER} qv_asn1_${M_SET}
    COMMENT "Linking the module set ${M_SET} into one object"
    VERBATIM)
  set_source_files_properties("${object}" PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_library(${target} STATIC "${object}")
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${target} INTERFACE qv_codec_core qv_encode_run qv_tinyxml ${M_LIBS})
  # What the generated code and the encoder link beyond the codec core.
  foreach(lib qv_asn1_${M_SET} ${M_ENCODER})
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(REMOVE_ITEM deps qv_asn1_${M_SET})
      target_link_libraries(${target} INTERFACE ${deps})
    endif()
  endforeach()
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

# ---- the tests of a release ------------------------------------------------------------
#
# qv_add_release_tests(<layer> [VERSION <code>] [TOOL_CASES <source>...] [RULES <source>...]
#                      [CONFORMANCE_VERSION <code>]
#                      [CONFORMANCE_FILES <source> | CONFORMANCE_INPUTS <source>...]
#                      [CONFORMANCE_DEFINITIONS <definition>...])
#   A release's tests of its tool, called in the release's test folder, which
#   names only its own cases:
#   TOOL_CASES  the release's tables of cases of the suites every TAP release
#               tool passes (codec/testkit/release_suites.hpp) and its own tests
#               of the tool on whole files: with the suites they make the
#               program qv_<layer>_tool_tests, run on the layer's tool of this
#               build and on files its module set's generator and converter make
#   RULES       the release's table of the rules its decoders state
#               (codec/testkit/decoding_rules.hpp): with the one runner every
#               release's table goes through it makes the program
#               qv_<layer>_rules_tests, run on the layer's tool of this build
#   VERSION     the FROMVERSION those tests give a file of the tool's kind
#   CONFORMANCE_VERSION  the leaf conformance test of the tool
#               (qv_leaf_conformance_<tool>, codec/tests/leaf_conformance.hpp)
#               with that FROMVERSION, on the inputs of CONFORMANCE_FILES (the
#               release's public sample and generated file:
#               codec/testkit/conformance_files.hpp) or CONFORMANCE_INPUTS (the
#               release's own inputs); a TAP release's roots are those every
#               TAP tool shares (codec/testkit/tap_roots.cpp), another's its own
# Every test program of a release may take the definitions that name its
# tool, converter, generator and METAVAL: qv_release_test_definitions.

# qv_release_test_definitions(<target> <layer> [<version>]): QV_RELEASE_TOOL,
# QV_RELEASE_VERSION, QV_RELEASE_RAP_VERSION, QV_RELEASE_CONVERTER,
# QV_RELEASE_GENERATOR, QV_RELEASE_METAVAL and QV_RELEASE_TEST_DATA (the
# layer's tests/data) of the layer's tool, from the catalogue; the target
# is built after the tool and those programs.
function(qv_release_test_definitions target layer)
  get_property(tool GLOBAL PROPERTY QV_RELEASE_TOOL_${layer})
  if(NOT tool)
    message(FATAL_ERROR "qv_release_test_definitions(${layer}): no qv_add_release of that layer")
  endif()
  set(version "${ARGN}")
  set(set "${QV_TOOL_${tool}_SET}")
  target_compile_definitions(${target} PRIVATE
    QV_RELEASE_TOOL="${tool}" QV_RELEASE_VERSION="${version}"
    QV_RELEASE_RAP_VERSION="${QV_TOOL_${tool}_RAP_FROMVERSION}"
    QV_RELEASE_CONVERTER="$<TARGET_FILE:qv_asn1conv_${set}>"
    QV_RELEASE_GENERATOR="$<TARGET_FILE:qv_bench_gen_${set}>"
    QV_RELEASE_METAVAL="${CMAKE_SOURCE_DIR}/data/${QV_TOOL_${tool}_METAVAL}"
    QV_RELEASE_TEST_DATA="${CMAKE_SOURCE_DIR}/codec/${layer}/tests/data")
  add_dependencies(${target} ${tool} qv_asn1conv_${set} qv_bench_gen_${set})
endfunction()

function(qv_add_release_tests layer)
  if(NOT QV_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "VERSION;CONFORMANCE_VERSION;CONFORMANCE_FILES"
    "TOOL_CASES;RULES;CONFORMANCE_INPUTS;CONFORMANCE_DEFINITIONS" ${ARGN})
  set(kit "${CMAKE_SOURCE_DIR}/codec/testkit")
  if(T_TOOL_CASES)
    set(name qv_${layer}_tool_tests)
    qv_add_gtest(${name}
      SOURCES ${kit}/release_decode_suite.cpp ${kit}/release_encode_suite.cpp ${T_TOOL_CASES}
      LIBS qv_testkit)
    qv_release_test_definitions(${name} ${layer} ${T_VERSION})
    qv_oracle_use(${name})
    # The suites and the cases hold helpers of the same names in anonymous namespaces.
    set_source_files_properties(${kit}/release_decode_suite.cpp ${kit}/release_encode_suite.cpp
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(T_RULES)
    set(name qv_${layer}_rules_tests)
    qv_add_gtest(${name} SOURCES ${kit}/decoding_rules_suite.cpp ${T_RULES} LIBS qv_testkit)
    qv_release_test_definitions(${name} ${layer} ${T_VERSION})
  endif()
  if(T_CONFORMANCE_VERSION)
    get_property(tool GLOBAL PROPERTY QV_RELEASE_TOOL_${layer})
    set(inputs ${T_CONFORMANCE_INPUTS})
    if(T_CONFORMANCE_FILES)
      list(APPEND inputs ${kit}/conformance_files.cpp ${T_CONFORMANCE_FILES})
    endif()
    if(NOT QV_TOOL_${tool}_SET MATCHES "^nrtrde")
      list(APPEND inputs ${kit}/tap_roots.cpp)
    endif()
    qv_add_leaf_conformance_test(${tool} LAYER ${layer} VERSION ${T_CONFORMANCE_VERSION}
      INPUTS ${inputs} DEFINITIONS ${T_CONFORMANCE_DEFINITIONS})
    qv_release_test_definitions(qv_leaf_conformance_${tool} ${layer} ${T_CONFORMANCE_VERSION})
  endif()
endfunction()

# The leaf conformance test of a codec tool: every leaf it decodes is the
# module's conversion of the value in its own XER dump, every XML file it
# writes is well-formed for xmllint, and its decoded files encode back to the
# input's DER. One call per tool, with the sources that name the release's
# inputs:
#   qv_add_leaf_conformance_test(<tool> LAYER <release layer> VERSION <FROMVERSION code>
#     INPUTS <sources> [DEFINITIONS <definitions>] [DEPENDS <targets>])
# The round trip is checked once the layer has an encoder.
# QV_CONFORMANCE_EVENTS=100000 in the environment makes the generated inputs
# that large (a local check; CI runs the default size).
find_program(QV_XMLLINT xmllint)
function(qv_add_leaf_conformance_test tool)
  cmake_parse_arguments(C "" "LAYER;VERSION" "INPUTS;DEFINITIONS;DEPENDS" ${ARGN})
  set(name qv_leaf_conformance_${tool})
  set(set "${QV_TOOL_${tool}_SET}")
  if(set MATCHES "^nrtrde")
    set(root QV_ASN1_ROOT_NRTRDE)
    set(dumper ${QV_NRTRDE_DUMPER})
  else()
    set(root QV_ASN1_ROOT_TAP)
    set(dumper ${QV_TAP_DUMPER})
  endif()
  # The walk over the release's types comes with its encoder, or on its own.
  if(TARGET qv_encoder_${C_LAYER})
    set(types "")
    set(libs qv_encoder_${C_LAYER})
    set(encodes 1)
  else()
    set(encodes 0)
    qv_asn1_type_table(${set} table)
    set(types ${QV_ASN_TYPES_SOURCES} ${table})
    set(libs qv_asn1_${set})
  endif()
  qv_add_gtest(${name}
    SOURCES ${CMAKE_SOURCE_DIR}/codec/tests/leaf_conformance_test.cpp ${dumper} ${types}
            ${C_INPUTS}
    LIBS ${libs} qv_codec_core qv_platform qv_testkit)
  target_compile_definitions(${name} PRIVATE ${root}
    QV_CONFORMANCE_TOOL="$<TARGET_FILE:${tool}>" QV_CONFORMANCE_VERSION="${C_VERSION}"
    QV_XMLLINT="${QV_XMLLINT}" QV_CONFORMANCE_ENCODES=${encodes} ${C_DEFINITIONS})
  add_dependencies(${name} ${tool} ${C_DEPENDS})
endfunction()
