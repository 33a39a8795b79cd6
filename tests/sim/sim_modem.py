"""A Hayes-style modem in front of the central on the pty.

Command mode reads AT lines ended by CR, echoes while E1, answers in words (V1)
or digits (V0). A dial answers "1" (CONNECT, with V0) and hands the line to the
central; "+++" with a pause brings it back to command mode, where ATH hangs up.
"""

import re
import time

from sim_session import Abandon

RESULTS = {0: "OK", 1: "CONNECT", 2: "RING", 3: "NO CARRIER", 4: "ERROR", 7: "BUSY"}
DIAL_RESULT = {"connect": 1, "nocarrier": 3, "busy": 7}


class Modem:
    def __init__(self, stream, state, sync=None):
        self.sync = sync
        self.stream = stream
        self.state = state
        self.gen = state.generation
        self.echo = True
        self.verbose = True

    def result(self, code):
        if self.verbose:
            self.stream.write(b"\r\n" + RESULTS[code].encode() + b"\r\n")
        else:
            self.stream.write(b"%d\r" % code)

    def command_mode(self, online):
        """Reads AT lines; returns "connect" after a dial that connected, "resume"
        after ATO and "hangup" after ATH while a call is up (online)."""
        line = bytearray()
        while True:
            if self.state.generation != self.gen:
                raise Abandon()
            if self.sync and not line:
                self.sync()
            if not self.stream.rx:
                self.stream.idle = True  # a partial line waits for more, like an empty one
            b = self.stream.read_byte(0.05)
            if b is None:
                continue
            if self.echo:
                self.stream.write(bytes([b]))
            if b == 0x0D:
                outcome = self._line(line.decode("latin-1").strip(), online)
                line.clear()
                if outcome:
                    return outcome
            elif b == 0x08:
                del line[-1:]
            elif b != 0x0A:
                line.append(b)

    def _line(self, text, online):
        if not text:
            return None
        with self.state.lock:
            self.state.modem_lines.append(text)
        if not text.upper().startswith("AT"):
            return None
        cmd = text[2:]
        i = 0
        while i < len(cmd):
            c = cmd[i].upper()
            i += 1
            if c == "D":
                return self._dial(cmd[i:])
            digits = ""
            if c == "+":
                while i < len(cmd) and cmd[i] != ";":
                    i += 1
                continue
            if c == "&" and i < len(cmd):
                i += 1  # the letter of an ampersand command; its digits follow
            if c == "S":
                m = re.match(r"\d*(=\d*|\?)?", cmd[i:])
                i += m.end()
                continue
            while i < len(cmd) and cmd[i].isdigit():
                digits += cmd[i]
                i += 1
            if c == "E":
                self.echo = digits == "1"
            elif c == "V":
                self.verbose = digits == "1"
            elif c == "Z":
                self.echo, self.verbose = True, True
            elif c == "H":
                if online:
                    self.state.count("hangups")
                    self.state.event("modem hung up")
                    self.result(0)
                    return "hangup"
            elif c == "O" and online:
                self.result(1)
                return "resume"
        self.result(0)
        return None

    def _dial(self, rest):
        number = rest.strip().lstrip("TtPp").strip()
        st = self.state
        st.remember("dialled", number)
        st.count("dials")
        st.event("modem dials %r" % number)
        time.sleep(st.get("dial_ms") / 1000.0)
        how = st.get("dial")
        if how == "none":
            return None
        code = DIAL_RESULT.get(how, 3)
        self.result(code)
        return "connect" if code == 1 else None
