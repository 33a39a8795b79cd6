#!/usr/bin/env python3
"""Draws the login picture (124 x 72 pixels, 16 colours) into res/login.bmp:
a key in front of a padlock on a blue gradient. Run by hand when the picture changes."""
import os
import struct

W, H = 124, 72
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARKBLUE, GREY, DARKGREY, YELLOW, BLUE, WHITE, OLIVE = 0, 4, 7, 8, 11, 12, 15, 3


def pixel(x, y):
    # Padlock: shackle and body.
    cx, top = 40, 10
    if 24 <= x <= 56 and 30 <= y <= 62:
        if x in (24, 56) or y in (30, 62):
            return BLACK
        if 37 <= x <= 43 and 40 <= y <= 52:
            return BLACK if not (39 <= x <= 41 and y >= 46) else DARKGREY
        return YELLOW
    r = ((x - cx) ** 2 + (y - 28) ** 2) ** 0.5
    if y <= 30 and 12 <= r <= 16 and y >= top:
        return DARKGREY if r < 14.5 else BLACK
    # Key: bow, shaft and bit.
    rk = ((x - 74) ** 2 + (y - 44) ** 2) ** 0.5
    if rk <= 10:
        if rk <= 4:
            return DARKBLUE if (y * 2 + x) % 7 else BLUE
        return BLACK if rk > 9 else OLIVE if rk > 7.5 else YELLOW
    if 84 <= x <= 114 and 42 <= y <= 46:
        return BLACK if y in (42, 46) or x == 114 else YELLOW
    if (100 <= x <= 103 or 108 <= x <= 111) and 46 <= y <= 53:
        return BLACK if x in (100, 103, 108, 111) or y == 53 else YELLOW
    # Background: dark blue at the top, blue at the bottom, dithered.
    return DARKBLUE if (y * 4 + (x * 7 + y * 3) % 17) < 150 else BLUE


def bmp4():
    row = ((W + 1) // 2 + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        line = bytearray()
        for x in range(0, W, 2):
            hi = pixel(x, y)
            lo = pixel(x + 1, y) if x + 1 < W else 0
            line.append((hi << 4) | lo)
        line += b"\0" * (row - len(line))
        data += line
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    return header + info + pal + bytes(data)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "login.bmp")
    with open(out, "wb") as f:
        f.write(bmp4())
