#!/usr/bin/env bash
# `make install` and `make uninstall`: the deb rows of contents.txt here, installed from the build
# by install(1) and removed by rm under "$DESTDIR$PREFIX" exactly as the two name it, each command
# said; then uninstall removes the doc folder if empty, and the record of earlier versions.
#   cmake/install.sh check | install BUILD | uninstall       (PREFIX, DESTDIR: from make)
set -uo pipefail
verb=$1 build=${2:-}
here=$(dirname "$0")
dest=${DESTDIR-}$PREFIX
target=${verb/check/install}
refuse() { echo "make $target: $*" >&2; exit 1; }

# A value that only a shell would expand, and a prefix that CMake's rules would take from the
# build folder, are refused before anything is written or removed.
for setting in DESTDIR PREFIX; do
  [[ ${!setting-} != '~'* ]] ||
    refuse "$setting=${!setting} begins with ~, which only a shell expands: give the folder it names"
done
[[ $PREFIX == /* ]] || refuse "PREFIX=$PREFIX is not an absolute path"
[ "$verb" != check ] || exit 0

# Runs a command, having said it, each path in quotes.
say() {
  local line=$1 word
  for word in "${@:2}"; do [[ $word == */* ]] && line+=" '$word'" || line+=" $word"; done
  echo "$line" && "$@"
}
if [ "$verb" = install ]; then
  while read -r _ path source mode; do
    say install -D -T -m "$mode" "$build/$source" "$dest/$path" || exit 1
  done < <(grep '^deb ' "$here/contents.txt")
  exit 0
fi
status=0
for path in $(awk '$1 == "deb" { print $2 }' "$here/contents.txt") \
  share/pizza-counter/installed share/pizza-counter/installed.sha256; do
  [ -e "$dest/$path" ] || [ -L "$dest/$path" ] || continue
  say rm -f "$dest/$path" || status=1
done
[ "$status" -eq 0 ] || exit 1
for folder in share/doc/pizza-counter share/pizza-counter; do
  [ ! -d "$dest/$folder" ] || [ -n "$(ls -A "$dest/$folder")" ] || say rmdir "$dest/$folder" || exit 1
done
