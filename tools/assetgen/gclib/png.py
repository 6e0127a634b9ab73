"""Exact pixels in and out: RGBA reading through ImageMagick and a plain PNG writer (stdlib zlib), so
that pictures whose every pixel value matters are written exactly as computed."""

import struct
import subprocess
import zlib


def read_rgba(path):
    """(width, height, bytearray of RGBA rows, top row first) of any picture ImageMagick reads."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], capture_output=True, text=True,
                          check=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    if len(raw) != w * h * 4:
        raise ValueError(f"{path}: expected {w * h * 4} bytes of RGBA, got {len(raw)}")
    return w, h, bytearray(raw)


def write_rgba(path, w, h, pixels):
    """An 8-bit RGBA PNG, every row with the 'none' filter: the same pixels always give the same bytes."""
    rows = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))
