#!/usr/bin/env bash
# The manual page given (gzipped or not) has no groff warning, and no word broken at a line's end
# as man shows it (the quoted texts unchanged).
#   tests/page_lint.sh PAGE        (GROFF, MAN: the tools, else their defaults)
set -uo pipefail
page=$1
tools=$(dirname "$0")/../cmake/tools.sh
groff=$("$tools" path GROFF) man=$("$tools" path MAN)
zcat -f "$page" > /dev/null || exit 1
said=$({ zcat -f "$page" | "$groff" -man -ww -z; } 2>&1)
[ -z "$said" ] || { echo "make lint-page: groff warns of the manual page: $said" >&2; exit 1; }
if MANWIDTH=80 "$man" -l "$page" 2> /dev/null | grep -nE '[[:alpha:]](-|‐)$'; then
  echo "make lint-page: the manual page breaks the words above" >&2
  exit 1
fi
