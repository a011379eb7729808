"""AchievementCollection: the goals' looks. An icon per tiered achievement ("achievement" plus
the type), per daily task ("dailyAchievement" plus the type) and per milestone objective
("milestone" plus the type), each a face whose shape says the family (round for tiers, a
rounded square for daily tasks, a shield for milestones), whose colour and emblem come from the
type's place in its list, so no two of a family look alike; the three family icons; the lit and
empty stars and the check mark; a picture per calendar prize type, the calendar's slot faces,
overlay and selection frame; and the milestone HUD's radial ring, bar and banner."""
import os
import sys

from .looks import INK, WHITE, bevel_box, coin, diamond, draw_emblem, round_face, star_points
from .paint import cut, darken, lighten
from .sheet import Look

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import achievements as data  # noqa: E402  the tables the documents are made from

NAME = "AchievementCollection"
SIZE = 64
COLOURS = [(214, 68, 60), (238, 146, 44), (110, 186, 72), (52, 168, 140), (62, 150, 220),
           (86, 96, 212), (150, 86, 206), (212, 84, 170), (150, 110, 70), (120, 130, 146),
           (40, 112, 96), (230, 200, 60)]
GLYPHS = ["sword", "trophy", "coin_bag", "gear", "shield", "amulet", "clock", "chest", "bell",
          "paw", "fairy_wings", "helpers", "sun", "globe", "cloud", "egg", "armour", "gift",
          "chain_link", "person", "plus", "up_arrow", "tick"]


def _face(shape, colour, glyph):
    def draw(c):
        m = SIZE / 2
        if shape == "round":
            round_face(c, m, m, 27, colour)
        elif shape == "square":
            bevel_box(c, (6, 6, 58, 58), 12, colour)
        else:
            plate = c.polygon([(8, 8), (56, 8), (56, 34), (m, 58), (8, 34)])
            c.shadow(plate, dy=2, blur=2)
            c.fill(c.grow(plate, 2), INK)
            c.fill(plate, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.3))]))
        draw_emblem(c, glyph, (18, 16, 46, 44), ow=1.6, shadow=0.3)
    return draw


def _family(names, shape, offset):
    looks = []
    for i, name in enumerate(names):
        colour = COLOURS[(i + offset) % len(COLOURS)]
        glyph = GLYPHS[(i * 5 + offset) % len(GLYPHS)]
        # Colour and emblem together tell every member of a family apart.
        looks.append((name, _face(shape, colour, glyph)))
    return looks


def _star(lit):
    def draw(c):
        star = c.polygon(star_points(16, 17, 14, 6, 5))
        c.fill(c.grow(star, 2), INK)
        c.fill(star, (250, 206, 48) if lit else (90, 92, 104))
    return draw


def _check(c):
    c.fill(c.grow(c.line([(8, 18), (15, 25), (26, 8)], 5), 2), INK)
    c.fill(c.line([(8, 18), (15, 25), (26, 8)], 5), (110, 210, 90))


def _prize(kind):
    def draw(c):
        if kind == "Diamond-Reward":
            diamond(c, 32, 32, 44)
        elif kind == "coinIcon":
            coin(c, 32, 32, 22)
        else:
            glyph = {"Equipment-Reward": "armour", "Egg-Reward": "egg", "Generic-Perk": "amulet",
                     "Helper-Weapon-Reward": "sword", "SkillPoint": "up_arrow",
                     "shard": "chain_link", "iconSkillResetTokenOutlined": "clock",
                     "ChestToken-Reward": "chest"}[kind]
            round_face(c, 32, 32, 26, (88, 104, 150))
            draw_emblem(c, glyph, (16, 16, 48, 48), ow=1.6, shadow=0.3)
    return draw


def _slot(colour):
    return lambda c: bevel_box(c, (2, 2, 62, 62), 10, colour)


def _overlay(c):
    c.fill(c.rrect((0, 0, 64, 64), 10), (10, 10, 20), opacity=0.55)


def _frame(c):
    c.fill(cut(c.rrect((1, 1, 63, 63), 10), c.rrect((5, 5, 59, 59), 8)), (250, 214, 70))


def _radial(c):
    c.fill(c.ring(32, 32, 26, 8), (70, 72, 90))
    c.fill(c.arc(32, 32, 26, -90, 180, 8), (120, 220, 120))


def _bar(c):
    bevel_box(c, (2, 2, 126, 22), 9, (60, 64, 86))


def _banner(c):
    bevel_box(c, (2, 2, 254, 62), 14, (54, 58, 92))


def looks():
    rows = [("achievement", _face("round", (250, 190, 40), "trophy")),
            ("dailyAchievement", _face("square", (80, 170, 230), "clock")),
            ("milestone", _face("shield", (160, 100, 220), "up_arrow"))]
    rows += _family(["achievement" + name for name, _, _ in data.LADDERS], "round", 0)
    rows += _family(["dailyAchievement" + row[0] for row in data.DAILIES], "square", 3)
    rows += _family(["milestone" + name for name, _ in data.OBJECTIVES], "shield", 7)
    out = [Look(name, (SIZE, SIZE), draw) for name, draw in rows]
    out += [Look("star", (32, 32), _star(True)), Look("starEmpty", (32, 32), _star(False)),
            Look("checkmark", (32, 32), _check)]
    for kind in ["Diamond-Reward", "coinIcon", "Equipment-Reward", "Egg-Reward", "Generic-Perk",
                 "Helper-Weapon-Reward", "SkillPoint", "shard", "iconSkillResetTokenOutlined",
                 "ChestToken-Reward"]:
        out.append(Look(kind, (SIZE, SIZE), _prize(kind)))
    out += [Look("Slot-Default", (64, 64), _slot((80, 86, 110)), border=14),
            Look("Slot-Today", (64, 64), _slot((90, 160, 90)), border=14),
            Look("Slot-Collected", (64, 64), _slot((56, 58, 70)), border=14),
            Look("week1Overlay", (64, 64), _overlay, border=12),
            Look("slotBorder", (64, 64), _frame, border=12),
            Look("milestoneRadial", (64, 64), _radial),
            Look("milestoneHudBar", (128, 24), _bar, border=10),
            Look("milestoneBanner", (256, 64), _banner, border=16)]
    return out
