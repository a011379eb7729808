"""MilestoneHudCollection: the milestone widget over the battlefield. The title bar, the panel
behind the items and its shadow, the item's back, the progress bar (its groove and its fill,
drawn white so the game tints it), and the circular icon: a disc, the empty ring and the full
ring that the game fills around with the objective's progress."""
from .looks import bevel_box
from .paint import darken, lighten
from .sheet import Look

NAME = "MilestoneHudCollection"

PANEL = (44, 48, 72)
HEADER = (120, 82, 190)
ITEM = (62, 68, 100)
RING = (120, 220, 120)


def _header(c):
    bevel_box(c, (2, 2, 388, 44), 12, HEADER, bottom=False)


def _panel(c):
    box = c.rrect((2, 2, 394, 172), 14)
    c.fill(box, c.vgrad([(0, lighten(PANEL, 0.08)), (1, darken(PANEL, 0.12))]), opacity=0.88)


def _shadow(c):
    c.fill(c.soft(c.rrect((6, 6, 390, 168), 14), 4), (0, 0, 0), opacity=0.45)


def _item_back(c):
    bevel_box(c, (2, 2, 388, 80), 14, ITEM, shadow=0.3)


def _bar_back(c):
    c.fill(c.rrect((1, 1, 289, 19), 9), (24, 26, 40))


def _bar_fill(c):
    c.fill(c.rrect((0, 0, 284, 14), 7), (255, 255, 255))


def _icon_back(c):
    disc = c.circle(40, 40, 37)
    c.shadow(disc, dy=2, blur=2)
    c.fill(disc, c.rgrad(40, 34, 40, [(0, lighten(ITEM, 0.35)), (1, darken(ITEM, 0.25))]))


def _ring_back(c):
    c.fill(c.ring(40, 40, 34, 7), (30, 32, 46))


def _ring(c):
    c.fill(c.ring(40, 40, 34, 7), c.vgrad([(0, lighten(RING, 0.25)), (1, darken(RING, 0.2))]))


def looks():
    return [Look("milestoneHudHeader", (390, 44), _header),
            Look("milestoneHudPanel", (396, 174), _panel),
            Look("milestoneHudShadow", (396, 174), _shadow),
            Look("milestoneHudItemBack", (390, 82), _item_back),
            Look("milestoneHudBarBack", (290, 20), _bar_back),
            Look("milestoneHudBarFill", (284, 14), _bar_fill),
            Look("milestoneHudIconBack", (80, 80), _icon_back),
            Look("milestoneHudRingBack", (80, 80), _ring_back),
            Look("milestoneHudRing", (80, 80), _ring)]
