"""SkillTreeCollection: the skill tree's looks: an icon per talent (its branch's colour, an
emblem by what its main bonus raises, and pips that tell the talents of a branch apart) and the
empty "None" icon; the six branch tabs and banners; the item border, its selection ring and the
links between talents; the skill point pickup with its no-connection icon; and the nine build
guide pages with the checkmark of a collected piece."""
import os
import sys

from .looks import INK, WHITE, bevel_box, coin, draw_emblem, sparkle, star_points
from .paint import darken, lighten
from .sheet import Look

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import skill_tree  # noqa: E402  the talent table the documents are made from

NAME = "SkillTreeCollection"

BRANCH_COLOURS = {
    "BranchBlue": (82, 184, 240),
    "BranchRed": (235, 235, 240),
    "BranchGreen": (92, 196, 83),
    "BranchYellow": (245, 211, 16),
    "BranchOrange": (255, 97, 48),
    "BranchPurple": (158, 54, 255),
}
GUIDE_COLOURS = [(235, 120, 60), (120, 200, 90), (90, 150, 230), (150, 90, 220),
                 (200, 70, 120), (240, 190, 40), (230, 160, 60), (220, 80, 80), (120, 220, 220)]

# The emblem of a talent by the words of its main bonus, first match.
EMBLEM_WORDS = [
    ("Gold", "coin_bag"), ("Chest", "chest"), ("Pet", "paw"), ("Fairy", "fairy_wings"),
    ("Helper", "helpers"), ("ClanShip", "shield"), ("Clan", "shield"), ("Timer", "clock"),
    ("Duration", "clock"), ("Mana", "amulet"), ("Stacks", "plus"), ("Chance", "gift"),
    ("Count", "plus"), ("Equipment", "armour"),
]


def emblem_of(bonus):
    for word, emblem in EMBLEM_WORDS:
        if word in bonus:
            return emblem
    return "sword"


def icon(colour, emblem, tier, slot):
    """A talent: a bevelled tile of the branch colour, its emblem, a pip per tier and a mark for
    its slot, so no two talents of a branch look alike."""
    def draw(c):
        bevel_box(c, (3, 3, 77, 77), 12, colour, outline=INK)
        draw_emblem(c, emblem, (16, 12, 64, 60))
        for i in range(tier):
            c.fill(c.circle(14 + i * 8, 69, 3), WHITE)
        mark = c.polygon(star_points(64, 16, 9, 4, 3 + slot))
        c.fill(c.grow(mark, 1.5), INK)
        c.fill(mark, darken(colour, 0.35))
    return draw


def empty_icon(c):
    bevel_box(c, (3, 3, 77, 77), 12, (70, 70, 78), outline=INK)
    c.fill(c.ring(40, 40, 18, 4), (120, 120, 130))


def tab(colour, active):
    def draw(c):
        bevel_box(c, (2, 2, 118, 58), 10, colour if active else darken(colour, 0.45), outline=INK,
                  bottom=False)
    return draw


def banner(colour):
    def draw(c):
        c.fill(c.polygon([(0, 0), (300, 0), (286, 30), (300, 60), (0, 60), (14, 30)]), INK)
        c.fill(c.polygon([(3, 3), (296, 3), (283, 30), (296, 57), (3, 57), (16, 30)]),
               c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.25))], 3, 57))
    return draw


def border(c):
    c.fill(c.ring(44, 44, 40, 5), INK)
    c.fill(c.ring(44, 44, 39, 3), (220, 214, 200))


def selected(c):
    c.glow(c.ring(44, 44, 40, 4), 3, (255, 240, 150), 0.9)
    c.fill(c.ring(44, 44, 40, 4), (255, 236, 120))


def link(active):
    def draw(c):
        c.fill(c.rect((0, 0, 12, 48)), INK)
        c.fill(c.rect((3, 0, 9, 48)), (250, 220, 120) if active else (96, 96, 104))
    return draw


def pickup(c):
    """The skill point: a glowing gem-star on a round base."""
    c.glow(c.circle(45, 45, 30), 8, (120, 220, 255), 0.7)
    c.fill(c.circle(45, 45, 32), INK)
    c.fill(c.circle(45, 45, 29), c.rgrad(45, 38, 30, [(0, (200, 245, 255)), (1, (40, 130, 210))]))
    c.fill(c.polygon(star_points(45, 45, 22, 9, 5)), WHITE)
    sparkle(c, 62, 26, 6)


def no_connection(c):
    c.fill(c.circle(30, 30, 28), INK)
    c.fill(c.circle(30, 30, 25), (220, 70, 60))
    c.fill(c.line([(18, 18), (42, 42)], 6), WHITE)
    c.fill(c.line([(42, 18), (18, 42)], 6), WHITE)


def checkmark(c):
    tick = [(8, 18), (15, 25), (26, 8)]
    c.fill(c.grow(c.line(tick, 5), 2), INK)
    c.fill(c.line(tick, 5), (110, 210, 90))


def guide_page(colour, index):
    def draw(c):
        bevel_box(c, (4, 4, 196, 116), 14, colour, outline=INK)
        for i in range(3):
            c.fill(c.rrect((20, 24 + i * 28, 150, 38 + i * 28), 6), lighten(colour, 0.55))
        coin(c, 172, 30 + (index % 3) * 28, 12)
    return draw


def looks():
    rows = [Look("None", (80, 80), empty_icon)]
    for branch, talents in skill_tree.BRANCHES:
        colour = BRANCH_COLOURS[branch]
        for slot, ((tier, _), talent) in enumerate(zip(skill_tree.SLOTS, talents)):
            rows.append(Look(talent[0], (80, 80), icon(colour, emblem_of(talent[1]), tier, slot)))
        rows.append(Look(branch + "Tab", (120, 60), tab(colour, True)))
        rows.append(Look(branch + "TabOff", (120, 60), tab(colour, False)))
        rows.append(Look(branch + "Banner", (300, 60), banner(colour)))
    rows += [
        Look("talentBorder", (88, 88), border),
        Look("talentSelected", (88, 88), selected),
        Look("talentLink", (12, 48), link(True)),
        Look("talentLinkOff", (12, 48), link(False)),
        Look("skillPointPickup", (90, 90), pickup),
        Look("noConnection", (60, 60), no_connection),
        Look("guideCheckmark", (32, 32), checkmark),
    ]
    for index, guide in enumerate(skill_tree.GUIDES):
        rows.append(Look("buildGuide" + guide[0], (200, 120), guide_page(GUIDE_COLOURS[index], index)))
    return rows
