#!/usr/bin/env bash
# Wine sessions of one prefix (tools/wine-session.sh), in a prefix of the test's own:
# - a test program runs on the session's virtual display, never on the display it was started with;
# - the prefix's display outlives the session that started it while another session runs windows;
# - what a killed session left (its display, the Wine server) and the entry of a dead session
#   whose process id was given again are cleaned up by the next session;
# - a session waits for the prefix's lock a limited time and says for whom.
#   tests/tools/test_sessions.sh <build folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)

# One session, run by the test in the background: started, its display written to <name>.display,
# the command run in it ("hold": until <name>.go exists), stopped.
if [ "${1:-}" = --session ]; then
  name=$2
  shift 2
  . "$top/tools/wine-session.sh"
  trap wine_session_stop EXIT
  wine_session_start || exit 1
  echo "$DISPLAY" >"$name.display"
  if [ "$1" = hold ]; then
    until [ -e "$name.go" ]; do sleep 0.1; done
  else
    "$@"
  fi
  exit
fi

build=$(cd "${1:?usage: $0 <build folder>}" && pwd)
export KALVRO_BUILD=$build KALVRO_QUIET=1
# Made on first use and kept: the sessions here stop its server, never the suite's.
export KALVRO_WINEPREFIX=$build/sessions-wineprefix
prefix=$KALVRO_WINEPREFIX
work=$(mktemp -d)
passed=0
failed=0
started=()

finish() {
  local p
  for p in ${started[@]+"${started[@]}"}; do kill "$p" 2>/dev/null || true; done
  # A last session stops what is left of the prefix's server and display.
  bash "$0" --session "$work/tidy" true >/dev/null 2>&1
  rm -rf "$work"
}
trap finish EXIT

check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what" >&2
  fi
}

