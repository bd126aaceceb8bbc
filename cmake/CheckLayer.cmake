# Run at build time (cmake -DLAYER=<file> -P CheckLayer.cmake): the layer file
# sets FOLDER, ALLOWED (the folders of the declared libraries), SOURCES and
# STAMP. Every "folder/Header.h" that a source includes must be its own folder
# or a declared one, and every declared library must be included somewhere.
cmake_minimum_required(VERSION 3.20)
include(${LAYER})
set(used)
set(failed FALSE)
foreach(source IN LISTS SOURCES)
  if(NOT EXISTS ${source})
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([a-z]+)/" match "${line}")
    set(folder ${CMAKE_MATCH_1})
    if(folder STREQUAL FOLDER)
      continue()
    endif()
    list(APPEND used ${folder})
    if(NOT folder IN_LIST ALLOWED)
      message(SEND_ERROR "${source}: includes ${folder}/, a library that ${FOLDER} does not "
                         "declare (declared: ${ALLOWED}). Declare it in src/CMakeLists.txt, "
                         "or keep the layers: a library includes only what stands below it.")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
foreach(folder IN LISTS ALLOWED)
  if(NOT folder IN_LIST used)
    message(SEND_ERROR "${FOLDER} declares ${folder} but includes none of its headers: "
                       "drop it from src/CMakeLists.txt.")
    set(failed TRUE)
  endif()
endforeach()
if(NOT failed)
  file(TOUCH ${STAMP})
endif()
