#!/usr/bin/env bash
# Builds the package, then walks through the setup and its uninstaller on the Wine desktop with
# real keys, in English and in German (under a German locale, names ending in -de), and saves a
# picture of every page into docs/pictures/ (or the folder given). It installs into the default
# folder of the build's Wine prefix and removes the plug-in again; run it on its own, not while
# the tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
bash scripts/build.sh package_plugin installer-pictures >/dev/null
source scripts/winenv.sh
winenv_start "$BUILD_DIR" >/dev/null
trap winenv_stop EXIT
out=$(realpath -m "${1:-docs/pictures}")
mkdir -p "$out"
setup=$(ls "$BUILD_DIR"/package/ovira-modem-on-hold-*-setup.exe | head -n1)
tool="$BUILD_DIR/tools/installer-pictures.exe"
status=0
wine "$tool" --setup "$(winepath -w "$setup")" --out "$(winepath -w "$out")" | tr -d '\r' || status=1
LC_ALL=de_DE.UTF-8 wine "$tool" --setup "$(winepath -w "$setup")" --out "$(winepath -w "$out")" --suffix -de \
  | tr -d '\r' || status=1
exit $status
