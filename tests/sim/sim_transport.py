"""Byte streams of the simulated central: a TCP connection or the master side of a pty.

Both keep a small receive buffer so that bytes can be pushed back, and can pace
their traffic like a serial line of a given speed ("baud" setting).
"""

import errno
import os
import select
import socket
import struct
import time


# Up to this long after a byte has arrived, a paced line's answer counts as immediate.
REACTION = 0.005


class Closed(Exception):
    """The peer closed the connection (or the central dropped it)."""


class ByteStream:
    def __init__(self, state, label):
        self.state = state
        self.label = label
        self.rx = bytearray()
        self.rx_free = 0.0   # when the simulated line has delivered all bytes so far
        self.tx_free = 0.0   # when it has sent all bytes so far
        # True only while the central waits for a new packet (or modem line) with nothing
        # read of it; cleared before any byte is taken from the line.
        self.idle = False
        state.add_stream(self)

    def has_input(self):
        """Bytes (or an end of the connection) wait on the line, not yet read here."""
        raise NotImplementedError

    def _taking(self):
        self.idle = False

    # to be provided by subclasses
    def _raw_read(self, timeout):
        raise NotImplementedError

    def _raw_write(self, data):
        raise NotImplementedError

    def close(self):
        pass

    paced = False  # only a serial line has a speed

    def _byte_time(self):
        if not self.paced:
            return 0.0
        baud = self.state.get("baud")
        return self.state.get("frame_bits") / baud if baud > 0 else 0.0

    def fill(self, timeout):
        """Make sure at least one byte is buffered; False on time-out."""
        if self.rx:
            return True
        data = self._raw_read(max(0.0, timeout))
        if not data:
            return False
        bt = self._byte_time()
        if bt:
            now = time.monotonic()
            self.rx_free = max(now, self.rx_free) + len(data) * bt
            delay = self.rx_free - now
            if delay > 0:
                time.sleep(delay)
        self.rx += data
        self.state.last_traffic = time.monotonic()
        return True

    def read_byte(self, timeout):
        if not self.fill(timeout):
            return None
        b = self.rx[0]
        del self.rx[0]
        return b

    def unread(self, data):
        self.rx[0:0] = bytes(data)

    def write(self, data):
        bt = self._byte_time()
        if bt:
            now = time.monotonic()
            start = max(now, self.tx_free)
            # An answer given at once starts on the line when the byte it answers has
            # arrived: the central's own reaction time counts as nothing, whatever this
            # process takes to get here.
            if 0 <= now - self.rx_free < REACTION:
                start = max(self.rx_free, self.tx_free)
            self.tx_free = start + len(data) * bt
            delay = self.tx_free - now
            if delay > 0:
                time.sleep(delay)
        self._raw_write(bytes(data))
        self.state.last_traffic = time.monotonic()

    def purge_input(self, quiet=0.1):
        """Throw away what is buffered and whatever arrives until the line is quiet."""
        dropped = len(self.rx)
        self.rx.clear()
        while True:
            data = self._raw_read(quiet)
            if not data:
                return dropped
            dropped += len(data)


class SocketStream(ByteStream):
    def __init__(self, state, sock, label):
        super().__init__(state, label)
        self.sock = sock
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.closed = False

    def _raw_read(self, timeout):
        if self.closed:
            raise Closed()
        r, _, _ = select.select([self.sock], [], [], timeout)
        if not r:
            return None
        self._taking()
        try:
            data = self.sock.recv(4096)
        except OSError:
            self.closed = True
            raise Closed()
        if not data:
            self.closed = True
            raise Closed()
        return data

    def _raw_write(self, data):
        if self.closed:
            raise Closed()
        try:
            self.sock.sendall(data)
        except OSError:
            self.closed = True
            raise Closed()

    def has_input(self):
        if self.closed:
            return False
        try:
            return bool(select.select([self.sock], [], [], 0)[0])
        except (OSError, ValueError):
            return False

    def close(self, reset=False):
        self.state.remove_stream(self)
        if self.closed:
            return
        self.closed = True
        try:
            if reset:
                self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            else:
                self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()


class PtyStream(ByteStream):
    """Master side of a pty; the slave is kept open here so the line never hangs up."""

    paced = True

    def __init__(self, state, master_fd, label="pty"):
        super().__init__(state, label)
        self.fd = master_fd

    def has_input(self):
        return bool(select.select([self.fd], [], [], 0)[0])

    def _raw_read(self, timeout):
        r, _, _ = select.select([self.fd], [], [], timeout)
        if not r:
            return None
        self._taking()
        try:
            return os.read(self.fd, 4096)
        except OSError as e:
            if e.errno in (errno.EIO, errno.EAGAIN):
                time.sleep(min(timeout, 0.05))
                return None
            raise

    def _raw_write(self, data):
        while data:
            n = os.write(self.fd, data)
            data = data[n:]
