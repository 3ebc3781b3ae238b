#!/usr/bin/env python3
"""Draws the game's icon, assets/icons/quiltor.png: a quilt of square,
triangle and hexagon patches on a rounded tile."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelart as la  # noqa: E402

SIZE = 256
SAMPLES = 4


def rounded(x, y, left, bottom, right, top, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, bottom + radius), top - radius)
    return math.hypot(x - cx, y - cy) <= radius


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[i - 1]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def shapes():
    """(test, colour) from back to front, in a unit square with y up."""
    out = [(lambda x, y: rounded(x, y, 0.03, 0.03, 0.97, 0.97, 0.2), (38, 70, 83))]
    colours = [(231, 111, 81), (42, 157, 143), (233, 196, 106),
               (244, 162, 97), (255, 122, 162), (128, 185, 24),
               (58, 134, 255), (255, 209, 102), (199, 125, 255)]
    cell, gap, start = 0.26, 0.03, 0.095
    for row in range(3):
        for col in range(3):
            left = start + col * (cell + gap)
            bottom = start + (2 - row) * (cell + gap)
            colour = colours[row * 3 + col]
            kind = (row + col) % 3
            if kind == 0:
                out.append((lambda x, y, l=left, b=bottom: rounded(x, y, l, b, l + cell, b + cell, 0.04),
                            colour))
            elif kind == 1:
                tri = [(left, bottom + 0.02), (left + cell, bottom + 0.02), (left + cell / 2, bottom + cell)]
                out.append((lambda x, y, p=tri: inside(p, x, y), colour))
            else:
                cx, cy, r = left + cell / 2, bottom + cell / 2, cell * 0.55
                hexagon = [(cx + r * math.cos(math.radians(90 + 60 * k)),
                            cy + r * math.sin(math.radians(90 + 60 * k))) for k in range(6)]
                out.append((lambda x, y, p=hexagon: inside(p, x, y), colour))
    return out


def main():
    layers = shapes()
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = 1 - (py + (sy + 0.5) / SAMPLES) / SIZE
                    colour = None
                    for test, c in layers:
                        if test(x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if acc[3]:
                row.append(tuple(int(acc[k] / acc[3]) for k in range(3)) + (int(alpha * 255),))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "icons", "quiltor.png")
    la.write_png(path, pixels, alpha=True)
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
