#!/usr/bin/env bash
# `make install` and `make uninstall`, with DESTDIR and PREFIX from the environment.
#
#   cmake/install.sh check           refuse, as make install, a DESTDIR or PREFIX not to install to
#   cmake/install.sh install LIST    copy the files LIST names (BUILD/install-files), recording them
#   cmake/install.sh uninstall       remove what the record says the installs put there
#
# The root is DESTDIR (/ without one); the record is kept with the install, under PREFIX, in
# share/pizza-counter/installed. It holds the root's physical path, then one line for each folder
# the installs made and for each file they copied, with its size and SHA-256; paths are relative
# to the root. An install writes it, added to an earlier install's, before it copies a file, so
# that an install cut short can be uninstalled. Uninstall reads nothing but the record: it needs
# no build folder, and it removes a file only while it is still the file that was installed.
# Nothing is written or removed through a symbolic link, and two runs into one root take turns.
set -euo pipefail
export LC_ALL=C
action=$1
destdir=${DESTDIR-} destdir_given=${DESTDIR-}
prefix=${PREFIX:-/usr/local}
kHeader='pizza-counter install record'

refuse() {
  printf 'make %s: %s\n' "${action/check/install}" "$*" >&2
  exit 1
}

# A value as the program quotes a refused argument: 'as it is'; "it's" for one with a single
# quote and nothing that a shell expands inside double quotes; otherwise single quotes, with '\''
# for a single quote and each run of bytes that are not printable ASCII in $'...' between them,
# so that no byte of it reaches the terminal raw.
quote() {
  local value=$1 out="'" quoted=1 i=0 c
  if [[ $value != *[^[:print:]]* && $value == *\'* && $value != *[\"\$\`\\!]* ]]; then
    printf '"%s"' "$value"
    return
  fi
  while [ "$i" -lt "${#value}" ]; do
    c=${value:i:1}
    if [[ $c == [^[:print:]] ]]; then
      [ "$quoted" -eq 0 ] || out+="'"
      out+="\$'"
      while [[ $i -lt ${#value} && ${value:i:1} == [^[:print:]] ]]; do
        case ${value:i:1} in
        $'\a') out+='\a' ;; $'\b') out+='\b' ;; $'\t') out+='\t' ;; $'\n') out+='\n' ;;
        $'\v') out+='\v' ;; $'\f') out+='\f' ;; $'\r') out+='\r' ;;
        *) out+=$(printf '\\%03o' "'${value:i:1}") ;;
        esac
        i=$((i + 1))
      done
      out+="'"
      quoted=0
      continue
    elif [ "$c" = "'" ]; then
      [ "$quoted" -eq 1 ] && out+="'\\''" || out+="\\'"
    else
      [ "$quoted" -eq 1 ] || out+="'"
      quoted=1
      out+=$c
    fi
    i=$((i + 1))
  done
  [ "$quoted" -eq 0 ] || out+="'"
  printf '%s' "$out"
}

# One slash between components and none at the end: /tmp/stage/ and /tmp//stage are one root.
normal() {
  local path=$1
  while [[ $path == *//* ]]; do path=${path//\/\//\/}; done
  printf '%s' "${path%/}"
}

# CMake and the shell take a backslash for other things, and a . or .. component could lead
# outside the root: such a value is refused before anything is done.
check() {  # setting, value
  case /$2/ in
  *\\* | *[[:cntrl:]]* | */./* | */../*)
    refuse "$1=$(quote "$2"): a backslash, a control character or a . or .. component is not" \
      "supported"
    ;;
  esac
}
check DESTDIR "$destdir"
check PREFIX "$prefix"
[[ $prefix == /* ]] || refuse "PREFIX=$(quote "$prefix") is not an absolute path"
[ "$action" != check ] || exit 0

# The root without its last slash ('' for /), and the prefix relative to it.
[ -z "$destdir" ] || [[ $destdir == /* ]] || destdir=$PWD/$destdir
root=$(normal "$destdir")
under=$(normal "$prefix")
under=${under#/}
record_folder=${under:+$under/}share/pizza-counter
record=$root/$record_folder/installed
where="DESTDIR=$(quote "$destdir_given") PREFIX=$(quote "$prefix")"

# Runs into one root take turns, holding a lock on the root folder.
lock() {
  exec 9< "${root:-/}"
  flock 9
}

# Each folder from the root down to PATH (relative), shallowest first.
folders_to() {
  local path=$1 folder=''
  while [[ $path == */* ]]; do
    folder+=${folder:+/}${path%%/*}
    path=${path#*/}
    printf '%s\n' "$folder"
  done
}

