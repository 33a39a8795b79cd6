#!/usr/bin/env bash
# Sourced by the other scripts: a quiet Wine prefix of the build's own and a display.
#   wine_session_start   prefix made on first use, the prefix's display, wineserver and services up
#   wine_session_stop    this session ended; the last session of the prefix stops its Wine server
#                        and its display
# Every session of a prefix runs on one display, started with the prefix's Wine server and kept
# until that server stops: the server's desktop process lives on it, whichever session started
# it. That display is an Xvfb of the session's own making, so nothing the tests do reaches a
# user's display; only with KALVRO_USER_DISPLAY=1 (tools/run.sh) is $DISPLAY used, when set.
# What a session killed without its stop leaves (the server, the display, its entry) is cleaned
# up by the next session of the prefix.
# The tests and tools/wine-run.sh use build/wineprefix; tools/run.sh sets KALVRO_WINEPREFIX to a
# prefix of its own, so the program it starts never shares a Wine server with them.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KALVRO_BUILD:-$top/build}
export WINEPREFIX=${KALVRO_WINEPREFIX:-$build/wineprefix}
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
export TZ=${TZ:-UTC}
_logs="$WINEPREFIX"
# One file per running session, named by its process id, holding its identity (_ident).
_sessions="$WINEPREFIX.sessions"
# The prefix's display while its server runs: the Xvfb's identity ("-" for a user's display)
# and the display's name.
_display_file="$WINEPREFIX.display"
# Who holds the lock, and for what, for a session that has to wait for it.
_holder_file="$WINEPREFIX.lock-holder"
_registered=""

# A process as "pid:start time": a later process given the same id is not taken for it.
_ident() {
  local stat fields
  case $1 in '' | *[!0-9]*) return 1 ;; esac
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  read -ra fields <<<"${stat##*) }"
  [ "${fields[0]}" != Z ] || return 1
  echo "$1:${fields[19]}"
}

_alive() {
  case $1 in *:*) ;; *) return 1 ;; esac
  [ "$(_ident "${1%%:*}")" = "$1" ]
}

# Ends a process named by its identity, if it still runs.
_end() {
  _alive "$1" || return 0
  kill "${1%%:*}" 2>/dev/null || true
  local i
  for i in $(seq 100); do
    _alive "$1" || return 0
    sleep 0.1
  done
  kill -9 "${1%%:*}" 2>/dev/null || true
}

# Sessions of one prefix start and stop one at a time: a server being stopped is never the one a
# session starting meanwhile takes up, nor a prefix being made the one another session uses.
# Programs started under the lock are given no copy of it (9>&-), so none can hold it on.
# A session waits KALVRO_SESSION_WAIT seconds (default 900) at most, saying for whom.
_lock() {
  local limit=${KALVRO_SESSION_WAIT:-900}
  exec 9>"$WINEPREFIX.lock"
  if ! flock -n 9; then
    echo "Waiting for another session of the Wine prefix $WINEPREFIX ($(_holder)), at most $limit s." >&2
    if ! flock -w "$limit" 9; then
      echo "Gave up after $limit s: the other session ($(_holder)) still holds $WINEPREFIX.lock. If it hangs, end that process." >&2
      exec 9>&-
      return 1
    fi
  fi
  _holding "$1"
}

# What the lock is held for now, and by whom.
_holding() {
  echo "process $$, ${0##*/}, $1" >"$_holder_file"
}

_holder() {
  cat "$_holder_file" 2>/dev/null || echo "one that has only just taken the lock"
}

_unlock() {
  rm -f "$_holder_file"
  flock -u 9
  exec 9>&-
}

