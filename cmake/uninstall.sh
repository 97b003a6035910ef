#!/usr/bin/env bash
# `make uninstall RECORD [FOLDER...]`: removes each file that the record (sha256sum's lines, the
# paths under DESTDIR) lists while it is still as installed, then the record and a new copy that
# an install left unfinished, then the folders if empty. A line of another form in any byte, a
# path with a . or .. component, or one outside PREFIX refuses it all, before anything is
# removed. Status 1 when a file could not be read or removed; the record is then kept.
set -euo pipefail
record=$1
shift
refuse() { echo "make uninstall: $*: nothing removed" >&2; exit 1; }
[ -f "$record" ] || refuse "no record of an install at $record"
[ -s "$record" ] || refuse "the record $record lists no file"
bad=$(LC_ALL=C grep -a -n -m 1 -v -P '^[0-9a-f]{64}  /(?!(.*/)?\.\.?(/|$))[^\x00\r\\]*(?<![ \t])$' \
  "$record" | cut -d : -f 1 || true)
[ -z "$bad" ] || refuse "the record $record cannot be read at line $bad"
number=0
while IFS= read -r line || [ -n "$line" ]; do
  number=$((number + 1))
  [[ ${line:66} == "${PREFIX%/}"/* ]] || refuse "the record $record names a file outside" \
    "PREFIX=$PREFIX at line $number"
done < "$record"

status=0
while IFS= read -r line || [ -n "$line" ]; do
  file=${DESTDIR-}${line:66}
  if [ ! -e "$file" ] && [ ! -L "$file" ]; then
    echo "make uninstall: $file was already gone" >&2
  elif [ ! -f "$file" ] || ! sum=$(sha256sum 2> /dev/null < "$file"); then
    echo "make uninstall: cannot read $file: kept" >&2
    status=1
  elif [ "$sum" = "${line:0:64}  -" ]; then
    rm -f -- "$file" || status=1
  else
    echo "make uninstall: kept $file: it has changed since it was installed" >&2
  fi
done < "$record"
if [ "$status" != 0 ]; then
  echo "make uninstall: the record $record is kept, for another try" >&2
  exit 1
fi
rm -f -- "$record"
rm -f -- "$record.new" 2> /dev/null || true
for folder in "${record%/*}" "$@"; do
  rmdir -- "$folder" 2> /dev/null || true
done
