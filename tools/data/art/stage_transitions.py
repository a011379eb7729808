"""StageTransitionCollection: the theme banner's icons, one per stage background ("EnchantedForest"
... named as the background types), the round frame behind the icon ("ThemeIconFrame") and the
white flash over it ("ThemeIconFlash").

Each icon is a medallion in its theme's banner colour with the theme's own emblem (a pine for the
forest, a gear for the factory, a crescent for moonlight...), so two themes never look alike.
"""
import math

from .looks import star_points
from .paint import cut, darken, lighten, union
from .sheet import Look

NAME = "StageTransitionCollection"
INK = (26, 22, 36)
S = 128
C = S // 2

# The banner colours the screen blocker gives each theme.
THEMES = [("ArcaneFields", (97, 63, 83)), ("Cybertown", (13, 160, 182)),
          ("EnchantedForest", (79, 105, 57)), ("FalloutLand", (99, 65, 39)),
          ("FlamingCavern", (226, 102, 0)), ("ForgottenRuins", (154, 146, 130)),
          ("IceGuardians", (81, 147, 168)), ("LostCity", (75, 111, 115)),
          ("MechFactory", (131, 56, 63)), ("Moonlight", (0, 69, 98)),
          ("Savannah", (115, 137, 131)), ("BushidoValley", (134, 54, 22)),
          ("Meadow", (79, 105, 57)),
          # The banner is black for these two; their medallions take colours of their own.
          ("Canyon", (176, 96, 56)), ("ChallengeTournament", (120, 90, 160))]


def _inked(c, mask, paint, ow=3):
    c.fill(c.grow(mask, ow), INK)
    c.fill(mask, paint)


def _arcane(c, light):
    gem = c.polygon([(C, 26), (C + 26, C - 4), (C, 104), (C - 26, C - 4)])
    _inked(c, gem, c.vgrad([(0, (236, 190, 255)), (1, (150, 70, 200))], top=26, bottom=104))
    c.fill(c.polygon([(C, 26), (C + 26, C - 4), (C, C - 4)]), (255, 255, 255), 0.35)
    for x, y, r in ((34, 38, 9), (96, 44, 7), (92, 92, 6)):
        c.fill(c.polygon(star_points(x, y, r, r * 0.4, 4)), light)


def _cyber(c, light):
    for x0, x1, top in ((24, 48, 52), (50, 78, 30), (80, 104, 60)):
        tower = c.rect((x0, top, x1, 100))
        _inked(c, tower, (40, 56, 86), 2)
        for y in range(top + 8, 94, 12):
            for x in range(x0 + 5, x1 - 4, 9):
                c.fill(c.rect((x, y, x + 4, y + 5)), (120, 250, 255))


def _pine(c, light):
    trunk = c.rect((C - 6, 86, C + 6, 104))
    _inked(c, trunk, (120, 80, 44), 2)
    tiers = union(*[c.polygon([(C, 22 + 18 * i), (C + 22 + 8 * i, 60 + 14 * i),
                               (C - 22 - 8 * i, 60 + 14 * i)]) for i in range(3)])
    _inked(c, tiers, c.vgrad([(0, (120, 190, 90)), (1, (40, 110, 50))], top=22, bottom=92))


def _fallout(c, light):
    hub = c.circle(C, C, 10)
    blades = union(*[c.pie(C, C, 40, a - 30, a + 30) for a in (-90, 30, 150)])
    blades = cut(blades, c.circle(C, C, 16))
    _inked(c, union(blades, hub), (250, 214, 40))


def _flame(c, light):
    outer = c.polygon([(C, 20), (C + 30, 66), (C + 24, 98), (C, 106), (C - 24, 98), (C - 30, 66),
                       (C - 10, 46)])
    _inked(c, outer, c.vgrad([(0, (255, 214, 60)), (1, (230, 70, 10))], top=20, bottom=106))
    inner = c.polygon([(C, 56), (C + 14, 80), (C + 10, 98), (C - 10, 98), (C - 14, 80)])
    c.fill(inner, (255, 244, 170))


def _ruins(c, light):
    for x0, top in ((30, 40), (56, 58), (82, 34)):
        column = c.polygon([(x0, 100), (x0, top + 4), (x0 + 6, top), (x0 + 16, top + 6), (x0 + 16, 100)])
        _inked(c, column, (214, 206, 186), 2)
        for x in (x0 + 5, x0 + 11):
            c.fill(c.line([(x, top + 10), (x, 96)], 1.5), (150, 140, 120))
    _inked(c, c.rect((22, 100, 106, 108)), (190, 180, 160), 2)


def _snowflake(c, light):
    arms = []
    for i in range(6):
        a = math.radians(i * 60)
        ex, ey = C + 40 * math.cos(a), C + 40 * math.sin(a)
        arms.append(c.line([(C, C), (ex, ey)], 6))
        for t in (0.55,):
            bx, by = C + 40 * t * math.cos(a), C + 40 * t * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(45)
                arms.append(c.line([(bx, by), (bx + 14 * math.cos(b), by + 14 * math.sin(b))], 5))
    _inked(c, union(*arms), (230, 248, 255), 2)


