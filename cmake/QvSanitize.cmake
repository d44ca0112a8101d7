# QV_SANITIZE: every object, the generated code too, with AddressSanitizer and
# UndefinedBehaviorSanitizer, so a memory or undefined-behaviour fault on
# partner input is caught where it happens. The runs need the options that
# scripts/sanitize sets (halt on the first report, the suppressions in
# cmake/ubsan.supp).
if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
