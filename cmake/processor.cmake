# The row of processors.txt of the processor named by `arch` (Debian's name): its GNU triplet as
# `triplet` and CMake's name for it as `processor`; an arch of no row stops.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/processors.txt rows REGEX "^[a-z0-9]")
string(REGEX REPLACE " [^;]*" "" names "${rows}")
list(FILTER rows INCLUDE REGEX "^${arch} ")
if(NOT arch OR NOT rows)
  list(JOIN names ", " names)
  message(FATAL_ERROR "PIZZA_ARCH must be one of ${names}, not '${arch}'")
endif()
string(REGEX MATCH "^[^ ]+ +([^ ]+) +[^ ]+ +([^ ]+)" row "${rows}")
set(triplet ${CMAKE_MATCH_1})
set(processor ${CMAKE_MATCH_2})
