#!/usr/bin/env python3
"""Writes the authored levels (assets/Levels/*.json) and their play order
(assets/LevelsList.json) from the ASCII art below.

  tools/make_levels.py                 write every level file and the list
  tools/make_levels.py --preview DIR   also draw each board as DIR/<name>.png
                                       and all of them on DIR/sheet.png
  tools/make_levels.py --seeds NAME    try seeds for a level with open cells
                                       and print the best ones

The art characters are described in tools/levelart.py. Cells marked '+' are
left open (FigureIndex 0): the game's seeded completion grows the figures
into them, so such a level needs a Seed that gives whole, even figures.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelart as la  # noqa: E402

S, H, T = la.SQUARE, la.HEXAGON, la.TRIANGLE

# Play order. Each entry: file name, level name, grid kind, seed, background,
# win fill, figure colours, art. "figures" is given where open cells make the
# count larger than the digits in the art show.
LEVELS = [
    dict(file="House.json", name="House", mode=S, seed=0,
         background="#264653", win="#f4f1de", colors=["#e76f51", "#2a9d8f", "#e9c46a"], art="""
..1..
.111.
22333
22#33
22#33
"""),
    dict(file="Flower.json", name="Flower", mode=H, seed=0,
         background="#22223b", win="#f2e9e4", colors=["#ff7aa2", "#ffc2d1", "#80b918"], art="""
 1 1
2 2 1
 2 3
  3 3
   3
"""),
    dict(file="Pyramid.json", name="Pyramid", mode=T, seed=0,
         background="#3d2c2e", win="#fff3e0", colors=["#f4a259", "#e9c46a", "#bc4b51"], art="""
  1
 211
22333
"""),
    dict(file="Heart.json", name="Heart", mode=S, seed=0,
         background="#2d1e2f", win="#ffe5ec", colors=["#fd4b6c", "#f8889d", "#c9184a", "#ffbbc9"], art="""
.11.22.
1113222
1133422
.33444.
..344..
...4...
"""),
    dict(file="Drop.json", name="Drop", mode=H, seed=0,
         background="#0b2545", win="#eef4ed", colors=["#13c4a3", "#008ed5", "#9dd9f5", "#66aeda"], art="""
      1
     1 1
    1 1 2
   4 # 2 2
  4 4 4 2 2
   4 3 3 2
    3 3 3
"""),
    dict(file="Gem.json", name="Gem", mode=T, seed=0,
         background="#1b1b3a", win="#e0fbfc", colors=["#8338ec", "#3a86ff", "#00bbf9", "#c77dff"], art="""
3334444
3331114
 22111
  222
   2
"""),
    dict(file="Arrow.json", name="Arrow", mode=S, seed=730, figures=5,
         background="#2f3e46", win="#cad2c5", colors=["#f94144", "#f8961e", "#f9c74f", "#90be6d", "#43aa8b"], art="""
....+
....++
....+++
++++++++
+++++++++
++++++++
....+++
....++
....+
"""),
    dict(file="Nut.json", name="Nut", mode=H, seed=0,
         background="#283618", win="#fefae0", colors=["#dda15e", "#bc6c25", "#a3b18a", "#e9edc9"], art="""
  3 3 3
 4 3 3 2
4 4 # 2 2
 4 1 1 2
  1 1 1
"""),
    dict(file="Honeycomb.json", name="Honeycomb", mode=T, seed=0,
         background="#3a2e1f", win="#fff8e1",
         colors=["#fbb400", "#ff8807", "#ffe276", "#ce8f2e", "#9e2a2b"], art="""
 33222
3345522
3444555
 11111
"""),
    dict(file="Duck.json", name="Duck", mode=S, seed=0,
         background="#1d3557", win="#f1faee",
         colors=["#ffec33", "#ef9800", "#e85d04", "#a8dadc", "#f4b900"], art="""
..11.....
.1113....
11#33....
..333...5
..3224455
..2224455
...22445.
"""),
    dict(file="Mushroom.json", name="Mushroom", mode=H, seed=907, figures=5,
         background="#1f2d16", win="#f5ebe0",
         colors=["#eae2b7", "#e43731", "#f77f00", "#af3c3f", "#fcbf49"], art="""
   + + + +
  + + + + +
 + # + + # +
+ + + + + + +
     1 1
    1 1 1
