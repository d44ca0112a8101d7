# The release catalogue (catalogue/releases.txt), read once at configure time.
#
# After inclusion:
#   QV_CATALOGUE_SETS                  the ASN.1 module sets, in catalogue order
#   QV_SET_<set>_MODULES / _ROOTS      its modules and the root type of each; _ROOT the first root
#   QV_CATALOGUE_TOOLS                 the codec tools, in catalogue order
#   QV_TOOL_<tool>_SET / _METAVAL / _RAP_RELEASE / _RAP_FROMVERSION / _CONVERSION
#   QV_CATALOGUE_RELEASES              "<kind>:<release>" of every release, in order
#   QV_RELEASE_<kind>_<release>_CODE / _TOOL / _META / _HELP / _SET  ("." of a release becomes "_")
#   QV_CATALOGUE_FILE                  the catalogue's path
# and the functions below. A value "-" in the catalogue is an empty value here.

set(QV_CATALOGUE_FILE "${CMAKE_SOURCE_DIR}/catalogue/releases.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QV_CATALOGUE_FILE}")

function(_qv_catalogue_value out value)
  if(value STREQUAL "-")
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# A set a line names must stand on a set line before it.
function(_qv_catalogue_known_set who set)
  if(NOT set IN_LIST QV_CATALOGUE_SETS)
    message(FATAL_ERROR "${QV_CATALOGUE_FILE}: the ${who} names the ASN.1 module set ${set}, "
                        "which has no set line before it")
  endif()
endfunction()

set(QV_CATALOGUE_SETS "")
set(QV_CATALOGUE_TOOLS "")
set(QV_CATALOGUE_RELEASES "")
file(STRINGS "${QV_CATALOGUE_FILE}" _qv_lines)
foreach(_qv_line IN LISTS _qv_lines)
  string(STRIP "${_qv_line}" _qv_line)
  if(_qv_line STREQUAL "" OR _qv_line MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _qv_fields "${_qv_line}")
  list(LENGTH _qv_fields _qv_count)
  list(GET _qv_fields 0 _qv_record)
  math(EXPR _qv_odd "${_qv_count} % 2")
  if(_qv_record STREQUAL "set" AND _qv_count GREATER_EQUAL 4 AND _qv_odd EQUAL 0)
    list(GET _qv_fields 1 _qv_set)
    list(APPEND QV_CATALOGUE_SETS ${_qv_set})
    list(SUBLIST _qv_fields 2 -1 _qv_pairs)
    set(QV_SET_${_qv_set}_MODULES "")
    set(QV_SET_${_qv_set}_ROOTS "")
    while(_qv_pairs)
      list(POP_FRONT _qv_pairs _qv_module _qv_root)
      list(APPEND QV_SET_${_qv_set}_MODULES ${_qv_module})
      list(APPEND QV_SET_${_qv_set}_ROOTS ${_qv_root})
    endwhile()
    list(GET QV_SET_${_qv_set}_ROOTS 0 QV_SET_${_qv_set}_ROOT)
  elseif(_qv_record STREQUAL "tool" AND _qv_count EQUAL 7)
    list(GET _qv_fields 1 _qv_tool)
    list(APPEND QV_CATALOGUE_TOOLS ${_qv_tool})
    set(_qv_i 2)
    foreach(_qv_column SET METAVAL RAP_RELEASE RAP_FROMVERSION CONVERSION)
      list(GET _qv_fields ${_qv_i} _qv_v)
      _qv_catalogue_value(QV_TOOL_${_qv_tool}_${_qv_column} "${_qv_v}")
      math(EXPR _qv_i "${_qv_i} + 1")
    endforeach()
    _qv_catalogue_known_set("tool ${_qv_tool}" "${QV_TOOL_${_qv_tool}_SET}")
    if(NOT QV_TOOL_${_qv_tool}_CONVERSION MATCHES "^(every|family)$")
      message(FATAL_ERROR "${QV_CATALOGUE_FILE}: the tool ${_qv_tool} converts into \"every\" "
                          "release or its \"family\", not \"${QV_TOOL_${_qv_tool}_CONVERSION}\"")
    endif()
  elseif(_qv_record STREQUAL "release" AND _qv_count EQUAL 8)
    list(GET _qv_fields 1 _qv_kind)
    list(GET _qv_fields 2 _qv_release)
    list(APPEND QV_CATALOGUE_RELEASES "${_qv_kind}:${_qv_release}")
    string(REPLACE "." "_" _qv_key "${_qv_kind}_${_qv_release}")
    set(_qv_i 3)
    foreach(_qv_column CODE TOOL META HELP SET)
      list(GET _qv_fields ${_qv_i} _qv_v)
      _qv_catalogue_value(QV_RELEASE_${_qv_key}_${_qv_column} "${_qv_v}")
      math(EXPR _qv_i "${_qv_i} + 1")
    endforeach()
    set(_qv_tool "${QV_RELEASE_${_qv_key}_TOOL}")
    if(_qv_tool AND NOT _qv_tool IN_LIST QV_CATALOGUE_TOOLS)
      message(FATAL_ERROR "${QV_CATALOGUE_FILE}: release ${_qv_kind} ${_qv_release} names the "
                          "tool ${_qv_tool}, which has no tool line before it")
    endif()
    if(QV_RELEASE_${_qv_key}_SET)
      _qv_catalogue_known_set("release ${_qv_kind} ${_qv_release}" "${QV_RELEASE_${_qv_key}_SET}")
    endif()
  else()
    message(FATAL_ERROR "${QV_CATALOGUE_FILE}: a line the catalogue does not know:\n  ${_qv_line}")
  endif()
