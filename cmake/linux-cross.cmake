# Cross-compiling the Linux program for another processor with Debian's cross compilers, named by
# Debian's architecture (-DPIZZA_ARCH=arm64, ...): one of the rows of processors.txt beside this
# file. Used by the presets cross and static-cross, and so by `make cross`, `make static ARCH=`
# and every target that calls them.
set(PIZZA_ARCH "" CACHE STRING "Debian's name for the processor built for")
set(PIZZA_CROSS_CXX "" CACHE STRING "The cross compiler (default: Debian's, <triplet>-g++)")
# try_compile reads this file again in a project of its own: it must see the settings there too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIZZA_ARCH PIZZA_CROSS_CXX)

set(arch ${PIZZA_ARCH})
include(${CMAKE_CURRENT_LIST_DIR}/processor.cmake)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_CXX_COMPILER ${triplet}-g++)
if(PIZZA_CROSS_CXX)
  set(CMAKE_CXX_COMPILER ${PIZZA_CROSS_CXX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
