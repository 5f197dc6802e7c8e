#!/usr/bin/env bash
# The full soak by hand: builds, then plays 1000 calls of every outcome in turn through
# dist/moh.dll under Wine, printing progress every 100 calls and the figures at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/build.sh
source scripts/winenv.sh
winenv_start "$BUILD_DIR"
trap winenv_stop EXIT
work="$BUILD_DIR/e2e/soak-1000"
mkdir -p "$work"
cd "$work"
start=$(date +%s)
status=0
wine "$BUILD_DIR/tools/moh-host/moh-host.exe" --dist "$OLDPWD/dist" --scenario "$OLDPWD/tests/soak/soak-1000.scn" \
  --work "$work" --watchdog 3600 | grep --line-buffered -v '^\(trace\|driver\): ' || status=$?
echo "soak: $(( $(date +%s) - start )) s in all"
exit $status
