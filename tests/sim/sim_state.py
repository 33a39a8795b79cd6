"""What the simulated central holds and remembers, shared by all its threads."""

import select
import termios
import threading
import time

DEFAULT_SETTINGS = {
    "name": "SIMCENTRAL  V1.0",  # 16 characters sent in the name reply
    "namecode": 0x80,           # 0x80, 0x81 or 0x82
    "keepalive": 0,             # 1: the name reply asks for keep-alive packets
    "idcode": "123456",         # ID code accepted at log-on
    "refuse_id": 0,             # 1: every log-on is refused
    "fileid": "",               # 16 hex digits sent first in a log read; empty: 0x03
    "erase_ms": 300,            # time the erase takes before 0x07
    "ack_timeout_ms": 2000,     # wait for the program's ACK before sending again
    "tx_retries": 7,            # sends of one packet before the central gives up
    "rx_gap_ms": 1000,          # a packet that stalls this long is thrown away
    "baud": 0,                  # >0: the pty paces both directions like a line of this speed
    "frame_bits": 11,           # bits per byte on the line (8 data, parity, start, stop)
    "serial": "direct",         # pty: "direct" (local port) or "modem"
    "dial": "connect",          # modem's answer to a dial: connect, nocarrier, busy, none
    "dial_ms": 200,             # time from the dial command to its answer
    "keepalive_answer": "ack",  # answer to 0x44: ack, none, junk
    "readall": "",              # "start end": a read sends every block of the range
    "readorder": "up",          # order of a read's blocks: up (ascending) or down
}

INT_SETTINGS = {k for k, v in DEFAULT_SETTINGS.items() if isinstance(v, int)}

RX_FAULTS = {"nak", "noanswer", "late", "junk", "droprx", "insertrx", "closerx", "resetrx"}
TX_FAULTS = {"badsum", "badsame", "drop", "insert", "repeat", "delay", "close", "reset", "notx"}


class Fault:
    def __init__(self, kind, count=1, skip=0, command=None, ms=0, pos=10):
        self.kind = kind
        self.count = count
        self.skip = skip
        self.command = command
        self.ms = ms
        self.pos = pos
        self.applied = 0

    def describe(self):
        return "%s n=%d skip=%d cmd=%s ms=%d pos=%d applied=%d" % (
            self.kind, self.count, self.skip,
            "any" if self.command is None else "0x%02X" % self.command,
            self.ms, self.pos, self.applied)


