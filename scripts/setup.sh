#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine: the MinGW cross
# compiler and its zlib, Wine (32-bit) with its fonts, Xvfb, ImageMagick, the help compiler and
# NSIS, and clang 14 with its sanitizer and libFuzzer runtimes for the native build, and the
# German locale the German pictures are taken under. Does nothing for what is already there.
set -euo pipefail

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686)
command -v i686-w64-mingw32-windres   >/dev/null || need+=(binutils-mingw-w64-i686)
command -v wine     >/dev/null || need+=(wine)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
dpkg -s wine64      >/dev/null 2>&1 || need+=(wine64)
command -v Xvfb     >/dev/null || need+=(xvfb)
command -v xauth    >/dev/null || need+=(xauth)
command -v cmake    >/dev/null || need+=(cmake)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
[ -x /usr/bin/import ] || need+=(imagemagick)
command -v clang++-14 >/dev/null || need+=(clang-14)
# The AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer runtimes.
compgen -G '/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a' >/dev/null || need+=(libclang-rt-14-dev)
# The Windows installer is built with NSIS.
command -v makensis >/dev/null || need+=(nsis)
# chmcmd compiles the help file; chmls reads it back for its test.
dpkg -s fp-utils-3.2.2 >/dev/null 2>&1 || need+=(fp-utils-3.2.2)
# zlib for MinGW: the tools' PNG writer deflates with it.
[ -f /usr/i686-w64-mingw32/lib/libz.a ] || need+=(libz-mingw-w64-dev)
# Wine's own Tahoma and Marlett: dialogs then measure and draw as on Windows.
dpkg -s fonts-wine  >/dev/null 2>&1 || need+=(fonts-wine)
# The German pictures are taken under a German locale (its dates and times, the system's own
# buttons in German); the locale's sources come with the locales package.
dpkg -s locales     >/dev/null 2>&1 || need+=(locales)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  echo "setup: done"
fi
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8'; then
  echo "setup: generating the locale de_DE.UTF-8"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
