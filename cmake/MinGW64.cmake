# 64-bit Windows with MinGW-w64 (POSIX threads). The libraries built for it
# live in PELLISCA_WINDOWS_PREFIX (tools/windows/deps.sh); programs run under
# Wine when the build runs them (tests, the sample's compile).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix)
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix)

if(NOT PELLISCA_WINDOWS_PREFIX AND DEFINED ENV{PELLISCA_WINDOWS_PREFIX})
  set(PELLISCA_WINDOWS_PREFIX $ENV{PELLISCA_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELLISCA_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${PELLISCA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(PELLISCA_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${PELLISCA_WINDOWS_PREFIX}/lib/pkgconfig:${PELLISCA_WINDOWS_PREFIX}/share/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # Without address randomization: Debian's wine64 has no preloader to keep
  # the addresses Wine needs free (tools/windows/build.sh).
  set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R wine)
endif()
