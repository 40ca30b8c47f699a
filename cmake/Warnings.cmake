# Warning and sanitizer flags shared by every target of the project.
add_library(papyrin_flags INTERFACE)
target_compile_options(papyrin_flags INTERFACE -Wall -Wextra)
if(PAPYRIN_WERROR)
  target_compile_options(papyrin_flags INTERFACE -Werror)
endif()
if(PAPYRIN_SANITIZE)
  target_compile_options(papyrin_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(papyrin_flags INTERFACE -fsanitize=address,undefined)
endif()
if(PAPYRIN_FUZZ)
  # Undefined behaviour stops the fuzzer like a crash, so that a run cannot pass over it.
  target_compile_options(papyrin_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(papyrin_flags INTERFACE -fsanitize=address,undefined)
endif()
