#!/usr/bin/env bash
# `make run`: builds only the program in BUILD, quietly, then runs it in this script's place, so
# that its first line is the first seen and a signal ends it as it ends the program. Work in the
# build is said in one line as it starts; its log, BUILD/run-build.log, shown only if it fails.
#   cmake/run.sh BUILD SETTINGS...      (SETTINGS: for CMake's configure; CMAKE, JOBS: as make's)
set -uo pipefail
build=$1 log=$1/run-build.log said= status=1
shift && mkdir -p "$build"
# A fresh configure, a compile or a link is work; the build's last line is its status.
while IFS= read -r line; do
  case $line in
  "status "*) status=${line#status } ;;
  *) printf '%s\n' "$line" >> "$log" ;;&
  *"The CXX compiler identification"* | *"] Building "* | *"] Linking "*)
    [ -n "$said" ] || echo "building $build/pizza-counter" >&2 && said=1 ;;
  esac
done < <(: > "$log"
  { "$CMAKE" --preset default -B "$build" --no-warn-unused-cli "$@" &&
    "$CMAKE" --build "$build" -j "$JOBS" --target pizza-counter; } < /dev/null 2>&1
  echo "status $?")
if [ "$status" -ne 0 ]; then
  [ -n "$said" ] || echo "building $build/pizza-counter" >&2
  cat "$log" >&2
  exit 1
fi
exec "$build/pizza-counter"