endforeach()

# qv_catalogue_source(<out file>): the catalogue as the C++ tables of catalogue.hpp.
function(qv_catalogue_source out)
  set(tools "")
  foreach(t IN LISTS QV_CATALOGUE_TOOLS)
    if(QV_TOOL_${t}_CONVERSION STREQUAL "every")
      set(every true)
    else()
      set(every false)
    endif()
    string(APPEND tools "    {\"${t}\", \"${QV_TOOL_${t}_SET}\", \"${QV_TOOL_${t}_METAVAL}\", "
                        "\"${QV_TOOL_${t}_RAP_RELEASE}\", \"${QV_TOOL_${t}_RAP_FROMVERSION}\", ${every}},\n")
  endforeach()
  set(releases "")
  foreach(r IN LISTS QV_CATALOGUE_RELEASES)
    string(REPLACE ":" ";" parts "${r}")
    list(GET parts 0 kind)
    list(GET parts 1 release)
    string(REPLACE "." "_" key "${kind}_${release}")
    string(APPEND releases "    {\"${kind}\", \"${release}\", \"${QV_RELEASE_${key}_CODE}\", "
                           "\"${QV_RELEASE_${key}_TOOL}\", \"${QV_RELEASE_${key}_META}\", "
                           "\"${QV_RELEASE_${key}_HELP}\"},\n")
  endforeach()
  file(CONFIGURE OUTPUT "${out}" CONTENT
"// Written from catalogue/releases.txt by the build; do not edit.
#include \"catalogue/catalogue.hpp\"

namespace qv::catalogue {

const ToolFacts kTools[] = {
${tools}};
const ReleaseFacts kReleases[] = {
${releases}};

std::span<const ToolFacts> tools() { return kTools; }
std::span<const ReleaseFacts> releases() { return kReleases; }

}  // namespace qv::catalogue
" @ONLY)
endfunction()

# qv_catalogue_module_sets(<tool> <out var>): the releases of a tool that reads
# one of them with a module set of its own, as pairs of version code and set
# ("303 tap303 302 tap302 301 tap123"): each release, its own set or the
# tool's. Empty when the tool's set reads all of them.
function(qv_catalogue_module_sets tool out_var)
  set(pairs "")
  set(own_sets FALSE)
  foreach(r IN LISTS QV_CATALOGUE_RELEASES)
    string(REPLACE ":" "_" key "${r}")
    string(REPLACE "." "_" key "${key}")
    if(NOT QV_RELEASE_${key}_TOOL STREQUAL tool)
      continue()
    endif()
    set(set "${QV_RELEASE_${key}_SET}")
    if(set)
      set(own_sets TRUE)
    else()
      set(set "${QV_TOOL_${tool}_SET}")
    endif()
    list(APPEND pairs ${QV_RELEASE_${key}_CODE} ${set})
  endforeach()
  if(NOT own_sets)
    set(pairs "")
  endif()
  set(${out_var} "${pairs}" PARENT_SCOPE)
endfunction()
