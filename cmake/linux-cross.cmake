# Cross-compiling the Linux program for another processor with Debian's cross compilers, named by
# Debian's architecture (-DPIZZA_ARCH=arm64, ...): one of the rows of processors.txt beside this
# file. Used by `make cross` and `make static ARCH=...`, and so by every target that calls them.
set(PIZZA_ARCH "" CACHE STRING "Debian's name for the processor built for")
set(PIZZA_CROSS_CXX "" CACHE STRING "The cross compiler (default: Debian's, <triplet>-g++)")
# try_compile reads this file again in a project of its own: it must see the settings there too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIZZA_ARCH PIZZA_CROSS_CXX)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/processors.txt rows REGEX "^[a-z0-9]")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^ ]+) +([^ ]+) +([^ ]+)" row "${row}")
  list(APPEND names ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_1 STREQUAL PIZZA_ARCH)
    set(triplet ${CMAKE_MATCH_2})
    set(processor ${CMAKE_MATCH_3})
  endif()
endforeach()
if(NOT triplet)
  list(JOIN names ", " names)
  message(FATAL_ERROR "PIZZA_ARCH must be one of ${names}, not '${PIZZA_ARCH}'")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
if(PIZZA_CROSS_CXX)
  set(CMAKE_CXX_COMPILER ${PIZZA_CROSS_CXX})
else()
  set(CMAKE_CXX_COMPILER ${triplet}-g++)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
