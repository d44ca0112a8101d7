# The TAP 3.10 structure template and its help page, made from the ASN.1
# modules by the template generator of the workbench's foundation; the allowed
# values and the error codes come from the tables beside this file.
set(QV_META10 ${CMAKE_BINARY_DIR}/bin/meta10.xml)
set(QV_HELP10 ${CMAKE_BINARY_DIR}/Help/QuorVelinHelp10R14.html)
set(_t310 ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${QV_META10} ${QV_HELP10}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_META10} ${QV_HELP10} "TAP 3.10 and RAP 1.4"
          ${_t310}/meta10_lov.txt ${_t310}/metaval10.xml ${_t310}/help/QuorVelinHelp10R14_intro.html
          ${QV_ASN1_DIR}/TAP-0310.asn DataInterChange
          ${QV_ASN1_DIR}/RAP-0104-TAP-0310.asn RapDataInterChange
  DEPENDS qv_metagen ${_t310}/meta10_lov.txt ${_t310}/metaval10.xml
          ${_t310}/help/QuorVelinHelp10R14_intro.html ${QV_ASN1_DIR}/TAP-0310.asn
          ${QV_ASN1_DIR}/RAP-0104-TAP-0310.asn
  COMMENT "Writing meta10.xml and QuorVelinHelp10R14.html from the ASN.1 modules"
  VERBATIM)
add_custom_target(qv_meta10 ALL DEPENDS ${QV_META10} ${QV_HELP10})
install(FILES ${QV_META10} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELP10} DESTINATION Help)
