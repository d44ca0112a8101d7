# The structure templates (META) and their help pages, one of each per META
# the release catalogue names for releases of a tool, written from the modules
# of the tool's ASN.1 module set by the template generator, qv_metagen. Each
# META "<name>.xml" takes its allowed values from <name>_lov.txt beside this
# file and its error codes from the tool's METAVAL; its help page
# "<help>.html" begins with help/<help>_intro.html. The target qv_<name>
# writes both into the build tree's bin/ and Help/.

set(QV_DATA_DIR ${CMAKE_CURRENT_LIST_DIR})
add_executable(qv_metagen ${QV_DATA_DIR}/metagen/metagen.cpp)
target_link_libraries(qv_metagen PRIVATE PkgConfig::TINYXML2 qv_asn1_text)

# "TAP 3.04, TAP 3.09 and RAP 1.4": the releases of the META, oldest first,
# and the RAP release of their tool.
function(_qv_meta_title releases out_var)
  set(names "")
  foreach(r IN LISTS releases)
    string(REPLACE ":" ";" parts "${r}")
    list(GET parts 0 kind)
    string(REPLACE ":" "_" key "${r}")
    string(REPLACE "." "_" key "${key}")
    # The release as its version code writes it: "304" is 3.04, "21" is 2.1.
    string(REGEX REPLACE "^(.)(.*)$" "\\1.\\2" number "${QV_RELEASE_${key}_CODE}")
    list(PREPEND names "${kind} ${number}")
    set(tool "${QV_RELEASE_${key}_TOOL}")
  endforeach()
  if(QV_TOOL_${tool}_RAP_RELEASE)
    list(APPEND names "RAP ${QV_TOOL_${tool}_RAP_RELEASE}")
  endif()
  list(POP_BACK names last)
  if(names)
    list(JOIN names ", " title)
    set(title "${title} and ${last}")
  else()
    set(title "${last}")
  endif()
  set(${out_var} "${title}" PARENT_SCOPE)
endfunction()

# qv_meta(<META file name> <"<kind>:<release>" of each release it serves>)
function(qv_meta meta releases)
  list(GET releases 0 first)
  string(REPLACE ":" "_" key "${first}")
  string(REPLACE "." "_" key "${key}")
  set(tool "${QV_RELEASE_${key}_TOOL}")
  set(help "${QV_RELEASE_${key}_HELP}")
  set(set "${QV_TOOL_${tool}_SET}")
  get_filename_component(stem "${meta}" NAME_WE)
  get_filename_component(help_stem "${help}" NAME_WE)
  set(lov "${QV_DATA_DIR}/${stem}_lov.txt")
  set(intro "${QV_DATA_DIR}/help/${help_stem}_intro.html")
  set(metaval "${QV_DATA_DIR}/${QV_TOOL_${tool}_METAVAL}")
  foreach(f "${lov}" "${intro}" "${metaval}")
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "The catalogue names ${meta} for ${releases}, but ${f} is missing")
    endif()
  endforeach()
  set(modules "")
  set(module_paths "")
  foreach(m r IN ZIP_LISTS QV_SET_${set}_MODULES QV_SET_${set}_ROOTS)
    list(APPEND modules "${QV_ASN1_DIR}/${m}" ${r})
    list(APPEND module_paths "${QV_ASN1_DIR}/${m}")
  endforeach()
  _qv_meta_title("${releases}" title)

  set(meta_out ${CMAKE_BINARY_DIR}/bin/${meta})
  set(help_out ${CMAKE_BINARY_DIR}/Help/${help})
  add_custom_command(
    OUTPUT ${meta_out} ${help_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
    COMMAND qv_metagen ${meta_out} ${help_out} "${title}" ${lov} ${metaval} ${intro} ${modules}
    DEPENDS qv_metagen ${lov} ${metaval} ${intro} ${module_paths}
    COMMENT "Writing ${meta} and ${help} from the ASN.1 modules"
    VERBATIM)
  add_custom_target(qv_${stem} ALL DEPENDS ${meta_out} ${help_out})
  install(FILES ${meta_out} DESTINATION ${QV_INSTALL_BIN})
  install(FILES ${help_out} DESTINATION Help)
endfunction()

# Every META of a release with a tool, in catalogue order, with the releases
# that share it; the releases of one META share its tool and help page.
set(_qv_metas "")
foreach(_qv_release IN LISTS QV_CATALOGUE_RELEASES)
  string(REPLACE ":" "_" _qv_key "${_qv_release}")
  string(REPLACE "." "_" _qv_key "${_qv_key}")
  set(_qv_meta "${QV_RELEASE_${_qv_key}_META}")
  if(NOT QV_RELEASE_${_qv_key}_TOOL OR NOT _qv_meta)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_qv_meta}" _qv_id)
  if(NOT _qv_meta IN_LIST _qv_metas)
    list(APPEND _qv_metas "${_qv_meta}")
    set(_qv_first_${_qv_id} "${_qv_key}")
  endif()
  set(_qv_first "${_qv_first_${_qv_id}}")
  if(NOT QV_RELEASE_${_qv_key}_TOOL STREQUAL QV_RELEASE_${_qv_first}_TOOL OR
     NOT QV_RELEASE_${_qv_key}_HELP STREQUAL QV_RELEASE_${_qv_first}_HELP)
    message(FATAL_ERROR "${QV_CATALOGUE_FILE}: the releases of ${_qv_meta} differ in their tool or help page")
  endif()
  list(APPEND _qv_releases_${_qv_id} "${_qv_release}")
endforeach()
foreach(_qv_meta IN LISTS _qv_metas)
  string(MAKE_C_IDENTIFIER "${_qv_meta}" _qv_id)
  qv_meta(${_qv_meta} "${_qv_releases_${_qv_id}}")
endforeach()
