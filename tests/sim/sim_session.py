"""The central's side of the packet protocol on one line (TCP connection or pty).

The central answers every packet of the program with ACK or NAK, carries out the
command, and sends its own packets one at a time, each waiting for the program's
ACK; a NAK or a missing answer sends the packet again, up to "tx_retries" times.
Faults armed through the control channel change single packets on their way.
"""

import time

import sim_packet as P
from sim_transport import Closed

JUNK = 0x5A


class Abandon(Exception):
    """The central was reset (or the line changed its mode): drop what is going on."""


class Escape(Exception):
    """The modem saw "+++" followed by silence."""


class CentralSession:
    def __init__(self, stream, state, label, modem=False, sync=None):
        self.sync = sync  # called when idle; tells the control channel the line is ready
        self.stream = stream
        self.state = state
        self.label = label
        self.modem = modem
        self.gen = state.generation
        self.presses = state.reset_presses

    def run(self):
        """Serves packets until the line closes; returns "closed", "escape" or "abandon"."""
        with self.state.lock:
            self.state.sessions.add(self)
        try:
            while True:
                raw, fault = self._next_packet()
                self._handle(raw, fault)
        except Closed:
            self.state.count("closed")
            self.state.event("%s: line closed" % self.label)
            return "closed"
        except Escape:
            self.state.event("%s: escape +++" % self.label)
            return "escape"
        except Abandon:
            return "abandon"
        finally:
            with self.state.lock:
                self.state.sessions.discard(self)

    # helpers ------------------------------------------------------------
    def _check(self):
        if self.state.generation != self.gen:
            raise Abandon()

    def _sleep(self, seconds):
        end = time.monotonic() + seconds
        while True:
            self._check()
            left = end - time.monotonic()
            if left <= 0:
                return
            time.sleep(min(left, 0.05))

    def _close(self, reset=False):
        self.state.event("%s: central closes the line%s" % (self.label, " (reset)" if reset else ""))
        if hasattr(self.stream, "sock"):
            self.stream.close(reset=reset)
        raise Closed()

    # receiving ----------------------------------------------------------
    def _next_packet(self):
        while True:
            self._check()
            if self.sync:
                self.sync()
            if self.state.reset_presses != self.presses:
                self.presses = self.state.reset_presses
                self._send_name()
            if not self.stream.rx:
                self.stream.idle = True
            b = self.stream.read_byte(0.05)
            if b is None:
                continue
            if self.modem and b == 0x2B:
                self._escape_or_noise()
                continue
            buf = bytearray([b])
            if not self._fill_packet(buf):
                continue
            fault = self.state.take_fault("rx", buf[0])
            if fault and fault.kind == "droprx":
                del buf[min(fault.pos, 20)]
                if not self._fill_packet(buf):
                    continue
                fault = None
            elif fault and fault.kind == "insertrx":
                buf.insert(min(fault.pos, 21), JUNK)
                self.stream.unread(buf[21:])
                del buf[21:]
                fault = None
            return bytes(buf), fault

    def _fill_packet(self, buf):
        gap = self.state.get("rx_gap_ms") / 1000.0
        while len(buf) < P.PACKET_LEN:
            nb = self.stream.read_byte(gap)
            if nb is None:
                self.state.count("partials")
                self.state.event("%s: partial packet of %d bytes dropped: %s"
                                 % (self.label, len(buf), bytes(buf).hex()))
                return False
            buf.append(nb)
        return True

    def _escape_or_noise(self):
        count = 1
        while count < 3:
            b = self.stream.read_byte(1.5)
            if b is None:
                return
            if b != 0x2B:
                self.stream.unread([b])
                return
            count += 1
        b = self.stream.read_byte(0.5)
        if b is not None:
            self.stream.unread([b])
            return
        raise Escape()

    def _answer(self, byte, record):
        self.stream.write(bytes([byte]))
        record["answer"] = {P.ACK: "ACK", P.NAK: "NAK"}.get(byte, "0x%02X" % byte)
        if byte == P.NAK:
            self.state.count("naks_sent")

    def _handle(self, raw, fault):
        p = P.Parsed(raw)
        record = {"t": time.time(), "line": self.label, "cmd": p.command,
                  "field": p.field, "addr": p.address, "data": p.data.hex(),
                  "ok": p.ok, "answer": "none", "fault": fault.kind if fault else ""}
        with self.state.lock:
            self.state.received.append(record)
        if not p.ok:
            self._answer(P.NAK, record)
            self.stream.purge_input(0.05)
            return
        if p.command not in P.PROGRAM_COMMANDS:
            self._answer(P.NAK, record)
            return
        if fault:
            if fault.kind == "nak":
                self._answer(P.NAK, record)
                return
            if fault.kind == "noanswer":
                return
            if fault.kind == "late":
                self._sleep(fault.ms / 1000.0)
            elif fault.kind == "junk":
                self.stream.write(bytes([JUNK]))
            elif fault.kind in ("closerx", "resetrx"):
                self._close(reset=fault.kind == "resetrx")
        if p.command == P.CMD_KEEPALIVE:
            how = self.state.get("keepalive_answer")
            if how == "ack":
                self._answer(P.ACK, record)
            elif how == "junk":
                self._answer(JUNK, record)
            # Counted once answered: a test that waits for the count finds the answer sent.
            self.state.count("keepalive")
            return
        self._answer(P.ACK, record)
        self._carry_out(p)

    # commands -----------------------------------------------------------
    def _carry_out(self, p):
        # A command's counter goes up once its effect is in place (memory written, values
        # remembered): a test that waits for the count reads the effect.
        st = self.state
        c = p.command
        if c in (P.CMD_READ, P.CMD_READ_ALT):
            st.remember("readcmd", "0x%02X" % c)
            st.count("reads")
            for address, data in st.blocks_to_read():
                if not self._send(P.REP_BLOCK, P.pack_address(address), data):
                    st.event("%s: memory read given up at 0x%05X" % (self.label, address))
                    return
            self._send(P.REP_READ_END)
        elif c == P.CMD_WRITE:
            with st.lock:
                st.memory[p.address & 0xFFFF0] = p.data
            st.count("writes")
        elif c == P.CMD_ERASE:
            with st.lock:
                st.memory.clear()
            st.count("erases")
            self._sleep(st.get("erase_ms") / 1000.0)
            self._send(P.REP_ERASED)
        elif c == P.CMD_CLOCK:
            st.remember("clock", p.data[:12].decode("latin-1"))
            st.remember("clockraw", p.data.hex())
        elif c == P.CMD_READ_LOG:
            st.count("logreads")
            fileid = st.get("fileid")
            if fileid:
                first = self._send(P.REP_BLOCK, 0, bytes(8) + bytes.fromhex(fileid)[:8])
            else:
                first = self._send(P.REP_READ_END)
            if not first:
                return
            for number, data in st.log_to_read():
                if not self._send(P.REP_LOG_RECORD, P.pack_address(number), data):
                    st.event("%s: log read given up at record %d" % (self.label, number))
                    return
            self._send(P.REP_LOG_END)
        elif c == P.CMD_NAME_REQUEST:
            self._send_name()
        elif c == P.CMD_LOGON:
            digits = P.decode_bcd(p.data)
            st.remember("idcode", digits)
            st.remember("idraw", p.data[:3].hex())
            accepted = not st.get("refuse_id") and digits == st.get("idcode")
            st.count("logons")
            st.count("accepted" if accepted else "refused")
            self._send(P.REP_ID_ACCEPTED if accepted else P.REP_ID_REFUSED)
        elif c == P.CMD_END:
            st.count("end")

    def _send_name(self):
        st = self.state
        st.count("names")
        name = st.get("name").encode("latin-1", "replace")[:16].ljust(16, b" ")
        self._send(st.get("namecode"), 1 if st.get("keepalive") else 0, name)

    # sending ------------------------------------------------------------
    def _send(self, command, field=0, data=b""):
        """Sends one packet until the program acknowledges it; False when it gave up."""
        st = self.state
        self.stream.idle = False
        raw = P.build(command, field, data)
        for attempt in range(1, st.get("tx_retries") + 1):
            self._check()
            fault = st.take_fault("tx", command)
            out = raw
            if fault:
                pos = max(0, min(fault.pos, 20))
                if fault.kind == "badsum":
                    # Damaged differently each time, as noise would.
                    out = raw[:19] + bytes([raw[19] ^ 0xFF, raw[20] ^ (fault.applied & 0xFF)])
                elif fault.kind == "badsame":
                    out = raw[:19] + bytes([raw[19] ^ 0xFF, raw[20]])
                elif fault.kind == "drop":
                    out = raw[:pos] + raw[pos + 1:]
                elif fault.kind == "insert":
                    out = raw[:pos] + bytes([JUNK]) + raw[pos:]
                elif fault.kind == "repeat":
                    out = raw + raw
                elif fault.kind == "delay":
                    self._sleep(fault.ms / 1000.0)
                elif fault.kind in ("close", "reset"):
                    self._close(reset=fault.kind == "reset")
                elif fault.kind == "notx":
                    self._record_sent(command, field, attempt, "not sent", fault)
                    return False
            self.stream.write(out)
            answer = self._wait_answer()
            self._record_sent(command, field, attempt, answer, fault)
            if answer == "ACK":
                return True
            if answer == "other":
                return False
            if answer == "NAK":
                st.count("naks_received")
        return False

    def _wait_answer(self):
        end = time.monotonic() + self.state.get("ack_timeout_ms") / 1000.0
        while True:
            self._check()
            left = end - time.monotonic()
            # Past the time an answer already waiting is still taken: this thread may have been
            # kept from running while it came in time.
            b = self.stream.read_byte(max(0.0, min(left, 0.05)))
            if b is None:
                if left <= 0:
                    return "none"
                continue
            if b == P.ACK:
                return "ACK"
            if b == P.NAK:
                return "NAK"
            # The program has moved on and sends a packet of its own.
            self.stream.unread([b])
            return "other"

    def _record_sent(self, command, field, attempt, answer, fault):
        with self.state.lock:
            self.state.sent.append({
                "t": time.time(), "line": self.label, "cmd": command, "field": field,
                "addr": P.unpack_address(field), "try": attempt, "answer": answer,
                "fault": fault.kind if fault else ""})
