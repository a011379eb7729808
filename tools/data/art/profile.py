"""ProfileCollection: an avatar per AvatarID and a frame per AvatarFrameId, under their member
names, and the country flags (art/flags.py).

An avatar is a plate whose shape and emblem come from its family (the name without its last
digits) and whose colour comes from its index within the family, so a family reads as one set
and its members apart. A frame is a rim drawn behind the avatar, shaped by its family and
coloured by its index.
"""
import os
import re

import profile as data

from . import flags
from .looks import draw_emblem, round_face
from .paint import cut, darken, lighten
from .sheet import Look

NAME = "ProfileCollection"
SHEET_WIDTH = 2048
SIZE = 64
COLOURS = [(214, 68, 60), (238, 146, 44), (249, 210, 36), (110, 186, 72), (52, 168, 140),
           (62, 150, 220), (86, 96, 212), (150, 86, 206), (212, 84, 170), (150, 110, 70),
           (120, 130, 146), (236, 120, 110), (90, 200, 200), (200, 200, 90)]
GLYPHS = ["person", "sword", "shield", "paw", "trophy", "gear", "sun", "cloud", "globe", "bell",
          "amulet", "chest", "egg", "alien_head", "fairy_wings", "chain_link", "coin_bag", "clock"]
SHAPES = ["round", "diamond", "square"]


def family(name):
    """The name without its trailing digits (and a trailing "Armor" or "SeasonPass")."""
    return re.sub(r"\d+$", "", re.sub(r"(Armor|SeasonPass)$", "", name))


def _families(names):
    order = []
    for name in names:
        if family(name) not in order:
            order.append(family(name))
    return order


def _plate(c, shape, colour):
    m = SIZE / 2
    if shape == "round":
        round_face(c, m, m, m - 3, colour)
        return
    if shape == "diamond":
        points = [(m, 2), (SIZE - 2, m), (m, SIZE - 2), (2, m)]
    else:
        points = [(4, 4), (SIZE - 4, 4), (SIZE - 4, SIZE - 4), (4, SIZE - 4)]
    body = c.polygon(points)
    c.shadow(body, dy=2, blur=3, opacity=0.4)
    c.fill(body, darken(colour, 0.55))
    inner = c.shrink(body, 2.5)
    c.fill(inner, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.25))]))


def avatar_look(name, family_index, member_index):
    shape = SHAPES[family_index % len(SHAPES)]
    glyph = GLYPHS[family_index % len(GLYPHS)]
    colour = COLOURS[(member_index * 5 + family_index) % len(COLOURS)]

    def draw(c):
        _plate(c, shape, colour)
        draw_emblem(c, glyph, (16, 14, SIZE - 16, SIZE - 16))
    return Look(name, (SIZE, SIZE), draw)


def frame_look(name, family_index, member_index):
    colour = COLOURS[(member_index * 3 + family_index * 2) % len(COLOURS)]
    shape = SHAPES[(family_index + 1) % len(SHAPES)]
    size = SIZE + 10

    def draw(c):
        m = size / 2
        if shape == "round":
            outer = c.circle(m, m, m - 1)
        elif shape == "diamond":
            outer = c.polygon([(m, 0), (size, m), (m, size), (0, m)])
        else:
            outer = c.rrect((1, 1, size - 1, size - 1), 8)
        c.shadow(outer, dy=2, blur=3, opacity=0.4)
        c.fill(outer, darken(colour, 0.5))
        c.fill(c.shrink(outer, 2), c.conic(m, m, [(0, lighten(colour, 0.4)), (0.5, colour),
                                                  (1, lighten(colour, 0.4))]))
        # The middle stays dark: the avatar covers it.
        c.fill(c.shrink(outer, 7), darken(colour, 0.7))
    return Look(name, (size, size), draw)


def _numbered(names, make):
    looks = []
    families = _families(names)
    seen = {}
    for name in names:
        f = family(name)
        index = seen.get(f, 0)
        seen[f] = index + 1
        looks.append(make(name, families.index(f), index))
    return looks


# ---- the pickers' parts ----
# Light greys and white, so the tints the pickers give them (selected, empty, new) show through.
PLATE = (236, 238, 244)


