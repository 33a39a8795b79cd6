"""Packet layout of the central's link, written from the central's side.

A packet is 21 bytes: command, 16-bit address field (high byte first),
16 data bytes, 16-bit checksum (high byte first). Single bytes 0x06 / 0x15
acknowledge or refuse a packet.
"""

PACKET_LEN = 21
ACK = 0x06
NAK = 0x15

# Commands the program sends.
CMD_READ = 0x01
CMD_READ_ALT = 0x30
CMD_WRITE = 0x04
CMD_ERASE = 0x06
CMD_CLOCK = 0x0A
CMD_READ_LOG = 0x20
CMD_KEEPALIVE = 0x44
CMD_NAME_REQUEST = 0x90
CMD_LOGON = 0x91
CMD_END = 0xA0

# Commands the central sends.
REP_BLOCK = 0x02
REP_READ_END = 0x03
REP_ERASED = 0x07
REP_LOG_RECORD = 0x21
REP_LOG_END = 0x22
REP_NAME = (0x80, 0x81, 0x82)
REP_ID_REFUSED = 0x92
REP_ID_ACCEPTED = 0x93

PROGRAM_COMMANDS = {
    CMD_READ: "read", CMD_READ_ALT: "read-alt", CMD_WRITE: "write",
    CMD_ERASE: "erase", CMD_CLOCK: "clock", CMD_READ_LOG: "read-log",
    CMD_KEEPALIVE: "keep-alive", CMD_NAME_REQUEST: "name",
    CMD_LOGON: "log-on", CMD_END: "end",
}


def checksum(raw):
    """Add each of the first 19 bytes, then rotate the 16-bit sum left by one."""
    s = 0
    for b in raw[:19]:
        s = (s + b) & 0xFFFF
        s = ((s << 1) | (s >> 15)) & 0xFFFF
    return s


def pack_address(address):
    """20-bit block address into the 16-bit field: top nibble goes to the low nibble."""
    return (address & 0xFFF0) | ((address >> 16) & 0x000F)


def unpack_address(field):
    return (field & 0xFFF0) | ((field & 0x000F) << 16)


def build(command, field=0, data=b""):
    """Raw packet from a command, a raw 16-bit address field and up to 16 data bytes."""
    if len(data) > 16:
        raise ValueError("at most 16 data bytes")
    raw = bytearray(PACKET_LEN)
    raw[0] = command & 0xFF
    raw[1] = (field >> 8) & 0xFF
    raw[2] = field & 0xFF
    raw[3:3 + len(data)] = data
    s = checksum(raw)
    raw[19] = s >> 8
    raw[20] = s & 0xFF
    return bytes(raw)


class Parsed:
    __slots__ = ("raw", "command", "field", "address", "data", "ok")

    def __init__(self, raw):
        if len(raw) != PACKET_LEN:
            raise ValueError("packet must be %d bytes, got %d" % (PACKET_LEN, len(raw)))
        self.raw = bytes(raw)
        self.command = raw[0]
        self.field = (raw[1] << 8) | raw[2]
        self.address = unpack_address(self.field)
        self.data = bytes(raw[3:19])
        self.ok = checksum(raw) == ((raw[19] << 8) | raw[20])


def decode_bcd(data, digits=6):
    """Nibbles of the ID code as text; a nibble above 9 shows as a hex letter."""
    out = []
    for i in range(digits):
        b = data[i // 2]
        out.append("%X" % ((b >> 4) if i % 2 == 0 else (b & 0x0F)))
    return "".join(out)


# Reference packets of the protocol: (command, checksum of the packet with
# address 0 and zero data).
GOLDEN = [
    (0xA0, 0x0500),
    (0x01, 0x0008),
    (0x90, 0x0480),
]


def self_test():
    """Checks this module against the protocol's reference values; returns failures."""
    failures = []
    for command, expected in GOLDEN:
        raw = build(command)
        got = (raw[19] << 8) | raw[20]
        if got != expected:
            failures.append("checksum of 0x%02X: %04X, expected %04X" % (command, got, expected))
        if not Parsed(raw).ok:
            failures.append("built packet 0x%02X does not verify" % command)
    if pack_address(0x1D000) != 0xD001:
        failures.append("pack 0x1D000 != 0xD001")
    if unpack_address(0xD001) != 0x1D000:
        failures.append("unpack 0xD001 != 0x1D000")
    if unpack_address(0x0001) != 0x10000:
        failures.append("unpack 0x0001 != 0x10000")
    if checksum(bytes(19)) != 0:
        failures.append("checksum of zeros is not 0")
    base = build(0x04, 0x1230, bytes(range(16)))
    for i in range(19):
        changed = bytearray(base)
        changed[i] ^= 0x01
        if checksum(changed) == checksum(base):
            failures.append("changing byte %d leaves the checksum" % i)
    if decode_bcd(bytes([0x12, 0x34, 0x56])) != "123456":
        failures.append("BCD decode")
    return failures
