#!/usr/bin/env bash
# Sourced by the other scripts: a quiet Wine prefix of the build's own and a display.
#   wine_session_start   prefix made on first use, Xvfb when needed, wineserver and services up
#   wine_session_stop    everything started here stopped again
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KALVRO_BUILD:-$top/build}
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
export TZ=${TZ:-UTC}
_xvfb_pid=""

wine_session_start() {
  mkdir -p "$build"
  if [ ! -f "$WINEPREFIX/.kalvro-ready" ]; then
    local attempt
    for attempt in 1 2 3; do
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
      # A server left over from an older prefix at the same place would serve this one wrongly.
      wineserver -k >/dev/null 2>&1 || true
      wineboot -i >"$build/wineboot.log" 2>&1 || true
      wineserver -w
      [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
      echo "Wine prefix not made (attempt $attempt), see $build/wineboot.log" >&2
    done
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] || { echo "No Wine prefix: giving up." >&2; return 1; }
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Without a window manager every closed top-level window would otherwise wait 2 s.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$build/wineboot.log" 2>&1
    wineserver -w
    touch "$WINEPREFIX/.kalvro-ready"
  fi
  if [ -z "${DISPLAY:-}" ] || [ "${KALVRO_XVFB:-}" = 1 ]; then
    [ -n "${KALVRO_QUIET:-}" ] || echo "No display here: using a virtual one (Xvfb)." >&2
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$build/xvfb.log" 2>&1 &
    _xvfb_pid=$!
    local num
    read -r num <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$num"
  fi
  wineserver -p >"$build/wineserver.log" 2>&1
  wineboot >>"$build/wineboot.log" 2>&1 || true
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$_xvfb_pid" ]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
  fi
}
