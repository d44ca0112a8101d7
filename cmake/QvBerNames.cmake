# The names the dump reader of rejected TAP files gives the APPLICATION tags
# (codec/core/ber_names.hpp), read at configure time from the component
# tables (asn_TYPE_member_t) that asn1c wrote for the TAP module of each set,
# as qv_asn1_type_table reads the set's headers.
#
# qv_ber_names_source(<out file> SETS <set>... [LISTS <out var>])
#   Writes the C++ table of codec/core/ber_names.hpp. A tag is named as the
#   first set that has it names it (newest first), and in a set as its first
#   component in the order of the types that hold them (the files asn1c
#   writes, one per type, by name): the component's identifier, or the type
#   name of a list's member, as the decoded XML names them. LISTS: the files
#   of each set's "<tag> <name>" lines, in the order of the sets.

# The names of one set's TAP module as "<tag> <name>" lines, first component
# first; kept beside asn1c's output, which is written anew (and this list
# with it removed) when a module changes.
function(_qv_ber_names_list_file set out_var)
  set(${out_var} "${CMAKE_BINARY_DIR}/asn1/${set}/qv_ber_names.txt" PARENT_SCOPE)
endfunction()

function(_qv_ber_names_of_set set out_var)
  set(dir "${CMAKE_BINARY_DIR}/asn1/${set}")
  _qv_ber_names_list_file(${set} list_file)
  if(EXISTS "${list_file}" AND NOT "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" IS_NEWER_THAN "${list_file}")
    file(STRINGS "${list_file}" entries)
    set(${out_var} "${entries}" PARENT_SCOPE)
    return()
  endif()

  # The set's TAP module is the module of its root type.
  file(STRINGS "${dir}/${QV_SET_${set}_ROOT}.c" root_module REGEX "From ASN.1 module \"")
  string(REGEX REPLACE ".*From ASN.1 module \"([^\"]+)\".*" "\\1" tap_module "${root_module}")

  file(GLOB sources "${dir}/*.c")
  set(entries "")
  set(named "")
  foreach(source IN LISTS sources)
    # Only the lines the component tables are read from; asn1c writes each
    # part of a component on a line of its own.
    file(STRINGS "${source}" lines REGEX
      "From ASN.1 module \"|^static asn_TYPE_member_t asn_MBR_|^}|^\t{ ATF_|^\t\t\\(ASN_TAG_CLASS_|^\t\t-1 |^\t\t&asn_DEF_|^\t\t\"[^\"]*\"$")
    set(in_table FALSE)
    foreach(line IN LISTS lines)
      if(line MATCHES "From ASN.1 module \"([^\"]+)\"")
        if(NOT CMAKE_MATCH_1 STREQUAL tap_module)
          break()
        endif()
      elseif(line MATCHES "^static asn_TYPE_member_t asn_MBR_")
        set(in_table TRUE)
      elseif(line MATCHES "^}")
        set(in_table FALSE)
      elseif(in_table AND line MATCHES "^\t{ ATF_")
        set(tag "")
        set(type "")
      elseif(in_table AND line MATCHES "^\t\t\\(ASN_TAG_CLASS_APPLICATION \\| \\(([0-9]+) << 2\\)\\)")
        set(tag "${CMAKE_MATCH_1}")
      elseif(in_table AND line MATCHES "^\t\t&asn_DEF_([A-Za-z0-9_]+),")
        set(type "${CMAKE_MATCH_1}")
      elseif(in_table AND line MATCHES "^\t\t\"([^\"]*)\"$")
        set(name "${CMAKE_MATCH_1}")
        if(name STREQUAL "")
          set(name "${type}")  # a list's member: its type's name
        endif()
        if(NOT tag STREQUAL "" AND NOT tag IN_LIST named)
          list(APPEND named ${tag})
          list(APPEND entries "${tag} ${name}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(NOT entries)
    message(FATAL_ERROR "No tagged component found in the module ${tap_module} of the set ${set}")
  endif()
  list(JOIN entries "\n" text)
  file(WRITE "${list_file}" "${text}\n")
  set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

function(qv_ber_names_source out)
  cmake_parse_arguments(B "" "LISTS" "SETS" ${ARGN})
  set(tags "")
  set(list_files "")
  foreach(set IN LISTS B_SETS)
    _qv_ber_names_of_set(${set} entries)
    _qv_ber_names_list_file(${set} list_file)
    list(APPEND list_files "${list_file}")
    foreach(entry IN LISTS entries)
      string(REPLACE " " ";" parts "${entry}")
      list(GET parts 0 tag)
      list(GET parts 1 name)
      if(NOT tag IN_LIST tags)
        list(APPEND tags ${tag})
        set(name_${tag} "${name}")
      endif()
    endforeach()
  endforeach()
  if(B_LISTS)
    set(${B_LISTS} "${list_files}" PARENT_SCOPE)
  endif()
  list(SORT tags COMPARE NATURAL)
  set(rows "")
  foreach(tag IN LISTS tags)
    string(APPEND rows "    {${tag}, \"${name_${tag}}\"},\n")
  endforeach()
  list(JOIN B_SETS ", " set_names)
  file(CONFIGURE OUTPUT "${out}" CONTENT
"// Written by the build from the component tables of the TAP module sets
// @set_names@ (cmake/QvBerNames.cmake); do not edit.
#include \"codec/core/ber_names.hpp\"

namespace qv::codec {
namespace {

const BerName kNames[] = {
@rows@};

}  // namespace

std::span<const BerName> berNames() { return kNames; }

}  // namespace qv::codec
" @ONLY)
endfunction()
