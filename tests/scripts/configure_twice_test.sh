#!/usr/bin/env bash
# The build command configures a build folder every time: the second time, as the first, CMake
# has nothing to warn about (it once warned that the toolchain file given again was unused).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for pass in first second; do
  if ! BUILD_DIR=$folder bash "$root/scripts/configure.sh" >"$folder/$pass.log" 2>&1; then
    cat "$folder/$pass.log"; echo "FAIL: the $pass configure failed"; exit 1
  fi
  if grep -q "CMake Warning" "$folder/$pass.log"; then
    cat "$folder/$pass.log"; echo "FAIL: the $pass configure warned"; exit 1
  fi
done
grep -q "^CMAKE_TOOLCHAIN_FILE" "$folder/CMakeCache.txt" || { echo "FAIL: no toolchain in the cache"; exit 1; }
echo "configured twice without a warning"
