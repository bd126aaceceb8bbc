# Files of one system only: Name.cpp gives way to NameWindows.cpp on Windows;
# NameWindows.cpp and NameWindowsTest.cpp are built there only. The libraries
# that Linux opens at run time (these loaders) are linked on Windows.
set(PELLISCA_RUNTIME_LOADERS ZipLibrary EglLibrary GlEntryPoints)
# Tests of Linux behaviour (fork, file modes, /proc, Wine prefixes seen from
# Linux) and the second opinion of assimp, which the Windows build lacks.
set(PELLISCA_POSIX_TESTS
    "PathsTest|UserHomeTest|IniFileTest|SkipReasonsTest|GameFolderTest|AtomicFileTest|RenderCommandTest|ReaderRealDataTest|InstalledHomeTest|KillDuringWriteTest|UtxWriterRulesTest")
function(pellisca_system_sources out)
  set(kept)
  foreach(file ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    get_filename_component(dir ${file} DIRECTORY)
    if(WIN32)
      if(EXISTS ${dir}/${stem}Windows.cpp OR stem IN_LIST PELLISCA_RUNTIME_LOADERS)
        continue()
      endif()
    elseif(stem MATCHES "Windows(Test)?$")
      continue()
    endif()
    list(APPEND kept ${file})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# One static library per core folder: every .cpp of the folder, headers
# included as "folder/Header.h" from src/. A folder without sources yet is an
# interface library, so later folders can already name it. DEPS are linked
# PRIVATE (a static library still passes them on to the link); PUBLIC_DEPS are
# only those whose headers our own public headers include.
function(pellisca_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  pellisca_system_sources(sources ${sources})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} PUBLIC ${ARG_PUBLIC_DEPS})
    pellisca_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  endif()
endfunction()

# One GoogleTest program per test folder, linked with the fixtures library.
function(pellisca_test name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  pellisca_system_sources(sources ${sources})
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "/(${PELLISCA_POSIX_TESTS})\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pellisca_fixtures GTest::gtest GTest::gtest_main ${ARGN})
  pellisca_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "PELLISCA_SHARED=${PELLISCA_SHARED_DIR}")
endfunction()
