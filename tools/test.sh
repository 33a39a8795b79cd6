#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine, on a virtual display of the
# session's own (Xvfb), never on $DISPLAY.
# Extra arguments go to ctest (e.g. -R forms). Ends with ctest's summary line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
"$top/tools/build.sh"
export KALVRO_QUIET=1
. "$top/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
cd "$build"
ctest --output-on-failure "$@"
