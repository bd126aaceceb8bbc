# AddressSanitizer and UndefinedBehaviorSanitizer over every target (g++ or
# clang): the checks stage builds the whole tree and its tests this way.
option(PELLISCA_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
if(PELLISCA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis gives false "may be used uninitialized" hits on the
  # sanitizers' added code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

# The fuzz build: every library carries the fuzzer's coverage and the same
# checks; each fuzz target links libFuzzer itself (fuzz/CMakeLists.txt).
if(PELLISCA_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
