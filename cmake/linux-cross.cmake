# Cross-compiling the Linux program for another processor with Debian's cross compilers, named by
# Debian's architecture: -DPIZZA_ARCH=arm64 (64-bit ARM), armhf (32-bit ARM with hardware floating
# point, as on a Raspberry Pi with a 32-bit system) or s390x (64-bit, big-endian). The compiler
# is the Debian package g++-<triplet>, which brings the C library under /usr/<triplet>. Used by
# `make cross` and `make package ARCH=...`.
set(PIZZA_ARCH "" CACHE STRING "Debian's name for the processor built for")
# try_compile reads this file again in a project of its own: it must see the setting there too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PIZZA_ARCH)

if(PIZZA_ARCH STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(triplet aarch64-linux-gnu)
elseif(PIZZA_ARCH STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(triplet arm-linux-gnueabihf)
elseif(PIZZA_ARCH STREQUAL "s390x")
  set(CMAKE_SYSTEM_PROCESSOR s390x)
  set(triplet s390x-linux-gnu)
else()
  message(FATAL_ERROR "PIZZA_ARCH must be arm64, armhf or s390x, not '${PIZZA_ARCH}'")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
