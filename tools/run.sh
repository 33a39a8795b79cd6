#!/usr/bin/env bash
# Installs what is missing, builds, lays out the program folder build/Kalvro/ and starts Kalvro under Wine.
#   tools/run.sh [--central] [arguments of Kalvro]
#   --central   a simulated central runs beside the program on TCP loopback (tools/central.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
central=0
args=()
for a in "$@"; do
  if [ "$a" = --central ]; then central=1; else args+=("$a"); fi
done
"$top/tools/setup.sh"
"$top/tools/build.sh" --target Kalvro
# A prefix of the program's own: the tests' sessions never stop its Wine server. The program is
# shown on the user's display, the only one of the scripts that uses it.
export KALVRO_WINEPREFIX="${KALVRO_BUILD:-$top/build}/run-wineprefix" KALVRO_USER_DISPLAY=1
. "$top/tools/wine-session.sh"
. "$top/tools/central.sh"
trap 'central_stop; wine_session_stop' EXIT
wine_session_start
app="$build/Kalvro"
mkdir -p "$app"/{FILES,FORMS,INDEX,LOG,PICTURES,HELP,Convert}
cp "$build/Kalvro.exe" "$app/"
[ -x "$top/tools/sample.sh" ] && "$top/tools/sample.sh" "$app"
if [ "$central" = 1 ]; then central_start; fi
cd "$app"
wine ./Kalvro.exe ${args[@]+"${args[@]}"}
