# The TAP 3.04/3.09 structure template and its help page, made from the ASN.1
# modules by the template generator of the workbench's foundation; the allowed
# values and the error codes come from the tables beside this file.
set(QV_META49 ${CMAKE_BINARY_DIR}/bin/meta49.xml)
set(QV_HELP49 ${CMAKE_BINARY_DIR}/Help/QuorVelinHelp49R14.html)
set(_t49 ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${QV_META49} ${QV_HELP49}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_META49} ${QV_HELP49} "TAP 3.04, TAP 3.09 and RAP 1.4"
          ${_t49}/meta49_lov.txt ${_t49}/metaval49.xml ${_t49}/help/QuorVelinHelp49R14_intro.html
          ${QV_ASN1_DIR}/TAP-0309.asn DataInterChange
          ${QV_ASN1_DIR}/RAP-0104-TAP-0309.asn RapDataInterChange
  DEPENDS qv_metagen ${_t49}/meta49_lov.txt ${_t49}/metaval49.xml
          ${_t49}/help/QuorVelinHelp49R14_intro.html ${QV_ASN1_DIR}/TAP-0309.asn
          ${QV_ASN1_DIR}/RAP-0104-TAP-0309.asn
  COMMENT "Writing meta49.xml and QuorVelinHelp49R14.html from the ASN.1 modules"
  VERBATIM)
add_custom_target(qv_meta49 ALL DEPENDS ${QV_META49} ${QV_HELP49})
install(FILES ${QV_META49} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELP49} DESTINATION Help)
