# The NRTRDE 2.1 structure template and its help page, made from the ASN.1
# module by the template generator of the workbench's foundation; the allowed
# values and the error codes come from the tables beside this file.
set(QV_METANR21 ${CMAKE_BINARY_DIR}/bin/metanr21.xml)
set(QV_HELPNR21 ${CMAKE_BINARY_DIR}/Help/NrtrdeHelp52.html)
set(_nr21 ${CMAKE_CURRENT_LIST_DIR})
add_custom_command(
  OUTPUT ${QV_METANR21} ${QV_HELPNR21}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin ${CMAKE_BINARY_DIR}/Help
  COMMAND qv_metagen ${QV_METANR21} ${QV_HELPNR21} "NRTRDE 2.1"
          ${_nr21}/metanr21_lov.txt ${_nr21}/metavalnr21.xml ${_nr21}/help/NrtrdeHelp52_intro.html
          ${QV_ASN1_DIR}/NRTRDE-0201.asn Nrtrde
  DEPENDS qv_metagen ${_nr21}/metanr21_lov.txt ${_nr21}/metavalnr21.xml
          ${_nr21}/help/NrtrdeHelp52_intro.html ${QV_ASN1_DIR}/NRTRDE-0201.asn
  COMMENT "Writing metanr21.xml and NrtrdeHelp52.html from the ASN.1 module"
  VERBATIM)
add_custom_target(qv_metanr21 ALL DEPENDS ${QV_METANR21} ${QV_HELPNR21})
install(FILES ${QV_METANR21} DESTINATION ${QV_INSTALL_BIN})
install(FILES ${QV_HELPNR21} DESTINATION Help)
