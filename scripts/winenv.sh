# Sourced by the other scripts: a private Wine prefix with a 1024x768 virtual desktop on
# its own Xvfb screen, and one wineserver kept up so each test process starts quickly.
#   winenv_start BUILD_DIR   exports WINEPREFIX, DISPLAY, WINEDEBUG, ...
#   winenv_stop

winenv_start() {
  local build=$1
  export WINEARCH=win32
  export WINEPREFIX="$build/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$build"

  local fdfile="$build/xvfb.display"
  rm -f "$fdfile"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >"$build/xvfb.log" 2>&1 &
  WINENV_XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  if [ ! -s "$fdfile" ]; then echo "winenv: Xvfb did not start" >&2; return 1; fi
  export DISPLAY=":$(head -n1 "$fdfile")"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "winenv: creating the Wine prefix in $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  # Wine's own Tahoma and Marlett (fonts-wine) are found only inside the prefix; without them
  # dialog text measures differently and the caption buttons show letters.
  local font
  for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/$font" ]; then
      cp "/usr/share/wine/fonts/$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
  done
  # The desktop is chosen when the first program of a server starts; the programs above may
  # have started one without it, so the settings take effect with a fresh server.
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p 600
  # The first program of a server starts Wine's services and the desktop, which keep its
  # output open; started here, they hold no test runner's pipes.
  wine reg query 'HKCU\Software\Wine\Explorer' >/dev/null 2>&1 || true
  echo "winenv: Wine $(wine --version) on DISPLAY=$DISPLAY"
}

winenv_stop() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${WINENV_XVFB_PID:-}" ] && kill "$WINENV_XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