"""),
    dict(file="Sailboat.json", name="Sailboat", mode=T, seed=0,
         background="#023e8a", win="#caf0f8",
         colors=["#ff595e", "#ade8f4", "#ffffff", "#ffca3a", "#8ac926"], art="""
      3
     333
    55533
   2555441
 22224441111
"""),
    dict(file="Fish.json", name="Fish", mode=S, seed=385, figures=5,
         background="#03045e", win="#caf0f8",
         colors=["#e71d36", "#f79911", "#2ec4b6", "#ffc66f", "#cbf3f0"], art="""
..+++....
.+++++..1
+#+++++11
+++++++11
.+++++..1
..+++....
"""),
    dict(file="Turtle.json", name="Turtle", mode=H, seed=0,
         background="#1b4332", win="#d8f3dc",
         colors=["#52b788", "#f4a261", "#2a9d8f", "#e9c46a", "#95d5b2", "#e76f51"], art="""
   5     1
    5 5 1
   6 5 1 1
6 6 6 # 2 2 2 2
   3 3 4 4
    3 3 4
   3     4
"""),
    dict(file="Star.json", name="Star", mode=T, seed=0,
         background="#10002b", win="#fff1a8",
         colors=["#ffd60a", "#ff9e00", "#ff6d00", "#f72585", "#7209b7", "#4cc9f0"], art="""
     6
    666
22226665555
 222433555
 444433333
44441111133
    111
     1
"""),
    dict(file="Key.json", name="Key", mode=S, seed=0,
         background="#2b2d42", win="#edf2f4",
         colors=["#ffb703", "#fb8500", "#8ecae6", "#219ebc", "#d4a373", "#ef476f"], art="""
.555.........
55552........
44.2223331166
4442233331166
.442....11.66
........1...6
"""),
    dict(file="Bee.json", name="Bee", mode=H, seed=0,
         background="#3a5a40", win="#fefae0",
         colors=["#37261a", "#ffd206", "#624538", "#fdae00", "#dff9ff", "#a1cedd"], art="""
    5 5   6 6
   5 5 5 6 6 6
    5 5 6 6 6
 1 1 2 2 3 3 4
1 1 2 2 3 3 4 4 4
 1 1 2 2 3 3 4
"""),
    dict(file="Fir.json", name="Fir", mode=T, seed=351, figures=6,
         background="#0b1d2a", win="#f0f7ff",
         colors=["#1b5a40", "#39a073", "#aecdbb", "#2c7e5a", "#d3ffe3", "#72c49b"], art="""
       +
      +++
     +++++
      +++
     +++++
    +++++++
     +++++
    +++++++
      +++
       +
"""),
    dict(file="Cat.json", name="Cat", mode=S, seed=0,
         background="#3c2f2f", win="#fff4e6",
         colors=["#f98a88", "#f6bd60", "#f7ede2", "#84a59d", "#f5cac3", "#d97459", "#a5a58d"], art="""
6.....3
66...33
6622233
7#222#4
777#544
7111544
.11555.
"""),
    dict(file="Snowflake.json", name="Snowflake", mode=H, seed=0,
         background="#1e3a5f", win="#ffffff",
         colors=["#e0fbfc", "#8fd8f0", "#3fb8e0", "#0077b6", "#b8c0ff", "#ffffff", "#5e7ce2"], art="""
    5     2
     5   2
  6 6 6 4 2 2
     6 4 4
  7 7 1 4 3 3
     1   3
    1     3
"""),
    dict(file="Crown.json", name="Crown", mode=T, seed=0,
         background="#3c1642", win="#fff3b0",
         colors=["#ffd166", "#ef476f", "#06d6a0", "#118ab2", "#f4a261", "#9b5de5", "#f15bb5"], art="""
  4     6     7
 445   666   777
44555 16666 77377
4455#111#222#3333
 455111122222333
"""),
    dict(file="Q.json", name="Q", mode=S, seed=0,
         background="#14213d", win="#e5e5e5",
         colors=["#fca311", "#e63946", "#a8dadc", "#457b9d", "#f1faee", "#2a9d8f", "#e9c46a"], art="""
