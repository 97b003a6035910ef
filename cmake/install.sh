#!/usr/bin/env bash
# `make install` and `make uninstall`: the files of the deb rows of contents.txt beside this file,
# installed from the build folder by install(1) and removed by rm, under "$DESTDIR$PREFIX" exactly
# as the two name it, each command said as it runs. Uninstall then removes the doc folder if it
# is empty, and the record that earlier versions kept with its folder.
#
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
  echo "$line"
  "$@"
}
status=0
while read -r kind path source mode; do
  [ "$kind" = deb ] || continue
  if [ "$verb" = install ]; then
    say install -D -T -m "$mode" "$build/$source" "$dest/$path" || exit 1
  elif [ -e "$dest/$path" ] || [ -L "$dest/$path" ]; then
    say rm -f "$dest/$path" || status=1
  fi
done < "$here/contents.txt"
[ "$verb" = uninstall ] && [ "$status" -eq 0 ] || exit "$status"
for record in installed installed.sha256; do
  [ ! -e "$dest/share/pizza-counter/$record" ] || say rm -f "$dest/share/pizza-counter/$record" ||
    exit 1
done
for folder in share/doc/pizza-counter share/pizza-counter; do
  if [ -d "$dest/$folder" ] && [ -z "$(ls -A "$dest/$folder")" ]; then
    say rmdir "$dest/$folder" || exit 1
  fi
done
