#!/usr/bin/env bash
# Configures build/ (override with BUILD_DIR) for the MinGW cross build. The toolchain file is
# given only to a new build folder: CMake reads it once, and given again it warns that it is unused.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-$PWD/build}
toolchain=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake)
cmake -S . -B "$BUILD_DIR" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release
