# Helpers of the shell tests, sourced by them.

# The tool of a setting of cmake/tools.txt: the one that the setting names, else its default.
tool() { "$(dirname "${BASH_SOURCE[0]}")/../cmake/tools.sh" path "$1"; }

fail() {
  echo "FAIL: $*"
  exit 1
}

# What a failed make wrote to standard error, in the file given, but for make's own line on the
# failed recipe.
said() { grep -v -E '^make(\[[0-9]+\])?: \*\*\*' "$1" || true; }

# A folder as it is: every path with its type, mode, size and link target, then every file's
# checksum, sorted, so that two snapshots differ when anything in it changed. Paths matching the
# pattern given are left out.
snapshot() {  # folder [pattern to leave out]
  local skip=()
  [ -z "${2-}" ] || skip=(-path "$2" -prune -o)
  (cd "$1" && find . "${skip[@]}" -printf '%p %y %m %s %l\n' | sort &&
    find . "${skip[@]}" -type f -exec sha256sum {} + | sort -k 2)
}

# make, with nothing of a make that runs this test reaching it: its jobserver, and the settings
# given on its command line, which make puts in the environment. As a command, for what runs
# one (timeout, as_nobody): "${clean_make[@]}" ARGUMENTS.
clean_make=(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u BUILD -u CMAKE_FLAGS -u ARCH -u DESTDIR
  -u PREFIX make)
run_make() { "${clean_make[@]}" "$@"; }

# Runs a command as the user nobody, with a home folder of its own, for what only a user who is
# not root meets (a folder that is not theirs, a read-only one). Where that cannot be, it says
# why on standard output and returns 2: run as a user already, or without setpriv.
as_nobody() {  # home folder, command...
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped as another user: this test runs as one already"
    return 2
  elif ! command -v setpriv > /dev/null; then
    echo "skipped as another user: no setpriv (Debian package util-linux)"
    return 2
  fi
  mkdir -p "$1" && chown nobody "$1"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$1" "${@:2}"
}
