# Cross-compiling the Windows program (64-bit) with Debian's mingw-w64, POSIX thread model:
# package g++-mingw-w64-x86-64-posix, or the compiler that PIZZA_MINGW_CXX names. Used by the
# preset windows, and so by `make windows`.
set(PIZZA_MINGW_CXX "" CACHE STRING "The mingw-w64 C++ compiler (default: Debian's)")
if(NOT PIZZA_MINGW_CXX)
  set(PIZZA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
endif()
# try_compile reads this file again in a project of its own: it must see the setting there too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIZZA_MINGW_CXX)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER ${PIZZA_MINGW_CXX})
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
