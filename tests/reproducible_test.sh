#!/usr/bin/env bash
# The release tarball and every package come out the same, byte for byte, from two clones of the
# last commit in folders of other names and depths, the second made with git settings and
# attributes of the user's that change what git writes by default (line ends, modes, the gzip
# command, files left out): those of this machine's processor, the static tarball of every other
# one in cmake/processors.txt, and the Debian package of every one with a package.
#
#   tests/reproducible_test.sh              (CMAKE_FLAGS: given to every make)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
read -r -a arches <<< "$(cmake/tools.sh processors)"
read -r -a packaged <<< "$(cmake/tools.sh packaged)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for clone in "$work/a" "$work/b/c"; do
  "$(tool GIT)" clone -q . "$clone"
  if [ "$clone" != "$work/a" ]; then
    export GIT_CONFIG_COUNT=3 GIT_CONFIG_KEY_0=core.autocrlf GIT_CONFIG_VALUE_0=true \
      GIT_CONFIG_KEY_1=tar.umask GIT_CONFIG_VALUE_1=0077 GIT_CONFIG_KEY_2=core.eol \
      GIT_CONFIG_VALUE_2=crlf GIT_CONFIG_GLOBAL=$work/gitconfig
    echo '* text eol=crlf' > "$work/attributes"
    printf '[core]\n\tattributesFile = %s\n[tar "tar.gz"]\n\tcommand = gzip -1 -c\n' \
      "$work/attributes" > "$work/gitconfig"
    printf '* export-ignore\n' > "$clone/.git/info/attributes"
  fi
  run_make -s -C "$clone" CMAKE_FLAGS="${CMAKE_FLAGS-}" dist package package-windows \
    package-static > /dev/null
  for arch in "${arches[@]}"; do
    run_make -s -C "$clone" CMAKE_FLAGS="${CMAKE_FLAGS-}" package-static ARCH="$arch" > /dev/null
  done
  for arch in "${packaged[@]}"; do
    run_make -s -C "$clone" CMAKE_FLAGS="${CMAKE_FLAGS-}" package ARCH="$arch" > /dev/null
  done
done
cd "$work/a"
made=(build*/pizza-counter[-_]*.tar.gz build*/pizza-counter_*.deb build*/pizza-counter-*.zip)
[ "${#made[@]}" -eq $((4 + ${#arches[@]} + ${#packaged[@]})) ] || fail "not every package was made: ${made[*]}"
for file in "${made[@]}"; do
  cmp "$file" "$work/b/c/$file" || fail "$file differs between the clones"
  echo "the same from both clones: $file"
done
