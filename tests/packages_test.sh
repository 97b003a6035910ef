#!/usr/bin/env bash
# The packages as made: each holds the files that cmake/contents.txt lists and nothing else; the
# Debian packages pass lintian, name their processor, depend on its C library and hold a program
# for it; the Windows zip's texts have CRLF line ends and its program needs no DLL but the
# system's own.
#
#   tests/packages_test.sh BUILD     (the packages of every other processor with a package are in
#                                     BUILD-ARCH and BUILD-static-ARCH; the tools: the settings
#                                     of cmake/tools.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/lib.sh
build=$1
for setting in CMAKE LINTIAN READELF UNZIP_TOOL MINGW_OBJDUMP; do
  printf -v "$setting" %s "$(tool "$setting")"
done
# The files listed for a package, each under the folder given.
listed() { awk -v kind="$1" -v top="$2" '$1 == kind { print top $2 }' cmake/contents.txt | sort; }
# Exactly one file matching the pattern.
one() {
  local found=("$@")
  [ "${#found[@]}" -eq 1 ] && [ -f "${found[0]}" ] || fail "not one package: ${found[*]}"
  echo "${found[0]}"
}
machine() { "$READELF" -h "$1" | sed -n 's/^ *Machine: *//p'; }
# Debian's own checks: no error, no warning, no hardening missing. hardening-no-fortify-functions
# is no fault: it says only that the program calls none of the C library's functions that have a
# checked form; that the checked forms are asked for is seen in the build's flags instead.
lint() {
  local tags
  tags=$("$LINTIAN" --display-info "$1" 2>&1 || true)
  if grep -v 'hardening-no-fortify-functions' <<< "$tags" | grep -qE '^(E|W): |hardening'; then
    fail "lintian on $1: $tags"
  fi
}

here=$(dpkg --print-architecture)
for arch in "$here" $(cmake/tools.sh packaged); do
  folder=$build
  [ "$arch" = "$here" ] || folder=$build-$arch
  deb=$(one "$folder"/pizza-counter_*_"$arch".deb)
  echo "-- $deb"
  diff -u <(listed deb ./usr/) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort) ||
    fail "$deb does not hold the files of cmake/contents.txt"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb: Architecture is not $arch"
  [[ $(dpkg-deb -f "$deb" Depends) == 'libc6 (>= '* ]] || fail "$deb: no Depends on libc6"
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/pizza-counter > "$folder/packaged-program"
  # The C library of that processor, which packaging it needs installed.
  libc=/usr/lib/$(dpkg-architecture -a "$arch" -q DEB_HOST_MULTIARCH 2> /dev/null)/libc.so.6
  [ "$(machine "$folder/packaged-program")" = "$(machine "$libc")" ] ||
    fail "$deb holds a program for $(machine "$folder/packaged-program")"
  rm "$folder/packaged-program"
  lint "$deb"

done
for arch in "$here" $(cmake/tools.sh processors); do
  static=$build-static
  [ "$arch" = "$here" ] || static=$build-static-$arch
  tarball=$(one "$static"/pizza-counter-*-linux-"$arch".tar.gz)
  echo "-- $tarball"
  top=$(basename "$tarball" .tar.gz)/
  diff -u <({ echo "$top" && listed tar "$top"; } | sort) <(tar -tzf "$tarball" | sort) ||
    fail "$tarball does not hold the files of cmake/contents.txt"
done
# The packages' program is built with the C library's checked functions, as CMake's file API
# tells its flags, whatever the generator.
mkdir -p "$build/.cmake/api/v1/query"
touch "$build/.cmake/api/v1/query/codemodel-v2"
"$CMAKE" "$build" > /dev/null
grep -q -- '-D_FORTIFY_SOURCE=2' "$build"/.cmake/api/v1/reply/target-pizza-counter-*.json ||
  fail "the program is built without -D_FORTIFY_SOURCE=2"

zip=$(one "$build"-windows/pizza-counter-*-win64.zip)
echo "-- $zip"
top=$(basename "$zip" .zip)/
diff -u <(listed zip "$top") <("$UNZIP_TOOL" -Z1 "$zip" | sort) ||
  fail "$zip does not hold the files of cmake/contents.txt"
for text in $(listed zip "$top" | grep -v '\.exe$'); do
  ! "$UNZIP_TOOL" -p "$zip" "$text" | grep -n -v $'\r$' ||
    fail "the zip's $text has the lines above without CRLF"
done
page=$("$UNZIP_TOOL" -p "$zip" "${top}pizza-counter.txt" | tr -d '\r')
grep -qx 'NAME' <<< "$page" || fail "the zip's manual page has no NAME"
! grep -nE '[[:alpha:]]-$' <<< "$page" || fail "the zip's manual page hyphenates the lines above"
imports=$("$MINGW_OBJDUMP" -p "$build"-windows/pizza-counter.exe | sed -n 's/^\tDLL Name: //p')
for dll in $imports; do
  case "$dll" in
  KERNEL32.dll | msvcrt.dll | ADVAPI32.dll) ;;
  *) fail "the Windows program needs $dll" ;;
  esac
done
echo "packages: all passed"
