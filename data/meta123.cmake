# The TAP 3.01-3.03 structure template and its help page, made from the ASN.1
# modules by the template generator of the workbench's foundation; the allowed
# values and the error codes come from the tables beside this file.
set(QV_META123 ${CMAKE_BINARY_DIR}/bin/meta123.xml)
set(QV_HELP123 ${CMAKE_BINARY_DIR}/Help/QuorVelinHelp123R14.html)
set(_t123 ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${QV_META123} ${QV_HELP123}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_META123} ${QV_HELP123} "TAP 3.01, TAP 3.02, TAP 3.03 and RAP 1.4"
          ${_t123}/meta123_lov.txt ${_t123}/metaval49.xml ${_t123}/help/QuorVelinHelp123R14_intro.html
          ${QV_ASN1_DIR}/TAP-0301.asn DataInterChange
          ${QV_ASN1_DIR}/RAP-0104-TAP-0301.asn RapDataInterChange
  DEPENDS qv_metagen ${_t123}/meta123_lov.txt ${_t123}/metaval49.xml
          ${_t123}/help/QuorVelinHelp123R14_intro.html ${QV_ASN1_DIR}/TAP-0301.asn
          ${QV_ASN1_DIR}/RAP-0104-TAP-0301.asn
  COMMENT "Writing meta123.xml and QuorVelinHelp123R14.html from the ASN.1 modules"
  VERBATIM)
add_custom_target(qv_meta123 ALL DEPENDS ${QV_META123} ${QV_HELP123})
install(FILES ${QV_META123} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELP123} DESTINATION Help)
