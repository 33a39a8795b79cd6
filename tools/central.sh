#!/usr/bin/env bash
# Sourced by tools/run.sh for "--central": the simulated central (tests/sim/central_sim.py) on
# TCP loopback beside the program, as the sample installation's central ("KD 375  V1.0") with a
# few log records, and the program's TCP/IP settings ("IP-ADDR", "IP-PORT") pointing at it.
# The central accepts the ID code 123456.
#   central_start   after wine_session_start (the settings go into the run's Wine prefix)
#   central_stop    the simulator stopped again
_central_pid=""
central_id_code=123456

# One control command; fails unless the simulator answers OK.
_central_command() {
  python3 - "$1" "$2" <<'PY'
import socket, sys
conn = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
f = conn.makefile("rw", encoding="latin-1", newline="\n")
f.write(sys.argv[2] + "\n")
f.flush()
for line in f:
    line = line.rstrip("\n")
    if line == "OK":
        sys.exit(0)
    if not line.startswith("= "):
        sys.exit("central: %s: %s" % (sys.argv[2], line))
sys.exit("central: no answer to " + sys.argv[2])
PY
}

central_start() {
  local log="$build/central.log" ready="" tcp control
  python3 "$top/tests/sim/central_sim.py" --port "${KALVRO_CENTRAL_PORT:-0}" --control-port 0 >"$log" 2>&1 &
  _central_pid=$!
  for _ in $(seq 100); do
    ready=$(grep -m1 '^READY ' "$log" 2>/dev/null || true)
    [ -n "$ready" ] && break
    kill -0 "$_central_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$ready" ] || { echo "The simulated central did not start, see $log" >&2; return 1; }
  tcp=$(sed -n 's/.* tcp=\([0-9]*\).*/\1/p' <<<"$ready")
  control=$(sed -n 's/.* control=\([0-9]*\).*/\1/p' <<<"$ready")
  _central_command "$control" "SET name KD 375  V1.0"
  _central_command "$control" "SET idcode $central_id_code"
  # Switching on, an intrusion alarm in section 3, switching off (user 1), December 2026.
  _central_command "$control" "LOG ADD 10001E080F0C1A01FFFFFFFFFFFFFFFF"
  _central_command "$control" "LOG ADD 010005140F0C1A0003FFFFFFFFFFFFFF"
  _central_command "$control" "LOG ADD 11002D06100C1A01FFFFFFFFFFFFFFFF"
  wine reg add 'HKCU\Software\Drelix\Kalvro' /v IP-ADDR /d 127.0.0.1 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Drelix\Kalvro' /v IP-PORT /d "$tcp" /f >/dev/null 2>&1
  echo "Simulated central \"KD 375  V1.0\" on 127.0.0.1:$tcp (control port $control, ID code $central_id_code)."
}

central_stop() {
  if [ -n "$_central_pid" ]; then
    kill "$_central_pid" 2>/dev/null || true
    wait "$_central_pid" 2>/dev/null || true
    _central_pid=""
  fi
}