# Removes the entries of sessions that ended without their stop; when none of the others runs,
# stops what they left: the prefix's Wine server and its display.
_tidy() {
  local f live=""
  for f in "$_sessions"/*; do
    [ -e "$f" ] || continue
    if _alive "$(cat "$f" 2>/dev/null)"; then live=1; else rm -f "$f"; fi
  done
  [ -z "$live" ] || return 0
  timeout 60 wineserver -k >/dev/null 2>&1 9>&- || true
  if [ -f "$_display_file" ]; then
    local xvfb
    read -r xvfb _ <"$_display_file" || true
    _end "${xvfb:--}"
    rm -f "$_display_file"
  fi
}

# A new Xvfb in a process session of its own, so that an interrupt meant for the session that
# started it (Ctrl+C) leaves the display to the others; its identity and name in _display_file.
_start_xvfb() {
  local fifo pid="" num=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # The shell tells its process id, which Xvfb keeps, whether setsid forked or not.
  setsid sh -c 'echo $$ >&3; exec Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp' \
    3>"$fifo" >>"$_logs-xvfb.log" 2>&1 9>&- &
  { read -r -t 60 pid && read -r -t 60 num; } <"$fifo" || true
  rm -f "$fifo"
  case $pid in '' | *[!0-9]*) pid="" ;; esac
  if [ -z "$pid" ] || [ -z "$num" ]; then
    echo "Xvfb did not start, see $_logs-xvfb.log" >&2
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    return 1
  fi
  echo "$(_ident "$pid" || echo -) :$num" >"$_display_file"
}

_make_prefix() {
  local attempt
  for attempt in 1 2 3; do
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # A server left over from an older prefix at the same place would serve this one wrongly.
    wineserver -k >/dev/null 2>&1 9>&- || true
    timeout 300 wineboot -i >"$_logs-wineboot.log" 2>&1 9>&- || true
    timeout 120 wineserver -w 9>&- || true
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
    echo "Wine prefix not made (attempt $attempt), see $_logs-wineboot.log" >&2
  done
  [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] || { echo "No Wine prefix: giving up." >&2; return 1; }
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # Without a window manager every closed top-level window would otherwise wait 2 s.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$_logs-wineboot.log" 2>&1 9>&-
  timeout 120 wineserver -w 9>&- || true
  touch "$WINEPREFIX/.kalvro-ready"
}

_session_start() {
  _tidy
  _ident $$ >"$_sessions/$$"
  _registered=1
  local xvfb display
  # A display that died under the sessions still running is of no use to this one either.
  if [ -f "$_display_file" ] && read -r xvfb display <"$_display_file" && [ "$xvfb" != - ] && ! _alive "$xvfb"; then
    rm -f "$_display_file"
  fi
  if [ ! -f "$_display_file" ]; then
    if [ "${KALVRO_USER_DISPLAY:-}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
      echo "- $DISPLAY" >"$_display_file"
    else
      [ "${KALVRO_USER_DISPLAY:-}" != 1 ] || [ -n "${KALVRO_QUIET:-}" ] ||
        echo "No display here: using a virtual one (Xvfb)." >&2
      _start_xvfb || return 1
    fi
  fi
  read -r xvfb display <"$_display_file"
  export DISPLAY=$display
  # The tests run only on a display a session made (tests/common/TestMain.cpp).
  if [ "$xvfb" = - ]; then unset KALVRO_VIRTUAL_DISPLAY; else export KALVRO_VIRTUAL_DISPLAY=$display; fi
  if [ ! -f "$WINEPREFIX/.kalvro-ready" ]; then
    _holding "making the Wine prefix (wineboot -i, log in $_logs-wineboot.log)"
    _make_prefix || return 1
  fi
  _holding "starting the Wine server and its services (wineboot)"
  # A server that runs already (another session's) is used as it is.
  wineserver -p >>"$_logs-wineserver.log" 2>&1 9>&- || true
  local status=0
  timeout 300 wineboot >>"$_logs-wineboot.log" 2>&1 9>&- || status=$?
  [ "$status" -ne 124 ] || echo "wineboot did not finish within 300 s, see $_logs-wineboot.log" >&2
  export KALVRO_SESSION_PREFIX=$WINEPREFIX
}

wine_session_start() {
  mkdir -p "$build" "$_sessions"
  _lock starting || return 1
  local status=0
  _session_start || status=1
  _unlock
  return $status
}

wine_session_stop() {
  [ -n "$_registered" ] || return 0
  _lock stopping || return 0
  rm -f "$_sessions/$$"
  _registered=""
  _tidy
  _unlock
}
