#!/usr/bin/env python3
"""Writes the play-field art: the SVGs under assets/art/play/ and the play-field section of
assets/art/library.xml (tiles, blocks, items, characters, effects and the bone-animation clips).

Run from the repository root:  python3 tools/art/play_art.py
The SVGs are the source of truth once written; this script only spares hand-typing the
repetitive ones (colour frames, digits, debris, coin turns) and the per-frame poses of the
bone animations. Edit the palette or a drawing here and run it again, or edit an SVG by hand
and stop running the script for that file.
"""
import math
import os
import random
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
OUT = os.path.join(ART, "play")

# ---- Palette (the one flat look of the play field; also listed in assets/art/README.md) ----
INK = "#2b2233"  # every outline, 3 px
INK_SOFT = "#4a4257"  # far-side limbs
OW = 3  # outline width
WHITE = "#ffffff"
DIRT, DIRT_DARK, DIRT_LIGHT, DIRT_EDGE = "#a86a3d", "#8a5230", "#c4874f", "#4a2c1a"
GRASS, GRASS_LIGHT, GRASS_DARK = "#5fb536", "#93dc55", "#3b8a2a"
STONE, STONE_LIGHT, STONE_DARK = "#8d95a3", "#b7bfcb", "#5c6472"
SLATE, SLATE_LIGHT, SLATE_DARK = "#6f82a8", "#97a9cc", "#4f5f82"
WOOD, WOOD_LIGHT, WOOD_DARK = "#c98a4b", "#e2ac6e", "#8e5a2b"
METAL, METAL_LIGHT, METAL_DARK = "#7b8494", "#a6aebb", "#4f5663"
GOLD, GOLD_LIGHT, GOLD_DARK = "#ffc83d", "#ffe48a", "#d4941c"
HERO_SHIRT, HERO_SHORTS, HERO_BAND = "#1fb5a8", "#34406b", "#e0413a"
FIRE_WHITE, FIRE_YELLOW, FIRE_ORANGE, FIRE_RED, SMOKE = "#fff6d5", "#ffd23f", "#f28c28", "#d9432f", "#8a8290"

# The six colours of keys, locks, buttons and enemies, in frame order, each with a shade for
# depth and a symbol, so that the frames differ by shape as well as by hue.
COLOURS = [
    ("Orange", "#f28c28", "#b8621a", "circle"),
    ("Red", "#e0413a", "#a32822", "triangle"),
    ("Green", "#4cb944", "#2f8130", "square"),
    ("Yellow", "#f5d031", "#c29d16", "diamond"),
    ("Purple", "#9a5cd0", "#6c3a99", "star"),
    ("Blue", "#3a86e0", "#23589f", "bar"),
]

CELL = 52