def _pyramid(c, light):
    body = c.polygon([(C, 28), (C + 42, 100), (C - 42, 100)])
    _inked(c, body, (222, 188, 110))
    c.fill(c.polygon([(C, 28), (C + 42, 100), (C + 6, 100)]), (170, 130, 60))
    for y in (52, 76):
        c.fill(c.line([(C - (y - 28) * 0.58, y), (C + (y - 28) * 0.58, y)], 2), (150, 110, 50))


def _gear(c, light):
    teeth = [c.polygon([(C + r * math.cos(math.radians(a + d)), C + r * math.sin(math.radians(a + d)))
                        for r, d in ((30, -12), (44, -8), (44, 8), (30, 12))])
             for a in range(0, 360, 45)]
    wheel = cut(union(c.circle(C, C, 32), *teeth), c.circle(C, C, 12))
    _inked(c, wheel, c.vgrad([(0, (214, 220, 228)), (1, (120, 128, 140))], top=20, bottom=108))


def _moon(c, light):
    crescent = cut(c.circle(C, C, 38), c.circle(C + 18, C - 10, 32))
    _inked(c, crescent, (252, 240, 190))
    for x, y, r in ((86, 40, 6), (96, 76, 4), (72, 94, 5)):
        c.fill(c.polygon(star_points(x, y, r, r * 0.4, 4)), (255, 255, 230))


def _acacia(c, light):
    c.fill(c.circle(88, 42, 16), (255, 206, 90))
    trunk = c.line([(C - 4, 104), (C - 2, 72), (C - 16, 58)], 6)
    branch = c.line([(C - 2, 76), (C + 16, 58)], 5)
    _inked(c, union(trunk, branch), (110, 74, 40), 2)
    crown = c.ellipse((22, 44, 104, 64))
    _inked(c, crown, (96, 140, 60))


def _torii(c, light):
    red = (214, 52, 40)
    parts = [c.polygon([(20, 34), (108, 34), (102, 44), (26, 44)]), c.rect((30, 54, 98, 60)),
             c.rect((38, 44, 48, 106)), c.rect((80, 44, 90, 106))]
    _inked(c, union(*parts), red, 3)
    c.fill(c.rect((20, 30, 108, 34)), (40, 30, 30))


def _flower(c, light):
    stem = c.line([(C, 104), (C, 70)], 5)
    _inked(c, stem, (70, 150, 60), 2)
    leaf = c.ellipse((C, 82, C + 22, 94))
    _inked(c, leaf, (90, 170, 70), 2)
    petals = union(*[c.circle(C + 18 * math.cos(math.radians(a)), 52 + 18 * math.sin(math.radians(a)), 13)
                     for a in range(0, 360, 60)])
    _inked(c, petals, (255, 150, 190))
    c.fill(c.circle(C, 52, 10), (255, 214, 60))


def _mesa(c, light):
    c.fill(c.circle(40, 40, 12), (255, 226, 140))
    rock = c.polygon([(18, 104), (30, 58), (52, 54), (58, 70), (84, 66), (96, 48), (110, 104)])
    _inked(c, rock, c.vgrad([(0, (226, 132, 74)), (1, (150, 70, 40))], top=48, bottom=104))
    for y in (76, 90):
        c.fill(c.line([(26, y), (104, y + 2)], 2), (130, 60, 34))


def _crossed_swords(c, light):
    for sign in (-1, 1):
        blade = c.line([(C - sign * 34, 30), (C + sign * 26, 90)], 8)
        _inked(c, blade, (226, 232, 240), 2)
        guard = c.line([(C + sign * 14, 92), (C + sign * 34, 72)], 6)
        _inked(c, guard, (250, 200, 60), 2)
        grip = c.line([(C + sign * 28, 92), (C + sign * 38, 102)], 6)
        _inked(c, grip, (120, 70, 40), 2)


EMBLEMS = {"ArcaneFields": _arcane, "Cybertown": _cyber, "EnchantedForest": _pine,
           "FalloutLand": _fallout, "FlamingCavern": _flame, "ForgottenRuins": _ruins,
           "IceGuardians": _snowflake, "LostCity": _pyramid, "MechFactory": _gear,
           "Moonlight": _moon, "Savannah": _acacia, "BushidoValley": _torii, "Meadow": _flower,
           "Canyon": _mesa, "ChallengeTournament": _crossed_swords}


def _icon(name, colour):
    def draw(c):
        disc = c.circle(C, C, 56)
        c.fill(disc, c.rgrad(C, C - 16, 70, [(0, lighten(colour, 0.45)), (1, darken(colour, 0.25))]))
        EMBLEMS[name](c, lighten(colour, 0.7))
    return draw


def _frame(c):
    ring = c.ring(C, C, 60, 8)
    c.fill(c.grow(ring, 2), INK)
    c.fill(ring, c.vgrad([(0, (255, 255, 255)), (1, (200, 200, 210))]))
    c.fill(c.circle(C, C, 56), (255, 255, 255), 0.2)


def _flash(c):
    c.fill(c.circle(C, C, 58), (255, 255, 255))


def looks():
    out = [Look(name, (S, S), _icon(name, colour), ss=2) for name, colour in THEMES]
    out.append(Look("ThemeIconFrame", (S, S), _frame, ss=2))
    out.append(Look("ThemeIconFlash", (S, S), _flash, ss=2))
    return out
