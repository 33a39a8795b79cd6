#!/usr/bin/env python3
"""Draws Kalvro's bitmaps and icon into a folder (run by the build): toolbar, about picture,
page-tree icons, difference marker, activity animation, program icon."""
import struct
import sys


def bmp24(width, height, pixel):
    """A bottom-up 24-bit BMP; pixel(x, y) gives (r, g, b) with y from the top."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


GREY = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
BLUE = (0, 0, 160)
RED = (200, 0, 0)
GREEN = (0, 140, 0)
YELLOW = (230, 200, 0)


def inside(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def toolbar_button(kind, x, y):
    """One 18 x 18 glyph on the grey button face."""
    if kind == "new":
        if inside(x, y, 4, 2, 13, 15):
            return BLACK if x in (4, 13) or y in (2, 15) else WHITE
    elif kind == "open":
        if inside(x, y, 2, 6, 15, 14):
            return BLACK if x in (2, 15) or y in (6, 14) else YELLOW
    elif kind == "save":
        if inside(x, y, 3, 3, 14, 14):
            if inside(x, y, 6, 3, 11, 7):
                return WHITE
            return BLUE
    elif kind == "print":
        if inside(x, y, 2, 8, 15, 13):
            return BLACK if y in (8, 13) else (128, 128, 128)
        if inside(x, y, 5, 3, 12, 8):
            return WHITE if not (x in (5, 12) or y == 3) else BLACK
    elif kind == "prev":
        if 3 <= x <= 13 and abs(y - 8) <= (x - 3) // 2 and x <= 9:
            return BLUE
        if inside(x, y, 9, 6, 14, 10):
            return BLUE
    elif kind == "next":
        if 4 <= x <= 14 and abs(y - 8) <= (14 - x) // 2 and x >= 8:
            return BLUE
        if inside(x, y, 3, 6, 8, 10):
            return BLUE
    elif kind == "read":
        if inside(x, y, 7, 2, 10, 10) or (y >= 10 and abs(x - 8.5) <= 14 - y):
            return GREEN
    elif kind == "write":
        if inside(x, y, 7, 7, 10, 15) or (y <= 7 and abs(x - 8.5) <= y - 1):
            return RED
    elif kind == "disconnect":
        if inside(x, y, 2, 7, 6, 10) or inside(x, y, 11, 7, 15, 10):
            return BLACK
        if x == 8 and 4 <= y <= 13:
            return RED
    return GREY


def toolbar():
    kinds = ["new", "open", "save", "print", "prev", "next", "read", "write", "disconnect"]
    return bmp24(18 * len(kinds), 18, lambda x, y: toolbar_button(kinds[x // 18], x % 18, y))


def tree_icon(index, x, y):
    """Eight 16 x 16 page-tree icons on white (transparent)."""
    if index == 0:  # root: a central
        if inside(x, y, 2, 3, 13, 12):
            return BLACK if x in (2, 13) or y in (3, 12) else (180, 180, 220)
    elif index in (1, 2):  # group closed / open
        if inside(x, y, 1, 4, 14, 13):
            return BLACK if x in (1, 14) or y in (4, 13) else (YELLOW if index == 1 else (250, 230, 120))
        if index == 1 and inside(x, y, 1, 2, 6, 4):
            return YELLOW
    else:  # pages
        fill = {3: WHITE, 4: (200, 220, 255), 5: (255, 200, 200), 6: (255, 150, 150), 7: (200, 200, 200)}[index]
        if inside(x, y, 3, 1, 12, 14):
            if x in (3, 12) or y in (1, 14):
                return (128, 128, 128) if index == 7 else BLACK
            if index == 7 and x - 3 == y - 1:
                return (128, 128, 128)
            return fill if fill != WHITE else (254, 254, 254)
    return WHITE


def tree():
    return bmp24(128, 16, lambda x, y: tree_icon(x // 16, x % 16, y))


def marker():
    # A red flag, 7 by 15, on white.
    return bmp24(7, 15, lambda x, y: RED if (x == 0 or (y < 6 and x <= 6 - abs(y - 3))) else WHITE)


def animation():
    """Twelve 25 x 25 frames: frame 0 idle, frames 1-11 a dot going round."""
    import math

    def pixel(x, y):
        frame, fx = divmod(x, 25)
        cx = cy = 12
        d = math.hypot(fx - cx, y - cy)
        if 8 <= d <= 10:
            return (128, 128, 128)
        if frame > 0:
            a = 2 * math.pi * (frame - 1) / 11
            px, py = cx + 9 * math.sin(a), cy - 9 * math.cos(a)
            if math.hypot(fx - px, y - py) <= 3:
                return GREEN
        elif d <= 3:
            return (128, 128, 128)
        return GREY

    return bmp24(300, 25, pixel)


def about():
    def pixel(x, y):
        if y < 8 or y >= 56:
            return BLUE
        if inside(x, y, 20, 16, 44, 48):
            return WHITE if not (x in (20, 44) or y in (16, 48)) else BLACK
        return (230, 230, 240)

    return bmp24(64, 64, pixel)


def icon():
    """A 32 x 32 icon, 4-bit would do; 24-bit with an AND mask."""
    w = h = 32
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            if inside(x, y, 4, 6, 27, 25):
                r, g, b = BLACK if x in (4, 27) or y in (6, 25) else (180, 180, 220)
            elif inside(x, y, 13, 25, 18, 29):
                r, g, b = (128, 128, 128)
            else:
                r, g, b = GREY
            pixels += bytes((b, g, r))
    mask = b"\0" * (4 * h)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 24, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + bytes(pixels) + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 6 + 16)
    return header + entry + image


def main(out):
    files = {
        "toolbar.bmp": toolbar(),
        "tree.bmp": tree(),
        "marker.bmp": marker(),
        "animate.bmp": animation(),
        "about.bmp": about(),
        "kalvro.ico": icon(),
    }
    for name, data in files.items():
        with open(f"{out}/{name}", "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
