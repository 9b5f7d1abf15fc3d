#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing
# (mdbtools' programs are the peers of bench_convert and of the conversion's
# comparison in the README).
# Sourced by scripts/run, scripts/test and scripts/fuzz.
set -euo pipefail

ORVALE_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev
  qt6-l10n-tools qt6-translations-l10n
  libsqlite3-dev
  mdbtools-dev libglib2.0-dev mdbtools
  libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  valgrind
  desktop-file-utils shared-mime-info xdg-utils man-db
  abigail-tools doxygen
  qt6-documentation-tools
  python3-dev python3-pyqt6 pyqt6-dev sip-tools python3-pyqtbuild qmake6 python3-pytest
)
# The tests' third reader of Access files runs on Node.js and comes from npm
# (scripts/mdbreader): installed only where no npm is there already (Node.js
# from elsewhere brings its own).
ORVALE_NODE_PACKAGES=(nodejs npm)
# The sanitizer build (the "asan" preset) and the fuzz build compile with
# clang, whose sanitizer and libFuzzer runtimes come in libclang-rt-14-dev.
ORVALE_SANITIZER_PACKAGES=(clang-14 libclang-rt-14-dev)
ORVALE_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# orvale_install_deps [EXTRA_PACKAGE...]: the build's packages and the extras given.
orvale_install_deps() {
  local missing=()
  for p in "${ORVALE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

orvale_build() {
  local dir="$1"; shift
  cmake -S "$ORVALE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
