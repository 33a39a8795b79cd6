#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder build/Kalvro/ and starts Kalvro under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
"$top/tools/build.sh" --target Kalvro
. "$top/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start
app="$build/Kalvro"
mkdir -p "$app"/{FILES,FORMS,INDEX,LOG,PICTURES,HELP,Convert}
cp "$build/Kalvro.exe" "$app/"
[ -x "$top/tools/sample.sh" ] && "$top/tools/sample.sh" "$app"
cd "$app"
wine ./Kalvro.exe "$@"
