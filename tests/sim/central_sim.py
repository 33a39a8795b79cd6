#!/usr/bin/env python3
"""Simulated alarm central for the link tests (Python 3, standard library only).

Serves the central's side of the packet protocol on TCP loopback and on a pty
(optionally behind a simulated modem), keeps a memory image and an event log,
injects faults on demand and records what it received.

Start:
  central_sim.py [--port N] [--pty] [--com-link PATH] [--serial direct|modem]
                 [--baud N] [--control-port N | --report-to PORT] [--self-test]
  --port        TCP port of the central on 127.0.0.1 (0: any free port; default 0)
  --no-tcp      no TCP listener
  --pty         create a pty pair; the program opens the slave side
  --com-link    make PATH a symlink to the pty slave (e.g. $WINEPREFIX/dosdevices/com7);
                removed again at exit
  --report-to   connect to 127.0.0.1:PORT, send the READY line and take control
                commands on that connection; the simulator exits when it closes
  --control-port  listen for control connections on 127.0.0.1:PORT (0: any)
  --self-test   check the packet code against the protocol's reference values and exit
On start one line goes to stdout (and first over --report-to):
  READY tcp=<port> control=<port> pty=<path>        (0 / "-" when not served)

Control channel: one command per line; the reply is zero or more lines starting
with "= " and then one line "OK" or "ERR <text>".
  PING                         alive?
  RESET                        defaults, empty memory and log, no faults, no records;
                               whatever the central was doing is abandoned
  CLEAR                        forget the records only
  SET <key> <value>            settings (value = rest of the line):
      name (16 chars), namecode, keepalive 0|1, idcode, refuse_id 0|1,
      fileid (16 hex digits, empty: a log read starts with 0x03), erase_ms,
      ack_timeout_ms, tx_retries, rx_gap_ms, baud (pty only; 0: no pacing), frame_bits,
      serial direct|modem, dial connect|nocarrier|busy|none, dial_ms,
      keepalive_answer ack|none|junk, readall "<start> <end>" (empty: stored blocks),
      readorder up|down (a read's blocks in ascending or descending address order)
  GET <key>                    a counter (end keepalive logons accepted refused erases
                               reads logreads writes names hangups connections dials
                               naks_sent naks_received partials closed), a last value
                               (idcode idraw clock clockraw dialled readcmd) or a setting
  MEM PUT <addr> <32 hex> | MEM GET <addr> | MEM COUNT | MEM CLEAR | MEM DUMP
  MEM FILL <start> <count> <seed>   count blocks of a fixed pattern
  LOG ADD <32 hex> [number] | LOG CLEAR | LOG COUNT   (ADD: the newest event; a log
                               read sends the newest record first. number: unpacked value
                               sent in the address field; default 16 x the place in the read)
  FAULT <kind> [n=1] [skip=0] [cmd=<code>] [ms=0] [pos=10] | FAULT CLEAR | FAULTS
      on packets the central receives (cmd = the program's command):
        nak, noanswer, late (answer after ms), junk (a stray byte before the answer),
        droprx / insertrx (a byte lost / added at pos on the way in),
        closerx / resetrx (drop the TCP connection instead of answering)
      on packets the central sends (cmd = the central's command), per transmission:
        badsum (damaged differently each time), badsame (the same damage each time),
        drop / insert (a byte at pos), repeat (sent twice back to back),
        delay (sent after ms), close / reset (connection dropped instead),
        notx (not sent: the central falls silent in that sequence)
      n: how many matching packets; skip: matching packets to let pass first
  PRESS_RESET                  the central sends its name unasked (the reset button)
  LINE                         the pty's settings: baud parity bits stop crtscts ixon ixoff
                               (parity: none, or odd/even when the program asked for a check)
  LINE SET <flag>...           set crtscts / ixon / ixoff, as another program might leave them
  SEND <hex>                   raw bytes onto the pty line at once
  RECEIVED [cmd] | SENT [cmd] | EVENTS | MODEM   what was received / sent / happened /
                               the modem's command lines
  WAIT <counter> <value> <ms>  until the counter reaches the value (ERR timeout); a command's
                               counter goes up once the command has been carried out
  QUIET <ms> [<max ms>]        until no byte has moved on any line for ms and every line waits
                               for a new packet with nothing unread (default max 10000)
  SELFTEST                     the packet self-test
  QUIT                         end the simulator
"""

import argparse
import os
import select
import signal
import socket
import sys
import termios
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sim_packet  # noqa: E402
from sim_control import Control  # noqa: E402
from sim_modem import Modem  # noqa: E402
from sim_session import Abandon, CentralSession  # noqa: E402
from sim_state import CentralState  # noqa: E402
from sim_transport import Closed, PtyStream, SocketStream  # noqa: E402


def serve_tcp_connection(stream, state, number):
    state.count("connections")
    state.event("tcp%d: connected" % number)
    try:
        while not stream.closed:
            CentralSession(stream, state, stream.label).run()
    finally:
        stream.close()


