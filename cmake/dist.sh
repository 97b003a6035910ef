#!/usr/bin/env bash
# `make dist`: BUILD/pizza-counter-<version>.tar.gz, the committed files of HEAD in one folder, the
# same bytes whatever the user's git settings: archived from a bare clone that reads no settings.
#   cmake/dist.sh BUILD         (GIT: the git to run, else git)
set -euo pipefail
build=$(realpath -m "$1")
cd "$(dirname "$0")/.."
git=$(cmake/tools.sh path GIT)
version=$(sed -n 's/^project(pizza_counter VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
plain_git() {
  env -u GIT_CONFIG_PARAMETERS -u GIT_CONFIG_COUNT GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null \
    "$git" "$@"
}
rm -rf "$build/dist.git" && mkdir -p "$build"
plain_git clone -q --bare --shared --template= . "$build/dist.git"
plain_git -C "$build/dist.git" archive --format=tar.gz --prefix="pizza-counter-$version/" \
  -o "$build/pizza-counter-$version.tar.gz" "$("$git" rev-parse HEAD)"
rm -rf "$build/dist.git"
