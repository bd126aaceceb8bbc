# Warnings are errors for every target of the project.
function(pellisca_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Werror)
  # GCC 12 reports false -Wrestrict hits inside std::string at -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # With precompiled headers GCC 12 no longer sees that std::string's
    # inlined copies come from a system header and reports false
    # -Warray-bounds and -Wstringop-* hits there; the sanitizer build,
    # without precompiled headers, keeps the warnings.
    if(PELLISCA_PRECOMPILED_HEADERS)
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                               -Wno-stringop-overread)
    endif()
  endif()
endfunction()
