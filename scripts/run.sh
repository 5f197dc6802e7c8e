#!/usr/bin/env bash
# The main job: installs what is missing, builds, and plays a scenario through moh-host
# (the host and modem simulator) against dist/, printing the trace, the driver requests and
# the prompts. Pictures the scenario takes land in build/run/.
#   bash scripts/run.sh [SCENARIO]     default: default.scn
# SCENARIO is a file, or the name of one of tools/moh-host/scenarios/, with or without ".scn"
# (call-log.scn, call-log).
set -euo pipefail
FROM=$PWD
cd "$(dirname "$0")/.."
ROOT=$PWD
export BUILD_DIR=${BUILD_DIR:-$ROOT/build}
source scripts/scenario.sh
SCENARIO=$(scenario_path "${1:-default.scn}" "$FROM") || exit 2

bash scripts/setup.sh
mkdir -p "$BUILD_DIR"
echo "run: building (log in $BUILD_DIR/build.log)"
bash scripts/build.sh >"$BUILD_DIR/build.log" 2>&1 || { tail -n 40 "$BUILD_DIR/build.log"; exit 1; }
source scripts/winenv.sh
winenv_start "$BUILD_DIR"
trap winenv_stop EXIT
mkdir -p "$BUILD_DIR/run"
cd "$BUILD_DIR/run"
set +e
wine "$BUILD_DIR/tools/moh-host/moh-host.exe" --dist "$ROOT/dist" --scenario "$SCENARIO"
code=$?
set -e
exit $code