def f(v):
    """A number as SVG text: at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def write(name, text):
    # Element opacity is spelt as fill and stroke opacity: librsvg measures a shape with
    # opacity in the wrong place, and the game places art by those measurements.
    def spell(tag):
        tag = tag.group(0)
        found = re.search(r' opacity="([0-9.]+)"', tag)
        if not found:
            return tag
        paints = ([] if 'fill="none"' in tag else ["fill"]) + (["stroke"] if " stroke=" in tag else [])
        return tag.replace(found.group(0), "".join(f' {p}-opacity="{found.group(1)}"' for p in paints))

    text = re.sub(r"<[^>]*>", spell, text)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as out:
        out.write(text)


def svg(view, comment, body, defs=""):
    x, y, w, h = view
    head = f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{f(w)}" height="{f(h)}" viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n'
    text = head + f"  <!-- {comment} -->\n"
    if defs:
        text += "  <defs>\n" + indent(defs, 4) + "  </defs>\n"
    return text + indent(body, 2) + "</svg>\n"


def indent(text, n):
    pad = " " * n
    return "".join(pad + line + "\n" if line.strip() else "\n" for line in text.strip("\n").split("\n"))


def group(gid, body, extra=""):
    ident = f' id="{gid}"' if gid else ""
    return f"<g{ident}{extra}>\n" + indent(body, 2) + "</g>\n"


def use(ref, x=0, y=0, extra=""):
    pos = (f' x="{f(x)}"' if x else "") + (f' y="{f(y)}"' if y else "")
    return f'<use xlink:href="#{ref}"{pos}{extra}/>\n'


def star_points(n, r_out, r_in, cx=0, cy=0, start=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def symbol(kind, cx, cy, size, fill=WHITE, stroke=INK, sw=1.5):
    """The colour-blind mark of a colour: a white shape with a thin dark edge, about size px."""
    s = size / 2
    attrs = f'fill="{fill}" stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"'
    if kind == "circle":
        return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s * 0.9)}" {attrs}/>\n'
    if kind == "triangle":
        return f'<polygon points="{pts([(cx, cy - s), (cx + s, cy + s * 0.8), (cx - s, cy + s * 0.8)])}" {attrs}/>\n'
    if kind == "square":
        q = s * 0.8
        return f'<rect x="{f(cx - q)}" y="{f(cy - q)}" width="{f(2 * q)}" height="{f(2 * q)}" {attrs}/>\n'
    if kind == "diamond":
        return f'<polygon points="{pts([(cx, cy - s * 1.1), (cx + s * 0.85, cy), (cx, cy + s * 1.1), (cx - s * 0.85, cy)])}" {attrs}/>\n'
    if kind == "star":
        return f'<polygon points="{pts(star_points(5, s * 1.1, s * 0.48, cx, cy + s * 0.08))}" {attrs}/>\n'
    if kind == "bar":
        return f'<rect x="{f(cx - s * 1.05)}" y="{f(cy - s * 0.38)}" width="{f(2.1 * s)}" height="{f(0.76 * s)}" rx="{f(s * 0.2)}" {attrs}/>\n'
    raise ValueError(kind)


# ---------------------------------------------------------------- the manifest section -----
manifest = []  # lines of the play-field section


def m(line=""):
    manifest.append(line)


def picture(name, svg_file, frames=None):
    if not frames:
        m(f'<picture name="{name}" svg="play/{svg_file}"/>')
    elif len(frames) == 1:
        m(f'<picture name="{name}" svg="play/{svg_file}"><frame id="{frames[0]}"/></picture>')
    else:
        m(f'<picture name="{name}" svg="play/{svg_file}">')
        for fr in frames:
            m(f'  <frame id="{fr}"/>')
        m("</picture>")


# ================================================================ tiles ======================
CELL_FRAME = f'<rect width="{CELL}" height="{CELL}" fill="none"/>  <!-- fixes the measured size to the cell -->\n'


def tiles():
    m("<!-- Tiles: drawn from the cell's top-left corner, fills only (tiles are measured without strokes) -->")
    # Tiling dirt: four cells square; nothing crosses the edges, so the texture repeats seamlessly.
    rnd = random.Random(7)
    size = 4 * CELL
    body = f'<rect width="{size}" height="{size}" fill="{DIRT}"/>\n'
    for band_y in (38, 112, 170):
        wave = [(x, band_y + 5 * math.sin(x / size * 2 * math.pi * 2 + band_y)) for x in range(0, size + 1, 13)]
        lower = [(x, y + 7 + 2 * math.sin(x / size * 2 * math.pi * 5)) for x, y in reversed(wave)]
        body += f'<polygon points="{pts(wave + lower)}" fill="{DIRT_DARK}" opacity="0.55"/>\n'
    pebbles = []
    while len(pebbles) < 26:
        x, y, r = rnd.uniform(10, size - 10), rnd.uniform(10, size - 10), rnd.uniform(2.5, 5.5)
        if all((x - a) ** 2 + (y - b) ** 2 > (r + c + 6) ** 2 for a, b, c in pebbles):
            pebbles.append((x, y, r))
    for i, (x, y, r) in enumerate(pebbles):
        colour = DIRT_LIGHT if i % 3 else DIRT_DARK
        body += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(r * 1.4)}" ry="{f(r)}" fill="{colour}"/>\n'
    write("texture_1.svg", svg((0, 0, size, size), "Texture_1: the ground's tiling dirt, 208 x 208 (four cells); seamless, nothing crosses an edge.", body))
    picture("Texture_1", "texture_1.svg")

    # Stones overlay, drawn over the dirt in stone tiles; transparent between the stones.
    rnd = random.Random(11)
    body = f'<rect width="{size}" height="{size}" fill="none"/>  <!-- fixes the measured size to four cells -->\n'
    stones = []
    tries = 0
    while len(stones) < 48 and tries < 20000:
        tries += 1
        rx, ry = rnd.uniform(7, 12), rnd.uniform(5, 8)
        x, y = rnd.uniform(rx + 3, size - rx - 3), rnd.uniform(ry + 3, size - ry - 3)
        if all(abs(x - a) > rx + c + 3 or abs(y - b) > ry + d + 3 for a, b, c, d in stones):
            stones.append((x, y, rx, ry))
    for x, y, rx, ry in stones:
        body += (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx + 2)}" ry="{f(ry + 2)}" fill="{INK}"/>'
                 f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(rx)}" ry="{f(ry)}" fill="{STONE}"/>'
                 f'<ellipse cx="{f(x - rx * 0.2)}" cy="{f(y - ry * 0.35)}" rx="{f(rx * 0.6)}" ry="{f(ry * 0.4)}" fill="{STONE_LIGHT}"/>\n')
    write("stones_zone.svg", svg((0, 0, size, size), "StonesZone: cobbles laid over the dirt of stone tiles, 208 x 208, repeating like Texture_1.", body))
    picture("StonesZone", "stones_zone.svg")

    # Quadrant pieces: the ground's edges, exactly one cell; each quarter of a tile shows the
    # matching quarter of one of them over the dirt.
    def top_edge():
        return (f'<rect width="{CELL}" height="3" fill="{DIRT_EDGE}"/>\n'
                f'<rect y="3" width="{CELL}" height="4" fill="{DIRT_LIGHT}"/>\n')

    def bottom_edge():
        return (f'<rect y="{CELL - 8}" width="{CELL}" height="5" fill="{DIRT_DARK}"/>\n'
                f'<rect y="{CELL - 3}" width="{CELL}" height="3" fill="{DIRT_EDGE}"/>\n')

    def side_edges():
        return (f'<rect x="3" width="4" height="{CELL}" fill="{DIRT_DARK}"/>\n'
                f'<rect x="{CELL - 7}" width="4" height="{CELL}" fill="{DIRT_DARK}"/>\n'
                f'<rect width="3" height="{CELL}" fill="{DIRT_EDGE}"/>\n'
                f'<rect x="{CELL - 3}" width="3" height="{CELL}" fill="{DIRT_EDGE}"/>\n')

    quads = {
        "Ground_F": ("ground_f.svg", "outer corners: an edge on every side", side_edges() + top_edge() + bottom_edge()
                     + f'<rect width="3" height="7" fill="{DIRT_EDGE}"/><rect x="{CELL - 3}" width="3" height="7" fill="{DIRT_EDGE}"/>\n'),
        "Ground_H": ("ground_h.svg", "top and bottom edges", top_edge() + bottom_edge()),
        "Ground_V": ("ground_v.svg", "left and right edges", side_edges()),
    }
    corner = ""
    for x in (0, CELL - 3):
        for y in (0, CELL - 3):
            corner += f'<rect x="{x}" y="{y}" width="3" height="3" fill="{DIRT_EDGE}"/>\n'
    corner += (f'<rect y="3" width="3" height="4" fill="{DIRT_LIGHT}"/><rect x="{CELL - 3}" y="3" width="3" height="4" fill="{DIRT_LIGHT}"/>\n'
               f'<rect x="3" width="4" height="3" fill="{DIRT_DARK}"/><rect x="{CELL - 7}" width="4" height="3" fill="{DIRT_DARK}"/>\n'
               f'<rect x="3" y="{CELL - 3}" width="4" height="3" fill="{DIRT_DARK}"/><rect x="{CELL - 7}" y="{CELL - 3}" width="4" height="3" fill="{DIRT_DARK}"/>\n')
    quads["Ground_A"] = ("ground_a.svg", "inner corners: where the edges of two neighbours meet", corner)
    for name in ("Ground_A", "Ground_F", "Ground_H", "Ground_V"):
        file, what, body = quads[name]
        write(file, svg((0, 0, CELL, CELL), f"{name}: ground quadrant piece, {what}; exactly 52 x 52 from the top-left.", CELL_FRAME + body))
    # Grass strips along the top of ground tiles. Every piece meets its neighbours at y 10 on
    # both sides, so the middle pieces join in any order.
    def grass(left_end, right_end, seed):
        rnd = random.Random(seed)
        xs = list(range(0, CELL + 1, 4))
        lo = []
        for x in xs:
            y = 10 if x in (0, CELL) else 10 + rnd.choice([2, 4, 5, 3]) * (1 if (x // 4) % 2 else 0.4)
            lo.append((x, y))
        x0 = 3 if left_end else 0
        x1 = CELL - 3 if right_end else CELL
        lo = [(min(max(x, x0), x1), y) for x, y in lo]
        dark = [(x0, 0), (x1, 0)] + [(x, y + 3) for x, y in reversed(lo)]
        mid = [(x0, 0), (x1, 0)] + list(reversed(lo))
        if right_end:
            dark[1:2] = [(x1, 0), (x1 + 2, 4), (x1 + 1, 12), (x1 - 2, 15)]
            mid[1:2] = [(x1, 0), (x1 + 1, 4), (x1 - 1, 10), (x1 - 3, 12)]
        if left_end:
            dark = [(x0 + 2, 15), (x0 - 1, 12), (x0 - 2, 4)] + dark
            mid = [(x0 + 3, 12), (x0 + 1, 10), (x0 - 1, 4)] + mid
        body = f'<rect width="{CELL}" height="18" fill="none"/>  <!-- fixes the measured size -->\n'
        body += f'<polygon points="{pts(dark)}" fill="{GRASS_DARK}"/>\n'
        body += f'<polygon points="{pts(mid)}" fill="{GRASS}"/>\n'
        body += f'<rect x="{x0 + (1 if left_end else 0)}" width="{x1 - x0 - (2 if left_end else 0) - (1 if right_end else 0)}" height="3" fill="{GRASS_LIGHT}"/>\n'
        for i in range(3):
            bx = rnd.uniform(x0 + 6, x1 - 6)
            body += f'<rect x="{f(bx)}" y="5" width="2" height="2" fill="{GRASS_LIGHT}"/>\n'
        return body

    pieces = [("Grass_C_1", False, False, 3), ("Grass_C_2", False, False, 5), ("Grass_C_3", False, False, 9),
              ("Grass_F", True, True, 13), ("Grass_L", True, False, 17), ("Grass_R", False, True, 19)]
    for name, left, right, seed in pieces:
        file = name.lower() + ".svg"
        what = {"Grass_F": "a strip with both ends", "Grass_L": "the left end of a strip", "Grass_R": "the right end of a strip"}.get(name, "a middle piece")
        write(file, svg((0, 0, CELL, 18), f"{name}: grass along the top of a ground tile, {what}; from the tile's top-left, inside the cell.", grass(left, right, seed)))
    # Spikes in half a cell: the strip sits on the cell's side and the points reach the middle.
    def spikes(side):
        body = ""
        outline, fill = [], []
        for i in range(4):
            a, b = i * 13, i * 13 + 13
            outline.append([(max(a - 0.5, 0), 47), (min(b + 0.5, CELL), 47), ((a + b) / 2, 26.5)])
            fill.append([(a + 2, 46), (b - 2, 46), ((a + b) / 2, 30)])
        # turned about the cell's centre, in whole numbers so the measured size stays exact
        rot = {"D": "", "U": ' transform="matrix(-1 0 0 -1 52 52)"', "L": ' transform="matrix(0 1 -1 0 52 0)"', "R": ' transform="matrix(0 -1 1 0 0 52)"'}[side]
        inner = ""
        for o, fl in zip(outline, fill):
            inner += f'<polygon points="{pts(o)}" fill="{INK}"/>\n'
            inner += f'<polygon points="{pts(fl)}" fill="{METAL_LIGHT}"/>\n'
            inner += f'<polygon points="{pts([fl[0], ((fl[0][0] + fl[1][0]) / 2, 46), fl[2]])}" fill="{WHITE}" opacity="0.55"/>\n'
        inner += f'<rect y="44" width="{CELL}" height="8" fill="{INK}"/>\n'
        inner += f'<rect x="1.5" y="46" width="{CELL - 3}" height="4.5" fill="{METAL}"/>\n'
        return CELL_FRAME + group(None, inner, rot)

    where = {"D": "bottom half, points up", "U": "top half, points down", "L": "left half, points right", "R": "right half, points left"}
    for side in "DLRU":
        write(f"spikes_{side.lower()}.svg", svg((0, 0, CELL, CELL), f"Spikes_{side}: spikes on the {where[side]}; drawn in the whole cell from its top-left.", spikes(side)))
    for name, _, _, _ in pieces:
        picture(name, name.lower() + ".svg")
    for name in ("Ground_A", "Ground_F", "Ground_H", "Ground_V"):
        picture(name, quads[name][0])
    for side in "DLRU":
        picture(f"Spikes_{side}", f"spikes_{side.lower()}.svg")
    m()


# ================================================================ blocks =====================
# The block is a wall of ten bricks; its crumbling debris is those same bricks.
BRICK_ROWS = [[2, 2], [1, 2, 1], [2, 2], [1, 2, 1]]
BRICK_UNIT = 49 / 4


def bricks():
    """(cx, cy, width in units) of the ten bricks of a block, row by row, in cell coordinates."""
    out = []
    for row, widths in enumerate(BRICK_ROWS):
        x = 1.5
        for w in widths:
            out.append((x + w * BRICK_UNIT / 2, 1.5 + (row + 0.5) * BRICK_UNIT, w))
            x += w * BRICK_UNIT
    return out


def brick_defs():
    d = ""
    for w, name in ((2, "brick_wide"), (1, "brick_narrow")):
        bw, bh = w * BRICK_UNIT, BRICK_UNIT
        d += group(name,
                   f'<rect x="{f(-bw / 2)}" y="{f(-bh / 2)}" width="{f(bw)}" height="{f(bh)}" fill="{SLATE}"/>\n'
                   f'<rect x="{f(-bw / 2)}" y="{f(-bh / 2)}" width="{f(bw)}" height="3.5" fill="{SLATE_LIGHT}"/>\n'
                   f'<rect x="{f(-bw / 2)}" y="{f(bh / 2 - 3)}" width="{f(bw)}" height="3" fill="{SLATE_DARK}"/>\n'
                   f'<rect x="{f(-bw / 2)}" y="{f(-bh / 2)}" width="{f(bw)}" height="{f(bh)}" rx="1.5" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n')
    return d


def mini_block_defs():
    return group("mini_block",
                 f'<rect x="-15" y="-15" width="30" height="30" rx="3" fill="{SLATE}"/>\n'
                 f'<rect x="-15" y="-15" width="30" height="6" rx="3" fill="{SLATE_LIGHT}"/>\n'
                 f'<rect x="-15" y="10" width="30" height="5" rx="2" fill="{SLATE_DARK}"/>\n'
                 f'<path d="M-15,0 H15 M0,-15 V0 M-7,0 V15 M7,0 V15" stroke="{INK}" stroke-width="2" fill="none" opacity="0.45"/>\n'
                 f'<rect x="-15" y="-15" width="30" height="30" rx="3" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n')


def arrow_shape(double):
    if double:
        p = [(-15, 0), (-5, -10), (-5, -4), (5, -4), (5, -10), (15, 0), (5, 10), (5, 4), (-5, 4), (-5, 10)]
    else:
        p = [(-13, -4), (2, -4), (2, -10), (14, 0), (2, 10), (2, 4), (-13, 4)]
    return f'<polygon points="{pts(p)}" fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'


def swap_arrows(r=10):
    out = ""
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 130)
        x0, y0 = r * math.cos(a0), r * math.sin(a0)
        x1, y1 = r * math.cos(a1), r * math.sin(a1)
        arc = f"M{f(x0)},{f(y0)} A{r},{r} 0 0 1 {f(x1)},{f(y1)}"
        out += f'<path d="{arc}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
        out += f'<path d="{arc}" fill="none" stroke="{WHITE}" stroke-width="3.5" stroke-linecap="round"/>\n'
        tangent = a1 + math.pi / 2
        tip = (x1 + 6 * math.cos(tangent), y1 + 6 * math.sin(tangent))
        side = [(x1 + 5.5 * math.cos(a1), y1 + 5.5 * math.sin(a1)), (x1 - 5.5 * math.cos(a1), y1 - 5.5 * math.sin(a1))]
        out += f'<polygon points="{pts([side[0], tip, side[1]])}" fill="{WHITE}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
    return out


def bomb_body(spark=True):
    out = (f'<path d="M4,-13 C7,-19 12,-19 14,-15" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
           f'<rect x="-1" y="-15" width="9" height="6" rx="1.5" transform="rotate(30 3.5 -12)" fill="{METAL}" stroke="{INK}" stroke-width="{OW}"/>\n'
           f'<circle cy="2" r="13" fill="#3a3346" stroke="{INK}" stroke-width="{OW}"/>\n'
           f'<path d="M-8,-3 A9,9 0 0 1 -2,-8" fill="none" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n')
    if spark:
        out += f'<polygon points="{pts(star_points(6, 6, 2.5, 15, -16))}" fill="{FIRE_YELLOW}" stroke="{FIRE_ORANGE}" stroke-width="1.5" stroke-linejoin="round"/>\n'
    return out


def spring_icon():
    coil = [(-9, 8), (9, 4), (-9, 0), (9, -4), (-9, -8)]
    return (f'<path d="M-13,15 H13 L9,9 H-9 Z" fill="{METAL}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            f'<polyline points="{pts(coil)}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'<polyline points="{pts(coil)}" fill="none" stroke="{METAL_LIGHT}" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>\n'
            f'<rect x="-14" y="-15" width="28" height="6" rx="2" fill="{FIRE_ORANGE}" stroke="{INK}" stroke-width="{OW}"/>\n')


def crate(half, plank=True):
    h = half - 1.5
    return (f'<rect x="{f(-h)}" y="{f(-h)}" width="{f(2 * h)}" height="{f(2 * h)}" rx="2" fill="{WOOD}"/>\n'
            + (f'<path d="M{f(-h)},{f(-h / 3)} H{f(h)} M{f(-h)},{f(h / 3)} H{f(h)}" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.6"/>\n' if plank else "")
            + f'<path d="M{f(-h * 0.62)},{f(h * 0.62)} L{f(h * 0.62)},{f(-h * 0.62)}" stroke="{WOOD_DARK}" stroke-width="{f(h * 0.3)}" stroke-linecap="square"/>\n'
            f'<path d="M{f(-h * 0.62)},{f(h * 0.62)} L{f(h * 0.62)},{f(-h * 0.62)}" stroke="{WOOD_LIGHT}" stroke-width="{f(h * 0.3 - 4)}" stroke-linecap="square"/>\n'
            # The frame's wide stroke lies inside the crate's edge, so the crate paints its own size.
            f'<rect x="{f(-h * 0.85)}" y="{f(-h * 0.85)}" width="{f(1.7 * h)}" height="{f(1.7 * h)}" rx="2" fill="none" stroke="{WOOD_DARK}" stroke-width="{f(h * 0.3)}"/>\n'
            f'<rect x="{f(-h)}" y="{f(-h)}" width="{f(2 * h)}" height="{f(2 * h)}" rx="2" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<rect x="{f(-h + h * 0.15)}" y="{f(-h + h * 0.15)}" width="{f(2 * h - h * 0.3)}" height="{f(2 * h - h * 0.3)}" fill="none" stroke="{INK}" stroke-width="1.5" opacity="0.5"/>\n')


def blocks():
    m("<!-- Blocks: the placed block from its cell's top-left corner; its icons about the cell's centre -->")
    body = "".join(use("brick_wide" if w == 2 else "brick_narrow", cx, cy) for cx, cy, w in bricks())
    write("block.svg", svg((-2, -2, 56, 56), "BlockSprite: the placed block, ten slate bricks filling the cell from its top-left corner (0, 0) to (52, 52).", body, brick_defs()))
    picture("BlockSprite", "block.svg")

    body = group("arrow_single", arrow_shape(False)) + group("arrow_double", arrow_shape(True))
    write("block_arrow.svg", svg((-18, -14, 36, 28), "BlockArrow: the moving block's arrow about the cell's centre, pointing right (the block turns it): frame 1 one way, frame 2 both ways.", body))
    picture("BlockArrow", "block_arrow.svg", ["arrow_single", "arrow_double"])

    write("block_double_arrow.svg", svg((-18, -18, 36, 36), "BlockDoubleArrow: the replacing block's mark, two arrows chasing round, about the cell's centre.", swap_arrows(11)))
    picture("BlockDoubleArrow", "block_double_arrow.svg")

    # The timed block's ring: 12 steps, full to one segment left; its last frame is the moment
    # the block crumbles, so a ring of 12 lasts about subType seconds.
    body = ""
    ids = []
    for k in range(1, 13):
        lit = 13 - k
        inner = f'<circle r="17" fill="{INK}" opacity="0.55"/>\n'
        for s in range(12):
            a0, a1 = math.radians(-90 + s * 30 + 3), math.radians(-90 + s * 30 + 27)
            arc = f"M{f(12.5 * math.cos(a0))},{f(12.5 * math.sin(a0))} A12.5,12.5 0 0 1 {f(12.5 * math.cos(a1))},{f(12.5 * math.sin(a1))}"
            colour = (FIRE_RED if lit <= 3 else WHITE) if s < lit else SLATE_DARK
            inner += f'<path d="{arc}" fill="none" stroke="{colour}" stroke-width="5"/>\n'
        inner += f'<circle r="3" fill="{WHITE if lit > 3 else FIRE_RED}"/>\n'
        ids.append(f"timer_{k:02d}")
        body += group(ids[-1], inner)
    write("block_timer.svg", svg((-18, -18, 36, 36), "BlockTimer: the timed block's ring about the cell's centre; frame k lights 13 - k of its 12 segments (red for the last three).", body))
    picture("BlockTimer", "block_timer.svg", ids)

    def mine(state):
        out = f'<circle r="16" fill="{METAL_DARK}" stroke="{INK}" stroke-width="{OW}"/>\n<circle r="10" fill="{INK}"/>\n'
        stud = FIRE_ORANGE if state == 3 else METAL_LIGHT
        for i in range(8):
            a = math.radians(i * 45 + 22.5)
            out += f'<circle cx="{f(13 * math.cos(a))}" cy="{f(13 * math.sin(a))}" r="2.2" fill="{stud}"/>\n'
        if state == 1:
            out += f'<circle r="5.5" fill="#2f6b3a" stroke="{INK}" stroke-width="1.5"/>\n'
        elif state == 2:
            out += f'<circle r="9" fill="#79f25e" opacity="0.35"/>\n<circle r="5.5" fill="#79f25e" stroke="{INK}" stroke-width="1.5"/>\n<circle cx="-1.8" cy="-1.8" r="1.6" fill="{WHITE}"/>\n'
        else:
            out += f'<circle r="22" fill="{FIRE_ORANGE}" opacity="0.35"/>\n<circle r="7" fill="{FIRE_RED}" stroke="{INK}" stroke-width="1.5"/>\n'
            out += f'<path d="M0,-3.5 V0.5 M0,3 V3.2" stroke="{WHITE}" stroke-width="2.2" stroke-linecap="round"/>\n'
            for i in range(4):
                a = math.radians(i * 90 + 45)
                out += f'<path d="M{f(18 * math.cos(a))},{f(18 * math.sin(a))} L{f(23 * math.cos(a))},{f(23 * math.sin(a))}" stroke="{FIRE_RED}" stroke-width="3" stroke-linecap="round"/>\n'
        return out

    body = group("mine_idle", mine(1)) + group("mine_blink", mine(2)) + group("mine_armed", mine(3))
    write("block_mine.svg", svg((-25, -25, 50, 50), "BlockMine: the mine about the cell's centre: frames 1 and 2 the idle blink (lamp off, on), frame 3 armed (red, with warning rays).", body))
    picture("BlockMine", "block_mine.svg", ["mine_idle", "mine_blink", "mine_armed"])
    m()

    # ---- the block supply: icon per block type, the round button and the amount badge ----
    m("<!-- Block supplies: icons in BlockType order, about the supply's centre -->")
    fan = ""
    for i in range(4):
        fan += f'<path d="M0,0 C-4,-6 -3,-14 3,-15 C8,-14 7,-6 0,0 Z" transform="rotate({i * 90 + 20})" fill="{METAL_LIGHT}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
    fan = f'<circle r="17" fill="#dfe6ee" stroke="{INK}" stroke-width="{OW}"/>\n' + fan + f'<circle r="3.5" fill="{METAL_DARK}" stroke="{INK}" stroke-width="2"/>\n'
    spikes_icon = "".join(
        f'<polygon points="{pts([(x - 5.5, 9), (x + 5.5, 9), (x, -13)])}" fill="{METAL_LIGHT}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
        for x in (-11, 0, 11)) + f'<rect x="-17" y="8" width="34" height="7" rx="1.5" fill="{METAL}" stroke="{INK}" stroke-width="{OW}"/>\n'
    stone = (f'<polygon points="{pts([(-16, 10), (-14, -4), (-6, -13), (7, -13), (15, -5), (16, 10)])}" fill="{STONE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
             f'<polygon points="{pts([(-11, -3), (-5, -10), (5, -10), (0, -5)])}" fill="{STONE_LIGHT}"/>\n'
             f'<path d="M-2,2 L5,-1 M6,6 L11,3" stroke="{STONE_DARK}" stroke-width="2" stroke-linecap="round"/>\n')
    clock = (f'<circle cx="8" cy="8" r="9" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>\n'
             f'<path d="M8,3 V8 L11.5,10" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>\n')
    icons = [
        ("icon_basic", "Basic", use("mini_block")),
        ("icon_timeout", "Timeout", use("mini_block", -3, -3) + clock),
        ("icon_replacing", "Replacing", use("mini_block") + swap_arrows(8.5)),
        ("icon_moving", "Moving", use("mini_block") + f'<g transform="scale(0.8)">\n' + indent(arrow_shape(False), 2) + "</g>\n"),
        ("icon_double_moving", "DoubleMoving", use("mini_block") + f'<g transform="scale(0.8)">\n' + indent(arrow_shape(True), 2) + "</g>\n"),
        ("icon_spikes", "Spikes", spikes_icon),
        ("icon_mine", "Mine", f'<g transform="scale(0.95)">\n' + indent(mine(2), 2) + "</g>\n"),
        ("icon_bomb", "Bomb", bomb_body()),
        ("icon_spring", "Spring", spring_icon()),
        ("icon_fan", "Fan", fan),
        ("icon_box", "Box", crate(16, plank=False)),
        ("icon_stone", "Stone", stone),
    ]
    body = "".join(f"<!-- {kind} -->\n" + group(gid, inner) for gid, kind, inner in icons)
    write("powerup_icon.svg", svg((-20, -20, 40, 40), "PowerupIcon: one icon per block type, in BlockType order, about the supply's centre; the arrows and the spring point right or up at rotation 0.", body, mini_block_defs()))
    picture("PowerupIcon", "powerup_icon.svg", [gid for gid, _, _ in icons])

    body = (f'<circle r="27" fill="#fff1cf" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<circle r="22.5" fill="none" stroke="#ecd39b" stroke-width="3"/>\n')
    write("powerup_button.svg", svg((-29, -29, 58, 58), "PowerupButton: the round plate under a supply's icon, about its centre.", body))
    picture("PowerupButton", "powerup_button.svg")

    body = (group("counter_one", f'<circle r="10.5" fill="{FIRE_RED}" stroke="{INK}" stroke-width="{OW}"/>\n')
            + group("counter_two", f'<rect x="-16" y="-10.5" width="32" height="21" rx="10.5" fill="{FIRE_RED}" stroke="{INK}" stroke-width="{OW}"/>\n'))
    write("powerup_counter.svg", svg((-18, -12, 36, 24), "PowerupCounter: the amount's badge about its centre: frame 1 for one digit, frame 2 for two.", body))
    picture("PowerupCounter", "powerup_counter.svg", ["counter_one", "counter_two"])
    m()
# ================================================================ digits =====================
# Each digit is a pen stroke in a 6 x 10 box, drawn as a light stroke over a wider dark one.
DIGIT_PATHS = {
    "0": "M3,0 C0.6,0 0,2.6 0,5 C0,7.4 0.6,10 3,10 C5.4,10 6,7.4 6,5 C6,2.6 5.4,0 3,0 Z",
    "1": "M1,2 L3.2,0 V10",
    "2": "M0.4,2.4 C0.6,0.6 2,0 3,0 C4.6,0 5.6,1.1 5.6,2.6 C5.6,5 1.2,7 0,10 H6",
    "3": "M0.4,1 C1.2,0.3 2,0 3,0 C4.7,0 5.6,1 5.6,2.5 C5.6,4 4.4,4.8 2.6,4.8 C4.6,4.8 6,5.7 6,7.4 C6,9 4.8,10 3,10 C1.8,10 0.8,9.6 0.2,8.9",
    "4": "M4.4,10 V0 L0,7 H6",
    "5": "M5.6,0 H1.1 L0.6,4.6 C1.3,4 2.1,3.8 3,3.8 C4.9,3.8 6,5 6,6.8 C6,8.8 4.7,10 3,10 C1.8,10 0.8,9.6 0.2,8.9",
    "6": "M5.2,0.6 C4.6,0.2 3.9,0 3.2,0 C1.1,0 0,2.4 0,5.6 C0,8.5 1.2,10 3,10 C4.8,10 6,8.7 6,7 C6,5.2 4.8,4 3.1,4 C1.6,4 0.4,5 0,6.2",
    "7": "M0,0 H6 L2.2,10",
    "8": "M3,4.6 C1.4,4.6 0.4,3.7 0.4,2.3 C0.4,0.9 1.5,0 3,0 C4.5,0 5.6,0.9 5.6,2.3 C5.6,3.7 4.6,4.6 3,4.6 C1.2,4.6 0,5.6 0,7.3 C0,9 1.3,10 3,10 C4.7,10 6,9 6,7.3 C6,5.6 4.8,4.6 3,4.6 Z",
    "9": "M0.8,9.4 C1.4,9.8 2.1,10 2.8,10 C4.9,10 6,7.6 6,4.4 C6,1.5 4.8,0 3,0 C1.2,0 0,1.3 0,3 C0,4.8 1.2,6 2.9,6 C4.4,6 5.6,5 6,3.8",
}


def digits():
    m("<!-- Digits: each glyph from its top-left corner; style 2 white on dark (supply amounts), style 4 white on red (lives) -->")
    styles = [(2, 1.0, 2.4, 5.0, INK, "white on a dark outline, for the block supply's amount"),
              (4, 1.7, 3.6, 7.4, "#8f1d1d", "white on a red outline, for the lives counter")]
    for style, scale, inner, outer, edge, what in styles:
        body = ""
        pad = outer / 2
        for d in "0123456789":
            tr = f' transform="translate({f(pad)} {f(pad)}) scale({f(scale)})"'
            # the strokes are scaled with the glyph, so divide their widths back
            inner_w, outer_w = inner / scale, outer / scale
            glyph = (f'<path d="{DIGIT_PATHS[d]}" fill="none" stroke="{edge}" stroke-width="{f(outer_w)}" stroke-linecap="round" stroke-linejoin="round"/>\n'
                     f'<path d="{DIGIT_PATHS[d]}" fill="none" stroke="{WHITE}" stroke-width="{f(inner_w)}" stroke-linecap="round" stroke-linejoin="round"/>\n')
            body += group(f"digit_{d}", glyph, tr)
        w, h = 6 * scale + outer, 10 * scale + outer
        write(f"digits_{style}.svg", svg((0, 0, w, h), f"Digit_{style}_0..9: digits {what}; each from its top-left corner.", body))
        for d in "0123456789":
            picture(f"Digit_{style}_{d}", f"digits_{style}.svg", [f"digit_{d}"])
    m()


# ================================================================ items ======================
def items():
    m("<!-- Coins and keys, about their centres (sensor radius 12) -->")
    rays = ""
    for i in range(8):
        rays += f'<polygon points="{pts([(0, 0), (26 * math.cos(math.radians(i * 45 - 9)), 26 * math.sin(math.radians(i * 45 - 9))), (26 * math.cos(math.radians(i * 45 + 9)), 26 * math.sin(math.radians(i * 45 + 9)))])}"/>\n'
    body = (f'<g fill="#fff3a8" opacity="0.45">\n' + indent(rays, 2) + "</g>\n"
            f'<circle r="19" fill="#fff7cf" opacity="0.45"/>\n<circle r="13" fill="#fffbe6" opacity="0.5"/>\n')
    write("item_light.svg", svg((-27, -27, 54, 54), "ItemLight: the glow behind a coin or a key, about its centre.", body))
    picture("ItemLight", "item_light.svg")

    # A turning coin: a third of the frames turn it once round, the rest hold it still while
    # a gleam crosses its face. At 60 frames per second the loop lasts two thirds of a second.
    defs = (group("coin_face",
                  f'<circle r="12.5" fill="{GOLD}" stroke="{INK}" stroke-width="{OW}"/>\n'
                  f'<circle r="8" fill="none" stroke="{GOLD_DARK}" stroke-width="2"/>\n'
                  f'<polygon points="{pts(star_points(5, 5, 2.2))}" fill="{GOLD_LIGHT}" stroke="{GOLD_DARK}" stroke-width="1.2" stroke-linejoin="round"/>\n')
            + f'<rect id="coin_edge" x="-2.5" y="-12.5" width="5" height="25" rx="2.5" fill="{GOLD_DARK}" stroke="{INK}" stroke-width="{OW}"/>\n')
    body = ""
    ids = []
    frames = 40
    turn = 14
    for k in range(frames):
        gid = f"coin_{k + 1:02d}"
        ids.append(gid)
        if k < turn:
            a = math.pi * 2 * k / turn
            sx = math.cos(a)
            width = max(abs(sx), 0.16)
            edge_dx = 3.2 * math.sin(a)
            inner = ""
            if abs(sx) < 0.97:
                inner += use("coin_edge", edge_dx if abs(edge_dx) > 0.01 else 0)
            inner += f'<g transform="scale({f(width)} 1)">\n' + indent(use("coin_face"), 2) + "</g>\n"
        else:
            inner = use("coin_face")
            t = k - turn - 6
            if 0 <= t < 10:
                gx = -12 + 2.6 * t
                inner += f'<path d="M{f(gx - 2)},{f(-7)} L{f(gx + 2)},{f(-7)} L{f(gx - 1)},{f(7)} L{f(gx - 5)},{f(7)} Z" fill="{WHITE}" opacity="0.7"/>\n'
        body += group(gid, inner)
    write("coin.svg", svg((-16, -16, 32, 32), f"CoinSprite: a coin about its centre, {frames} frames looping at 60 fps: it turns once, then a gleam crosses it.", body, defs))
    picture("CoinSprite", "coin.svg", ids)

    # Keys: one shape, six colours, each with its colour's mark in the bow.
    defs = f'<path id="key_shape" d="M-3,-3.5 H14 V3.5 H12 V8 H8 V3.5 H6 V6.5 H2.5 V3.5 H-3 Z"/>\n'
    body = ""
    ids = []
    for name, fill, shade, mark in COLOURS:
        gid = f"key_{name.lower()}"
        ids.append(gid)
        inner = (use("key_shape", extra=f' fill="{fill}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"')
                 + f'<circle cx="-7" r="8.5" fill="{fill}" stroke="{INK}" stroke-width="{OW}"/>\n'
                 + f'<path d="M-12,-3 A6,6 0 0 1 -6,-6" fill="none" stroke="{WHITE}" stroke-width="2" stroke-linecap="round" opacity="0.7"/>\n'
                 + symbol(mark, -7, 0, 8))
        body += f"<!-- {name}: {mark} -->\n" + group(gid, inner)
    write("key.svg", svg((-18, -12, 36, 24), "KeySprite: a key about its centre, one frame per colour (Orange, Red, Green, Yellow, Purple, Blue), its colour's mark in the bow.", body, defs))
    picture("KeySprite", "key.svg", ids)
    m()
# ================================================================ level objects ==============
def objects():
    m("<!-- Box (about its centre), exit (from the floor point under the doorway), doors and floor buttons -->")
    write("box.svg", svg((-27, -27, 54, 54), "BoxSprite: the wooden crate, 52 x 52 about its centre.", crate(26)))
    picture("BoxSprite", "box.svg")

    # The exit: a doorway 42 wide and 72 high standing on the floor at (0, 0). The door leaf
    # hangs on its right edge; the game puts it at (21, -14), so it covers x -21..21, y -72..0.
    body = (f'<path d="M-30,0 V-70 Q-30,-86 0,-88 Q30,-86 30,-70 V0 Z" fill="{STONE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            f'<path d="M-25,-6 V-70 Q-25,-81 0,-83 Q25,-81 25,-70 V-6" fill="none" stroke="{STONE_LIGHT}" stroke-width="3"/>\n'
            f'<rect x="-21" y="-72" width="42" height="72" fill="{INK}"/>\n'
            f'<rect x="-21" y="-72" width="42" height="8" fill="#1a1420"/>\n'
            f'<rect x="-34" y="-4" width="68" height="5.5" rx="2" fill="{STONE_LIGHT}" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<circle cy="-78" r="6" fill="{GRASS}" stroke="{INK}" stroke-width="2.5"/>\n'
            f'<path d="M-3,-78 H3 M0.5,-81 L3.5,-78 L0.5,-75" fill="none" stroke="{WHITE}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("exit_entrance.svg", svg((-36, -92, 72, 96), "ExitEntrace: the level's exit, a stone doorway standing on the floor point (0, 0) under it; dark inside.", body))
    picture("ExitEntrace", "exit_entrance.svg")
    body = (f'<rect x="-40.5" y="-56.5" width="39" height="69" rx="2" fill="{WOOD}" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<path d="M-27.5,-55 V11 M-14.5,-55 V11" stroke="{WOOD_DARK}" stroke-width="2" opacity="0.7"/>\n'
            f'<rect x="-40.5" y="-56.5" width="39" height="8" fill="{WOOD_LIGHT}" opacity="0.6"/>\n'
            f'<path d="M-38,-38 H-4 M-38,-4 H-4" stroke="{WOOD_DARK}" stroke-width="4"/>\n'
            f'<circle cx="-34" cy="-20" r="3.2" fill="{GOLD}" stroke="{INK}" stroke-width="2"/>\n')
    write("exit_door.svg", svg((-43, -59, 46, 74), "ExitDoor: the exit's door leaf, hung on its right edge at (0, 0); it covers x -42..0, y -58..14 from there.", body))
    picture("ExitDoor", "exit_door.svg")

    # A door: two walls of 104 px meeting at the door's middle, each shortened from its far end
    # by the game. DoorWall hangs up from its origin (the middle); the lower wall is its mirror.
    body = (f'<rect x="-11.5" y="-102.5" width="23" height="101" fill="{METAL}" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<rect x="-10" y="-101" width="5" height="99" fill="{METAL_LIGHT}"/>\n'
            f'<rect x="5" y="-101" width="5" height="99" fill="{METAL_DARK}"/>\n')
    for y in (-91, -65, -39, -13):
        body += f'<rect x="-10" y="{y - 2}" width="20" height="4" fill="{METAL_DARK}"/>\n<circle cx="-5" cy="{y}" r="1.5" fill="{METAL_LIGHT}"/><circle cx="5" cy="{y}" r="1.5" fill="{METAL_LIGHT}"/>\n'
    write("door_wall.svg", svg((-14, -105, 28, 107), "DoorWall: one leaf of a door, 26 thick and 104 long, hanging up from its origin at the door's middle.", body))
    picture("DoorWall", "door_wall.svg")
    for half, sign in (("Up", -1), ("Down", 1)):
        body = ""
        ids = []
        sweep = 1 if sign < 0 else 0
        for name, fill, shade, mark in COLOURS:
            gid = f"lock_{half.lower()}_{name.lower()}"
            ids.append(gid)
            inner = (f'<path d="M-14,0 A14,14 0 0 {sweep} 14,0 Z" fill="{fill}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
                     + f'<path d="M-9,{sign * 2} A9,9 0 0 {sweep} 9,{sign * 2}" fill="none" stroke="{shade}" stroke-width="2.5"/>\n'
                     + symbol(mark, 0, sign * 6.5, 7.5))
            body += f"<!-- {name}: {mark} -->\n" + group(gid, inner)
        view = (-16, -16, 32, 17) if sign < 0 else (-16, -1, 32, 17)
        write(f"door_lock_{half.lower()}.svg", svg(view, f"DoorLock{half}: the {'upper' if sign < 0 else 'lower'} half of a door's lock at the door's middle, one frame per colour, each with its colour's mark.", body))
        picture(f"DoorLock{half}", f"door_lock_{half.lower()}.svg", ids)

    # Floor button: the sensor is centred on (0, 0), so the floor is at y 10. The base is drawn
    # over the coloured top, which stands 8 px higher until something presses it.
    body = (f'<path d="M-23,10 L-19,1 H19 L23,10 Z" fill="{METAL_DARK}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            f'<path d="M-17,4 H17" stroke="{METAL_LIGHT}" stroke-width="2" stroke-linecap="round"/>\n')
    write("button_base.svg", svg((-25, -1, 50, 13), "ButtonBase: a floor button's housing; the button's centre is at (0, 0) and the floor at y 10.", body))
    picture("ButtonBase", "button_base.svg")
    body = ""
    ids = []
    for name, fill, shade, mark in COLOURS:
        gid = f"button_top_{name.lower()}"
        ids.append(gid)
        inner = (f'<rect x="-15" y="-6" width="30" height="11" rx="4" fill="{fill}" stroke="{INK}" stroke-width="{OW}"/>\n'
                 f'<rect x="-13" y="1" width="26" height="3" rx="1.5" fill="{shade}"/>\n'
                 + symbol(mark, 0, -1.2, 6.5))
        body += f"<!-- {name}: {mark} -->\n" + group(gid, inner)
    write("button_top.svg", svg((-17, -8, 34, 15), "ButtonTop: the coloured cap of a floor button, one frame per colour, each with its colour's mark.", body))
    picture("ButtonTop", "button_top.svg", ids)
    m()


# ================================================================ HUD and cursor =============
def hud():
    m("<!-- Head-up display, touch buttons, tutorial hints and the block cursor's pictures -->")
    heart = "M0,18 C-12,9 -22,2 -22,-7 C-22,-14 -16,-19 -10,-19 C-5,-19 -2,-16 0,-12 C2,-16 5,-19 10,-19 C16,-19 22,-14 22,-7 C22,2 12,9 0,18 Z"
    body = (f'<path d="{heart}" fill="{FIRE_RED}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            f'<path d="M-15,-9 C-15,-13 -12,-15 -9,-15" fill="none" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.75"/>\n')
    write("lives_icon.svg", svg((-24, -21, 48, 41), "LivesTimerIcon: the heart behind the lives count, about its centre.", body))
    picture("LivesTimerIcon", "lives_icon.svg")
    write("pause_back.svg", svg((-32, -27, 64, 64), "PauseButtonBack: the pause button's base, under its face; the face sinks 5 px onto it when pressed.",
                                 f'<circle cy="5" r="29.5" fill="{INK}"/>\n'))
    picture("PauseButtonBack", "pause_back.svg")
    write("pause_top.svg", svg((-32, -32, 64, 64), "PauseButtonTop: the pause button's face, about its centre.",
                                f'<circle r="28" fill="{HERO_SHIRT}" stroke="{INK}" stroke-width="{OW}"/>\n'
                                f'<path d="M-19,-10 A21,21 0 0 1 -4,-20" fill="none" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>\n'
                                f'<rect x="-11" y="-12" width="8" height="24" rx="2" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>\n'
                                f'<rect x="3" y="-12" width="8" height="24" rx="2" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>\n'))
    picture("PauseButtonTop", "pause_top.svg")

    # Touch buttons. The left arrow lies left of its origin; the game mirrors it at x 150 for
    # the right arrow, and the touches left of x 150 mean left.
    def pad(pressed, arrow):
        fill, op = ("#ffd35a", 0.9) if pressed else (WHITE, 0.45)
        return (f'<rect x="-78.5" y="-36.5" width="73" height="73" rx="16" fill="{fill}" fill-opacity="{op}" stroke="{INK}" stroke-width="{OW}" stroke-opacity="0.8"/>\n'
                + arrow)
    left = f'<polygon points="{pts([(-60, 0), (-36, -20), (-36, -8), (-22, -8), (-22, 8), (-36, 8), (-36, 20)])}" fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
    body = group("left_rest", pad(False, left)) + group("left_pressed", pad(True, left))
    write("button_left.svg", svg((-80, -38, 82, 76), "ButtonLeft: the left touch arrow, drawn left of its origin (x <= 0): frame 1 at rest, frame 2 pressed.", body))
    picture("ButtonLeft", "button_left.svg", ["left_rest", "left_pressed"])

    def jump(pressed):
        fill, op = ("#ffd35a", 0.9) if pressed else (WHITE, 0.45)
        return (f'<circle r="40" fill="{fill}" fill-opacity="{op}" stroke="{INK}" stroke-width="{OW}" stroke-opacity="0.8"/>\n'
                f'<polygon points="{pts([(0, -24), (20, -2), (8, -2), (8, 18), (-8, 18), (-8, -2), (-20, -2)])}" fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n')
    body = group("jump_rest", jump(False)) + group("jump_pressed", jump(True))
    write("button_jump.svg", svg((-42, -42, 84, 84), "ButtonJump: the jump touch button about its centre: frame 1 at rest, frame 2 pressed.", body))
    picture("ButtonJump", "button_jump.svg", ["jump_rest", "jump_pressed"])

    body = (f'<rect x="3" y="3" width="46" height="46" rx="6" fill="{WHITE}" fill-opacity="0.3"/>\n'
            f'<rect x="3" y="3" width="46" height="46" rx="6" fill="none" stroke="{INK}" stroke-width="5" stroke-dasharray="9 6" opacity="0.55"/>\n'
            f'<rect x="3" y="3" width="46" height="46" rx="6" fill="none" stroke="{WHITE}" stroke-width="{OW}" stroke-dasharray="9 6"/>\n')
    write("tutorial_cell.svg", svg((0, 0, 52, 52), "TutorialCell: marks the cell where a block should go, from the cell's top-left corner.", body))
    picture("TutorialCell", "tutorial_cell.svg")
    hand = (f'<path d="M-3,0 C-3,-2 3,-2 3,0 V13 L8,12 C11,12 13,14 13,17 V26 C13,31 9,34 4,34 H-2 C-6,34 -8,31 -10,28 L-14,20 C-15,18 -13,16 -11,17 L-6,20 L-3,20 Z" '
            f'fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            f'<path d="M3,14 V22 M8,13 V22" stroke="{INK}" stroke-width="1.5" stroke-linecap="round" opacity="0.6"/>\n'
            f'<rect x="-6" y="32" width="16" height="6" rx="2" fill="{HERO_SHIRT}" stroke="{INK}" stroke-width="{OW}"/>\n')
    write("tutorial_hand.svg", svg((-5, -5, 45, 45), "TutorialHand: a pointing hand, its fingertip at the origin, pointing up and left toward the cell.",
                                    f'<g transform="rotate(-45)">\n' + indent(hand, 2) + "</g>\n"))
    picture("TutorialHand", "tutorial_hand.svg")

    corners = ""
    for x, y, dx, dy in ((2, 2, 1, 1), (50, 2, -1, 1), (2, 50, 1, -1), (50, 50, -1, -1)):
        corners += f"M{x},{y + dy * 14} V{y} H{x + dx * 14} "
    body = (f'<rect x="2" y="2" width="48" height="48" rx="4" fill="{WHITE}" fill-opacity="0.22"/>\n'
            f'<path d="{corners.strip()}" fill="none" stroke="{INK}" stroke-width="7.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'<path d="{corners.strip()}" fill="none" stroke="{WHITE}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write("cursor_cell.svg", svg((-2, -2, 56, 56), "CursorCell: the block cursor's frame, from the cell's top-left corner.", body))
    picture("CursorCell", "cursor_cell.svg")
    body = f'<polygon points="{pts([(0, 0), (-10, -11), (-4, -11), (-4, -20), (4, -20), (4, -11), (10, -11)])}" fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
    write("cursor_arrow.svg", svg((-12, -22, 24, 24), "BlockCursorArrow: the arrow that points down into the cursor's cell; its tip is the origin.", body))
    picture("BlockCursorArrow", "cursor_arrow.svg")
    body = (f'<path d="M14,14 L38,38 M38,14 L14,38" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>\n'
            f'<path d="M14,14 L38,38 M38,14 L14,38" stroke="{FIRE_RED}" stroke-width="6" stroke-linecap="round"/>\n')
    write("cross.svg", svg((0, 0, 52, 52), "Cross: the cursor's 'no block here' mark, from the cell's top-left corner.", body))
    picture("Cross", "cross.svg")
    write("block_bomb.svg", svg((-16, -22, 40, 40), "BlockBomb: the bomb the cursor carries, about the cell's centre.", bomb_body()))
    picture("BlockBomb", "block_bomb.svg")
    m()


# ================================================================ effects ====================
def effects():
    m("<!-- Effects: the blast (30 fps, gone at its last frame) and the enemy's pop (20 fps), about their centres -->")
    body = ""
    ids = []
    rnd = random.Random(5)
    for k in range(1, 11):
        gid = f"explode_{k:02d}"
        ids.append(gid)
        inner = ""
        if k <= 5:
            grow = [22, 44, 58, 63, 61][k - 1]
            spikes = 12
            outer = star_points(spikes, grow, grow * 0.72, start=-90 + k * 7)
            inner += f'<polygon points="{pts(outer)}" fill="{FIRE_RED if k > 2 else FIRE_ORANGE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
            inner += f'<polygon points="{pts(star_points(spikes, grow * 0.78, grow * 0.55, start=-75 + k * 7))}" fill="{FIRE_ORANGE}"/>\n'
            inner += f'<polygon points="{pts(star_points(9, grow * 0.55, grow * 0.38, start=-90))}" fill="{FIRE_YELLOW}"/>\n'
            inner += f'<circle r="{f(grow * 0.3)}" fill="{FIRE_WHITE}"/>\n'
            inner += f'<circle r="{f(grow + 2.5)}" fill="none"/>  <!-- room for the points\' rounded tips -->\n'
        else:
            t = (k - 5) / 5
            for i in range(7):
                a = math.radians(i * 360 / 7 + 20)
                dist = 26 + 26 * t
                r = (19 - 6 * t) * (1 - 0.5 * t)
                inner += f'<circle cx="{f(dist * math.cos(a))}" cy="{f(dist * math.sin(a) - 8 * t)}" r="{f(r)}" fill="{SMOKE}" opacity="{f(0.9 - 0.6 * t)}"/>\n'
            if k <= 7:
                inner += f'<circle r="{f(24 - 8 * t)}" fill="{FIRE_ORANGE}" opacity="{f(1 - t)}"/>\n'
            for i in range(5):
                a = rnd.uniform(0, 2 * math.pi)
                d = 30 + 30 * t + rnd.uniform(0, 10)
                inner += f'<circle cx="{f(d * math.cos(a))}" cy="{f(d * math.sin(a))}" r="{f(2.5 - t)}" fill="{FIRE_YELLOW}"/>\n'
        body += group(gid, inner)
    write("explode.svg", svg((-66, -66, 132, 132), "ExplodeSprite: the blast about the cell's centre, 10 frames at 30 fps: fire to radius 63, then smoke that thins out.", body))
    picture("ExplodeSprite", "explode.svg", ids)

    body = ""
    ids = []
    for k in range(1, 9):
        gid = f"blow_{k:02d}"
        ids.append(gid)
        t = (k - 1) / 7
        inner = ""
        if k == 1:
            inner += f'<polygon points="{pts(star_points(8, 22, 10))}" fill="{WHITE}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
        else:
            r = 18 + 20 * t
            w = 7 * (1 - t) + 1.5
            if k <= 6:
                inner += f'<circle r="{f(r)}" fill="none" stroke="{INK}" stroke-width="{f(w + 3)}" opacity="{f(1 - t * 0.6)}"/>\n'
                inner += f'<circle r="{f(r)}" fill="none" stroke="{WHITE}" stroke-width="{f(w)}"/>\n'
            for i in range(8):
                a = math.radians(i * 45 + 22.5)
                d = r + 6 + 4 * t
                inner += f'<circle cx="{f(d * math.cos(a))}" cy="{f(d * math.sin(a))}" r="{f(3.2 * (1 - t) + 0.8)}" fill="{WHITE}" stroke="{INK}" stroke-width="1.5"/>\n'
        body += group(gid, inner)
    write("blow.svg", svg((-46, -46, 92, 92), "BlowEffect: the pop of a bursting enemy about its centre, 8 frames at 20 fps: a flash, then a ring that widens and fades.", body))
    picture("BlowEffect", "blow.svg", ids)
    m()
# ================================================================ decorations ================
PINE, PINE_LIGHT = "#3d8f4f", "#5fb56a"
CACTUS, CACTUS_DARK, CACTUS_LIGHT = "#5aa64a", "#3d7f36", "#86c95e"
FLOWER = "#ff7fa8"


def outlined(shapes):
    """Shapes drawn twice: first wide in ink, then in their colours, so the outline of the
    whole cluster is one 3 px line. Each shape is (tag, attributes, fill)."""
    back = "".join(f'<{tag} {attrs} fill="{INK}" stroke="{INK}" stroke-width="{2 * OW}" stroke-linejoin="round"/>\n' for tag, attrs, _ in shapes)
    front = "".join(f'<{tag} {attrs} fill="{fill}"/>\n' for tag, attrs, fill in shapes)
    return back + front


def stroked(points, width, colour):
    p = pts(points)
    return (f'<polyline points="{p}" fill="none" stroke="{INK}" stroke-width="{width + 2 * OW}" stroke-linecap="round" stroke-linejoin="round"/>\n',
            f'<polyline points="{p}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n')


def decorations():
    m("<!-- Decorations: standing on the floor, origin at the middle of their foot -->")

    def blade_tuft(blades):
        shapes = []
        for x, h, lean, w in blades:
            shapes.append(("polygon", f'points="{pts([(x - w, 3), (x + w, 3), (x + lean, -h)])}"', GRASS))
        body = outlined(shapes)
        for x, h, lean, w in blades:
            body += f'<polygon points="{pts([(x - w * 0.3, 2), (x + w * 0.4, 2), (x + lean * 0.95, -h + 3)])}" fill="{GRASS_LIGHT}"/>\n'
        return body

    def circ(cx, cy, r):
        return f'cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"'

    def ell(cx, cy, rx, ry, rot=0):
        t = f' transform="rotate({rot} {f(cx)} {f(cy)})"' if rot else ""
        return f'cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t}'

    arts = {}
    arts["Grass_1"] = ("a tuft of grass", blade_tuft([(-9, 14, -5, 4), (-2, 20, -1, 4.5), (6, 16, 5, 4), (12, 10, 7, 3.5)]), (-20, -24, 40, 30))
    g2 = blade_tuft([(-8, 12, -5, 4), (0, 15, 2, 4), (8, 11, 6, 4)])
    g2 += stroked([(2, 2), (3, -18)], 2.5, GRASS_DARK)[0] + stroked([(2, 2), (3, -18)], 2.5, GRASS_DARK)[1]
    g2 += "".join(f'<circle {circ(3 + 5 * math.cos(math.radians(a)), -21 + 5 * math.sin(math.radians(a)), 3.4)} fill="{WHITE}" stroke="{INK}" stroke-width="2"/>\n' for a in range(0, 360, 72))
    g2 += f'<circle {circ(3, -21, 3)} fill="{FIRE_YELLOW}" stroke="{INK}" stroke-width="2"/>\n'
    arts["Grass_2"] = ("a tuft of grass with a daisy", g2, (-18, -32, 36, 38))
    arts["Grass_3"] = ("a wide, low tuft", blade_tuft([(-20, 8, -6, 4), (-12, 12, -3, 4), (-4, 9, -1, 4), (4, 13, 2, 4), (12, 10, 4, 4), (20, 7, 7, 4)]), (-30, -18, 60, 24))
    bush = [("circle", circ(-19, -11, 13), GRASS_DARK), ("circle", circ(19, -11, 13), GRASS_DARK), ("circle", circ(-7, -19, 16), GRASS),
            ("circle", circ(9, -21, 15), GRASS), ("rect", 'x="-28" y="-12" width="56" height="14" rx="6"', GRASS_DARK)]
    b = outlined(bush)
    b += f'<circle {circ(-10, -25, 6)} fill="{GRASS_LIGHT}"/><circle {circ(6, -28, 5)} fill="{GRASS_LIGHT}"/>\n'
    b += "".join(f'<circle {circ(x, y, 2.6)} fill="{FLOWER}" stroke="{INK}" stroke-width="1.5"/>\n' for x, y in ((-20, -13), (14, -14), (0, -9)))
    arts["Bush_1"] = ("a round bush with berries", b, (-36, -40, 72, 46))

    trunk = [("path", 'd="M-7,3 L-5,-48 H5 L7,3 Z"', WOOD_DARK)]
    canopy = [("circle", circ(-24, -70, 22), GRASS_DARK), ("circle", circ(24, -72, 22), GRASS_DARK), ("circle", circ(-10, -96, 24), GRASS),
              ("circle", circ(14, -98, 22), GRASS), ("circle", circ(0, -70, 24), GRASS)]
    t1 = outlined(trunk) + f'<path d="M-1,-10 V-40" stroke="{WOOD}" stroke-width="3" stroke-linecap="round"/>\n' + outlined(canopy)
    t1 += f'<circle {circ(-14, -104, 9)} fill="{GRASS_LIGHT}"/><circle {circ(-30, -76, 6)} fill="{GRASS_LIGHT}"/><circle {circ(8, -80, 7)} fill="{GRASS_LIGHT}"/>\n'
    arts["Tree_1"] = ("a leafy tree", t1, (-50, -126, 100, 132))
    pine = [("path", 'd="M-5,3 V-24 H5 V3 Z"', WOOD_DARK), ("polygon", f'points="{pts([(-34, -18), (34, -18), (0, -72)])}"', PINE),
            ("polygon", f'points="{pts([(-28, -52), (28, -52), (0, -104)])}"', PINE), ("polygon", f'points="{pts([(-21, -86), (21, -86), (0, -134)])}"', PINE)]
    t2 = outlined(pine)
    for y0, w in ((-18, 34), (-52, 28), (-86, 21)):
        t2 += f'<polygon points="{pts([(-w + 6, y0 - 2), (-2, y0 - 2), (0, y0 - 40 * w / 34)])}" fill="{PINE_LIGHT}" opacity="0.8"/>\n'
    arts["Tree_2"] = ("a pine tree", t2, (-40, -142, 80, 148))

    back, front = [], []
    for seg, width in (([(0, 2), (0, -62)], 16), ([(-4, -26), (-19, -26), (-19, -46)], 10), ([(4, -36), (17, -36), (17, -52)], 10)):
        bk, fr = stroked(seg, width, CACTUS)
        back.append(bk)
        front.append(fr)
    c1 = "".join(back) + "".join(front)
    c1 += f'<path d="M-3,-2 V-60 M3,-2 V-60 M-19,-29 V-45 M17,-39 V-51" stroke="{CACTUS_DARK}" stroke-width="1.5" stroke-linecap="round"/>\n'
    c1 += f'<circle {circ(0, -71, 4)} fill="{FLOWER}" stroke="{INK}" stroke-width="2"/>\n'
    arts["Cactus_1"] = ("a tall cactus with two arms", c1, (-28, -80, 56, 86))
    c2 = outlined([("ellipse", ell(0, -15, 16, 17), CACTUS)])
    c2 += f'<path d="M0,-31 V1 M-8,-29 C-12,-20 -12,-10 -8,0 M8,-29 C12,-20 12,-10 8,0" fill="none" stroke="{CACTUS_DARK}" stroke-width="1.5"/>\n'
    c2 += "".join(f'<ellipse {ell(5 * math.cos(math.radians(a)), -33 + 2.5 * math.sin(math.radians(a)), 3.2, 2.2, a)} fill="{FLOWER}" stroke="{INK}" stroke-width="1.5"/>\n' for a in range(0, 360, 60))
    c2 += f'<circle {circ(0, -33, 2)} fill="{FIRE_YELLOW}"/>\n'
    arts["Cactus_2"] = ("a round barrel cactus with a flower", c2, (-20, -40, 40, 46))
    pads = [("ellipse", ell(0, -14, 12, 16), CACTUS), ("ellipse", ell(-12, -36, 9, 12, -25), CACTUS), ("ellipse", ell(12, -34, 9, 12, 25), CACTUS)]
    c3 = outlined(pads)
    c3 += "".join(f'<circle {circ(x, y, 1.3)} fill="{CACTUS_LIGHT}"/>\n' for x, y in ((-4, -20), (5, -12), (-3, -6), (-12, -38), (-9, -30), (12, -38), (14, -30), (2, -24)))
    arts["Cactus_3"] = ("a prickly pear of three pads", c3, (-24, -52, 48, 58))
    for name in ("Bush_1", "Cactus_1", "Cactus_2", "Cactus_3", "Grass_1", "Grass_2", "Grass_3", "Tree_1", "Tree_2"):
        what, body, view = arts[name]
        file = "deco_" + name.lower() + ".svg"
        write(file, svg(view, f"{name}: {what}; its origin is the middle of its foot, on the floor.", body))
        picture(name, file)
    m()


# ================================================================ characters =================
# The hero: a stick figure 65 px tall, feet at the origin. Each part's origin is the joint it
# turns about; limbs hang straight down at rotation 0.
NECK_TO_HEAD, NECK_TO_WAIST, WAIST_TO_HIP, NECK_TO_SHOULDER = 10, 15, 5, 3
UPPER_ARM, UPPER_LEG = 11, 12
SHOULDER_X = 2.5  # side view: the near arm hangs at the front of the chest, the far arm at the back
HERO_PARTS = ["HeroHandLeftUp", "HeroHandLeftLow", "HeroLegLeftUp", "HeroLegLeftLow", "HeroHead", "HeroBodyUp",
              "HeroBodyLow", "HeroLegRightUp", "HeroLegRightLow", "HeroHandRightUp", "HeroHandRightLow"]  # bottom to top


def hero_parts():
    m("<!-- The hero's eleven parts, each about the joint it turns on; limbs hang down at rotation 0 -->")
    band_top, band_bottom = -6.5, -2.5
    band = [(-math.sqrt(81 - band_top ** 2), band_top), (math.sqrt(81 - band_top ** 2), band_top),
            (math.sqrt(81 - band_bottom ** 2), band_bottom), (-math.sqrt(81 - band_bottom ** 2), band_bottom)]
    head = (f'<polygon points="{pts([(-7, -5.5), (-16, -8), (-14, -2.5)])}" fill="{HERO_BAND}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>\n'
            f'<polygon points="{pts([(-7, -3.5), (-14, 1), (-10, 2)])}" fill="{HERO_BAND}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>\n'
            f'<circle r="9" fill="{WHITE}"/>\n'
            f'<polygon points="{pts(band)}" fill="{HERO_BAND}"/>\n'
            f'<circle r="9" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n'
            f'<ellipse cx="4.2" cy="0.2" rx="1.5" ry="2.2" fill="{INK}"/>\n'
            f'<path d="M3,4.6 Q5,5.4 6.6,4" fill="none" stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>\n')
    torso = (f'<rect x="-7" y="0" width="14" height="16.5" rx="4.5" fill="{HERO_SHIRT}"/>\n'
             f'<rect x="-7" y="6" width="14" height="3.5" fill="{WHITE}" opacity="0.8"/>\n'
             f'<rect x="-7" y="0" width="14" height="16.5" rx="4.5" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n')
    hips = f'<rect x="-7" y="-2" width="14" height="8" rx="3" fill="{HERO_SHORTS}" stroke="{INK}" stroke-width="{OW}"/>\n'

    def limb(length, colour, width=6):
        return f'<path d="M0,0 V{f(length)}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>\n'

    def forearm(colour):
        return limb(9, colour, 5) + f'<circle cy="10.5" r="3.6" fill="{WHITE}" stroke="{INK}" stroke-width="2.5"/>\n'

    def shin(colour):
        return limb(9, colour) + f'<rect x="-3" y="8" width="9.5" height="4.2" rx="2" fill="{HERO_BAND}" stroke="{INK}" stroke-width="2.5"/>\n'

    parts = {
        "HeroHead": ("head", head), "HeroBodyUp": ("body_up", torso), "HeroBodyLow": ("body_low", hips),
        "HeroHandLeftUp": ("hand_left_up", limb(UPPER_ARM, INK_SOFT, 5)), "HeroHandLeftLow": ("hand_left_low", forearm(INK_SOFT)),
        "HeroHandRightUp": ("hand_right_up", limb(UPPER_ARM, INK, 5)), "HeroHandRightLow": ("hand_right_low", forearm(INK)),
        "HeroLegLeftUp": ("leg_left_up", limb(UPPER_LEG, INK_SOFT)), "HeroLegLeftLow": ("leg_left_low", shin(INK_SOFT)),
        "HeroLegRightUp": ("leg_right_up", limb(UPPER_LEG, INK)), "HeroLegRightLow": ("leg_right_low", shin(INK)),
    }
    notes = {"HeroHead": "about its centre", "HeroBodyUp": "hangs from the neck", "HeroBodyLow": "hangs from the waist"}
    body = ""
    for name in ["HeroHead", "HeroBodyUp", "HeroBodyLow", "HeroHandLeftUp", "HeroHandLeftLow", "HeroHandRightUp", "HeroHandRightLow",
                 "HeroLegLeftUp", "HeroLegLeftLow", "HeroLegRightUp", "HeroLegRightLow"]:
        gid, inner = parts[name]
        body += f"<!-- {name}: {notes.get(name, 'hangs from its upper joint')} -->\n" + group(gid, inner)
    write("hero.svg", svg((-17, -11, 34, 32), "The hero's parts, each drawn about the joint it turns on (the head about its centre); the far-side limbs are a shade lighter. All overlap here: view one group at a time.", body))
    for name in sorted(parts):
        picture(name, "hero.svg", [parts[name][0]])
    m()


ENEMY_BALL = 19.5


def enemy():
    m("<!-- The enemy: a spiked ball of radius 24 about its centre; frames Orange, Red, Green, Yellow, Purple -->")
    body_back, body_front, ids_back, ids_front = "", "", [], []
    for name, fill, shade, mark in COLOURS[:5]:
        r = ENEMY_BALL
        inner = (f'<circle r="{r}" fill="{fill}"/>\n'
                 f'<path d="M{f(r * 0.94)},{f(-r * 0.34)} A{r},{r} 0 0 1 {f(-r * 0.34)},{f(r * 0.94)} A{f(r * 1.2)},{f(r * 1.2)} 0 0 0 {f(r * 0.94)},{f(-r * 0.34)} Z" fill="{shade}"/>\n'
                 f'<ellipse cx="-8" cy="-11" rx="6" ry="3.5" transform="rotate(-35 -8 -11)" fill="{WHITE}" opacity="0.5"/>\n'
                 f'<circle r="{r}" fill="none" stroke="{INK}" stroke-width="{OW}"/>\n'
                 f'<ellipse cx="-6.5" cy="-3.5" rx="4.6" ry="5.2" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>\n'
                 f'<ellipse cx="6.5" cy="-3.5" rx="4.6" ry="5.2" fill="{WHITE}" stroke="{INK}" stroke-width="2"/>\n'
                 f'<circle cx="-5.2" cy="-2.4" r="2.2" fill="{INK}"/><circle cx="7.8" cy="-2.4" r="2.2" fill="{INK}"/>\n'
                 f'<path d="M-11,-11 L-3,-8.5 M11,-11 L3,-8.5" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
                 + symbol(mark, 0, 9, 8.5))
        gid = f"enemy_back_{name.lower()}"
        ids_back.append(gid)
        body_back += f"<!-- {name}: {mark} -->\n" + group(gid, inner)
        inner = ""
        for i in range(10):
            a = math.radians(i * 36)
            base = [(r - 1.5) * math.cos(a - 0.24), (r - 1.5) * math.sin(a - 0.24)], [(r - 1.5) * math.cos(a + 0.24), (r - 1.5) * math.sin(a + 0.24)]
            tip = (25 * math.cos(a), 25 * math.sin(a))
            inner += f'<polygon points="{pts([tuple(base[0]), tip, tuple(base[1])])}" fill="{METAL}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
        for a0 in (100, 280):
            a, b = math.radians(a0), math.radians(a0 + 40)
            inner += f'<path d="M{f(15 * math.cos(a))},{f(15 * math.sin(a))} A15,15 0 0 1 {f(15 * math.cos(b))},{f(15 * math.sin(b))}" fill="none" stroke="{shade}" stroke-width="3" stroke-linecap="round"/>\n'
        gid = f"enemy_front_{name.lower()}"
        ids_front.append(gid)
        body_front += f"<!-- {name} -->\n" + group(gid, inner)
    write("enemy_back.svg", svg((-22, -22, 44, 44), "EnemyBack: the enemy's ball and face about its centre (it does not turn); one frame per colour, each with its colour's mark.", body_back))
    write("enemy_front.svg", svg((-26, -26, 52, 52), "EnemyFront: the enemy's spikes and stripes, which turn as the ball rolls; one frame per colour.", body_front))
    picture("EnemyFront", "enemy_front.svg", ids_front)
    picture("EnemyBack", "enemy_back.svg", ids_back)

    # The pieces a bursting enemy flies apart into: six shell pieces (coloured) and a spike.
    body = ""
    for k in range(6):
        a0, a1 = math.radians(-90 + 60 * k), math.radians(-30 + 60 * k)
        cx, cy = enemy_piece_centre(k)
        ring = [(ENEMY_BALL * math.cos(a0) - cx, ENEMY_BALL * math.sin(a0) - cy), (ENEMY_BALL * math.cos(a1) - cx, ENEMY_BALL * math.sin(a1) - cy),
                (9 * math.cos(a1) - cx, 9 * math.sin(a1) - cy), (9 * math.cos(a0) - cx, 9 * math.sin(a0) - cy)]
        d = (f"M{f(ring[0][0])},{f(ring[0][1])} A{ENEMY_BALL},{ENEMY_BALL} 0 0 1 {f(ring[1][0])},{f(ring[1][1])} "
             f"L{f(ring[2][0])},{f(ring[2][1])} A9,9 0 0 0 {f(ring[3][0])},{f(ring[3][1])} Z")
        for name, fill, shade, mark in COLOURS[:5]:
            body += group(f"part_{k + 1}_{name.lower()}", f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n')
    body += "<!-- EnemySpike: about its middle, pointing up -->\n" + group("spike", f'<polygon points="{pts([(-4.5, 3), (4.5, 3), (0, -6)])}" fill="{METAL_LIGHT}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n')
    write("enemy_parts.svg", svg((-14, -14, 28, 28), "EnemyPart_1..6: the six shell pieces of a bursting enemy, each about its own middle, five colour frames each; EnemySpike: one flying spike.", body))
    for k in range(6):
        picture(f"EnemyPart_{k + 1}", "enemy_parts.svg", [f"part_{k + 1}_{c[0].lower()}" for c in COLOURS[:5]])
    picture("EnemySpike", "enemy_parts.svg", ["spike"])
    m()


def enemy_piece_centre(k):
    mid = math.radians(-60 + 60 * k)
    r = (ENEMY_BALL + 9) / 2
    return r * math.cos(mid), r * math.sin(mid)


# ================================================================ block debris ===============
def debris_shapes():
    """PartOfBlock_1..47: 1-10 the block's bricks (about their centres), 11-16 crumbs, 17-47 shards."""
    rnd = random.Random(29)
    shapes = {}
    for i, (cx, cy, w) in enumerate(bricks()):
        shapes[i + 1] = ("a brick", use("brick_wide" if w == 2 else "brick_narrow"))
    for k in range(11, 48):
        n = rnd.randint(5, 7)
        r = rnd.uniform(4.5, 6) if k <= 16 else rnd.uniform(5, 9.5)
        poly = []
        for j in range(n):
            a = 2 * math.pi * j / n + rnd.uniform(-0.2, 0.2)
            rr = r * rnd.uniform(0.75, 1.05)
            poly.append((rr * math.cos(a), rr * math.sin(a)))
        colour = rnd.choice([SLATE, SLATE, SLATE_LIGHT, SLATE_DARK]) if k <= 30 else rnd.choice([SLATE_DARK, "#3e3848", SLATE, FIRE_ORANGE])
        what = "a crumb" if k <= 16 else ("an ember" if colour == FIRE_ORANGE else "a shard")
        reach = max(math.hypot(x, y) for x, y in poly) + 2.5
        shapes[k] = (what, f'<circle r="{f(reach)}" fill="none"/>\n<polygon points="{pts(poly)}" fill="{colour}" stroke="{INK}" stroke-width="{2.5 if k <= 16 else OW}" stroke-linejoin="round"/>\n')
    return shapes


