"""Line commands of the control channel (see central_sim.py for the list)."""

import termios
import time

import sim_packet as P
from sim_state import Fault, RX_FAULTS, TX_FAULTS, DEFAULT_SETTINGS


class ControlError(Exception):
    pass


def _int(text):
    try:
        return int(text, 0)
    except ValueError:
        raise ControlError("not a number: %s" % text)


def _hex16(text):
    try:
        data = bytes.fromhex(text)
    except ValueError:
        raise ControlError("not hex: %s" % text)
    if len(data) != 16:
        raise ControlError("need 16 bytes, got %d" % len(data))
    return data


def _received_line(r):
    return "cmd=%02X addr=%05X field=%04X ok=%d answer=%s fault=%s data=%s" % (
        r["cmd"], r["addr"], r["field"], 1 if r["ok"] else 0, r["answer"],
        r["fault"] or "-", r["data"])


def _sent_line(s):
    return "cmd=%02X addr=%05X field=%04X try=%d answer=%s fault=%s" % (
        s["cmd"], s["addr"], s["field"], s["try"], s["answer"].replace(" ", "-"),
        s["fault"] or "-")


class Control:
    def __init__(self, state, on_quit):
        self.state = state
        self.on_quit = on_quit

    def execute(self, line):
        """Runs one command line; returns the reply lines, the last being OK or ERR."""
        line = line.rstrip("\r\n")
        words = line.split()
        if not words:
            return ["OK"]
        name = words[0].upper()
        handler = getattr(self, "cmd_" + name.lower(), None)
        if handler is None:
            return ["ERR unknown command %s" % words[0]]
        try:
            out = handler(words[1:], line) or []
        except ControlError as e:
            return ["ERR %s" % e]
        except (KeyError, IndexError, ValueError) as e:
            return ["ERR bad arguments: %s" % e]
        return ["= " + x for x in out] + ["OK"]

    # -------------------------------------------------------------------
    def cmd_ping(self, args, line):
        pass

    def cmd_reset(self, args, line):
        self.state.reset()
        self._wait_lines()
        # A packet that an old session had in hand at the reset may have been carried out
        # since; nothing of it belongs to what follows.
        self.state.clear_carried_out()

    def _wait_lines(self):
        if not self.state.wait_lines():
            raise ControlError("lines did not follow")

    def cmd_clear(self, args, line):
        self.state.clear_records()

    def cmd_set(self, args, line):
        key = args[0].lower()
        if key not in DEFAULT_SETTINGS:
            raise ControlError("unknown setting %s" % key)
        # The value is the rest of the line after one space, so names keep their blanks.
        rest = line.split(None, 1)[1]
        value = rest[len(args[0]) + 1:] if len(rest) > len(args[0]) else ""
        with self.state.lock:
            self.state.set(key, value)
            if key == "serial":
                self.state.generation += 1
        if key == "serial":
            self._wait_lines()

    def cmd_get(self, args, line):
        key = args[0].lower()
        st = self.state
        with st.lock:
            if key in st.counters:
                return [str(st.counters[key])]
            if key in st.last:
                return [st.last[key]]
            if key in st.settings:
                return [str(st.settings[key])]
        raise ControlError("unknown key %s" % key)

    def cmd_mem(self, args, line):
        op = args[0].upper()
        st = self.state
        with st.lock:
            if op == "PUT":
                st.memory[_int(args[1]) & 0xFFFF0] = _hex16(args[2])
            elif op == "GET":
                return [st.memory.get(_int(args[1]) & 0xFFFF0, b"\xff" * 16).hex().upper()]
            elif op == "COUNT":
                return [str(len(st.memory))]
            elif op == "CLEAR":
                st.memory.clear()
            elif op == "DUMP":
                return ["%05X %s" % (a, st.memory[a].hex().upper()) for a in sorted(st.memory)]
            elif op == "FILL":
                # MEM FILL start count seed: count blocks of a byte pattern from the seed
                start, count, seed = _int(args[1]) & 0xFFFF0, _int(args[2]), _int(args[3])
                for k in range(count):
                    a = start + 16 * k
                    st.memory[a] = bytes(((a >> 4) * 7 + seed + 13 * i) & 0xFF for i in range(16))
            else:
                raise ControlError("MEM PUT|GET|COUNT|CLEAR|DUMP|FILL")

    def cmd_log(self, args, line):
        op = args[0].upper()
        st = self.state
        with st.lock:
            if op == "ADD":
                number = _int(args[2]) if len(args) > 2 else None
                st.log_records.append((number, _hex16(args[1])))
            elif op == "CLEAR":
                st.log_records.clear()
            elif op == "COUNT":
                return [str(len(st.log_records))]
            else:
                raise ControlError("LOG ADD|CLEAR|COUNT")

    def cmd_fault(self, args, line):
        kind = args[0].lower()
        if kind == "clear":
            with self.state.lock:
                self.state.faults.clear()
            return
        if kind not in RX_FAULTS | TX_FAULTS:
            raise ControlError("unknown fault %s" % kind)
        opts = {"n": "1", "skip": "0", "cmd": None, "ms": "0", "pos": "10"}
        for a in args[1:]:
            k, _, v = a.partition("=")
            if k not in opts:
                raise ControlError("unknown option %s" % k)
            opts[k] = v
        self.state.add_fault(Fault(
            kind, count=_int(opts["n"]), skip=_int(opts["skip"]),
            command=None if opts["cmd"] is None else _int(opts["cmd"]),
            ms=_int(opts["ms"]), pos=_int(opts["pos"])))

    def cmd_faults(self, args, line):
        with self.state.lock:
            return [f.describe() for f in self.state.faults]

    def cmd_press_reset(self, args, line):
        with self.state.lock:
            self.state.reset_presses += 1

    def cmd_received(self, args, line):
        want = _int(args[0]) if args else None
        with self.state.lock:
            return [_received_line(r) for r in self.state.received
                    if want is None or r["cmd"] == want]

    def cmd_sent(self, args, line):
        want = _int(args[0]) if args else None
        with self.state.lock:
            return [_sent_line(s) for s in self.state.sent
                    if want is None or s["cmd"] == want]

    def cmd_events(self, args, line):
        with self.state.lock:
            return list(self.state.events)

    def cmd_modem(self, args, line):
        with self.state.lock:
            return list(self.state.modem_lines)

    def cmd_wait(self, args, line):
        # WAIT counter value timeout_ms: until the counter has reached the value
        key, value, timeout = args[0].lower(), _int(args[1]), _int(args[2])
        end = time.monotonic() + timeout / 1000.0
        while True:
            with self.state.lock:
                if key not in self.state.counters:
                    raise ControlError("unknown counter %s" % key)
                if self.state.counters[key] >= value:
                    return
            if time.monotonic() > end:
                raise ControlError("timeout")
            time.sleep(0.01)

    def cmd_line(self, args, line):
        """LINE: the pty's settings as the program left them.
        LINE SET <flag>...: flow control as another program might leave it (crtscts ixon ixoff)."""
        fd = self.state.pty_slave
        if fd is None:
            raise ControlError("no pty")
        self.state.normalise_line()
        attrs = termios.tcgetattr(fd)
        iflag, oflag, cflag, lflag, ispeed, ospeed, cc = attrs
        if args and args[0].upper() == "SET":
            for flag in args[1:]:
                name = flag.lower()
                if name == "crtscts":
                    cflag |= termios.CRTSCTS
                elif name in ("ixon", "ixoff"):
                    iflag |= getattr(termios, name.upper())
                else:
                    raise ControlError("unknown flag %s" % flag)
            termios.tcsetattr(fd, termios.TCSANOW, [iflag, oflag, cflag, lflag, ispeed, ospeed, cc])
            return []
        speeds = {getattr(termios, n): n[1:] for n in dir(termios) if n.startswith("B") and n[1:].isdigit()}
        # The pty drops PARENB; Wine sets INPCK for a parity check and the watcher keeps PARODD.
        parity = "none"
        if iflag & termios.INPCK:
            parity = "odd" if cflag & termios.PARODD or self.state.pty_odd else "even"
        size = {termios.CS5: 5, termios.CS6: 6, termios.CS7: 7, termios.CS8: 8}[cflag & termios.CSIZE]
        return ["baud=%s parity=%s bits=%d stop=%d crtscts=%d ixon=%d ixoff=%d" % (
            speeds.get(ospeed, str(ospeed)), parity, size, 2 if cflag & termios.CSTOPB else 1,
            1 if cflag & termios.CRTSCTS else 0, 1 if iflag & termios.IXON else 0,
            1 if iflag & termios.IXOFF else 0)]

    def cmd_send(self, args, line):
        # SEND <hex>: raw bytes onto the pty line (an XOFF, noise) at once
        stream = self.state.pty_stream
        if stream is None:
            raise ControlError("no pty")
        try:
            data = bytes.fromhex("".join(args))
        except ValueError:
            raise ControlError("not hex")
        stream.write(data)

    def cmd_quiet(self, args, line):
        # QUIET ms [max_ms]: until no byte has moved on any line for ms and every line waits for
        # a new packet with nothing unread, so the records are complete however slowly the
        # central's threads run
        quiet = _int(args[0]) / 1000.0
        end = time.monotonic() + (_int(args[1]) if len(args) > 1 else 10000) / 1000.0
        while time.monotonic() - self.state.last_traffic < quiet or not self.state.lines_idle():
            if time.monotonic() > end:
                raise ControlError("timeout")
            time.sleep(0.005)
        time.sleep(0.01)

    def cmd_selftest(self, args, line):
        failures = P.self_test()
        if failures:
            raise ControlError("; ".join(failures))

    def cmd_quit(self, args, line):
        self.on_quit()
