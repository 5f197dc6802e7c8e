#!/usr/bin/env bash
# The benchmark: installs what is missing, builds, and runs build/bench/moh-bench.exe against a
# private copy of dist/ under Wine in Xvfb. Prints one table (each figure against a floor taken
# in the same run) and writes build/bench/bench.csv and bench.png; the run before stays in
# bench-previous.csv for comparison. Takes about two minutes. Extra arguments go to the bench
# (--calls N, --latency-calls N, --idle SECONDS).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
export BUILD_DIR=${BUILD_DIR:-$ROOT/build}
bash scripts/setup.sh
mkdir -p "$BUILD_DIR"
echo "bench: building (log in $BUILD_DIR/build.log)"
bash scripts/build.sh >"$BUILD_DIR/build.log" 2>&1 || { tail -n 40 "$BUILD_DIR/build.log"; exit 1; }
OUT=$BUILD_DIR/bench
rm -rf "$OUT/dist"
cp -r "$ROOT/dist" "$OUT/dist"
source scripts/winenv.sh
winenv_start "$BUILD_DIR"
trap winenv_stop EXIT
cd "$OUT"
# Wine's sound driver finds no card here and says so through ALSA; nothing is heard either way.
wine "$OUT/moh-bench.exe" --dist "$(winepath -w "$OUT/dist")" --floor-dll "$(winepath -w "$OUT/bench-floor.dll")" \
    --out "$(winepath -w "$OUT")" "$@" 2> >(grep -v '^ALSA lib' >&2)
