# AddressSanitizer and UndefinedBehaviorSanitizer over every target (g++ or
# clang): the checks stage builds the whole tree and its tests this way.
option(PELLISCA_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
if(PELLISCA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
