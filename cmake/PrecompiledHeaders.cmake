# Precompiled headers shorten the build only: every file still includes what
# it uses. The core libraries share one of the standard library; the test
# programs share one with GoogleTest, except those that also use Qt or the
# JSON library, which precompile them with it.
option(PELLISCA_PRECOMPILED_HEADERS "Precompile the headers most files include" ON)
set(PELLISCA_STD_HEADERS <algorithm> <array> <cstdint> <exception> <filesystem> <functional> <map>
    <memory> <optional> <set> <span> <sstream> <string> <string_view> <utility> <vector>)

# The target precompiles the standard headers and extra ones.
function(pellisca_precompile target)
  if(PELLISCA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${PELLISCA_STD_HEADERS} ${ARGN})
  endif()
endfunction()

# The target uses the headers owner precompiled (same compile options).
function(pellisca_precompile_from target owner)
  if(PELLISCA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
