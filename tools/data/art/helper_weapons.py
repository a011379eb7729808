"""HelperWeaponCollection: each hero's weapon upgrade (its id) and scroll (its id followed by "S")
as the shop's deals show them, a blade or a rolled scroll in the hero's own hue."""
import colorsys

from .looks import bevel_box, draw_emblem, round_face, sparkle
from .paint import darken, lighten
from .sheet import Look

NAME = "HelperWeaponCollection"

HEROES = ["H%02d" % n for n in range(1, 38)]


def hue(index):
    r, g, b = colorsys.hls_to_rgb((index * 0.137) % 1.0, 0.5, 0.55)
    return (int(r * 255), int(g * 255), int(b * 255))


def weapon(colour):
    def draw(c):
        round_face(c, 48, 48, 42, darken(colour, 0.35))
        draw_emblem(c, "sword", (18, 18, 78, 78), accent=lighten(colour, 0.3), ow=2.0)
        sparkle(c, 74, 22, 7)
    return draw


def scroll(colour):
    def draw(c):
        bevel_box(c, (22, 16, 74, 80), 6, (238, 226, 196), lip=2)
        for y in (10, 76):
            bevel_box(c, (14, y, 82, y + 12), 6, lighten(colour, 0.1))
        round_face(c, 48, 48, 12, colour, shadow=0)
    return draw


def looks():
    rows = []
    for index, hero in enumerate(HEROES):
        rows.append(Look(hero, (96, 96), weapon(hue(index))))
        rows.append(Look(hero + "S", (96, 96), scroll(hue(index))))
    return rows
