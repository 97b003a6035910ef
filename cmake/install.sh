#!/usr/bin/env bash
# `make install` and `make uninstall`, with DESTDIR, PREFIX and CMAKE from the environment.
#
#   cmake/install.sh install|uninstall BUILD
#
# What the build installs is always learnt from the build itself, by a trial install into an
# empty folder: the files to copy, and the only files that uninstall may remove. Beside the build
# it keeps one record per root (DESTDIR and PREFIX): the folders that the installs into that root
# made. The record is written before the first file is copied, so that an install that fails
# part-way can be uninstalled, and a later install into the same root adds to it. Uninstall
# reads nothing from the record but which of the folders on the way to its files are to go when
# empty; it refuses, removing nothing, a root that was not installed into, and a folder on the
# way that is a symbolic link.
set -euo pipefail
action=$1 build=$2
destdir=${DESTDIR-}
prefix=${PREFIX:-/usr/local}
cmake=${CMAKE:-cmake}

refuse() {
  printf 'make %s: %s\n' "$action" "$*" >&2
  exit 1
}

# One slash between components and none at the end: /tmp/stage/ and /tmp//stage are one root.
normal() {
  local path=$1
  while [[ $path == *//* ]]; do path=${path//\/\//\/}; done
  [ "$path" = / ] || path=${path%/}
  printf '%s' "$path"
}

# CMake takes a backslash in a path for a folder separator, and a path with . or .. components
# could lead outside the root: such paths are refused before anything is done.
check() {  # setting, value
  case /$2/ in
  *\\* | *[[:cntrl:]]* | */./* | */../*)
    refuse "$1='$2': a backslash, a control character or a . or .. component is not supported"
    ;;
  esac
}
check DESTDIR "$destdir"
check PREFIX "$prefix"
case $prefix in
/*) ;;
*) refuse "PREFIX='$prefix' is not an absolute path" ;;
esac
[ -z "$destdir" ] || [[ $destdir == /* ]] || destdir=$PWD/$destdir
[ -z "$destdir" ] || destdir=$(normal "$destdir")
prefix=$(normal "$prefix")
[ "$prefix" != / ] || prefix=''

build_path=$(cd "$build" && pwd)
records=$build_path/install-records
record=$records/$(printf '%s\n%s\n' "$destdir" "$prefix" | sha256sum | cut -c1-16)
where() { printf "DESTDIR='%s' PREFIX='%s'" "$1" "${2:-/}"; }

# The build's files and the folders they are in, below the root, as paths under it (/usr/bin,
# /usr/bin/pizza-counter, ...): from a trial install into an empty folder.
learn_what_the_build_installs() {
  local trial=$build_path/install-trial path
  rm -rf "$trial"
  mkdir "$trial"
  DESTDIR=$trial "$cmake" --install "$build_path" --prefix "${prefix:-/}" > /dev/null
  mapfile -t files < <(cd "$trial" && find . ! -type d | sed 's/^\.//' | LC_ALL=C sort)
  mapfile -t folders < <(cd "$trial" && find . -mindepth 1 -type d | sed 's/^\.//' | LC_ALL=C sort)
  rm -rf "$trial"
  for path in "${files[@]}"; do
    [[ $path == "$prefix"/* ]] || refuse "the build installs $path, outside PREFIX"
  done
}

case $action in
install)
  learn_what_the_build_installs
  mkdir -p "$records"
  {
    printf 'destdir %s\nprefix %s\n' "$destdir" "$prefix"
    # The folders an earlier install into this root made stay its own.
    [ ! -f "$record" ] || grep '^dir ' "$record" || true
    for folder in "${folders[@]}"; do
      [ -d "$destdir$folder" ] || printf 'dir %s\n' "$folder"
    done
  } | awk '!seen[$0]++' > "$record.new"
  mv "$record.new" "$record"
  DESTDIR=$destdir "$cmake" --install "$build_path" --prefix "${prefix:-/}"
  ;;
uninstall)
  if [ ! -f "$record" ]; then
    known=''
    for other in "$records"/*; do
      [ -f "$other" ] || continue
      [ -z "$known" ] || known+=' and '
      known+=$(where "$(sed -n '1s/^destdir //p' "$other")" "$(sed -n '2s/^prefix //p' "$other")")
    done
    [ -n "$known" ] || refuse "nothing installed from $build"
    refuse "$build was installed with $known, not $(where "$destdir" "$prefix"): nothing removed"
  fi
  learn_what_the_build_installs
  # Nothing is removed if anything on the way is a link, which could lead outside the root.
  for folder in "${folders[@]}"; do
    [ ! -L "$destdir$folder" ] || refuse "$destdir$folder is a symbolic link: nothing removed"
  done
  for file in "${files[@]}"; do
    if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then
      printf 'removing %s\n' "$destdir$file"
      rm -f "$destdir$file"
    fi
  done
  # Deepest first; only the folders that an install made, and that nothing else has put files
  # in since.
  for ((i = ${#folders[@]} - 1; i >= 0; i--)); do
    folder=${folders[i]}
    grep -qxF "dir $folder" "$record" || continue
    rmdir "$destdir$folder" 2> /dev/null && printf 'removing %s/\n' "$destdir$folder" || true
  done
  rm -f "$record"
  rmdir "$records" 2> /dev/null || true
  ;;
esac
