#!/bin/sh
# `make install` and `make uninstall`. install puts what the build folder BUILD installs under
# DESTDIR and PREFIX and keeps a record there (BUILD/install_record.txt) of that DESTDIR and
# PREFIX, the files written and the folders made; uninstall removes exactly those, and only when
# given the same DESTDIR and PREFIX.
#
#   cmake/install.sh install|uninstall BUILD DESTDIR PREFIX
set -eu
action=$1 build=$2 destdir=$3 prefix=$4
record=$build/install_record.txt

case $action in
install)
  # The folders a trial install into an empty folder makes, that are not there yet under
  # DESTDIR, are the ones this install makes.
  trial=$build/install-trial
  rm -rf "$trial"
  DESTDIR=$trial cmake --install "$build" --prefix "$prefix" > /dev/null
  made=$( (cd "$trial" && find . -mindepth 1 -type d) | sed 's/^\.//' | while read -r dir; do
    [ -d "$destdir$dir" ] || printf 'dir %s\n' "$dir"
  done)
  rm -rf "$trial"
  DESTDIR=$destdir cmake --install "$build" --prefix "$prefix"
  {
    printf 'destdir %s\nprefix %s\n' "$destdir" "$prefix"
    [ -z "$made" ] || printf '%s\n' "$made"
    # CMake's manifest has no line break after its last file.
    sed 's/^/file /' "$build/install_manifest.txt"
    echo
  } > "$record"
  ;;
uninstall)
  [ -f "$record" ] || { echo "nothing installed from $build"; exit 1; }
  was_destdir=$(sed -n '1s/^destdir //p' "$record")
  was_prefix=$(sed -n '2s/^prefix //p' "$record")
  if [ "$was_destdir" != "$destdir" ] || [ "$was_prefix" != "$prefix" ]; then
    echo "$build was installed with DESTDIR='$was_destdir' PREFIX='$was_prefix'," \
      "not DESTDIR='$destdir' PREFIX='$prefix': nothing removed"
    exit 1
  fi
  sed -n 's/^file //p' "$record" | while read -r file; do
    echo "removing $destdir$file"
    rm -f "$destdir$file"
  done
  # Deepest first; a folder that something else has put files in stays.
  sed -n 's/^dir //p' "$record" | sort -r | while read -r dir; do
    rmdir "$destdir$dir" 2> /dev/null && echo "removing $destdir$dir/" || true
  done
  rm -f "$record" "$build/install_manifest.txt"
  ;;
esac
