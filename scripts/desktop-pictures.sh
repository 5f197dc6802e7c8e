#!/usr/bin/env bash
# Plays the scenarios that drive the plug-in through the real desktop (tests/e2e/desktop_*.scn)
# and copies the pictures they take (desktop-*.png) into docs/pictures/ (or the folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
out=$(realpath -m "${1:-docs/pictures}")
mkdir -p "$out"
rm -f "$BUILD_DIR"/e2e/desktop_*/desktop-*.png
bash scripts/test.sh -R '^e2e\.desktop_'
cp "$BUILD_DIR"/e2e/desktop_*/desktop-*.png "$out/"
ls "$out"/desktop-*.png
