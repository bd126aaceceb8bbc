# Files of one system only: Name.cpp gives way to NameWindows.cpp on Windows;
# NameWindows.cpp and NameWindowsTest.cpp are built there only. The libraries
# that Linux opens at run time (these loaders) are linked on Windows.
set(PELLISCA_RUNTIME_LOADERS ZipLibrary EglLibrary GlEntryPoints)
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

# Each library has an include root of its own: build/layers/<folder> holds
# only a link "<folder>" to src/<folder>. A library sees its own headers and
# those of the libraries it links ("folder/Header.h"), nothing else, and a
# check at build time (cmake/CheckLayer.cmake) fails the build when a source
# includes a library it does not declare itself or declares one it never
# includes.
function(pellisca_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  if(NOT IS_SYMLINK ${root}/${folder} AND NOT IS_DIRECTORY ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
    return()
  endif()
  target_include_directories(${target} PUBLIC ${root})
  set(allowed)
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^pellisca_(.+)$")
      set(name ${CMAKE_MATCH_1})
      if(name STREQUAL "cli_commands")
        set(name cli)
      endif()
      # Only the libraries of src/ are layers (not the generated version header).
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${name})
        list(APPEND allowed ${name})
      endif()
    endif()
  endforeach()
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  set(layer ${CMAKE_BINARY_DIR}/layers/${folder}.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${folder}.checked)
  file(WRITE ${layer} "set(FOLDER \"${folder}\")\nset(ALLOWED \"${allowed}\")\n"
                      "set(SOURCES \"${files}\")\nset(STAMP \"${stamp}\")\n")
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -P
                             ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake
                     DEPENDS ${files} ${layer} ${CMAKE_SOURCE_DIR}/cmake/CheckLayer.cmake
                     COMMENT "Checking the includes of ${folder}" VERBATIM)
  add_custom_target(${target}_layer DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer)
endfunction()

# One static library per core folder: every .cpp of the folder, headers
# included as "folder/Header.h". A folder without sources yet is an
# interface library, so later folders can already name it. DEPS are linked
# PRIVATE (a static library still passes them on to the link); PUBLIC_DEPS are
# those whose headers our own headers include. Together they are exactly the
# libraries the folder includes (pellisca_layer).
function(pellisca_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  pellisca_system_sources(sources ${sources})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} PUBLIC ${ARG_PUBLIC_DEPS})
    pellisca_warnings(${name})
    if(name STREQUAL "pellisca_platform")
      pellisca_precompile(${name})
    else()
      pellisca_precompile_from(${name} pellisca_platform)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
  endif()
  pellisca_layer(${name} ${folder} DEPS ${ARG_DEPS} ${ARG_PUBLIC_DEPS})
endfunction()

# A Windows program carries the manifest that makes its narrow file names,
# command line and console text UTF-8 (cmake/windows/Pellisca.manifest).
function(pellisca_program target)
  if(WIN32)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/windows/Manifest.rc)
  endif()
endfunction()

# The tests' own code is built without optimization: it only drives the
# libraries, which keep the build type's, and most of a test program's
# compile time goes into optimizing its assertions.
function(pellisca_test_code target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# One GoogleTest program per test folder, linked with the fixtures library
# and the libraries given. PRECOMPILE names headers to precompile with
# GoogleTest's; without it the program shares the fixtures' precompiled ones.
function(pellisca_test name folder)
  cmake_parse_arguments(ARG "" "" "PRECOMPILE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  pellisca_system_sources(sources ${sources})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  pellisca_program(${name})
  target_link_libraries(${name} PRIVATE pellisca_fixtures GTest::gtest GTest::gtest_main
                                        ${ARG_UNPARSED_ARGUMENTS})
  pellisca_warnings(${name})
  pellisca_test_code(${name})
  if(ARG_PRECOMPILE)
    pellisca_precompile(${name} <gtest/gtest.h> ${ARG_PRECOMPILE})
  else()
    pellisca_precompile_from(${name} pellisca_fixtures)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "PELLISCA_SHARED=${PELLISCA_SHARED_DIR}")
endfunction()
