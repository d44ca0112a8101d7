# The TAP tools dump a file their ASN.1 decoder rejects with unber, asn1c's
# BER dumper (Debian package asn1c). The installed layout and the build tree
# keep a copy in bin/ beside the tools, where the dump batch runs it.
find_program(QV_UNBER unber)
if(NOT QV_UNBER)
  message(WARNING "unber was not found (it comes with the Debian package asn1c): "
                  "bin/ gets no unber, and a TAP file the decoder rejects cannot be dumped. "
                  "Install asn1c and configure again.")
  return()
endif()

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/unber
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E copy ${QV_UNBER} ${CMAKE_BINARY_DIR}/bin/unber
  DEPENDS ${QV_UNBER}
  COMMENT "Copying unber into bin/")
add_custom_target(qv_unber ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/unber)
install(PROGRAMS ${QV_UNBER} DESTINATION ${QV_INSTALL_BIN})
