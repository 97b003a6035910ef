#!/usr/bin/env bash
# `make uninstall RECORD [FOLDER...]`: removes each file that the record (sha256sum's lines, the
# paths under DESTDIR) lists while it is still as installed, then the record, then the folders
# if empty. A line of another form, or a path with a .. component, refuses it all, before
# anything is removed.
set -euo pipefail
record=$1
shift
refuse() { echo "make uninstall: $*: nothing removed" >&2; exit 1; }
[ -f "$record" ] || refuse "no record of an install at $record"
[ -s "$record" ] || refuse "the record $record lists no file"
bad=$(grep -n -m 1 -v -P '^[0-9a-f]{64}  /(?!(.*/)?\.\.(/|$))' "$record" || true)
[ -z "$bad" ] || refuse "the record $record cannot be read at line ${bad%%:*}"

while IFS= read -r line || [ -n "$line" ]; do
  file=${DESTDIR-}${line:66}
  if [ "$(sha256sum 2> /dev/null < "$file")" = "${line:0:64}  -" ]; then
    rm -f -- "$file"
  elif [ -e "$file" ]; then
    echo "make uninstall: kept $file: it has changed since it was installed" >&2
  else
    echo "make uninstall: $file was already gone" >&2
  fi
done < "$record"
rm -f -- "$record"
for folder in "${record%/*}" "$@"; do
  rmdir -- "$folder" 2> /dev/null || true
done
