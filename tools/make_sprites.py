#!/usr/bin/env python3
"""Writes the white shape images that sprites are tinted from.

Each image is one shape filling its unit box: RGB carries a light bevel
(darker towards the lower right rim), alpha the anti-aliased coverage from
SUPER x SUPER samples per pixel. Corners are rounded a little so cells read
as tiles on a phone. Standard library only, so it runs anywhere:

    python3 tools/make_sprites.py [output folder, default assets/Sprites]
"""
import math
import os
import struct
import sys
import zlib

SUPER = 4          # samples per pixel along each axis
UNIT_PX = 256      # pixels per world unit across the shape's width
CORNER = 0.06      # corner radius, world units
BEVEL = 0.05       # rim width of the bevel, world units
BEVEL_DARK = 0.22  # how much the rim facing away from the light darkens
LIGHT = (-0.6, 0.8)  # light from the upper left


def regular_polygon(sides, circumradius, first_angle_deg):
    return [(circumradius * math.cos(math.radians(first_angle_deg + 360.0 * i / sides)),
             circumradius * math.sin(math.radians(first_angle_deg + 360.0 * i / sides)))
            for i in range(sides)]


def shapes():
    # Unit square; hexagon 1 wide flat to flat with corners at top and bottom;
    # triangle of side 1 pointing up with its centroid at the origin.
    hex_r = 1.0 / math.sqrt(3.0)
    tri_r = 1.0 / math.sqrt(3.0)
    return {
        "Square": (regular_polygon(4, math.sqrt(0.5), 45.0), (-0.5, -0.5, 0.5, 0.5)),
        "Hexagon": (regular_polygon(6, hex_r, 90.0), (-0.5, -hex_r, 0.5, hex_r)),
        "Triangle": (regular_polygon(3, tri_r, 90.0),
                     (-0.5, -tri_r * 0.5, 0.5, tri_r)),
    }


def inset(poly, amount):
    # Regular polygons centred on the origin: insetting is a uniform shrink.
    n = len(poly)
    apothem = abs(math.cos(math.pi / n)) * math.hypot(*poly[0])
    k = (apothem - amount) / apothem
    return [(x * k, y * k) for x, y in poly]


def edges(poly):
    out = []
    for i, a in enumerate(poly):
        b = poly[(i + 1) % len(poly)]
        ex, ey = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ex, ey)
        nx, ny = ey / length, -ex / length  # outward for counter-clockwise
        out.append((a, b, nx, ny, nx * a[0] + ny * a[1]))
    return out


def segment_distance(px, py, a, b):
    ex, ey = b[0] - a[0], b[1] - a[1]
    t = ((px - a[0]) * ex + (py - a[1]) * ey) / (ex * ex + ey * ey)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - a[0] - t * ex, py - a[1] - t * ey)


def polygon_sample(inner_edges, radius):
    """Returns f(x, y) -> (covered, shade) for the polygon rounded by radius."""
    def sample(x, y):
        worst = -1e9
        nearest = None
        for a, b, nx, ny, d in inner_edges:
            s = nx * x + ny * y - d
            if s > worst:
                worst, nearest = s, (nx, ny)
        if worst > 0.0:
            dist = min(segment_distance(x, y, a, b) for a, b, _, _, _ in inner_edges)
        else:
            dist = worst
        signed = dist - radius  # negative inside the rounded shape
        if signed > 0.0:
            return False, 1.0
        depth = -signed
        shade = 1.0
        if depth < BEVEL:
            facing = nearest[0] * LIGHT[0] + nearest[1] * LIGHT[1]
            if facing < 0.0:
                shade = 1.0 + BEVEL_DARK * facing * (1.0 - depth / BEVEL)
        return True, shade
    return sample


def rounded_rect_sample(size, radius):
    half = size / 2.0
    inner = half - radius

    def sample(x, y):
        dx, dy = max(abs(x) - inner, 0.0), max(abs(y) - inner, 0.0)
        return math.hypot(dx, dy) <= radius, 1.0
    return sample


def circle_sample(radius):
    def sample(x, y):
        return x * x + y * y <= radius * radius, 1.0
    return sample


def render(sample, box, width, height):
    x0, y0, x1, y1 = box
    rows = []
    for j in range(height):
        row = bytearray()
        for i in range(width):
            covered = 0
            shade_sum = 0.0
            for sj in range(SUPER):
                # Image rows run top to bottom, world y runs up.
                y = y1 - (j + (sj + 0.5) / SUPER) * (y1 - y0) / height
                for si in range(SUPER):
                    x = x0 + (i + (si + 0.5) / SUPER) * (x1 - x0) / width
                    inside, shade = sample(x, y)
                    if inside:
                        covered += 1
                        shade_sum += shade
            alpha = covered / (SUPER * SUPER)
            grey = shade_sum / covered if covered else 1.0
            g = int(round(grey * 255.0))
            row += bytes((g, g, g, int(round(alpha * 255.0))))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sprites")
    os.makedirs(out, exist_ok=True)
    for name, (poly, box) in shapes().items():
        width = int(round((box[2] - box[0]) * UNIT_PX))
        height = int(round((box[3] - box[1]) * UNIT_PX))
        sample = polygon_sample(edges(inset(poly, CORNER)), CORNER)
        write_png(os.path.join(out, name + ".png"), width, height,
                  render(sample, box, width, height))
    # UI panels: drawn nine-sliced, so the corner keeps its size at any rect size.
    # The corner arc spans a quarter of the image; large, so that big corners
    # are drawn from a level of at least their size.
    write_png(os.path.join(out, "RoundedRect.png"), 512, 512,
              render(rounded_rect_sample(1.0, 0.25), (-0.5, -0.5, 0.5, 0.5), 512, 512))
    write_png(os.path.join(out, "Circle.png"), 256, 256,
              render(circle_sample(0.5), (-0.5, -0.5, 0.5, 0.5), 256, 256))


if __name__ == "__main__":
    main()
