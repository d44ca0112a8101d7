# The TAP 3.11 structure template and its help page, made from the 3.11 and
# RAP 1.4 modules by the template generator; the allowed values and the error
# codes come from the tables beside this file.
set(QV_META11 ${CMAKE_BINARY_DIR}/bin/meta11.xml)
set(QV_HELP11 ${CMAKE_BINARY_DIR}/Help/QuorVelinHelp11R14.html)
set(_d11 ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${QV_META11} ${QV_HELP11}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_META11} ${QV_HELP11} "TAP 3.11 and RAP 1.4"
          ${_d11}/meta11_lov.txt ${_d11}/metaval11.xml ${_d11}/help/QuorVelinHelp11R14_intro.html
          ${QV_ASN1_DIR}/TAP-0311.asn DataInterChange ${QV_ASN1_DIR}/RAP-0104.asn RapDataInterChange
  DEPENDS qv_metagen ${_d11}/meta11_lov.txt ${_d11}/metaval11.xml
          ${_d11}/help/QuorVelinHelp11R14_intro.html ${QV_ASN1_DIR}/TAP-0311.asn
          ${QV_ASN1_DIR}/RAP-0104.asn
  COMMENT "Writing meta11.xml and QuorVelinHelp11R14.html from the ASN.1 modules"
  VERBATIM)
add_custom_target(qv_meta11 ALL DEPENDS ${QV_META11} ${QV_HELP11})
install(FILES ${QV_META11} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELP11} DESTINATION Help)
