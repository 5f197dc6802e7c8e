#!/usr/bin/env bash
# Runs one fuzz target of the native build over its seeds and its growing corpus:
#   run_fuzz.sh NATIVE_BUILD_DIR NAME [libFuzzer options, e.g. -max_total_time=3 or -runs=10000000]
# Exits non-zero on any finding; the input that found it is kept in NATIVE_BUILD_DIR/findings.
set -euo pipefail
build=$1
name=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$build/corpus/$name" "$build/findings"
options=(-artifact_prefix="$build/findings/$name-" -print_final_stats=1 -timeout=10)
[ -f "$here/fuzz/$name.dict" ] && options+=(-dict="$here/fuzz/$name.dict")
exec "$build/fuzz_$name" "${options[@]}" "$@" "$build/corpus/$name" "$build/seeds/$name"
