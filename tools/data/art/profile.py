"""ProfileCollection: an avatar per AvatarID and a frame per AvatarFrameId, under their member
names.

An avatar is a plate whose shape and emblem come from its family (the name without its last
digits) and whose colour comes from its index within the family, so a family reads as one set
and its members apart. A frame is a rim drawn behind the avatar, shaped by its family and
coloured by its index.
"""
import re

import profile as data

from .looks import draw_emblem, round_face
from .paint import darken, lighten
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


def looks():
    avatars = [name for name, _ in data.avatar_ids() if name != "None"]
    frames = [name for name, _ in data.frame_ids() if name != "None"]
    return _numbered(avatars, avatar_look) + _numbered(frames, frame_look)
