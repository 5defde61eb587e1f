#!/usr/bin/env python3
"""Draws the flat UI icons the configs name (helicopters, booster icons) as
small RGBA PNGs under assets/UI. Run from the project root; the output is
committed, so the build never needs Python."""
import struct
import zlib
from pathlib import Path

SIZE = 64


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(inside, color):
    """inside(x, y) in [-1, 1]^2, y up; anti-aliasing is not worth it at 64 px."""
    rgb = tuple(int(c * 255) for c in color)
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = 1 - (j + 0.5) / SIZE * 2
            row.append(rgb + (255,) if inside(x, y) else (0, 0, 0, 0))
        rows.append(row)
    return rows


def helicopter(x, y):
    body = (x / 0.55) ** 2 + ((y + 0.1) / 0.3) ** 2 <= 1
    tail = -0.05 <= y + 0.05 <= 0.08 and 0.3 <= x <= 0.95
    fin = 0.8 <= x <= 0.95 and -0.05 <= y <= 0.3
    mast = abs(x) <= 0.05 and 0.15 <= y <= 0.35
    rotor = abs(y - 0.38) <= 0.05 and abs(x) <= 0.9
    skids = abs(y + 0.55) <= 0.04 and abs(x) <= 0.6
    return body or tail or fin or mast or rotor or skids


def shield(x, y):
    if y > 0.75 or y < -0.85:
        return False
    width = 0.7 if y >= 0 else 0.7 * (1 - (-y / 0.85) ** 1.6)
    return abs(x) <= width


def gun(x, y):
    barrel = -0.8 <= x <= 0.8 and 0.05 <= y <= 0.3
    grip = -0.7 <= x <= -0.35 and -0.7 <= y <= 0.1 and x - y * 0.3 <= -0.3
    guard = -0.35 <= x <= -0.05 and -0.25 <= y <= 0.05 and not (-0.3 <= x <= -0.1 and -0.2 <= y <= 0.0)
    return barrel or grip or guard


HELICOPTERS = {
    "hawk": (0.55, 0.36, 0.2),
    "raven": (0.16, 0.16, 0.22),
    "falcon": (0.62, 0.63, 0.68),
    "osprey": (0.32, 0.46, 0.26),
    "viper": (0.78, 0.16, 0.14),
}


def main():
    root = Path("assets/UI")
    for name, color in HELICOPTERS.items():
        png(root / "Icons" / f"heli_{name}.png", draw(helicopter, color))
    png(root / "Elements/Boosters/Shield.png", draw(shield, (0.25, 0.6, 0.95)))
    png(root / "Elements/Boosters/Weapon.png", draw(gun, (0.95, 0.6, 0.15)))


if __name__ == "__main__":
    main()
