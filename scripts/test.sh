#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test under Wine in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/build.sh
source scripts/winenv.sh
winenv_start "$BUILD_DIR"
trap winenv_stop EXIT
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 300 "$@"