..21111..
.2211115.
222...555
22.....55
66.....45
66..4..45
666.44444
.3333777.
..3333777
.......77
"""),
    dict(file="Apple.json", name="Apple", mode=H, seed=0,
         background="#2b2118", win="#fff1e6",
         colors=["#e63946", "#fdaa69", "#ff6d6c", "#6a994e", "#ffba08", "#bf0e1e", "#ea8400"], art="""
       4
      4 4
   6 6 4 4 3
  6 6 6 4 3 3
 6 6 2 2 3 3 3
7 7 2 2 2 5 5 5
 7 7 2 2 5 5 5
  7 7 1 1 1 5
   7 1 1 1 1
"""),
    dict(file="Fox.json", name="Fox", mode=T, seed=0,
         background="#1a2e35", win="#fff8f0",
         colors=["#ed7700", "#fcbf49", "#eae2b7", "#d62828", "#d05400", "#ffa33e", "#9a031e"], art="""
 6       3
666     433
65555444433
 55#741#13
  7777111
   72221
    222
     #
"""),
    dict(file="Castle.json", name="Castle", mode=S, seed=0,
         background="#1d2d44", win="#f0ebd8",
         colors=["#aab2ba", "#e63946", "#6c757d", "#f1c453", "#8490a4", "#457b9d", "#dbe2e8", "#2a9d8f"], art="""
5.5.....8.8
555.2.6.888
55522266888
7#5226666#8
73322661111
7733###1111
7733#.#4444
7733#.#4444
"""),
    dict(file="Hive.json", name="Hive", mode=H, seed=438, figures=8,
         background="#2a1e10", win="#fff6cc",
         colors=["#fdb500", "#8e520c", "#fff5af", "#d95d39", "#e3c667", "#694125", "#ee964b", "#c29c1f"], art="""
   + + + + +
  + + # + + +
 + + + + # + +
+ # + + + + + +
 + + + # + + +
  + + + + + #
   + + + + +
"""),
    dict(file="Sun.json", name="Sun", mode=T, seed=0,
         background="#03071e", win="#ffba08",
         colors=["#f3be5e", "#e59100", "#c86800", "#ff7120", "#ec3f12", "#c60000", "#fff084", "#870000"], art="""
  4444444
 668888833
6665###3311
6655###3111
 552227777
  2222777
"""),
]


def build(entry):
    if "X" in entry["art"]:
        raise ValueError(f"{entry['file']}: art still holds drafting marks (X)")
    return la.make_level(entry)


def faults_of(level):
    faults = la.check_level(level)
    _, more = la.figure_report(level, la.complete(level))
    return faults + more


def search_seeds(entry, tries):
    """Seeds whose completion leaves whole figures over every cell, evenest first."""
    level = build(entry)
    found = []
    for seed in range(tries):
        level["Seed"] = seed
        sizes, faults = la.figure_report(level, la.complete(level))
        if not faults:
            found.append((max(sizes) - min(sizes), seed, sizes))
    return sorted(found)[:10]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    parser.add_argument("--preview", metavar="DIR")
    parser.add_argument("--seeds", metavar="FILE")
    parser.add_argument("--tries", type=int, default=3000)
    args = parser.parse_args()

    if args.seeds:
        entry = next(s for s in LEVELS if s["file"] in (args.seeds, args.seeds + ".json"))
        for spread, seed, sizes in search_seeds(entry, args.tries):
            print(f"seed {seed}: sizes {sizes} (spread {spread})")
        return 0

    levels = [(entry["file"], build(entry)) for entry in LEVELS]
    bad = False
    for name, level in levels:
        for fault in faults_of(level):
            print(f"{name}: {fault}", file=sys.stderr)
            bad = True
    if bad:
        return 1
    folder = os.path.join(args.assets, "Levels")
    os.makedirs(folder, exist_ok=True)
    for name, level in levels:
        with open(os.path.join(folder, name), "w") as out:
            out.write(la.dump(level) + "\n")
    with open(os.path.join(args.assets, "LevelsList.json"), "w") as out:
        json.dump({"Levels": [name for name, _ in levels]}, out, indent=2)
        out.write("\n")
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        images = []
        for name, level in levels:
            image = la.render(level, la.complete(level))
            la.write_png(os.path.join(args.preview, name.replace(".json", ".png")), image)
            images.append(image)
        la.write_png(os.path.join(args.preview, "sheet.png"), la.montage(images, 6, size=300))
    print(f"wrote {len(levels)} levels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
