#!/usr/bin/env bash
# Sourced by the other scripts: a quiet Wine prefix of the build's own and a display.
#   wine_session_start   prefix made on first use, Xvfb when needed, wineserver and services up
#   wine_session_stop    this session's Xvfb stopped; the prefix's Wine server too, unless another
#                        session of the same prefix still runs (the last one out stops it)
# The tests and tools/wine-run.sh use build/wineprefix; tools/run.sh sets KALVRO_WINEPREFIX to a
# prefix of its own, so the program it starts never shares a Wine server with them.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KALVRO_BUILD:-$top/build}
export WINEPREFIX=${KALVRO_WINEPREFIX:-$build/wineprefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
export TZ=${TZ:-UTC}
_xvfb_pid=""
_logs="$WINEPREFIX"
# One file per running session, named by its process id.
_sessions="$WINEPREFIX.sessions"

# Sessions of one prefix start and stop one at a time: a server being stopped is never the one a
# session starting meanwhile takes up, nor a prefix being made the one another session uses.
# Programs started under the lock are given no copy of it (9>&-), so none can hold it on.
_lock() {
  exec 9>"$WINEPREFIX.lock"
  flock 9
}
_unlock() {
  flock -u 9
  exec 9>&-
}

# Whether a session other than this one still runs; files of sessions that ended without their
# stop are removed on the way.
_other_sessions() {
  local f
  for f in "$_sessions"/*; do
    [ -e "$f" ] || continue
    if kill -0 "${f##*/}" 2>/dev/null; then return 0; fi
    rm -f "$f"
  done
  return 1
}

wine_session_start() {
  mkdir -p "$build" "$_sessions"
  _lock
  touch "$_sessions/$$"
  if [ ! -f "$WINEPREFIX/.kalvro-ready" ]; then
    local attempt
    for attempt in 1 2 3; do
      rm -rf "$WINEPREFIX"
      mkdir -p "$WINEPREFIX"
      # A server left over from an older prefix at the same place would serve this one wrongly.
      wineserver -k >/dev/null 2>&1 9>&- || true
      wineboot -i >"$_logs-wineboot.log" 2>&1 9>&- || true
      wineserver -w
      [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
      echo "Wine prefix not made (attempt $attempt), see $_logs-wineboot.log" >&2
    done
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] || { echo "No Wine prefix: giving up." >&2; _unlock; return 1; }
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Without a window manager every closed top-level window would otherwise wait 2 s.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$_logs-wineboot.log" 2>&1 9>&-
    wineserver -w
    touch "$WINEPREFIX/.kalvro-ready"
  fi
  if [ -z "${DISPLAY:-}" ] || [ "${KALVRO_XVFB:-}" = 1 ]; then
    [ -n "${KALVRO_QUIET:-}" ] || echo "No display here: using a virtual one (Xvfb)." >&2
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$_logs-xvfb.log" 2>&1 9>&- &
    _xvfb_pid=$!
    local num
    read -r num <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$num"
  fi
  # A server that runs already (another session's) is used as it is.
  wineserver -p >>"$_logs-wineserver.log" 2>&1 9>&- || true
  wineboot >>"$_logs-wineboot.log" 2>&1 9>&- || true
  _unlock
}

wine_session_stop() {
  _lock
  rm -f "$_sessions/$$"
  if ! _other_sessions; then wineserver -k >/dev/null 2>&1 9>&- || true; fi
  _unlock
  if [ -n "$_xvfb_pid" ]; then
    kill "$_xvfb_pid" 2>/dev/null || true
    wait "$_xvfb_pid" 2>/dev/null || true
  fi
}
