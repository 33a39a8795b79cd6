#!/usr/bin/env python3
"""Self-test of the simulated central: packet reference values and the main
sequences over TCP, the pty and the modem, driven by a small program-side client."""

import os
import select
import socket
import subprocess
import sys
import termios
import time
import tty
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import sim_packet as P  # noqa: E402


def eventually(check, timeout=10.0):
    """Runs the check until it passes: the central records an answer just after it."""
    end = time.monotonic() + timeout
    while True:
        try:
            return check()
        except AssertionError:
            if time.monotonic() > end:
                raise
            time.sleep(0.02)


class Sim:
    def __init__(self, *extra):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "central_sim.py"), "--pty", "--control-port", "0"]
            + list(extra), stdout=subprocess.PIPE, text=True)
        fields = dict(kv.split("=", 1) for kv in self.proc.stdout.readline().split()[1:])
        self.tcp_port = int(fields["tcp"])
        self.pty = fields["pty"]
        self.ctl = socket.create_connection(("127.0.0.1", int(fields["control"])))
        self.f = self.ctl.makefile("rw", encoding="latin-1", newline="\n")

    def cmd(self, line):
        self.f.write(line + "\n")
        self.f.flush()
        out = []
        while True:
            reply = self.f.readline().rstrip("\n")
            if reply.startswith("= "):
                out.append(reply[2:])
            elif reply == "OK":
                return out
            else:
                raise AssertionError("%s -> %s" % (line, reply))

    def get(self, key):
        return self.cmd("GET " + key)[0]

    def settled(self, key, expected, timeout=10.0):
        # The central acknowledges a packet before it carries it out.
        end = time.monotonic() + timeout
        value = self.get(key)
        while value != expected and time.monotonic() < end:
            time.sleep(0.01)
            value = self.get(key)
        return value

    def close(self):
        self.proc.terminate()
        self.proc.wait(5)
        self.proc.stdout.close()
        self.ctl.close()


class Client:
    """The program's side, kept minimal: write, wait for a byte, read a packet."""

    def __init__(self, sock=None, fd=None):
        self.sock, self.fd = sock, fd

    def write(self, data):
        if self.sock:
            self.sock.sendall(data)
        else:
            os.write(self.fd, data)

    def read(self, n, timeout=10.0):
        out = b""
        end = time.monotonic() + timeout
        src = self.sock if self.sock else self.fd
        while len(out) < n:
            left = end - time.monotonic()
            if left <= 0 or not select.select([src], [], [], left)[0]:
                break
            chunk = self.sock.recv(n - len(out)) if self.sock else os.read(self.fd, n - len(out))
            if not chunk:
                break
            out += chunk
        return out

    def send(self, command, field=0, data=b"", timeout=10.0):
        self.write(P.build(command, field, data))
        return self.read(1, timeout)

    def receive(self, ack=True):
        raw = self.read(21)
        if len(raw) != 21:
            return None
        self.write(bytes([P.ACK if ack else P.NAK]))
        return P.Parsed(raw)


class PacketTest(unittest.TestCase):
    def test_reference_values(self):
        self.assertEqual(P.self_test(), [])

    def test_self_test_flag(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "central_sim.py"), "--self-test"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0)
        self.assertIn("passed", r.stdout)


class TcpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sim = Sim()

    @classmethod
    def tearDownClass(cls):
        cls.sim.close()

    def setUp(self):
        self.sim.cmd("RESET")
        self.c = Client(sock=socket.create_connection(("127.0.0.1", self.sim.tcp_port)))

    def tearDown(self):
        self.c.sock.close()

    def test_logon_name_write_read_back(self):
        self.sim.cmd("SET name KD TEST 1234")
        self.sim.cmd("SET keepalive 1")
        self.assertEqual(self.c.send(P.CMD_LOGON, 0, bytes([0x12, 0x34, 0x56])), b"\x06")
        self.assertEqual(self.c.receive().command, P.REP_ID_ACCEPTED)
        self.assertEqual(self.sim.get("idcode"), "123456")
        self.assertEqual(self.c.send(P.CMD_NAME_REQUEST), b"\x06")
        name = self.c.receive()
        self.assertEqual(name.command, 0x80)
        self.assertEqual(name.data, b"KD TEST 1234    ")
        self.assertEqual(name.field, 1)
        blocks = {0x1D000: bytes(range(16)), 0x00010: bytes(range(16, 32))}
        for a, d in blocks.items():
            self.assertEqual(self.c.send(P.CMD_WRITE, P.pack_address(a), d), b"\x06")
        self.assertEqual(self.c.send(P.CMD_READ), b"\x06")
        got = []
        while True:
            p = self.c.receive()
            if p.command == P.REP_READ_END:
                break
            got.append((p.address, p.data))
        self.assertEqual(got, sorted(blocks.items()))
        self.assertEqual(self.c.send(P.CMD_END), b"\x06")
        self.sim.cmd("WAIT end 1 10000")

    def test_read_order_down(self):
        blocks = {0x00020: bytes(range(16)), 0x00010: bytes(range(16, 32))}
        for a, d in blocks.items():
            self.assertEqual(self.c.send(P.CMD_WRITE, P.pack_address(a), d), b"\x06")
        self.sim.cmd("SET readorder down")
        self.assertEqual(self.c.send(P.CMD_READ), b"\x06")
        got = []
        while True:
            p = self.c.receive()
            if p.command == P.REP_READ_END:
                break
            got.append(p.address)
        self.assertEqual(got, [0x00020, 0x00010])

    def test_refused_id_code(self):
        self.c.send(P.CMD_LOGON, 0, bytes([0x99, 0x99, 0x99]))
        self.assertEqual(self.c.receive().command, P.REP_ID_REFUSED)

    def test_erase_clock_log(self):
        self.sim.cmd("MEM FILL 0 4 1")
        self.sim.cmd("SET erase_ms 100")
        self.sim.cmd("SET fileid 0102030405060708")
        self.sim.cmd("LOG ADD " + "11" * 16)
        self.sim.cmd("LOG ADD " + "22" * 16)
        self.assertEqual(self.c.send(P.CMD_ERASE), b"\x06")
        self.assertEqual(self.c.receive().command, P.REP_ERASED)
        self.assertEqual(self.sim.get("erases"), "1")
        self.assertEqual(self.sim.cmd("MEM COUNT"), ["0"])
        self.c.send(P.CMD_CLOCK, 0, b"202401021530")
        self.assertEqual(self.sim.settled("clock", "202401021530"), "202401021530")
        self.c.send(P.CMD_READ_LOG)
        first = self.c.receive()
        self.assertEqual((first.command, first.data[8:]), (P.REP_BLOCK, bytes(range(1, 9))))
        recs = [self.c.receive() for _ in range(3)]
        self.assertEqual([r.command for r in recs], [0x21, 0x21, 0x22])
        self.assertEqual([r.address for r in recs[:2]], [0, 16])

    def read_log(self):
        self.assertEqual(self.c.send(P.CMD_READ_LOG), b"\x06")
        self.assertEqual(self.c.receive().command, P.REP_READ_END)  # no file ID
        got = []
        while True:
            p = self.c.receive()
            if p.command == P.REP_LOG_END:
                return got
            self.assertEqual(p.command, P.REP_LOG_RECORD)
            got.append((p.address, p.data[0]))

    def test_log_read_sends_the_newest_record_first(self):
        # Events in the order they happened; a number of its own goes with its record.
        for line in ("LOG ADD " + "01" * 16, "LOG ADD " + "02" * 16 + " 0x2F0",
                     "LOG ADD " + "03" * 16, "LOG ADD " + "04" * 16):
            self.sim.cmd(line)
        self.assertEqual(self.read_log(), [(0x00, 4), (0x10, 3), (0x2F0, 2), (0x30, 1)])
        self.sim.cmd("LOG ADD " + "05" * 16)
        self.assertEqual(self.read_log(), [(0x00, 5), (0x10, 4), (0x20, 3), (0x2F0, 2), (0x40, 1)])

    def test_nak_then_ack_and_no_answer(self):
        self.sim.cmd("FAULT nak n=2 cmd=0x04")
        for expected in (b"\x15", b"\x15", b"\x06"):
            self.assertEqual(self.c.send(P.CMD_WRITE, 0x10, bytes(16)), expected)
        self.assertEqual(self.sim.settled("writes", "1"), "1")
        self.sim.cmd("FAULT noanswer cmd=0x0A")
        self.assertEqual(self.c.send(P.CMD_CLOCK, 0, b"202401010000", timeout=1.0), b"")

    def test_bad_checksum_from_program_is_refused(self):
        raw = bytearray(P.build(P.CMD_END))
        raw[20] ^= 1
        self.c.write(bytes(raw))
        self.assertEqual(self.c.read(1), b"\x15")
        self.assertEqual(self.sim.get("end"), "0")

    def test_sent_packet_faults(self):
        self.sim.cmd("FAULT badsum cmd=0x80")
        self.c.send(P.CMD_NAME_REQUEST)
        raw = self.c.read(21)
        self.assertFalse(P.Parsed(raw).ok)
        self.c.write(b"\x15")
        self.assertTrue(self.c.receive().ok)
        self.sim.cmd("WAIT names 1 10000")
        eventually(lambda: self.assertEqual(
            [l.split()[4] for l in self.sim.cmd("SENT 0x80")], ["answer=NAK", "answer=ACK"]))
        self.sim.cmd("FAULT repeat cmd=0x93")
        self.c.send(P.CMD_LOGON, 0, bytes([0x12, 0x34, 0x56]))
        self.assertEqual(self.c.read(42), P.build(0x93) * 2)
        self.c.write(b"\x06")
        self.sim.cmd("FAULT drop cmd=0x93 pos=5")
        self.c.send(P.CMD_LOGON, 0, bytes([0x12, 0x34, 0x56]))
        whole = P.build(0x93)
        self.assertEqual(self.c.read(20), whole[:5] + whole[6:])

    def test_quiet_waits_for_the_packet_in_hand(self):
        # Without traffic for a while, yet the central still holds the packet: not quiet.
        self.sim.cmd("FAULT late ms=300 cmd=0x04")
        self.c.write(P.build(P.CMD_WRITE, 0x10, bytes(16)))
        self.sim.cmd("QUIET 10")
        self.assertEqual(self.sim.cmd("RECEIVED 0x04")[0].split()[4], "answer=ACK")
        self.assertEqual(self.sim.get("writes"), "1")
        self.assertEqual(self.c.read(1), b"\x06")

    def test_close_mid_read(self):
        self.sim.cmd("MEM FILL 0 5 0")
        self.sim.cmd("FAULT close cmd=0x02 skip=2")
        self.c.send(P.CMD_READ)
        self.assertIsNotNone(self.c.receive())
        self.assertIsNotNone(self.c.receive())
        self.assertEqual(self.c.read(21), b"")


class PtyTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sim = Sim()
        cls.fd = os.open(cls.sim.pty, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(cls.fd, termios.TCSANOW)

    @classmethod
    def tearDownClass(cls):
        os.close(cls.fd)
        cls.sim.close()

    def setUp(self):
        self.sim.cmd("RESET")
        self.c = Client(fd=self.fd)
        termios.tcflush(self.fd, termios.TCIOFLUSH)

    def test_direct_write_and_read(self):
        self.assertEqual(self.c.send(P.CMD_WRITE, P.pack_address(0x20), b"A" * 16), b"\x06")
        self.c.send(P.CMD_READ)
        blk = self.c.receive()
        self.assertEqual((blk.address, blk.data), (0x20, b"A" * 16))
        self.assertEqual(self.c.receive().command, P.REP_READ_END)

    def test_paced_line(self):
        self.sim.cmd("SET baud 9600")
        t = time.monotonic()
        self.assertEqual(self.c.send(P.CMD_END), b"\x06")
        took = time.monotonic() - t
        self.assertGreater(took, 22 * 11 / 9600 * 0.9)

    def test_modem_dial_logon_hangup(self):
        self.sim.cmd("SET serial modem")
        self.c.write(b"ATE0\r")
        self.assertEqual(self.c.read(11), b"ATE0\r\r\nOK\r\n")  # echoed before E0 took effect
        for line in ("ATV0", "ATX0", "AT+MS=2,1,300,2400"):
            self.c.write(line.encode() + b"\r")
            self.assertEqual(self.c.read(2), b"0\r", line)
        self.c.write(b"ATDT 0701234567\r")
        self.assertEqual(self.c.read(2), b"1\r")
        self.assertEqual(self.sim.get("dialled"), "0701234567")
        self.c.send(P.CMD_LOGON, 0, bytes([0x12, 0x34, 0x56]))
        self.assertEqual(self.c.receive().command, P.REP_ID_ACCEPTED)
        self.c.write(b"+++")
        time.sleep(1.0)
        self.assertEqual(self.c.read(2), b"0\r")
        self.c.write(b"ATH\r")
        self.assertEqual(self.c.read(2), b"0\r")
        self.assertEqual(self.sim.get("hangups"), "1")
        self.assertEqual(self.sim.cmd("MODEM")[:2], ["ATE0", "ATV0"])

    def test_reset_drops_a_packet_in_hand(self):
        self.sim.cmd("SET baud 300")  # the packet takes most of a second to come in
        self.c.write(P.build(P.CMD_WRITE, P.pack_address(0x20), b"A" * 16))
        time.sleep(0.1)
        self.sim.cmd("RESET")
        self.assertEqual(self.sim.get("writes"), "0")
        self.assertEqual(self.sim.cmd("MEM COUNT"), ["0"])

    def test_line_settings(self):
        self.sim.cmd("LINE SET crtscts ixon")
        line = self.sim.cmd("LINE")[0]
        self.assertIn("crtscts=1 ixon=1", line)
        self.assertIn("bits=8", line)

    def test_modem_no_carrier(self):
        self.sim.cmd("SET serial modem")
        self.c.write(b"ATE0V0\r")
        self.assertEqual(self.c.read(9), b"ATE0V0\r0\r")  # echoed before E0 took effect
        self.sim.cmd("SET dial nocarrier")
        self.c.write(b"ATDT 1\r")
        self.assertEqual(self.c.read(2), b"3\r")


if __name__ == "__main__":
    unittest.main()
