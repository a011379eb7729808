"""BackgroundDecorCollection: the moving decorations of the battle backgrounds: drifting clouds,
a Ferris wheel with its stand and carts, birds with wings up and down, a paper lantern and a
bunting flag, a neon sign lit and dark, a blimp, a floating crystal and its glow, the moon's
halo, a bat, a band of mist, two flame shapes, a leaf, an ember, a gear and a warning lamp.
Pale parts are drawn white where the game tints them."""
import math

from .paint import cut, darken, lighten, union
from .sheet import Look

NAME = "BackgroundDecorCollection"
INK = (40, 30, 36)


def _cloud(c):
    puffs = [c.ellipse((10, 50, 120, 110)), c.ellipse((60, 14, 170, 104)),
             c.ellipse((130, 36, 230, 110))]
    body = puffs[0]
    for p in puffs[1:]:
        body = union(body, p)
    c.fill(body, c.vgrad([(0, (255, 255, 255)), (1, (214, 228, 244))]), 0.92)


def _wheel(c):
    cx = cy = 200
    c.fill(c.ring(cx, cy, 190, 10), (236, 236, 244))
    c.fill(c.ring(cx, cy, 150, 5), (210, 214, 230))
    for k in range(16):
        a = k * math.tau / 16
        c.fill(c.line([(cx, cy), (cx + 188 * math.cos(a), cy + 188 * math.sin(a))], 4),
               (224, 226, 238))
    c.fill(c.circle(cx, cy, 22), (240, 90, 90))
    c.fill(c.circle(cx, cy, 9), (255, 220, 120))


def _stand(c):
    legs = [c.line([(150, 10), (30, 250)], 14), c.line([(150, 10), (270, 250)], 14),
            c.line([(80, 150), (220, 150)], 8)]
    for leg in legs:
        c.fill(c.grow(leg, 2), INK)
    for leg in legs:
        c.fill(leg, (190, 196, 214))


def _cart(c):
    c.fill(c.line([(30, 2), (30, 16)], 3), (120, 110, 120))
    body = c.rrect((6, 14, 54, 50), 10)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.vgrad([(0, (255, 150, 120)), (1, (210, 70, 70))]))
    c.fill(c.rect((10, 22, 50, 32)), (255, 236, 200))


def _bird(up):
    def draw(c):
        tip = 4 if up else 34
        wings = c.line([(4, tip), (22, 22), (32, 26), (42, 22), (60, tip)], 5)
        c.fill(wings, (44, 40, 52))
    return draw


def _lantern(c):
    c.fill(c.line([(30, 0), (30, 14)], 3), (70, 50, 40))
    body = c.ellipse((6, 12, 54, 80))
    c.glow(body, 8, (255, 150, 80), 0.5)
    c.fill(body, c.rgrad(26, 38, 40, [(0, (255, 190, 110)), (1, (220, 50, 40))]))
    for y in (26, 46, 66):
        c.fill(c.rect((8, y, 52, y + 2)), (160, 30, 30), 0.6)
    c.fill(c.rect((20, 10, 40, 16)), (60, 40, 30))
    c.fill(c.rect((20, 78, 40, 84)), (60, 40, 30))


def _flag(c):
    c.fill(c.polygon([(2, 2), (38, 2), (20, 46)]), (255, 255, 255))
    c.fill(c.rect((2, 0, 38, 4)), (120, 100, 90))


def _neon(lit):
    def draw(c):
        frame = c.rrect((6, 6, 194, 84), 14)
        c.fill(c.grow(frame, 3), INK)
        c.fill(frame, (30, 26, 52))
        tube = c.rrect((18, 18, 182, 72), 10)
        edge = cut(tube, c.shrink(tube, 5))
        colour = (255, 80, 200) if lit else (90, 60, 96)
        if lit:
            c.glow(edge, 10, colour, 0.8)
        c.fill(edge, lighten(colour, 0.2) if lit else colour)
        bolt = c.polygon([(104, 24), (80, 50), (98, 50), (90, 68), (120, 40), (102, 40)])
        bolt_colour = (120, 240, 255) if lit else (60, 80, 96)
        if lit:
            c.glow(bolt, 8, bolt_colour, 0.8)
        c.fill(bolt, bolt_colour)
    return draw


def _blimp(c):
    hull = c.ellipse((20, 10, 240, 84))
    c.fill(c.grow(hull, 2), INK)
    c.fill(hull, c.vgrad([(0, (220, 224, 236)), (1, (140, 146, 170))], 10, 84))
    c.fill(c.polygon([(20, 47), (2, 20), (10, 47), (2, 74)]), (200, 70, 80))
    gondola = c.rrect((100, 84, 160, 104), 5)
    c.fill(c.grow(gondola, 2), INK)
    c.fill(gondola, (110, 90, 80))
    c.fill(c.rect((60, 40, 200, 54)), (200, 70, 80))


