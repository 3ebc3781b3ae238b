#!/usr/bin/env python3
"""Drafting aid: splits the playable cells of an art shape into figures.

  tools/partition.py MODE COUNT SHAPEFILE [--seed N] [--tries N]

MODE is square, hexagon or triangle; the shape file holds the art with 'X'
for playable cells and '#' for walls. Prints the art with figure digits,
ready to paste into tools/make_levels.py and adjust by hand.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelart  # noqa: E402

MODES = {"square": levelart.SQUARE, "hexagon": levelart.HEXAGON, "triangle": levelart.TRIANGLE}


def neighbours(mode, x, y):
    if mode == levelart.SQUARE:
        return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    if mode == levelart.HEXAGON:
        return [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), (x + 1, y - 1), (x - 1, y + 1)]
    return [(x + 1, y), (x - 1, y), (x - 1, y + 1) if x % 2 == 1 else (x + 1, y - 1)]


def attempt(mode, cells, count, rng):
    cells = list(cells)
    free = set(cells)
    seeds = rng.sample(cells, count)
    regions = [[s] for s in seeds]
    owner = {s: i for i, s in enumerate(seeds)}
    free -= set(seeds)
    while free:
        order = sorted(range(count), key=lambda i: (len(regions[i]), rng.random()))
        for i in order:
            frontier = [n for c in regions[i] for n in neighbours(mode, *c) if n in free]
            if frontier:
                # prefer cells that touch the region more than once: compact figures
                frontier.sort(key=lambda n: -sum(1 for m in neighbours(mode, *n) if owner.get(m) == i))
                pick = frontier[0] if rng.random() < 0.6 else rng.choice(frontier)
                regions[i].append(pick)
                owner[pick] = i
                free.discard(pick)
                break
        else:
            return None
    sizes = [len(r) for r in regions]
    perimeter = sum(1 for c, i in owner.items() for n in neighbours(mode, *c) if owner.get(n) != i)
    return (max(sizes) - min(sizes)) * 10 + perimeter, owner


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=MODES)
    parser.add_argument("count", type=int)
    parser.add_argument("shape")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tries", type=int, default=3000)
    args = parser.parse_args()
    mode = MODES[args.mode]
    art = open(args.shape).read().replace("X", "+")
    board = levelart.parse_art(art, mode)
    cells = [p for p, ch in board.items() if ch == "+"]
    rng = random.Random(args.seed)
    best = None
    for _ in range(args.tries):
        result = attempt(mode, cells, args.count, rng)
        if result and (best is None or result[0] < best[0]):
            best = result
    if best is None:
        sys.exit("no partition found")
    owner = best[1]
    lines = levelart._lines(art)
    out = [list(line) for line in lines]
    for (index, col), pos in levelart.art_positions(art, mode).items():
        if pos in owner:
            out[index][col] = str(owner[pos] + 1)
    print("\n".join("".join(line) for line in out))
    sizes = {}
    for i in owner.values():
        sizes[i + 1] = sizes.get(i + 1, 0) + 1
    print("sizes", dict(sorted(sizes.items())), "score", best[0], file=sys.stderr)


if __name__ == "__main__":
    main()