# The record read into made (folders, in order) and files (path -> "size sha256"), refusing a
# record that is not entirely in its form or whose root is not this one.
declare -a made=() order=()
declare -A files=()
read_record() {
  local number=0 line size sum path recorded=''
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    if [ "$number" -eq 1 ]; then
      [ "$line" = "$kHeader" ] && continue
    elif [ "$number" -eq 2 ]; then
      [[ $line == 'root /'* ]] && recorded=${line#root } && continue
    elif [[ $line =~ ^dir\ ([^/].*)$ ]]; then
      path=${BASH_REMATCH[1]}
      valid "$path" && made+=("$path") && continue
    elif [[ $line =~ ^file\ ([0-9]+)\ ([0-9a-f]{64})\ ([^/].*)$ ]]; then
      size=${BASH_REMATCH[1]} sum=${BASH_REMATCH[2]} path=${BASH_REMATCH[3]}
      if valid "$path"; then
        [ -n "${files[$path]+set}" ] || order+=("$path")
        files[$path]="$size $sum"
        continue
      fi
    fi
    refuse "the record $(quote "$record") cannot be read at line $number: nothing $1"
  done < "$record" || refuse "the record $(quote "$record") cannot be read: nothing $1"
  [ -n "$recorded" ] || refuse "the record $(quote "$record") cannot be read: nothing $1"
  [ "$recorded" = "$physical" ] || refuse "the record $(quote "$record") is of an install into" \
    "$(quote "$recorded"), but the root is now $(quote "$physical"): nothing $1"
}
# A path strictly under the root: no empty, . or .. component and no control character.
valid() {
  case /$1/ in
  *//* | */./* | */../* | *[[:cntrl:]]*) return 1 ;;
  esac
}

# Refuses when a folder from the root down to any of the paths given is a symbolic link, or the
# record is one.
no_links() {  # what would not be done, paths...
  local path folder
  for path in "${@:2}"; do
    while IFS= read -r folder; do
      [ ! -L "$root/$folder" ] ||
        refuse "$(quote "$root/$folder") is a symbolic link: nothing $1"
    done < <(folders_to "$path"; [ "$path" != "$record_folder/installed" ] || echo "$path")
  done
}

# "size sha256" of a file.
fingerprint() {
  printf '%s %s' "$(stat -c %s -- "$1")" "$(sha256sum < "$1" | cut -c1-64)"
}

case $action in
install)
  list=$2
  mkdir -p -- "${root:-/}"
  lock
  physical=$(cd "${root:-/}" && pwd -P)
  no_links installed "$record_folder/installed"
  [ ! -e "$record" ] || read_record installed
  # The files to copy: mode, the file, the folder under the prefix, one line each.
  declare -a sources=() modes=() copies=()
  while IFS=$'\t' read -r mode source folder; do
    path=${under:+$under/}$folder/${source##*/}
    valid "$path" || refuse "the build installs $(quote "$path"), outside the root"
    [ -n "${files[$path]+set}" ] || order+=("$path")
    files[$path]=$(fingerprint "$source")
    sources+=("$source") modes+=("$mode") copies+=("$path")
  done < "$list"
  no_links installed "${copies[@]}"
  # The folders that are not there yet, made now and recorded, shallowest first. Until the
  # record is in place, a failure takes them away again.
  new=() temporary='' recorded=''
  undo() {
    rm -f -- "$temporary"
    [ -z "$recorded" ] || return 0
    for ((i = ${#new[@]} - 1; i >= 0; i--)); do rmdir -- "$root/${new[i]}"; done
  }
  trap undo EXIT
  while IFS= read -r folder; do
    [ -d "$root/$folder" ] && continue
    mkdir -- "$root/$folder"
    new+=("$folder") made+=("$folder")
  done < <(for path in "${copies[@]}" "$record_folder/installed"; do folders_to "$path"; done |
    awk '!seen[$0]++')
  # Written to a new file and renamed into place, which replaces a link at the record's name
  # instead of writing through it, and fails on a folder there.
  temporary=$(mktemp "$root/$record_folder/.installed.XXXXXX")
  {
    printf '%s\nroot %s\n' "$kHeader" "$physical"
    for folder in "${made[@]}"; do printf 'dir %s\n' "$folder"; done | awk '!seen[$0]++'
    for path in "${order[@]}"; do printf 'file %s %s\n' "${files[$path]}" "$path"; done
  } > "$temporary"
  chmod 644 "$temporary"
  mv -T -- "$temporary" "$record"
  recorded=yes
  # Each file too: a copy cut short leaves at most its new file, which uninstall knows by name.
  for i in "${!copies[@]}"; do
    path=$root/${copies[i]}
    temporary=$(mktemp "${path%/*}/.${path##*/}.XXXXXX")
    cat -- "${sources[i]}" > "$temporary"
    chmod "${modes[i]}" "$temporary"
    mv -T -- "$temporary" "$path"
    printf 'installed %s\n' "$path"
  done
  ;;
uninstall)
  [ -d "${root:-/}" ] || refuse "nothing is installed with $where: no $(quote "$root")"
  lock
  physical=$(cd "${root:-/}" && pwd -P)
  no_links removed "$record_folder/installed"
  [ -f "$record" ] ||
    refuse "nothing is installed with $where: no record $(quote "$record")"
  read_record removed
  no_links removed "${order[@]}"
  for path in "${order[@]}"; do
    file=$root/$path
    if [ -f "$file" ] && [ ! -L "$file" ] && [ "$(fingerprint "$file")" = "${files[$path]}" ]; then
      rm -f -- "$file"
      printf 'removed %s\n' "$file"
    elif [ -e "$file" ] || [ -L "$file" ]; then
      printf 'make uninstall: kept %s: it is not the file installed\n' "$(quote "$file")" >&2
    fi
    # What a copy cut short left.
    for left in "${file%/*}/.${file##*/}."??????; do
      [ ! -f "$left" ] || [ -L "$left" ] || rm -f -- "$left"
    done
  done
  rm -f -- "$record" "$root/$record_folder/.installed."??????
  # Deepest first: a folder sorts after the folder it is in.
  mapfile -t deepest < <(printf '%s\n' "${made[@]}" | sort -r)
  for folder in "${deepest[@]}"; do
    [ -n "$folder" ] && rmdir -- "$root/$folder" 2> /dev/null || continue
    printf 'removed %s/\n' "$root/$folder"
  done
  ;;
esac