def debris():
    m("<!-- Debris of crumbling and exploding blocks, each about its own middle -->")
    body = ""
    for k, (what, inner) in sorted(debris_shapes().items()):
        body += f"<!-- PartOfBlock_{k}: {what} -->\n" + group(f"part_{k}", inner)
    write("block_debris.svg", svg((-14, -8, 28, 16), "PartOfBlock_1..47: debris about their middles: 1-10 the ten bricks of BlockSprite, 11-16 crumbs, 17-47 shards and embers of a blast.", body, brick_defs()))
    for k in range(1, 48):
        picture(f"PartOfBlock_{k}", "block_debris.svg", [f"part_{k}"])
    m()
# ================================================================ bone animations ============
POSE_KEYS = ("x", "y", "rotation", "scaleX", "scaleY")
DEFAULT = {"x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
MIN_SCALE = 0.05
TOLERANCE = {"x": 0.12, "y": 0.12, "rotation": 0.3, "scaleX": 0.004, "scaleY": 0.004}


def reduce_keys(poses, forced):
    """The frames (0-based) to key so that linear tweens between them repeat every pose
    within the tolerance; forced frames are always keyed."""
    n = len(poses)
    keep = sorted(set([0, n - 1] + [i for i in forced if 0 <= i < n]))

    def split(a, b):
        worst, at = 0, None
        for i in range(a + 1, b):
            t = (i - a) / (b - a)
            for k in POSE_KEYS:
                guess = poses[a][k] + (poses[b][k] - poses[a][k]) * t
                err = abs(guess - poses[i][k]) / TOLERANCE[k]
                if err > worst:
                    worst, at = err, i
        if worst > 1:
            return split(a, at) + [at] + split(at, b)
        return []

    out = []
    for a, b in zip(keep, keep[1:]):
        out += [a] + split(a, b)
    return out + [keep[-1]]


def clip(name, frames, labels, children, comment, forced=()):
    """children: (symbol, poses) with one pose dict per frame, bottom child first."""
    m(f"<!-- {comment} -->")
    m(f'<clip name="{name}" frames="{frames}">')
    for label, frame in labels:
        m(f'  <label name="{label}" frame="{frame}"/>')
    state_edges = [fr - 1 for _, fr in labels] + [fr - 2 for _, fr in labels]
    for symbol_name, poses in children:
        assert len(poses) == frames, (name, symbol_name)
        full = [{k: p.get(k, DEFAULT[k]) for k in POSE_KEYS} for p in poses]
        for p in full:  # a part that has shrunk away keeps a speck, so no pose is singular
            for k in ("scaleX", "scaleY"):
                if abs(p[k]) < MIN_SCALE:
                    p[k] = MIN_SCALE if p[k] >= 0 else -MIN_SCALE
        keys = reduce_keys(full, list(state_edges) + [fr - 1 for fr in forced])
        first = full[0]
        attrs = "".join(f' {k}="{f(first[k])}"' for k in POSE_KEYS if f(first[k]) != f(DEFAULT[k]))
        moves = len(keys) > 1 and any(f(full[i][k]) != f(first[k]) for i in keys for k in POSE_KEYS)
        if not moves:
            m(f'  <child symbol="{symbol_name}"{attrs}/>')
            continue
        m(f'  <child symbol="{symbol_name}"{attrs} tween="linear">')
        last = first
        for i in keys[1:]:
            cur = full[i]
            changed = "".join(f' {k}="{f(cur[k])}"' for k in POSE_KEYS if f(cur[k]) != f(last[k]))
            if changed:
                m(f'    <key frame="{i + 1}"{changed}/>')
            elif i != keys[-1]:  # a hold before the next move
                m(f'    <key frame="{i + 1}" x="{f(cur["x"])}"/>')
            last = cur
        m("  </child>")
    m("</clip>")
    m()


def rot(deg, x, y):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def lerp(a, b, t):
    if isinstance(a, dict):
        return {k: lerp(a[k], b[k], t) for k in a}
    return a + (b - a) * t


def smooth(t):
    t = min(max(t, 0), 1)
    return t * t * (3 - 2 * t)


# A hero pose: angles in degrees; legs and arms relative to their parent part.
def hero_pose(p, ground=True):
    wx, wy = p.get("wx", 0), p.get("wy", -30)
    out = {}
    out["HeroBodyLow"] = {"x": wx, "y": wy, "rotation": p["bl"]}
    nx, ny = rot(p["bu"], 0, NECK_TO_WAIST)
    neck = (wx - nx, wy - ny)
    out["HeroBodyUp"] = {"x": neck[0], "y": neck[1], "rotation": p["bu"]}
    hx, hy = rot(p["head"], 0, NECK_TO_HEAD)
    out["HeroHead"] = {"x": neck[0] - hx, "y": neck[1] - hy, "rotation": p["head"]}
    for side, sign in (("Right", 1), ("Left", -1)):
        s = side[0].lower()
        off = p.get("shoulder_x", SHOULDER_X) * sign
        sx, sy = rot(p["bu"], off, NECK_TO_SHOULDER)
        shoulder = (neck[0] + sx, neck[1] + sy)
        upper = p["bu"] + p[f"{s}a"]
        ex, ey = rot(upper, 0, UPPER_ARM)
        out[f"HeroHand{side}Up"] = {"x": shoulder[0], "y": shoulder[1], "rotation": upper}
        out[f"HeroHand{side}Low"] = {"x": shoulder[0] + ex, "y": shoulder[1] + ey, "rotation": upper + p[f"{s}e"]}
        lift = p.get(f"{s}lift", 0)
        hipx, hipy = rot(p["bl"], p.get("hip_x", 0) * sign, WAIST_TO_HIP - lift)
        hip = (wx + hipx, wy + hipy)
        thigh = p["bl"] + p[f"{s}h"]
        kx, ky = rot(thigh, 0, UPPER_LEG)
        out[f"HeroLeg{side}Up"] = {"x": hip[0], "y": hip[1], "rotation": thigh}
        out[f"HeroLeg{side}Low"] = {"x": hip[0] + kx, "y": hip[1] + ky, "rotation": thigh + p[f"{s}k"]}
    if ground:
        low = -1e9
        for side in ("Right", "Left"):
            shin = out[f"HeroLeg{side}Low"]
            for px in (-3, 6.5):
                dx, dy = rot(shin["rotation"], px, 12.2)
                low = max(low, shin["y"] + dy + 1.25)
        for part in out.values():
            part["y"] -= low
    return out


def in_limits(p):
    """The ragdoll's joint limits, so a hero killed in any frame starts its fall in this pose."""
    checks = [(-20, p["bu"] - p["head"], 20), (-20, p["bl"] - p["bu"], 20), (-170, p["ra"], 20), (-170, p["la"], 20),
              (-140, p["re"], -5), (-140, p["le"], -5), (-60, p["rh"], 25), (-60, p["lh"], 25), (5, p["rk"], 120), (5, p["lk"], 120)]
    return all(lo - 0.01 <= v <= hi + 0.01 for lo, v, hi in checks)


STAND = 40
RUN, RUN_STEPS = 38, (9, 28)
JUMP = 9
EXIT, EXIT_DOOR, EXIT_INSIDE = 52, 7, 39
PUSH, PUSH_STEPS = 42, (14, 35)


def stand_params(i):
    b = math.sin(2 * math.pi * (i - 1) / STAND)
    return {"bl": 0, "bu": 2 + 1.2 * b, "head": 0 + 0.6 * b, "ra": 7 + 2.5 * b, "re": -14 - 2 * b, "la": -6 - 2.5 * b, "le": -10,
            "rh": -7, "rk": 7, "lh": 7, "lk": 6 + 1.5 * (1 + b)}


def leg(p, swing, mid, knee_stance, knee_swing):
    u = mid - swing * math.cos(2 * math.pi * p)
    if p < 0.5:
        k = knee_stance[0] + knee_stance[1] * math.sin(2 * math.pi * p)
    else:
        k = knee_stance[0] + knee_swing * (1 - math.cos(4 * math.pi * (p - 0.5))) / 2
    return u, k


def run_params(i):
    pr, pl = ((i - RUN_STEPS[0]) / RUN) % 1, ((i - RUN_STEPS[1]) / RUN) % 1
    rh, rk = leg(pr, 30, -8, (10, 14), 95)
    lh, lk = leg(pl, 30, -8, (10, 14), 95)
    bob = math.sin(4 * math.pi * pr)
    return {"bl": 6, "bu": 13 + 2 * bob, "head": 4 + 2 * bob, "rh": rh, "rk": rk, "lh": lh, "lk": lk,
            "ra": -14 - 32 * math.cos(2 * math.pi * pl), "re": -85 + 12 * math.cos(2 * math.pi * pl),
            "la": -14 - 32 * math.cos(2 * math.pi * pr), "le": -85 + 12 * math.cos(2 * math.pi * pr)}


JUMP_KEYS = {
    1: {"wy": -31, "bl": 4, "bu": 9, "head": 0, "rh": -14, "rk": 8, "lh": 14, "lk": 14, "ra": -70, "re": -30, "la": -45, "le": -35},
    4: {"wy": -33, "bl": 0, "bu": 4, "head": -2, "rh": -48, "rk": 70, "lh": 10, "lk": 45, "ra": -150, "re": -25, "la": -118, "le": -30},
    9: {"wy": -34, "bl": -4, "bu": 1, "head": -4, "rh": -56, "rk": 96, "lh": 4, "lk": 78, "ra": -158, "re": -20, "la": -128, "le": -24},
}


def jump_params(i):
    keys = sorted(JUMP_KEYS)
    for a, b in zip(keys, keys[1:]):
        if a <= i <= b:
            return lerp(JUMP_KEYS[a], JUMP_KEYS[b], smooth((i - a) / (b - a)))
    return dict(JUMP_KEYS[keys[-1]])


def push_params(i):
    pr, pl = ((i - PUSH_STEPS[0]) / PUSH) % 1, ((i - PUSH_STEPS[1]) / PUSH) % 1
    rh, rk = leg(pr, 19, 3, (12, 6), 38)
    lh, lk = leg(pl, 19, 3, (12, 6), 38)
    sway = math.sin(2 * math.pi * pr)
    return {"wx": -3, "bl": 12, "bu": 18 + sway, "head": 5 + sway, "rh": rh, "rk": rk, "lh": lh, "lk": lk,
            "ra": -70 + 3 * sway, "re": -110 - 3 * sway, "la": -66 - 3 * sway, "le": -112 + 3 * sway}


EXIT_BACK = {"wx": 0, "wy": -30, "bl": 0, "bu": 0, "head": 0, "shoulder_x": 7.5, "hip_x": 3.5,
             "ra": -9, "re": -6, "la": 9, "le": 6, "rh": -4, "rk": 6, "lh": 4, "lk": -6}


def exit_pose(e):
    """Exit walk: turn to the doorway, step on the spot while the door opens, then walk into
    the dark, smaller and higher as it goes deeper."""
    side = dict(stand_params(1), wx=0, wy=-30, shoulder_x=SHOULDER_X, hip_x=0)
    if e <= 8:
        p = lerp(side, EXIT_BACK, smooth((e - 1) / 7))
    else:
        p = dict(EXIT_BACK)
        q = 2 * math.pi * (e - 9) / 14
        p["rlift"], p["llift"] = 3 * max(0, math.sin(q)), 3 * max(0, -math.sin(q))
        p["ra"] += 6 * math.sin(q)
        p["la"] += 6 * math.sin(q)
    pose = hero_pose(p)
    s = 1 - 0.28 * max(0, e - 10) / (EXIT - 10)
    rise = -9 * max(0, e - 10) / (EXIT - 10)
    for part in pose.values():
        part["x"], part["y"] = part["x"] * s, part["y"] * s + rise
        part["scaleX"] = part["scaleY"] = s
    if e >= EXIT_INSIDE:
        # From here the clip stands in the exit, 26 px below the floor point and no longer
        # mirrored: mirror the pose back and lift it so nothing jumps on the screen.
        for part in pose.values():
            part["x"], part["y"], part["rotation"], part["scaleX"] = -part["x"], part["y"] - 26, -part["rotation"], -part["scaleX"]
    return pose


def hero_animation():
    frames, labels = [], []
    for label, count, make in (("stand", STAND, lambda i: hero_pose(stand_params(i))),
                               ("run", RUN, lambda i: hero_pose(run_params(i))),
                               ("jump", JUMP, lambda i: hero_pose(jump_params(i), ground=False)),
                               ("exit", EXIT, exit_pose),
                               ("push", PUSH, lambda i: hero_pose(push_params(i)))):
        labels.append((label, len(frames) + 1))
        frames += [make(i) for i in range(1, count + 1)]
    for params in [stand_params(i) for i in range(1, STAND + 1)] + [run_params(i) for i in range(1, RUN + 1)] + \
            [jump_params(i) for i in range(1, JUMP + 1)] + [push_params(i) for i in range(1, PUSH + 1)]:
        assert in_limits(params), params
    exit_first = dict(labels)["exit"]
    children = [(part, [fr[part] for fr in frames]) for part in HERO_PARTS]
    clip("HeroAnimation", len(frames), labels, children,
         f"The hero, facing right, feet at the origin. States: stand {STAND} frames; run {RUN} (feet land on run frames {RUN_STEPS[0]} and {RUN_STEPS[1]}); "
         f"jump {JUMP} (the last is the pose in the air); exit {EXIT} (the door opens at exit frame {EXIT_DOOR}, from frame {EXIT_INSIDE} the clip stands in the exit; "
         f"the door closes over the hero before the last frame); push {PUSH} (feet land on push frames {PUSH_STEPS[0]} and {PUSH_STEPS[1]}). "
         "Parts bottom to top in ragdoll order; every pose keeps the ragdoll's joint limits.",
         forced=[exit_first + EXIT_INSIDE - 2, exit_first + EXIT_INSIDE - 1])

    # The ragdoll's bodies: the parts in the same order, at rest with every limb hanging down,
    # mirrored (the ragdoll negates each x).
    rest = hero_pose({"bl": 0, "bu": 0, "head": 0, "ra": 0, "re": 0, "la": 0, "le": 0, "rh": 0, "rk": 0, "lh": 0, "lk": 0}, ground=False)
    m("<!-- RagdollBodies: the hero's parts in ragdoll order, at rest and mirrored (the ragdoll negates every x); each part's bounds give its body's box -->")
    m('<clip name="RagdollBodies" frames="1">')
    for part in HERO_PARTS:
        x, y = -rest[part]["x"], rest[part]["y"]
        m(f'  <child symbol="{part}"' + (f' x="{f(x)}"' if f(x) != "0" else "") + f' y="{f(y)}"/>')
    m("</clip>")
    m()


def cursor_animation():
    n = 40
    cell, arrow = [], []
    for i in range(n):
        t = math.sin(2 * math.pi * i / n)
        s = 1 + 0.05 * t
        cell.append({"x": 26 - 26 * s, "y": 26 - 26 * s, "scaleX": s, "scaleY": s})
        arrow.append({"x": 26, "y": 1 + 3.5 * (1 - math.cos(2 * math.pi * i / n)) / 2 * 2 - 3.5})
    clip("BlockCursor", n, [("aim", 1)], [("CursorCell", cell), ("BlockCursorArrow", arrow)],
         f"The block cursor's aim, looping: the frame breathes about the cell's centre and the arrow bobs over the cell ({n} frames, from the cell's top-left corner).")


SPRING_COIL = 33  # from the foot's top (y 12) to under the plate (y -21)


def spring_parts():
    m("<!-- The spring block's parts about the cell's centre: foot, coil (from its foot, stretched by scaleY) and plate -->")
    coil = [((-1) ** i * (11 + 11 * i / 6), -SPRING_COIL * i / 6) for i in range(7)]
    body = ("<!-- SpringBase -->\n" + group("spring_base",
                                             f'<polygon points="{pts([(-20, 26), (20, 26), (20, 17), (11, 12), (-11, 12), (-20, 17)])}" fill="{METAL}" stroke="{INK}" stroke-width="{OW}" stroke-linejoin="round"/>\n'
                                             f'<path d="M-15,21 H15" stroke="{METAL_LIGHT}" stroke-width="2.5" stroke-linecap="round"/>\n'
                                             f'<circle cx="-14" cy="22" r="1.6" fill="{INK}"/><circle cx="14" cy="22" r="1.6" fill="{INK}"/>\n')
            + "<!-- SpringCenter -->\n" + group("spring_center",
                                                 f'<polyline points="{pts(coil)}" fill="none" stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>\n'
                                                 f'<polyline points="{pts(coil)}" fill="none" stroke="{METAL_LIGHT}" stroke-width="3.2" stroke-linejoin="round" stroke-linecap="round"/>\n')
            + "<!-- SpringTop -->\n" + group("spring_top",
                                              f'<rect x="-22" y="-2.5" width="44" height="5" rx="2" fill="{FIRE_ORANGE}" stroke="{INK}" stroke-width="{OW}"/>\n'
                                              f'<path d="M-18,-1 H10" stroke="{WHITE}" stroke-width="1.5" stroke-linecap="round" opacity="0.7"/>\n'))
    write("spring.svg", svg((-27, -40, 54, 70), "The spring block's parts: SpringBase drawn about the cell's centre, SpringCenter from its foot upward, SpringTop about its middle. All overlap here.", body))
    picture("SpringBase", "spring.svg", ["spring_base"])
    picture("SpringCenter", "spring.svg", ["spring_center"])
    picture("SpringTop", "spring.svg", ["spring_top"])
    m()


def spring_animation():
    keys = {1: 1, 3: 1.6, 5: 1.45, 7: 0.85, 9: 0.8, 11: 1.12, 13: 1.07, 15: 0.95, 17: 0.97, 19: 1.02, 21: 1, 24: 1}
    n = 24
    scale = []
    ks = sorted(keys)
    for i in range(1, n + 1):
        for a, b in zip(ks, ks[1:]):
            if a <= i <= b:
                scale.append(lerp(keys[a], keys[b], (i - a) / (b - a)))
                break
    base = [{} for _ in scale]
    center = [{"y": 12, "scaleY": s} for s in scale]
    top = [{"y": 12 - SPRING_COIL * s - 2.5} for s in scale]
    clip("SpringAnimation", n, [("bounce", 1)], [("SpringBase", base), ("SpringCenter", center), ("SpringTop", top)],
         f"The spring's bounce, about the cell's centre: the plate shoots up and settles; frame 1 is the rest pose it waits on, and its {n} frames are the time before it can fire again.")


def enemy_blowing():
    n = 24
    children = []
    rnd = random.Random(31)
    for i in range(8):
        a = math.radians(i * 45 + 10)
        speed, spin = rnd.uniform(3.5, 5), rnd.choice([-1, 1]) * rnd.uniform(10, 18)
        poses = []
        for fr in range(n):
            t = max(0, fr - 1)
            d = 22 + speed * t
            s = max(0, 1 - fr / (n - 2))
            poses.append({"x": d * math.cos(a), "y": d * math.sin(a) + 0.18 * t * t, "rotation": i * 45 + 100 + spin * t, "scaleX": s, "scaleY": s})
        children.append(("EnemySpike", poses))
    for k in range(6):
        cx, cy = enemy_piece_centre(k)
        a = math.atan2(cy, cx)
        speed, spin = rnd.uniform(2.6, 3.6), rnd.choice([-1, 1]) * rnd.uniform(8, 14)
        poses = []
        for fr in range(n):
            if fr < 2:
                d, s = 1.5 * fr, 1 + 0.08 * fr
            else:
                d, s = 3 + speed * (fr - 2), 1.16 * max(0, 1 - (fr - 2) / (n - 3))
            poses.append({"x": cx + d * math.cos(a), "y": cy + d * math.sin(a) + 0.22 * max(0, fr - 2) ** 2,
                          "rotation": spin * max(0, fr - 1), "scaleX": s, "scaleY": s})
        children.append((f"EnemyPart_{k + 1}", poses))
    clip("EnemyBlowing", n, [("blow", 1)], children,
         f"A bursting enemy, about its centre: the shell swells, splits into six pieces and throws its spikes, all gone by the last of {n} frames.")


def block_disperse():
    n = 30
    rnd = random.Random(41)
    children = []
    crumbs = []
    for k in range(11, 17):
        x0, y0 = rnd.uniform(8, 44), rnd.uniform(10, 46)
        vx, vy, spin = (x0 - 26) * 0.08, rnd.uniform(-2.5, -1), rnd.uniform(-20, 20)
        poses = []
        for fr in range(n):
            t = max(0, fr - 3)
            s = 0 if fr < 3 else min(1, (fr - 2) / 2) * max(0, 1 - (fr - 3) / (n - 4))
            poses.append({"x": x0 + vx * t, "y": y0 + vy * t + 0.3 * t * t, "rotation": spin * t, "scaleX": s, "scaleY": s})
        crumbs.append((f"PartOfBlock_{k}", poses))
    children += crumbs
    for i, (cx, cy, w) in enumerate(bricks()):
        vx, vy = (cx - 26) * 0.07 + rnd.uniform(-0.3, 0.3), rnd.uniform(-1.8, -0.6) - (52 - cy) * 0.02
        spin = rnd.choice([-1, 1]) * rnd.uniform(3, 8)
        poses = []
        for fr in range(n):
            if fr < 3:
                jitter = [0, 0.6, -0.5][fr] * (1 if i % 2 else -1)
                poses.append({"x": cx + jitter, "y": cy, "rotation": jitter * 2})
                continue
            t = fr - 2
            s = max(0, 1 - (t / (n - 3)) ** 1.6)
            poses.append({"x": cx + vx * t, "y": cy + vy * t + 0.3 * t * t, "rotation": spin * t, "scaleX": s, "scaleY": s})
        children.append((f"PartOfBlock_{i + 1}", poses))
    clip("BlockDisperse", n, [("crumble", 1)], children,
         f"A crumbling block, from the cell's top-left corner: its bricks shake (frames 1-3, over the block's picture, which goes at frame 4), then fall apart with crumbs; gone by frame {n}.")


def block_explode():
    n = 36
    rnd = random.Random(53)
    children = []
    for k in range(11, 48):
        x0, y0 = rnd.uniform(10, 42), rnd.uniform(10, 42)
        a = math.atan2(y0 - 26, x0 - 26) + rnd.uniform(-0.4, 0.4)
        speed = rnd.uniform(6, 11)
        vx, vy = speed * math.cos(a), speed * math.sin(a) - 2.5
        spin = rnd.choice([-1, 1]) * rnd.uniform(8, 22)
        life = rnd.randint(24, n - 1)
        x, y, poses = x0, y0, []
        for fr in range(n):
            s = max(0, 1 - fr / life) ** 0.7 if fr < life else 0
            poses.append({"x": x, "y": y, "rotation": spin * fr, "scaleX": s, "scaleY": s})
            x, y = x + vx, y + vy
            vx, vy = vx * 0.9, vy * 0.9 + 0.35
        children.append((f"PartOfBlock_{k}", poses))
    clip("BlockExplode", n, [("explode", 1)], children,
         f"A blast's debris, from the cell's top-left corner (the explosion puts it at -26, -26): shards fly out from the cell's middle and are gone by frame {n}.")


def main():
    tiles()
    blocks()
    digits()
    items()
    objects()
    hud()
    effects()
    decorations()
    hero_parts()
    enemy()
    spring_parts()
    debris()
    m("<!-- Bone-animation clips: every child is a bone, shown on every frame in the same order -->")
    hero_animation()
    cursor_animation()
    spring_animation()
    enemy_blowing()
    block_disperse()
    block_explode()

    path = os.path.join(ART, "library.xml")
    text = open(path).read()
    start_marker = "<!-- Play field: tiles, blocks, items, characters and their bone animations -->"
    end_marker = "<!-- Menus, HUD"
    a = text.index(start_marker) + len(start_marker)
    b = text.index(end_marker)
    b = text.rfind("\n", 0, b) + 1
    palette = ("\n  <!-- Palette: ink " + INK + " (every outline, 3 px); see README.md for the rest. "
               "Written by tools/art/play_art.py. -->\n")
    while manifest and not manifest[-1]:
        manifest.pop()
    section = palette + "".join(("  " + line if line else "") + "\n" for line in manifest) + "\n"
    with open(path, "w") as out:
        out.write(text[:a] + section + text[b:])


if __name__ == "__main__":
    main()
