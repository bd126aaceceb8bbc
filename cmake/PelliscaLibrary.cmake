# One static library per core folder: every .cpp of the folder, headers
# included as "folder/Header.h" from src/. A folder without sources yet is an
# interface library, so later folders can already name it. DEPS are linked
# PRIVATE (a static library still passes them on to the link); PUBLIC_DEPS are
# only those whose headers our own public headers include.
function(pellisca_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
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
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE pellisca_fixtures GTest::gtest GTest::gtest_main ${ARGN})
  pellisca_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "PELLISCA_SHARED=${PELLISCA_SHARED_DIR}")
endfunction()
