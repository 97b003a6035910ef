#!/usr/bin/env bash
# Runs the examples of documents and compares what they print and their exit statuses, byte for
# byte, with what the documents show, in the manner of cram.
#
#   tests/examples.sh PROGRAM FILE...     (PIZZA_TEST_LAUNCHER: what starts PROGRAM, if anything;
#                                          GROFF: the groff to render a manual page with)
#
# An example is a code block whose first line begins with "$ ". In Markdown (and a plain text
# whose examples are indented as Markdown's are) that is any code block a reader sees: fenced
# with ``` or ~~~ at any indentation (as under a list item), or indented by four blanks. In a
# manual page it is a .nf/.fi or .EX/.EE block as groff renders it for the terminal, so that
# what runs is what the reader sees, every escape turned. Each "$ " line is a command for bash,
# with pipefail set and /dev/null as its standard input; the lines up to the next one, or to the
# block's end, are what it writes to standard output and standard error together, and a last
# line "[N]" is its exit status, which must be shown when it is not 0. Each command runs in a new
# empty folder of its own, with `pizza-counter` on PATH starting PROGRAM, and PIZZA_SOURCE naming
# the source tree, for an example that runs one of its scripts; it must leave that folder as
# empty as it found it, so that a reader who pastes it in a checkout leaves no file there. A block that holds a "$ " line
# but does not begin with one fails, as does a file without examples, so that no claim goes
# unchecked.
set -uo pipefail
groff=${GROFF:-groff}
program=$1
shift
# Run from other folders: a path from here must still name it.
[[ $program == /* ]] || program=$PWD/$program
PIZZA_SOURCE=$(cd "$(dirname "$0")/.." && pwd)
export PIZZA_SOURCE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexec %s %q "$@"\n' "${PIZZA_TEST_LAUNCHER:-}" "$program" \
  > "$work/bin/pizza-counter"
chmod +x "$work/bin/pizza-counter"

# The code blocks of a Markdown file, as records: "B" where one begins, "L<tab>NUMBER<tab>TEXT"
# for each of its lines (TEXT without the block's indentation), "E" where it ends. A block
# indented by four blanks begins after a blank line or a fenced block, as in CommonMark.
markdown_blocks() {
  awk '
    function strip(text, blanks) {
      while (blanks-- > 0 && substr(text, 1, 1) == " ") text = substr(text, 2)
      return text
    }
    fence != "" {
      if ($0 ~ "^ *" fence "+ *$") { print "E"; fence = ""; blank = 1; next }
      print "L\t" NR "\t" strip($0, indent); next
    }
    match($0, /^ *(```+|~~~+)/) {
      if (indented) { print "E"; indented = 0 }
      indent = match($0, /[`~]/) - 1
      fence = substr($0, indent + 1, 1) == "`" ? "```" : "~~~"
      print "B"; blank = 0; next
    }
    /^    / && (indented || blank) {
      if (!indented) { print "B"; indented = 1 }
      for (; pending > 0; pending--) print "L\t" (NR - pending) "\t"
      print "L\t" NR "\t" substr($0, 5); next
    }
    /^ *$/ { blank = 1; if (indented) pending++; next }
    { if (indented) print "E"; indented = 0; pending = 0; blank = 0 }
    END { if (fence != "" || indented) print "E" }
  ' "$1"
}

# The .nf/.fi and .EX/.EE blocks of a manual page, as records like markdown_blocks', each line
# as groff renders it for a UTF-8 terminal, as man does (-Tutf8, without bold or underline).
# A block is rendered between two marks, one rendered line to each line of it.
manual_blocks() {
  local text lines=() numbers=() rendered
  while IFS= read -r text; do
    if [ "$text" = B ]; then
      lines=() numbers=()
    elif [ "$text" = E ]; then
      [ "${#lines[@]}" -gt 0 ] || continue  # an empty block holds no example
      mapfile -t rendered < <({ printf '.TH X 1\n.nf\n@begin@\n' && printf '%s\n' "${lines[@]}" &&
        printf '@end@\n'; } | "$groff" -man -Tutf8 -P-c -P-b -P-o -P-u -rcR=1 |
        sed -n '/^ *@begin@$/,/^ *@end@$/p' | sed '1d;$d')
      if [ "${#rendered[@]}" -ne "${#lines[@]}" ]; then
        printf 'X\t%s\n' "${numbers[0]}"
        continue
      fi
      echo B
      for i in "${!lines[@]}"; do printf 'L\t%s\t%s\n' "${numbers[i]}" "${rendered[i]}"; done
      echo E
    else
      numbers+=("${text%%$'\t'*}") lines+=("${text#*$'\t'}")
    fi
  done < <(awk '/^\.(nf|EX)$/ { print "B"; inside = 1; next }
    /^\.(fi|EE)$/ { if (inside) print "E"; inside = 0; next }
    inside { print NR "\t" $0 }' "$1")
}

failures=0
# Says what is wrong at FILE:LINE, in the words given.
wrong() {
  echo "$1:$2: ${*:3}"
  failures=$((failures + 1))
}

# Runs one example: the command at FILE:LINE, then the lines it must print, the last one "[N]"
# when it must exit with status N.
check() {
  local file=$1 line=$2 command=$3 expected=0 status
  shift 3
  local output=("$@")
  if [ "${#output[@]}" -gt 0 ] && [[ ${output[-1]} =~ ^\[([0-9]+)\]$ ]]; then
    expected=${BASH_REMATCH[1]}
    unset 'output[-1]'
  fi
  [ "${#output[@]}" -eq 0 ] && : > "$work/expected" || printf '%s\n' "${output[@]}" > "$work/expected"
  mkdir "$work/run"
  (cd "$work/run" && PATH="$work/bin:$PATH" bash -o pipefail -c "$command") < /dev/null \
    > "$work/actual" 2>&1
  status=$?
  local left
  left=$(cd "$work/run" && find . -mindepth 1 -maxdepth 1 -printf ' %P')
  rm -rf "$work/run"
  examples=$((examples + 1))
  [ -z "$left" ] || wrong "$file" "$line" "the example leaves files behind:$left: \$ $command"
  if ! cmp -s "$work/expected" "$work/actual"; then
    wrong "$file" "$line" "the example's output differs: \$ $command"
    diff -u --label expected --label actual "$work/expected" "$work/actual"
  fi
  [ "$status" -eq "$expected" ] ||
    wrong "$file" "$line" "the example exits with status $status, not $expected: \$ $command"
}

# One block: its examples run, or, when it does not begin with a command but holds one, refused.
block() {
  local file=$1 i command='' line='' output=()
  if [[ ${texts[0]-} != '$ '* ]]; then
    for i in "${!texts[@]}"; do
      if [[ ${texts[i]} == '$ '* ]]; then
        wrong "$file" "${numbers[0]}" "the block holds a command, at line ${numbers[i]}, but does" \
          "not begin with one"
        return
      fi
    done
    return
  fi
  for i in "${!texts[@]}"; do
    if [[ ${texts[i]} == '$ '* ]]; then
      [ -z "$line" ] || check "$file" "$line" "$command" "${output[@]}"
      line=${numbers[i]} command=${texts[i]#\$ } output=()
    else
      output+=("${texts[i]}")
    fi
  done
  check "$file" "$line" "$command" "${output[@]}"
}

for file in "$@"; do
  examples=0
  case $file in
  *.md | *.txt) reader=markdown_blocks ;;
  *) reader=manual_blocks ;;
  esac
  while IFS= read -r record; do
    case $record in
    B) numbers=() texts=() ;;
    L*)
      record=${record#L$'\t'}
      numbers+=("${record%%$'\t'*}") texts+=("${record#*$'\t'}")
      ;;
    E) block "$file" ;;
    X*) wrong "$file" "${record#X$'\t'}" "the block has a line that groff does not render as one" ;;
    esac
  done < <("$reader" "$file")
  [ "$examples" -gt 0 ] || wrong "$file" 1 "no example found"
  echo "$file: $examples examples run"
done
[ "$failures" -eq 0 ]
