#!/usr/bin/env bash
# Runs one program of the build under Wine in the build's prefix, on the prefix's virtual display
# (Xvfb), never on $DISPLAY, e.g.
#   tools/wine-run.sh build/tests/test_forms.exe --gtest_filter='MemoryImage*'
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export KALVRO_QUIET=1
. "$top/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
wine "$@"
