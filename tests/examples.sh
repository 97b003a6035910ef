#!/usr/bin/env bash
# Runs the examples of a document and compares what they print, byte for byte, with what the
# document shows, in the manner of cram.
#
#   tests/examples.sh PROGRAM FILE...     (PIZZA_TEST_LAUNCHER: what starts PROGRAM, if anything)
#
# An example is a block of lines whose first line begins with "$ ": in Markdown a fenced block
# (```), in a manual page a .nf/.fi block, read as the page's reader sees it (\e is a backslash,
# \- a minus, \& nothing, "\ " a blank). Each "$ " line is a command for bash, and the lines up to
# the next one, or to the block's end, are what it writes to standard output and standard error
# together. A command that exits with a status other than 0 must show it on a last line of its
# own, "[status]". Each command runs in an empty folder of its own, with `pizza-counter` on PATH
# starting PROGRAM. A file without examples fails, so that a block that no longer parses is seen.
set -uo pipefail
program=$1
shift
# Run from other folders: a path from here must still name it.
[[ $program != */* || $program == /* ]] || program=$PWD/$program
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexec %s %q "$@"\n' "${PIZZA_TEST_LAUNCHER:-}" "$program" \
  > "$work/bin/pizza-counter"
chmod +x "$work/bin/pizza-counter"

# Prints each example's lines, each prefixed with the line number it has in FILE and a tab.
blocks() {
  case $1 in
  *.md) awk '/^```/ { inside = !inside; next } inside { print NR "\t" $0 }' "$1" ;;
  *) awk '/^\.nf$/ { inside = 1; next } /^\.fi$/ { inside = 0 } inside { print NR "\t" $0 }' "$1" |
    sed -e 's/\\e/\x01/g' -e 's/\\-/-/g' -e 's/\\&//g' -e 's/\\ / /g' -e 's/\x01/\\/g' ;;
  esac
}

# Runs one example: the command at FILE:LINE, whose expected output is in $work/expected.
check() {
  local file=$1 line=$2 command=$3 status
  mkdir "$work/run"
  (cd "$work/run" && PATH="$work/bin:$PATH" bash -c "$command") > "$work/actual" 2>&1
  status=$?
  [ "$status" -eq 0 ] || echo "[$status]" >> "$work/actual"
  rm -rf "$work/run"
  examples=$((examples + 1))
  if ! cmp -s "$work/expected" "$work/actual"; then
    echo "$file:$line: the example's output differs: \$ $command"
    diff -u --label expected --label actual "$work/expected" "$work/actual"
    failures=$((failures + 1))
  fi
}

failures=0
for file in "$@"; do
  examples=0 line='' command='' previous=''
  while IFS=$'\t' read -r number text; do
    # A new block starts where the numbers jump: a block's lines are consecutive.
    if [ -n "$previous" ] && [ "$number" -ne $((previous + 1)) ]; then
      [ -z "$line" ] || check "$file" "$line" "$command"
      line=''
    fi
    previous=$number
    if [[ $text == '$ '* ]]; then
      [ -z "$line" ] || check "$file" "$line" "$command"
      line=$number command=${text#\$ }
      : > "$work/expected"
    elif [ -n "$line" ]; then
      printf '%s\n' "$text" >> "$work/expected"
    fi
  done < <(blocks "$file")
  [ -z "$line" ] || check "$file" "$line" "$command"
  if [ "$examples" -eq 0 ]; then
    echo "$file: no example found"
    failures=$((failures + 1))
  fi
  echo "$file: $examples examples run"
done
[ "$failures" -eq 0 ]
