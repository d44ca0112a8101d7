# The workbench's layers: the main window above the wizards, both above the
# shared widgets, all above the engine. No engine file includes a header of
# the windows (main window, wizards, shared widgets), no shared widget a
# wizard's or the main window's, and no wizard file (their tests, which drive
# the window, aside) a main-window header: what they need of the window
# reaches them from above.
# No wizard header holds a std::function either: a wizard reaches the window
# through WorkbenchView and the session's signals, and the other dialogs
# through plain pointers, rather than through hooks the window fills in.
# Run as: cmake -DROOT=<source folder> -P layers_check.cmake
set(problems "")
function(check_layer folder forbidden)
  file(GLOB_RECURSE sources "${ROOT}/workbench/${folder}/*.cpp" "${ROOT}/workbench/${folder}/*.hpp")
  foreach(source IN LISTS sources)
    if(source MATCHES "/tests/")
      continue()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"workbench/${forbidden}/")
    if(lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      list(APPEND problems "${shown} includes a ${forbidden} header")
      set(problems "${problems}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
# Hooks in a folder's headers (their tests aside); comment lines do not count.
function(check_no_hooks folder)
  file(GLOB sources "${ROOT}/workbench/${folder}/*.hpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "std::function")
    list(FILTER lines EXCLUDE REGEX "^[ \t]*//")
    if(lines)
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      list(APPEND problems "${shown} holds a std::function hook")
      set(problems "${problems}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
check_layer(engine mainwindow)
check_layer(engine wizards)
check_layer(engine widgets)
check_layer(widgets mainwindow)
check_layer(widgets wizards)
check_layer(wizards mainwindow)
check_no_hooks(wizards)
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the engine, the shared widgets and the wizards include no header of a layer above them, the wizards' headers hold no hooks")
