#!/usr/bin/env python3
"""Writes the fuzzer's starting files into fuzz/seeds/: one tiny PNG per colour type and bit
depth the decoder meets, plus interlacing and the colour chunks libpng acts on, so that
mutations start from every path instead of having to discover the format from nothing."""

import os
import struct
import zlib

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour, rows, interlaced=False, extra=()):
    """rows: one bytes object of packed samples per row (no filter byte)."""
    samples_per_pixel = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = samples_per_pixel * depth
    raw = b""
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        if x0 >= width:
            continue
        for y in range(y0, height, dy):
            # This pass's pixels of the row, packed again; bit by bit when a pixel is under a byte.
            columns = range(x0, width, dx)
            if bits % 8 == 0:
                step = bits // 8
                line = b"".join(rows[y][x * step:(x + 1) * step] for x in columns)
            else:
                value = int.from_bytes(rows[y], "big")
                total = len(rows[y]) * 8
                picked = [(value >> (total - (x + 1) * bits)) & ((1 << bits) - 1) for x in columns]
                packed = 0
                for p in picked:
                    packed = (packed << bits) | p
                pad = (-len(picked) * bits) % 8
                line = (packed << pad).to_bytes((len(picked) * bits + pad) // 8, "big")
            raw += bytes([0]) + line  # filter type 0: the row as it is
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    for kind, data in extra:
        out += chunk(kind, data)
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def rgba_rows(width, height):
    return [bytes(v & 255 for x in range(width) for v in (17 * x + 3 * y, 200 - 11 * y, 29 * (x ^ y), 37 * x + 53 * y))
            for y in range(height)]


def main():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
    os.makedirs(here, exist_ok=True)
    seeds = {
        "rgba8.png": png(4, 4, 8, 6, rgba_rows(4, 4)),
        "rgba8-interlaced.png": png(9, 9, 8, 6, rgba_rows(9, 9), interlaced=True),
        "rgb8-gamma.png": png(5, 3, 8, 2, [r[:15] for r in rgba_rows(5, 3)], extra=[(b"gAMA", struct.pack(">I", 45455))]),
        "rgba16.png": png(3, 2, 16, 6, [bytes((i * 37 + y) & 255 for i in range(24)) for y in range(2)]),
        "gray8.png": png(3, 3, 8, 0, [bytes([0, 128, 255]) for _ in range(3)]),
        "gray-alpha8.png": png(3, 2, 8, 4, [bytes([10, 0, 120, 128, 250, 255]) for _ in range(2)]),
        "gray1.png": png(8, 2, 1, 0, [b"\xa5", b"\x3c"]),
        "palette4-trns.png": png(4, 2, 4, 3, [b"\x01\x23", b"\x32\x10"],
                                 extra=[(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255])),
                                        (b"tRNS", bytes([0, 128, 255]))]),
        "rgb8-srgb.png": png(2, 2, 8, 2, [bytes(range(6)), bytes(range(250, 256))], extra=[(b"sRGB", b"\x00")]),
    }
    for name, data in seeds.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