def tcp_listener(listener, state):
    number = 0
    while True:
        try:
            select.select([listener], [], [])
            # From before the accept until the line is known: a connection in hand is no quiet.
            state.accepting = True
            conn, _ = listener.accept()
        except OSError:
            state.accepting = False
            return
        number += 1
        stream = SocketStream(state, conn, "tcp%d" % number)
        state.accepting = False
        threading.Thread(target=serve_tcp_connection, args=(stream, state, number),
                         daemon=True).start()


def serve_pty(stream, state):
    state.pty_served = True
    while True:
        try:
            gen, mode = state.generation, state.get("serial")

            def sync():
                state.pty_seen = (gen, mode)

            if mode == "modem":
                modem = Modem(stream, state, sync)
                outcome = modem.command_mode(online=False)
                while outcome in ("connect", "resume"):
                    state.event("modem: carrier")
                    result = CentralSession(stream, state, "modem", modem=True, sync=sync).run()
                    if result == "escape":
                        modem.result(0)
                        outcome = modem.command_mode(online=True)
                    elif result == "closed":
                        modem.result(3)
                        outcome = None
                    else:
                        raise Abandon()
            else:
                if CentralSession(stream, state, "serial", sync=sync).run() == "abandon":
                    raise Abandon()
        except Abandon:
            # Whatever the program sent before the reset is not for the new state.
            stream.purge_input(0.02)
        except Closed:
            pass


def watch_pty_line(state, slave):
    """Keeps the pty's settings like a real port's (see CentralState.normalise_line)."""
    while True:
        state.normalise_line()
        time.sleep(0.002)


def serve_control(rfile, wfile, control):
    for line in rfile:
        for out in control.execute(line):
            wfile.write(out + "\n")
        wfile.flush()


def control_listener(listener, control):
    while True:
        try:
            conn, _ = listener.accept()
        except OSError:
            return
        f = conn.makefile("rw", encoding="latin-1", newline="\n")
        threading.Thread(target=serve_control, args=(f, f, control), daemon=True).start()


def main():
    ap = argparse.ArgumentParser(description="simulated alarm central")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--no-tcp", action="store_true")
    ap.add_argument("--pty", action="store_true")
    ap.add_argument("--com-link")
    ap.add_argument("--serial", choices=("direct", "modem"), default="direct")
    ap.add_argument("--baud", type=int, default=0)
    ap.add_argument("--control-port", type=int)
    ap.add_argument("--report-to", type=int)
    ap.add_argument("--self-test", action="store_true")
    args = ap.parse_args()

    failures = sim_packet.self_test()
    if args.self_test or failures:
        for f in failures:
            print("FAIL", f)
        print("self-test", "failed" if failures else "passed")
        return 1 if failures else 0

    state = CentralState()
    state.set("serial", args.serial)
    state.set("baud", args.baud)
    link_made = []

    def finish():
        for path in link_made:
            try:
                os.unlink(path)
            except OSError:
                pass
        os._exit(0)

    signal.signal(signal.SIGTERM, lambda *_: finish())
    signal.signal(signal.SIGINT, lambda *_: finish())
    control = Control(state, finish)

    tcp_port = 0
    if not args.no_tcp:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        listener.bind(("127.0.0.1", args.port))
        listener.listen(4)
        tcp_port = listener.getsockname()[1]
        state.listener = listener
        threading.Thread(target=tcp_listener, args=(listener, state), daemon=True).start()

    pty_name = "-"
    if args.pty:
        master, slave = os.openpty()
        # TCSANOW: the default TCSAFLUSH would throw away queued bytes.
        tty.setraw(slave, termios.TCSANOW)
        pty_name = os.ttyname(slave)
        state.pty_slave = slave
        if args.com_link:
            try:
                os.unlink(args.com_link)
            except FileNotFoundError:
                pass
            os.symlink(pty_name, args.com_link)
            link_made.append(args.com_link)
        state.pty_stream = PtyStream(state, master)
        threading.Thread(target=serve_pty, args=(state.pty_stream, state), daemon=True).start()
        threading.Thread(target=watch_pty_line, args=(state, slave), daemon=True).start()

    control_port = 0
    if args.control_port is not None:
        cl = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        cl.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        cl.bind(("127.0.0.1", args.control_port))
        cl.listen(4)
        control_port = cl.getsockname()[1]
        threading.Thread(target=control_listener, args=(cl, control), daemon=True).start()

    ready = "READY tcp=%d control=%d pty=%s" % (tcp_port, control_port, pty_name)
    if not args.report_to:
        print(ready, flush=True)

    if args.report_to:
        conn = socket.create_connection(("127.0.0.1", args.report_to))
        f = conn.makefile("rw", encoding="latin-1", newline="\n")
        f.write(ready + "\n")
        f.flush()
        try:
            serve_control(f, f, control)
        except OSError:
            pass
        finish()
    else:
        threading.Event().wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
