#!/usr/bin/env bash
# Lays the sample installation (a generated template with its picture and the template index)
# into a program folder. tools/run.sh calls it inside its Wine session; alone:
#   tools/sample.sh build/Kalvro
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 <program folder>" >&2; exit 2; }
mkdir -p "$1"
target=$(cd "$1" && pwd)
"$top/tools/build.sh" --target kalvro_sample >/dev/null
. "$top/tools/wine-session.sh"
# Inside tools/run.sh its session is used; alone, a session of its own.
if [ "${KALVRO_SESSION_PREFIX:-}" != "$WINEPREFIX" ]; then
  export KALVRO_QUIET=1
  trap wine_session_stop EXIT
  wine_session_start
fi
wine "$build/tests/kalvro_sample.exe" "$(winepath -w "$target")"
