"""Turns ASCII art into Quiltor level descriptions, and draws previews.

Art characters (one board position each):
  ' ' or '.'  not part of the board
  '#'         wall
  '1'..'8'    a cell of that figure
  '+'         a playable cell left for the seeded completion

Square art: one character per cell, the bottom line is row 0.
Hexagon art: a cell on every other character, each line shifted by one
character against its neighbour (the layout a hexagon board has on screen).
Triangle art: one character per triangle along a row, each line shifted by
one character like the hexagon rows; a triangle points up where its column
plus its row (counted from the bottom line) is even.
"""

import json
import math
import struct
import zlib

SQUARE, HEXAGON, TRIANGLE = 0, 1, 2
NORMAL, ACTIVE, WALL = 0, 1, 2
ROW = 0.86602545


def hex_color(text):
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) for i in (0, 2, 4))
    a = int(text[6:8], 16) if len(text) == 8 else 255
    return {k: round(v / 255.0, 6) for k, v in zip("rgba", (r, g, b, a))}


def _lines(art):
    lines = art.split("\n")
    while lines and not lines[0].strip():
        lines.pop(0)
    while lines and not lines[-1].strip():
        lines.pop()
    if not lines:
        raise ValueError("empty art")
    return lines


def art_positions(art, mode):
    """{(line, column): (X, Y)} of every board character of the art."""
    lines = _lines(art)
    height = len(lines)
    raw = {}
    for index, line in enumerate(lines):
        for col, ch in enumerate(line):
            if ch in " .":
                continue
            if ch not in "#+12345678X":
                raise ValueError(f"unknown art character {ch!r} at line {index + 1}")
            raw[(index, col)] = (col, height - 1 - index)
    if not raw:
        raise ValueError("art has no cells")
    if mode == HEXAGON:
        if len({(col - y) % 2 for col, y in raw.values()}) != 1:
            raise ValueError("hexagon art: cells must sit on alternating columns")
        raw = {k: ((col - y) // 2, y) for k, (col, y) in raw.items()}
    elif mode == TRIANGLE:
        raw = {k: (col - y, y) for k, (col, y) in raw.items()}
    min_x = min(x for x, _ in raw.values())
    if mode == TRIANGLE:
        min_x -= min_x % 2  # an even shift keeps every triangle's orientation
    min_y = min(y for _, y in raw.values())
    return {k: (x - min_x, y - min_y) for k, (x, y) in raw.items()}


def parse_art(art, mode):
    """{(X, Y): character} of every board character, with X, Y >= 0."""
    lines = _lines(art)
    return {pos: lines[i][c] for (i, c), pos in art_positions(art, mode).items()}


def make_level(entry):
    mode = entry["mode"]
    cells = parse_art(entry["art"], mode)
    size_x = max(x for x, _ in cells) + 1
    size_y = max(y for _, y in cells) + 1
    figures = sorted({int(ch) for ch in cells.values() if ch.isdigit()})
    count = entry.get("figures", max(figures, default=0))
    level_cells = []
    for x in range(size_x):
        for y in range(size_y):
            ch = cells.get((x, y))
            if ch is None:
                level_cells.append({"X": x, "Y": y, "Mode": NORMAL, "FigureIndex": 0})
            elif ch == "#":
                level_cells.append({"X": x, "Y": y, "Mode": WALL, "FigureIndex": 0})
            else:
                index = int(ch) if ch.isdigit() else 0
                level_cells.append({"X": x, "Y": y, "Mode": ACTIVE, "FigureIndex": index})
    return {
        "isGenerated": False,
        "SizeX": size_x,
        "SizeY": size_y,
        "Name": entry["name"],
        "GameMode": mode,
        "Seed": entry.get("seed", 0),
        "FigureCount": count,
        "BackgroundColor": hex_color(entry["background"]),
        "WinFillColor": hex_color(entry["win"]),
        "LevelCells": level_cells,
        "FigureColors": [hex_color(c) for c in entry["colors"]],
    }


def check_level(level):
    """The invariants a level file must keep; returns a list of faults."""
    faults = []
    count = level["FigureCount"]
    if not 1 <= count <= 8:
        faults.append(f"FigureCount {count} is not in 1..8")
    if not level["FigureColors"]:
        faults.append("FigureColors is empty")
    seen = set()
    for c in level["LevelCells"]:
        key = (c["X"], c["Y"])
        if key in seen:
            faults.append(f"cell {key} named twice")
        seen.add(key)
        if not (0 <= c["X"] < level["SizeX"] and 0 <= c["Y"] < level["SizeY"]):
            faults.append(f"cell {key} outside the board")
        if not 0 <= c["FigureIndex"] <= count:
            faults.append(f"cell {key} has FigureIndex {c['FigureIndex']}")
    if len(seen) != level["SizeX"] * level["SizeY"]:
        faults.append("LevelCells do not name every position")
    active = [c for c in level["LevelCells"] if c["Mode"] == ACTIVE]
    used = {c["FigureIndex"] for c in active}
    open_cells = sum(1 for c in active if c["FigureIndex"] == 0)
    missing = [k for k in range(1, count + 1) if k not in used]
    if len(missing) > open_cells:
        faults.append(f"figures {missing} have no cell and too few open cells")
    return faults


# ---------------------------------------------------------------- previews

def cell_polygon(mode, x, y):
    if mode == SQUARE:
        return [(x - 0.5, y - 0.5), (x + 0.5, y - 0.5), (x + 0.5, y + 0.5), (x - 0.5, y + 0.5)]
    if mode == HEXAGON:
        cx, cy, r = x + 0.5 * y, ROW * y, 1 / math.sqrt(3)
        return [(cx + r * math.cos(math.radians(90 + 60 * k)), cy + r * math.sin(math.radians(90 + 60 * k)))
                for k in range(6)]
    cx, cy = 0.5 * (x + y), ROW * y
    if x % 2 == 1:
        cy += 0.28867513
        return [(cx - 0.5, cy + 0.28867513), (cx + 0.5, cy + 0.28867513), (cx, cy - 0.57735027)]
    return [(cx - 0.5, cy - 0.28867513), (cx + 0.5, cy - 0.28867513), (cx, cy + 0.57735027)]


def _rgb(color):
    return tuple(int(round(color[k] * 255)) for k in "rgb")


def render(level, assignment=None, scale=32):
    """Pixel rows of the board: figures in their colours, walls dark, open
    cells light. With an assignment, cells take the figures it gives."""
    mode = level["GameMode"]
    colors = [_rgb(c) for c in level["FigureColors"]]
    polys = []
    for c in level["LevelCells"]:
        if c["Mode"] == NORMAL:
            continue
        index = c["FigureIndex"]
        if assignment is not None:
            index = assignment.get((c["X"], c["Y"]), 0)
        if c["Mode"] == WALL:
            fill = (40, 40, 40)
        elif index == 0:
            fill = (235, 235, 235)
        else:
            fill = colors[(index - 1) % len(colors)]
        polys.append((cell_polygon(mode, c["X"], c["Y"]), fill))
    xs = [p[0] for poly, _ in polys for p in poly]
    ys = [p[1] for poly, _ in polys for p in poly]
    left, bottom = min(xs) - 0.5, min(ys) - 0.5
    width = int((max(xs) + 0.5 - left) * scale)
    height = int((max(ys) + 0.5 - bottom) * scale)
    bg = _rgb(level["BackgroundColor"])
    pixels = [[bg] * width for _ in range(height)]
    for poly, fill in polys:
        pts = [((px - left) * scale, (py - bottom) * scale) for px, py in poly]
        # shrunk a little towards the centre so that neighbours show a seam
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        pts = [(cx + (px - cx) * 0.92, cy + (py - cy) * 0.92) for px, py in pts]
        _fill_polygon(pixels, pts, fill, height)
    return pixels


def montage(images, columns, gap=12, size=360):
    """Images side by side, each centred in a size x size tile."""
    rows = (len(images) + columns - 1) // columns
    side = size + gap
    sheet = [[(255, 255, 255)] * (columns * side) for _ in range(rows * side)]
    for n, image in enumerate(images):
        step = max(1, -(-max(len(image), len(image[0])) // size))
        image = [row[::step] for row in image[::step]]
        top = (n // columns) * side + (size - len(image)) // 2
        left = (n % columns) * side + (size - len(image[0])) // 2
        for r, row in enumerate(image):
            sheet[top + r][left:left + len(row)] = row
    return sheet


def _fill_polygon(pixels, pts, fill, height):
    ys = [p[1] for p in pts]
    for row in range(max(0, int(min(ys))), min(height, int(max(ys)) + 1)):
        sy = row + 0.5
        xs = []
        for i in range(len(pts)):
            (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
            if (y1 <= sy < y2) or (y2 <= sy < y1):
                xs.append(x1 + (sy - y1) * (x2 - x1) / (y2 - y1))
        xs.sort()
        line = pixels[height - 1 - row]
        for a, b in zip(xs[::2], xs[1::2]):
            for col in range(max(0, int(a + 0.5)), min(len(line), int(b + 0.5))):
                line[col] = fill


def write_png(path, pixels, alpha=False):
    """Rows from the top, pixels as (r, g, b) or with alpha (r, g, b, a)."""
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def dump(level):
    """The file text: one field per line, one cell per line."""
    def inline(value):
        return json.dumps(value, separators=(", ", ": "))

    lines = []
    for key, value in level.items():
        if isinstance(value, list):
            items = ",\n".join("    " + inline(v) for v in value)
            lines.append(f'  "{key}": [\n{items}\n  ]')
        else:
            lines.append(f'  "{key}": {inline(value)}')
    return "{\n" + ",\n".join(lines) + "\n}"


# ------------------------------------------------- the seeded completion
# A copy of what the game's builder does with cells left at FigureIndex 0, so
# that an author can pick a Seed by looking at previews. The game's own test
# of the authored levels is what counts; this only saves guessing.

M64 = (1 << 64) - 1
M32 = (1 << 32) - 1


class Xorshift128:
    def __init__(self, seed):
        x = seed & M32

        def mix():
            nonlocal x
            x = (x + 0x9E3779B97F4A7C15) & M64
            z = x
            z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & M64
            z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & M64
            return z ^ (z >> 31)

        a, b = mix(), mix()
        self.s = [a & M32, a >> 32, b & M32, b >> 32]
        if not any(self.s):
            self.s[0] = 1

    def next_uint(self):
        s = self.s
        t, first = s[3], s[0]
        s[3], s[2], s[1] = s[2], s[1], first
        t ^= (t << 11) & M32
        t ^= t >> 8
        s[0] = (t ^ first ^ (first >> 19)) & M32
        return s[0]

    def range(self, lo, hi):
        if hi <= lo:
            return lo
        span = hi - lo
        product = self.next_uint() * span
        low = product & M32
        if low < span:
            threshold = ((1 << 32) - span) % span
            while low < threshold:
                product = self.next_uint() * span
                low = product & M32
        return lo + (product >> 32)


def complete(level):
    """{(X, Y): figure} after the seeded completion of the open cells."""
    size_x, size_y, mode = level["SizeX"], level["SizeY"], level["GameMode"]
    kinds = {(c["X"], c["Y"]): c for c in level["LevelCells"]}

    def playable(x, y):
        c = kinds.get((x, y))
        return c is not None and c["Mode"] == ACTIVE

    rng = Xorshift128(level["Seed"])
    filled = {}
    records = []
    for x in range(size_x):
        for y in range(size_y):
            if playable(x, y):
                index = kinds[(x, y)]["FigureIndex"]
                records.append([(x, y), index])
                if index:
                    filled[(x, y)] = index
    for i in range(1, min(level["FigureCount"], size_x * size_y) + 1):
        candidates = [r for r in records if r[1] == 0]
        if not candidates:
            continue
        pick = candidates[rng.range(0, len(candidates))]
        pick[1] = i
        filled[pick[0]] = i
    changed = True
    while changed:
        changed = False
        for x in range(size_x):
            for y in range(size_y):
                if not playable(x, y) or not filled.get((x, y)):
                    continue
                if mode == TRIANGLE:
                    across = (x - 1, y + 1) if x % 2 == 1 else (x + 1, y - 1)
                    order = [(x + 1, y), (x - 1, y), across]
                else:
                    order = [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
                for n in order:
                    if playable(*n) and not filled.get(n):
                        filled[n] = filled[(x, y)]
                        changed = True
                        break
    return filled


def neighbours(mode, x, y):
    """Cells that share an edge with (x, y)."""
    if mode == SQUARE:
        return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    if mode == HEXAGON:
        return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), (x + 1, y - 1), (x - 1, y + 1)]
    return [(x + 1, y), (x - 1, y), (x - 1, y + 1) if x % 2 == 1 else (x + 1, y - 1)]


def figure_report(level, assignment):
    """Sizes of the figures, and faults: empty, split or uncovered."""
    mode = level["GameMode"]
    faults = []
    playable = {(c["X"], c["Y"]) for c in level["LevelCells"] if c["Mode"] == ACTIVE}
    uncovered = [p for p in sorted(playable) if not assignment.get(p)]
    if uncovered:
        faults.append(f"{len(uncovered)} playable cells belong to no figure")
    sizes = []
    for k in range(1, level["FigureCount"] + 1):
        cells = {p for p, i in assignment.items() if i == k}
        sizes.append(len(cells))
        if not cells:
            faults.append(f"figure {k} has no cell")
            continue
        start = next(iter(cells))
        seen, todo = {start}, [start]
        while todo:
            for n in neighbours(mode, *todo.pop()):
                if n in cells and n not in seen:
                    seen.add(n)
                    todo.append(n)
        if len(seen) != len(cells):
            faults.append(f"figure {k} is in pieces")
    return sizes, faults