# Waits for a state, as long as a slow machine may need.
until_true() {
  local i
  for i in $(seq 1800); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

session() {
  bash "$0" --session "$work/$1" "${@:2}" >"$work/$1.log" 2>&1 &
  started+=($!)
}

has_display() { [ -s "$work/$1.display" ]; }

# Processes of the prefix whose command line holds a text: Wine's processes carry its WINEPREFIX.
prefix_pids() {
  local f
  for f in $(grep -lzxF "WINEPREFIX=$prefix" /proc/[0-9]*/environ 2>/dev/null); do
    f=${f%/environ}
    { tr '\0' ' ' <"$f/cmdline"; } 2>/dev/null | grep -qF -- "$1" && echo "${f#/proc/}"
  done
  return 0
}
server() { prefix_pids wineserver; }
desktop() { prefix_pids 'explorer.exe /desktop'; }
no_server() { [ -z "$(server)" ]; }
one_desktop() { [ "$(desktop | wc -l)" -eq 1 ]; }
# At least this many Notepad windows shown on the prefix's display.
notepads() {
  [ "$(DISPLAY=$(cat "$work/first.display") xdotool search --onlyvisible --name Notepad 2>/dev/null | wc -l)" -ge "$1" ]
}

# The Xvfb the prefix's display file names; empty without one.
display_xvfb() { [ -f "$prefix.display" ] && read -r x _ <"$prefix.display" && echo "$x"; }
running() { [ -n "$1" ] && [ -e "/proc/${1%%:*}" ] && [ "$(awk '{print $22}' "/proc/${1%%:*}/stat" 2>/dev/null)" = "${1#*:}" ]; }
stopped() { ! running "$1"; }

# 1. The display a program is started with is never the one its windows go to.
out=$(DISPLAY=:4711 bash "$top/tools/wine-run.sh" cmd /c echo %DISPLAY% 2>&1 | tr -d '\r')
check "tools/wine-run.sh gives the program a display of its own, not \$DISPLAY ($out)" \
  bash -c '[[ "$1" =~ ^:[0-9]+$ ]] && [ "$1" != :4711 ]' _ "$out"
session direct bash -c "DISPLAY=:4711 wine '$build/tests/test_link.exe' --gtest_filter='LinkClock*'; echo \"exit \$?\""
wait "${started[-1]}"
check "a test program started on another display than its session's refuses to run" \
  grep -q "exit 2" "$work/direct.log"
check "and says why" grep -q "virtual display of their own" "$work/direct.log"

# 2. The first session puts up windows, so the prefix's desktop process starts on its display;
# a second one puts up windows too; the first stops.
session first bash -c 'wine notepad & echo $! >"$0.notepad"; until [ -e "$0.go" ]; do sleep 0.1; done; kill $(cat "$0.notepad")' "$work/first"
first=${started[-1]}
until_true has_display first
check "the first session's window is shown" until_true notepads 1
session second bash -c 'wine notepad & echo $! >"$0.notepad"; until [ -e "$0.go" ]; do sleep 0.1; done
  wine "$1/tests/test_framework.exe" --gtest_filter="OwnedWindows*" --gtest_brief=1 >"$0.windows" 2>&1
  echo "windows $?" >>"$0.windows"; kill $(cat "$0.notepad")' "$work/second" "$build"
until_true has_display second
check "both sessions on the prefix's one display" cmp -s "$work/first.display" "$work/second.display"
check "the second session's window is shown" until_true notepads 2
# A desktop process that had no more programs to serve may still be on its way out.
check "one desktop process serves both" until_true one_desktop
desktop_before=$(desktop)
touch "$work/first.go"
wait "$first"
check "the first session has stopped cleanly" test $? -eq 0
check "the desktop process outlives the session that started it ($desktop_before, now $(desktop))" \
  test "$(desktop)" = "$desktop_before"
check "the second session's program still runs" kill -0 "$(cat "$work/second.notepad")"
touch "$work/second.go"
wait "${started[-1]}"
check "windows work in the second session after the first stopped" grep -q "windows 0" "$work/second.windows"
check "the last session out stops the server" until_true no_server

# 3. A session killed without its stop leaves the display and the server; the next one ends both.
session killed hold
until_true has_display killed
left_xvfb=$(display_xvfb)
left_server=$(server)
check "the killed session had its display and server" test -n "$left_xvfb" -a -n "$left_server"
kill -9 "${started[-1]}"
wait "${started[-1]}" 2>/dev/null
check "the display is left running" running "$left_xvfb"
session next hold
until_true has_display next
check "the next session ends the display left behind" until_true stopped "$left_xvfb"
check "and the server left behind" bash -c '! kill -0 "$1" 2>/dev/null' _ "$left_server"
check "and runs on a display of its own" test "$(display_xvfb)" != "$left_xvfb"
check "the killed session's entry is gone" test "$(ls "$prefix.sessions" | wc -l)" -eq 1
next_xvfb=$(display_xvfb)
touch "$work/next.go"
wait "${started[-1]}"
check "the last session out ends its display" until_true stopped "$next_xvfb"

# 4. A dead session's entry whose process id now names another process.
sleep 600 &
other=$!
started+=("$other")
echo "$other:1" >"$prefix.sessions/$other"
bash "$0" --session "$work/after" true >"$work/after.log" 2>&1
check "the entry of a dead session is not taken for a running one" test ! -e "$prefix.sessions/$other"
check "so the last session out stops the server" until_true no_server
kill "$other"

# 5. A session waits for the prefix's lock a limited time and says for whom.
(
  flock 9
  echo "process 4242, stuck.sh, making the Wine prefix (wineboot -i)" >"$prefix.lock-holder"
  until [ -e "$work/unlock" ]; do sleep 0.1; done
  rm -f "$prefix.lock-holder"
) 9>"$prefix.lock" &
started+=($!)
until_true test -s "$prefix.lock-holder"
KALVRO_SESSION_WAIT=1 bash "$0" --session "$work/waiting" true >"$work/waiting.log" 2>&1
check "a session that cannot have the lock in time fails" test $? -ne 0
check "saying whom it waited for" grep -q "stuck.sh, making the Wine prefix" "$work/waiting.log"
check "and for how long" grep -q "Gave up after 1 s" "$work/waiting.log"
check "it ran nothing" test ! -e "$work/waiting.display"
touch "$work/unlock"
wait "${started[-1]}"

for f in "$work"/*.log; do
  [ "$failed" -eq 0 ] || { echo "--- ${f##*/}"; cat "$f"; } >&2
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