class CentralState:
    def __init__(self):
        self.lock = threading.RLock()
        self.generation = 0
        self.pty_served = False
        self.pty_slave = None  # fd of the pty's slave side, for its line settings
        self.last_traffic = 0.0  # monotonic time of the last byte read or written on any line
        self.pty_seen = None   # (generation, serial mode) the pty thread runs with
        self.streams = []      # the lines being served (TCP connections, the pty)
        self.sessions = set()  # the packet sessions running on them
        self.listener = None   # the TCP listener, whose waiting connections are lines too
        self.accepting = False
        self.reset()

    def add_stream(self, stream):
        with self.lock:
            self.streams.append(stream)

    def remove_stream(self, stream):
        with self.lock:
            if stream in self.streams:
                self.streams.remove(stream)

    def lines_idle(self):
        """Every line waits for a new packet with nothing unread (no connection waiting to be
        accepted, no bytes or connection's end waiting to be taken in): all that the program
        sent has been carried out, answered and recorded. Each thing is looked at before what
        takes from it (listener, accepting, lines, their flags), and a flag is set before the
        taking, so nothing slips between."""
        if self.listener is not None:
            try:
                if select.select([self.listener], [], [], 0)[0]:
                    return False
            except (OSError, ValueError):
                pass
        if self.accepting:
            return False
        with self.lock:
            streams = list(self.streams)
        if any(s.has_input() for s in streams):
            return False
        return all(s.idle and not s.rx for s in streams)

    def normalise_line(self):
        """A pty keeps no parity: Linux drops PARENB from every setting and leaves PARODD, and
        Wine then refuses the next odd-parity setting of the port. Like a real port, the line
        keeps what the program asked for: the orphaned PARODD is cleared and remembered."""
        if self.pty_slave is None:
            return
        with self.lock:
            try:
                iflag, oflag, cflag, lflag, ispeed, ospeed, cc = termios.tcgetattr(self.pty_slave)
                if cflag & termios.PARODD and not cflag & termios.PARENB:
                    self.pty_odd = True
                    termios.tcsetattr(self.pty_slave, termios.TCSANOW,
                                      [iflag, oflag, cflag & ~termios.PARODD, lflag, ispeed, ospeed, cc])
                elif not iflag & termios.INPCK:
                    self.pty_odd = False
            except termios.error:
                pass

    def wait_lines(self, timeout=10.0):
        """Until the pty thread has taken up the current generation and mode, so that
        bytes sent after a RESET or a mode change reach the new state, no session of an
        older generation is left on any line to carry out a packet it had in hand, and
        what was left on the lines (a closed connection's end) has been dealt with."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                pty = not self.pty_served or self.pty_seen == (self.generation, self.settings["serial"])
                followed = pty and all(s.gen == self.generation for s in self.sessions)
            if followed and self.lines_idle():
                return True
            time.sleep(0.01)
        return False

    def reset(self):
        """Back to defaults: settings, memory, log, faults and records."""
        with self.lock:
            self.generation += 1
            self.settings = dict(DEFAULT_SETTINGS)
            self.log_records = []       # (number or None, 16 bytes), oldest first
            self.faults = []
            self.reset_presses = 0
            self.clear_carried_out()

    def clear_carried_out(self):
        """Memory and records: what the sessions change by carrying out packets."""
        with self.lock:
            self.memory = {}            # block address -> 16 bytes
            self.clear_records()

    def clear_records(self):
        with self.lock:
            self.received = []          # dicts, one per packet received
            self.sent = []              # dicts, one per packet transmission
            self.events = []            # text lines
            self.modem_lines = []
            self.counters = {
                "end": 0, "keepalive": 0, "logons": 0, "accepted": 0,
                "refused": 0, "erases": 0, "reads": 0, "logreads": 0,
                "writes": 0, "names": 0, "hangups": 0, "connections": 0,
                "dials": 0, "naks_sent": 0, "naks_received": 0,
                "partials": 0, "closed": 0,
            }
            self.last = {"idcode": "", "idraw": "", "clock": "", "clockraw": "",
                         "dialled": "", "readcmd": ""}

    # settings -----------------------------------------------------------
    def get(self, key):
        with self.lock:
            return self.settings[key]

    def set(self, key, value):
        with self.lock:
            if key not in self.settings:
                raise KeyError(key)
            if key in INT_SETTINGS:
                value = int(value, 0) if isinstance(value, str) else int(value)
            self.settings[key] = value

    # records ------------------------------------------------------------
    def event(self, text):
        with self.lock:
            self.events.append("%.3f %s" % (time.time(), text))

    def count(self, key, by=1):
        with self.lock:
            self.counters[key] = self.counters.get(key, 0) + by

    def remember(self, key, value):
        with self.lock:
            self.last[key] = value

    # faults -------------------------------------------------------------
    def add_fault(self, fault):
        with self.lock:
            self.faults.append(fault)

    def take_fault(self, direction, command):
        """The first armed fault of this direction that matches the command, used up by one."""
        kinds = RX_FAULTS if direction == "rx" else TX_FAULTS
        with self.lock:
            for f in self.faults:
                if f.kind not in kinds or f.count <= 0:
                    continue
                if f.command is not None and f.command != command:
                    continue
                if f.skip > 0:
                    f.skip -= 1
                    continue
                f.count -= 1
                f.applied += 1
                self.event("fault %s on 0x%02X" % (f.kind, command))
                return f
        return None

    # memory and log -----------------------------------------------------
    def blocks_to_read(self):
        with self.lock:
            span = self.settings["readall"].split()
            if len(span) == 2:
                start, end = int(span[0], 0) & ~0xF, int(span[1], 0)
                blocks = [(a, self.memory.get(a, b"\xff" * 16)) for a in range(start, end, 16)]
            else:
                blocks = [(a, self.memory[a]) for a in sorted(self.memory)]
            if self.settings["readorder"] == "down":
                blocks.reverse()
            return blocks

    def log_to_read(self):
        """The log as a read sends it: the newest record first. A record without a number of
        its own carries 16 x its place in the read."""
        with self.lock:
            records = list(reversed(self.log_records))
        return [(16 * place if number is None else number, data)
                for place, (number, data) in enumerate(records)]
