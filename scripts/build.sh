#!/usr/bin/env bash
# Configures and builds everything into build/ (override with BUILD_DIR); dist/ gets the result.
# Arguments, when given, are the targets to build instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/setup.sh
BUILD_DIR=$BUILD_DIR bash scripts/configure.sh >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target "$@"
else
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
