#!/bin/sh
# After CTest's run in FOLDER: why each test that did not run was skipped, as it said (nothing
# where no test ran).
#   cmake/skipped.sh FOLDER
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '/^\[ RUN +\] / { name = $NF } reason { print "  " name ": " $0; reason = 0 }
  /: Skipped$/ { reason = 1 }' "$log" | sed '1i Why the tests that did not run were skipped:'