def _icon_plate(c):
    body = c.rrect((3, 3, SIZE - 3, SIZE - 3), 10)
    c.shadow(body, dy=2, blur=3, opacity=0.35)
    c.fill(body, darken(PLATE, 0.45))
    c.fill(c.shrink(body, 2), c.vgrad([(0, PLATE), (1, darken(PLATE, 0.18))]))


def _icon_border(c):
    outer = c.rrect((1, 1, SIZE + 5, SIZE + 5), 12)
    c.fill(cut(outer, c.shrink(outer, 4)), (255, 255, 255))


def _badge(c):
    disc = c.circle(16, 16, 13)
    c.shadow(disc, dy=1.5, blur=2, opacity=0.4)
    c.fill(disc, (120, 120, 124))
    c.fill(c.circle(16, 16, 11), c.vgrad([(0, (255, 255, 255)), (1, (214, 214, 220))], 5, 27))


def _tick(c):
    _badge(c)
    draw_emblem(c, "tick", (7, 7, 25, 25), ow=1.2, shadow=0)


def _stack(c):
    for i, (x, y) in enumerate([(10, 4), (6, 8), (2, 12)]):
        box = c.rrect((x, y, x + 18, y + 18), 4)
        c.fill(box, darken(PLATE, 0.5))
        c.fill(c.shrink(box, 1.5), lighten(PLATE, 0.05 * i))


def _no_frame(c):
    ring = c.circle(20, 20, 17)
    c.fill(cut(ring, c.circle(20, 20, 12)), PLATE)
    c.fill(c.polygon([(8, 29), (29, 8), (32, 11), (11, 32)]), PLATE)


def picker_looks():
    return [
        Look("pickerIconPlate", (SIZE, SIZE), _icon_plate),
        Look("pickerIconBorder", (SIZE + 6, SIZE + 6), _icon_border),
        Look("pickerBadge", (32, 32), _badge),
        Look("pickerCheckmark", (32, 32), _tick),
        Look("pickerMultiple", (32, 32), _stack),
        Look("pickerNoFrame", (40, 40), _no_frame),
    ]


def looks():
    avatars = [name for name, _ in data.avatar_ids() if name != "None"]
    frames = [name for name, _ in data.frame_ids() if name != "None"]
    return (_numbered(avatars, avatar_look) + _numbered(frames, frame_look) + picker_looks() +
            flags.looks())


# ---- the downloadable backgrounds ----

BACKGROUND_SIZE = (640, 256)
BACKGROUND_FOLDER = "profile_backgrounds"


def _background(kind, index):
    """A sky over two ridges, its colours from the background's index; raid ones darker."""
    from .paint import Canvas
    w, h = BACKGROUND_SIZE
    c = Canvas(w, h, 2)
    sky = COLOURS[(index * 3) % len(COLOURS)]
    land = COLOURS[(index * 3 + 5) % len(COLOURS)]
    if kind == "Raid":
        sky, land = darken(sky, 0.45), darken(land, 0.35)
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, lighten(sky, 0.35)), (1, sky)], 0, h))
    far = [(0, h * 0.62)] + [(x, h * (0.5 + 0.1 * ((x * (index + 3)) % 7) / 7))
                             for x in range(0, w + 1, 80)] + [(w, h), (0, h)]
    c.fill(c.polygon(far), lighten(land, 0.2))
    near = [(0, h * 0.8)] + [(x, h * (0.7 + 0.08 * ((x * (index + 5)) % 5) / 5))
                             for x in range(0, w + 1, 64)] + [(w, h), (0, h)]
    c.fill(c.polygon(near), land)
    return c.result()


def write_backgrounds(out_dir, write_picture):
    """Each background of the documents as its own PNG, named as the game asks for it, in a
    folder the local server serves; the two built-in defaults beside the game's other pictures.
    Returns the names written into `out_dir` itself."""
    folder = os.path.join(out_dir, BACKGROUND_FOLDER)
    os.makedirs(folder, exist_ok=True)
    for index, (bid, kind, _) in enumerate(data.backgrounds()):
        name = "%sBackground%s" % (kind, bid)
        write_picture(name, lambda k=kind, i=index: _background(k, i), folder)
    written = []
    for kind in ("Player", "Raid"):
        written += write_picture("defaultBackground" + kind,
                                 lambda k=kind: _background(k, 40), out_dir)
    return written
