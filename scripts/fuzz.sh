#!/usr/bin/env bash
# Runs the fuzz targets of the native build for as long as one wants, one after the other:
#   bash scripts/fuzz.sh [--time SECONDS | --runs N] [TARGET...]
# Default: 600 seconds for each target. Builds into build/fuzz (override with FUZZ_BUILD_DIR),
# apart from the test command's build, so that a long run and the tests do not meet. Each
# target's output goes to build/fuzz/logs/TARGET.log, an input that found something to
# build/fuzz/findings, and the corpus a target grows stays for its next run. Ends with the
# executions each target reached, and fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time=600)
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    -*) echo "usage: fuzz.sh [--time SECONDS | --runs N] [TARGET...]" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

build=${FUZZ_BUILD_DIR:-$PWD/build/fuzz}
bash scripts/setup.sh
cmake -S tests/native -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
[ ${#targets[@]} -gt 0 ] || IFS=";" read -r -a targets < "$build/fuzz-targets.txt" || true
mkdir -p "$build/logs"

failed=0
summary=()
for name in "${targets[@]}"; do
  log="$build/logs/$name.log"
  start=$(date +%s)
  if bash tests/native/run_fuzz.sh "$build" "$name" "${limit[@]}" >"$log" 2>&1; then verdict=clean; else verdict=FOUND; failed=1; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  summary+=("$(printf '%-18s %12s executions %6ss  %s' "$name" "${runs:-?}" "$(( $(date +%s) - start ))" "$verdict")")
  echo "fuzz: ${summary[-1]}"
done
echo "fuzz: summary"
printf '  %s\n' "${summary[@]}"
[ $failed -eq 0 ] || { echo "fuzz: findings in $build/findings (logs in $build/logs)"; exit 1; }
