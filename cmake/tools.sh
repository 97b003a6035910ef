#!/usr/bin/env bash
# The make targets' tools, from tools.txt and processors.txt here: each the one its setting in the
# environment names (make passes its own on), else its row's default for the processor ARCH.
#   tools.sh need TARGET [arch|deb]  refuses an ARCH of no row (arch: or none; deb: or one without
#                                    a package), and names in one line every tool missing
#   tools.sh missing | path SETTING | package SETTING | processors | packaged
set -euo pipefail
here=$(dirname "$0")
verb=$1 target=${2:---missing} rule=${3:-} arch=${ARCH:-}
declare -A triplet multiarch qemu
all=() packaged=()
while read -r name t m _ q package; do
  all+=("$name") triplet[$name]=$t multiarch[$name]=$m qemu[$name]=$q
  [ "$package" != package ] || packaged+=("$name")
done < <(grep '^[a-z0-9]' "$here/processors.txt")
refuse() { echo "make $target$*" >&2; exit 1; }

# The tool of a row and its package, for a processor (none: this machine's), as path and package.
resolve() {  # setting, default, package, processor
  local field text
  path=${!1:-$2} package=$3
  [[ $2 == *'<'* && -n $4 ]] || return 0
  for field in path package; do
    text=${!field} text=${text//<arch>/$4} text=${text//<triplet>/${triplet[$4]-}}
    text=${text//<multiarch>/${multiarch[$4]-}}
    printf -v "$field" "%s" "${text//<qemu>/${qemu[$4]-}}"
  done
  [[ $2 != *"<qemu>"* || ${qemu[$4]-} != - ]] || path=''  # no qemu for a processor run natively
}

case $verb in
processors) echo "${all[*]}" && exit ;;
packaged) echo "${packaged[*]}" && exit ;;
path | package)
  read -r _ default package _ < <(grep "^$target " "$here/tools.txt")
  resolve "$target" "$default" "$package" "$arch"
  [ "$verb" = package ] && echo "$package" || command -v "$path" || echo "$path"
  exit
  ;;
esac
if [ "$target" != --missing ] && [ -n "$arch$rule" ] && [ -z "${triplet[${arch:-?}]-}" ] &&
  [ "$rule" != deb -o -n "$arch" ]; then
  refuse ": give the processor: ARCH= one of ${all[*]}"
elif [ "$rule" = deb ] && [ -n "$arch" ] && [[ " ${packaged[*]} " != *" $arch "* ]]; then
  refuse ": no Debian package for ARCH=$arch: give one of ${packaged[*]}, or none for this machine's"
fi

# The processors that the words of a row ask its tool for, "-" for this machine; for missing,
# this machine and every processor that a word names.
processors_of() {  # words
  local word
  [ "$target" != --missing ] || echo -
  for word; do
    case $word in
    "$target") echo "${arch:--}" ;;
    "$target+") [ -z "$arch" ] || echo "$arch" ;;
    "$target-") [ -n "$arch" ] || echo - ;;
    "$target:"*) echo "${word#*:}" ;;
    *'*') [ "$target" != --missing ] && [ "$word" != "$target*" ] || printf '%s\n' "${all[@]}" ;;
    *@) [ "$target" != --missing ] && [ "$word" != "$target@" ] || printf '%s\n' "${packaged[@]}" ;;
    *:*) [ "$target" != --missing ] || echo "${word#*:}" ;;
    esac
  done
}

# "NAME|PACKAGE" of each tool missing; read without -r, so that a \ continues a row.
missing=$(while read setting default row_package words; do
  [[ $setting == [A-Z]* ]] || continue
  for a in $(processors_of $words); do
    a=${a#-}
    [[ $default != *'<'* || -n $a ]] && [[ $default != *'<qemu>'* || ${qemu[$a]} != - ]] ||
      continue
    resolve "$setting" "$default" "$row_package" "$a"
    if [[ $path == */* ]]; then [ -e "$path" ]; else command -v "$path" > /dev/null; fi ||
      echo "${path##*/}|$package"
  done
done < "$here/tools.txt")
[ -n "$missing" ] || exit 0
[ "$target" != --missing ] || { cut -d '|' -f 2 <<< "$missing" | sort -u; exit 0; }
tools='' first='' packages=''
while IFS='|' read -r name package; do
  [[ ", $tools, " == *", $name, "* ]] || tools+=${tools:+, }$name
  [[ " $packages " == *" $package "* ]] || packages+=" $package"
  [[ $package != *:* || $first == *" ${package#*:},"* ]] || first+="dpkg --add-architecture ${package#*:}, "
done <<< "$missing"
refuse " needs $tools: ${first:+${first}apt-get update, then }apt-get install$packages"
