#!/usr/bin/env bash
# Builds, then renders every window of the plug-in at 96, 120 and 144 DPI, in English and in
# German (names ending in -de), into docs/pictures/ (or the folder given), where a change to a
# picture shows in the diff for a person to judge. The German pictures are taken under a German
# locale, as a German user sees them: dates and times in German formats, the system's own
# buttons (the settings sheet's Cancel) in German. DPIS="96 120" picks other sizes (the
# pictures at 96 DPI have no suffix, the others end in -<dpi>dpi).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-$PWD/build}
# Only what the pictures need: the help file shows the pictures, so it is built from them later.
bash scripts/build.sh render-dialogs mohrc_de >/dev/null
source scripts/winenv.sh
winenv_start "$BUILD_DIR" >/dev/null
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
# The tool switches Wine's theme off for its high-contrast pictures, and Wine keeps it off.
theme_on() {
  wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 1 /f >/dev/null 2>&1
}
trap 'set_dpi 96; theme_on; winenv_stop' EXIT
out=$(realpath -m "${1:-docs/pictures}")
mkdir -p "$out"
tool="$BUILD_DIR/tools/render-dialogs.exe"
dll=$(winepath -w "$PWD/dist/mohrc.dll")
wout=$(winepath -w "$out")
# German: a copy of the plug-in folder with the German files (resource module, about file, help)
# in the English ones' place, as the installer lays it out.
german="$BUILD_DIR/pictures-de-dist"
rm -rf "$german"
cp -r "$PWD/dist" "$german"
cp -r "$PWD/dist/languages/de/." "$german/"
dll_de=$(winepath -w "$german/mohrc.dll")
status=0
for dpi in ${DPIS:-96 120 144}; do
  set_dpi $dpi
  suffix=""
  [ $dpi = 96 ] || suffix="-${dpi}dpi"
  wine "$tool" --dll "$dll" --out "$wout" --suffix "$suffix" | tr -d '\r' | grep -v '^dpi' || status=1
  theme_on
  LC_ALL=de_DE.UTF-8 wine "$tool" --dll "$dll_de" --out "$wout" --suffix "-de$suffix" | tr -d '\r' | grep -v '^dpi' || status=1
  theme_on
done
# The tool prints Windows paths; give the Unix ones.
ls "$out"/*.png
exit $status