def _crystal(c):
    gem = c.polygon([(40, 4), (72, 50), (40, 136), (8, 50)])
    c.fill(c.grow(gem, 2), (60, 30, 90))
    c.fill(gem, c.vgrad([(0, (230, 190, 255)), (1, (120, 70, 210))]))
    c.fill(c.polygon([(40, 4), (52, 50), (40, 130), (28, 50)]), (250, 230, 255), 0.5)


def _glow(c):
    w, h = c.w, c.h
    c.fill(c.rect((0, 0, w, h)), c.rgrad(w / 2, h / 2, w / 2, [(0, (255, 255, 255, 200)),
                                                               (1, (255, 255, 255, 0))]))


def _bat(c):
    wings = c.polygon([(4, 8), (20, 14), (30, 8), (40, 22), (50, 8), (60, 14), (76, 8),
                       (66, 30), (52, 24), (40, 36), (28, 24), (14, 30)])
    c.fill(wings, (30, 20, 44))


def _mist(c):
    w, h = c.w, c.h
    c.fill(c.rect((0, 0, w, h)), c.vgrad([(0, (255, 255, 255, 0)), (0.5, (255, 255, 255, 150)),
                                         (1, (255, 255, 255, 0))]))


def _flame(lean):
    def draw(c):
        outer = c.polygon([(24, 2 + lean), (42, 40), (36, 66), (12, 66), (6, 40)])
        c.glow(outer, 6, (255, 140, 40), 0.6)
        c.fill(outer, (255, 120, 30))
        c.fill(c.polygon([(24 - lean, 22), (34, 46), (30, 64), (18, 64), (14, 46)]),
               (255, 220, 90))
    return draw


def _leaf(c):
    leaf = c.ellipse((2, 6, 38, 24))
    c.fill(leaf, c.hgrad([(0, (170, 200, 60)), (1, (90, 140, 40))]))
    c.fill(c.line([(4, 15), (36, 15)], 2), darken((90, 140, 40), 0.3))


def _ember(c):
    spark = c.circle(16, 16, 7)
    c.glow(spark, 7, (255, 160, 40), 0.9)
    c.fill(spark, (255, 236, 150))


def _gear(c):
    cx = cy = 70
    teeth = [c.polygon([(cx + 66 * math.cos(a - 0.13), cy + 66 * math.sin(a - 0.13)),
                        (cx + 66 * math.cos(a + 0.13), cy + 66 * math.sin(a + 0.13)),
                        (cx + 52 * math.cos(a + 0.2), cy + 52 * math.sin(a + 0.2)),
                        (cx + 52 * math.cos(a - 0.2), cy + 52 * math.sin(a - 0.2))])
             for a in (k * math.tau / 12 for k in range(12))]
    body = c.circle(cx, cy, 54)
    for t in teeth:
        body = union(body, t)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.rgrad(56, 56, 80, [(0, (176, 176, 184)), (1, (100, 100, 110))]))
    c.fill(c.circle(cx, cy, 18), (70, 66, 72))


def _lamp(c):
    c.fill(c.rect((14, 34, 34, 46)), (70, 70, 76))
    bulb = c.circle(24, 22, 16)
    c.glow(bulb, 6, (255, 80, 40), 0.7)
    c.fill(bulb, c.rgrad(20, 18, 18, [(0, (255, 200, 160)), (1, (230, 50, 30))]))


def looks():
    return [
        Look("decorCloud", (240, 120), _cloud, ss=2),
        Look("decorFerrisWheel", (400, 400), _wheel, ss=2),
        Look("decorFerrisStand", (300, 260), _stand, ss=2),
        # The wheel's carts go by the name the wheel asks for.
        Look("carts", (60, 56), _cart, ss=2),
        Look("decorBirdUp", (64, 40), _bird(True), ss=2),
        Look("decorBirdDown", (64, 40), _bird(False), ss=2),
        Look("decorLantern", (60, 86), _lantern, ss=2),
        Look("decorFlag", (40, 48), _flag, ss=2),
        Look("decorNeonOn", (200, 90), _neon(True), ss=2),
        Look("decorNeonOff", (200, 90), _neon(False), ss=2),
        Look("decorBlimp", (260, 108), _blimp, ss=2),
        Look("decorCrystal", (80, 140), _crystal, ss=2),
        Look("decorGlow", (160, 160), _glow, ss=2),
        Look("decorBat", (80, 40), _bat, ss=2),
        Look("decorMist", (400, 100), _mist, ss=2),
        Look("decorFlame0", (48, 70), _flame(0), ss=2),
        Look("decorFlame1", (48, 70), _flame(6), ss=2),
        Look("decorLeaf", (40, 30), _leaf, ss=2),
        Look("decorEmber", (32, 32), _ember, ss=2),
        Look("decorGear", (140, 140), _gear, ss=2),
        Look("decorLamp", (48, 48), _lamp, ss=2),
    ]
