"""PlayerCollection: the sword master's body parts, one sprite each, in the 512-texel sheet the
equipment looks are laid out on. Each part is named as the layout sorts it into its equipment
slot: the hat and hair go with the hat, the sword with the weapon, the rest of the body (neck,
scarf, shoulders, arms, shirt, pelvis, legs and feet) with the suit. The emblem on the shirt is
a symbol, which no slot takes.
"""
from .paint import darken, lighten
from .sheet import Look

NAME = "PlayerCollection"
SHEET_WIDTH = 512
# The layout counts its rows from the top of a 512-texel sheet.
SHEET_HEIGHT = 512
INK = (28, 22, 32)
SKIN = (240, 200, 164)
SUIT = (58, 92, 178)
STEEL = (214, 222, 236)
LEATHER = (112, 74, 44)
HAIR = (74, 48, 32)
HAT = (176, 46, 52)


def blob(box, colour, r=None):
    """A rounded part with an outline and a soft top-to-bottom shade."""
    def draw(c):
        x0, y0, x1, y1 = box
        radius = r if r is not None else min(x1 - x0, y1 - y0) / 2
        c.fill(c.rrect((x0 - 2, y0 - 2, x1 + 2, y1 + 2), radius + 2), INK)
        c.fill(c.rrect(box, radius),
               c.vgrad([(0, lighten(colour, 0.3)), (0.6, colour), (1, darken(colour, 0.25))],
                       y0, y1))
    return draw


def sword(c):
    c.fill(c.polygon([(12, 4), (20, 4), (20, 150), (16, 162), (12, 150)]), INK)
    c.fill(c.polygon([(14, 6), (18, 6), (18, 150), (16, 158), (14, 150)]), STEEL)
    blob((2, 150, 30, 158), LEATHER, r=3)(c)
    blob((11, 158, 21, 188), LEATHER, r=4)(c)


def hat(c):
    c.fill(c.polygon([(4, 58), (60, 4), (116, 58)]), INK)
    c.fill(c.polygon([(10, 56), (60, 10), (110, 56)]),
           c.vgrad([(0, lighten(HAT, 0.3)), (1, darken(HAT, 0.2))], 10, 56))
    blob((3, 54, 117, 66), darken(HAT, 0.2), r=5)(c)


def symbol(c):
    c.fill(c.circle(16, 16, 15), INK)
    c.fill(c.circle(16, 16, 12), (246, 206, 80))
    c.fill(c.polygon([(16, 7), (22, 16), (16, 25), (10, 16)]), darken((246, 206, 80), 0.4))


def looks():
    return [
        Look("Hat", (120, 70), hat),
        Look("Hair", (100, 60), blob((4, 4, 96, 56), HAIR, r=22)),
        Look("Sword", (32, 190), sword),
        Look("Neck", (34, 30), blob((4, 4, 30, 26), SKIN, r=8)),
        Look("Scarf", (90, 36), blob((4, 4, 86, 32), (220, 70, 60), r=12)),
        Look("ShoulderLeft", (44, 40), blob((4, 4, 40, 36), darken(SUIT, 0.15), r=16)),
        Look("ShoulderRight", (44, 40), blob((4, 4, 40, 36), darken(SUIT, 0.15), r=16)),
        Look("ArmLeft", (30, 86), blob((4, 4, 26, 82), SUIT, r=10)),
        Look("ArmRight", (30, 86), blob((4, 4, 26, 82), SUIT, r=10)),
        Look("Shirt", (100, 110), blob((4, 4, 96, 106), SUIT, r=18)),
        Look("Pelvis", (90, 44), blob((4, 4, 86, 40), LEATHER, r=10)),
        Look("LegLeft", (36, 92), blob((4, 4, 32, 88), darken(SUIT, 0.3), r=12)),
        Look("LegRight", (36, 92), blob((4, 4, 32, 88), darken(SUIT, 0.3), r=12)),
        Look("FootLeft", (50, 28), blob((4, 4, 46, 24), LEATHER, r=8)),
        Look("FootRight", (50, 28), blob((4, 4, 46, 24), LEATHER, r=8)),
        Look("Symbol", (32, 32), symbol),
    ]
