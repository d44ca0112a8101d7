# libFuzzer targets of the codec tools, built when QV_FUZZ is on (clang only).
#
# qv_add_tool_fuzzers(<tool> GENERATOR <the generator of its files> SOURCES <the tool's sources>
#                     LIBS <its libraries> [ENCODER])
#   fuzz_decode_<tool>: the decode run (-D) on BER from libFuzzer
#   fuzz_validate_<tool>: the validate run (-V) on a decoded document
#   fuzz_encode_<tool>: the encode run (-E) on a decoded document (with ENCODER)
#   Both are built into fuzz/; the decode target starts no unber fallback
#   (see decode_fuzzer.cpp). Each gets a smoke test
#   (fuzz.<tool>.decode ...) that makes its seeds and runs a thousand
#   mutations (codec/fuzz/fuzz_run.sh).
#
# The converter's own target (fuzz_convert_<tool>) is made in converter/fuzz/
# from what a tool's call here keeps: its sources, libraries and generator.

if(QV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang's libFuzzer: configure a build folder of its own "
                        "with CC=clang CXX=clang++")
  endif()
  # Coverage feedback from every object the fuzzers link, the generated code too.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(QV_FUZZ)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()

function(qv_add_tool_fuzzers tool)
  if(NOT QV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "ENCODER" "GENERATOR" "SOURCES;LIBS" ${ARGN})
  set(fuzz "${CMAKE_SOURCE_DIR}/codec/fuzz")
  # libFuzzer brings its own main.
  list(FILTER F_SOURCES EXCLUDE REGEX "/tool_main\\.cpp$")
  if(tool MATCHES "^qvnrtrde")
    set(nrtrde QV_FUZZ_NRTRDE)
  else()
    set(nrtrde "")
  endif()
  set(generator ${F_GENERATOR})
  set(modes decode validate)
  if(F_ENCODER)
    list(APPEND modes encode)
  endif()
  # Kept for the converter's target of this tool.
  set_property(GLOBAL PROPERTY QV_FUZZ_${tool}_SOURCES ${F_SOURCES})
  set_property(GLOBAL PROPERTY QV_FUZZ_${tool}_LIBS ${F_LIBS})
  set_property(GLOBAL PROPERTY QV_FUZZ_${tool}_GENERATOR ${generator})
  foreach(mode ${modes})
    set(target fuzz_${mode}_${tool})
    add_executable(${target} ${F_SOURCES} ${fuzz}/${mode}_fuzzer.cpp ${fuzz}/fuzz_workspace.cpp)
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(${target} PRIVATE QV_TOOL_NAME="${tool}"
      QV_FUZZ_BIN_DIR="${CMAKE_BINARY_DIR}/bin" ${nrtrde})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(${target} ${tool} ${generator})
    if(QV_BUILD_TESTS)
      add_test(NAME fuzz.${tool}.${mode}
        COMMAND ${fuzz}/fuzz_run.sh ${mode} $<TARGET_FILE:${target}> $<TARGET_FILE:${tool}>
                $<TARGET_FILE:${generator}> ${QV_SAMPLES_DIR}
                ${CMAKE_BINARY_DIR}/fuzz/runs/${tool}_${mode})
      set_tests_properties(fuzz.${tool}.${mode} PROPERTIES TIMEOUT 300)
    endif()
  endforeach()
endfunction()
