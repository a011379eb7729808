"""RaidMasterTierCollection: the master tier's five badges, one per band of the season ranking.

A badge is a star on a round medal in the band's colour (platinum, gold, silver, bronze); the
participant's is a plain medal without the star, so the bands differ in shape as well as colour.
"""
from .looks import star_points
from .paint import darken, lighten
from .sheet import Look

NAME = "RaidMasterTierCollection"
INK = (26, 22, 36)
BADGES = [("MasterTierBadgePlatinum", (178, 176, 255), True),
          ("MasterTierBadgeGold", (255, 203, 0), True),
          ("MasterTierBadgeSilver", (212, 243, 255), True),
          ("MasterTierBadgeBronze", (255, 148, 88), True),
          ("MasterTierBadgeParticipant", (194, 194, 194), False)]


def _badge(colour, starred):
    def draw(c):
        medal = c.circle(48, 52, 38)
        ribbon = c.polygon([(30, 2), (44, 2), (52, 24), (38, 24)])
        ribbon2 = c.polygon([(66, 2), (52, 2), (44, 24), (58, 24)])
        for part in (ribbon, ribbon2):
            c.fill(c.grow(part, 2), INK)
            c.fill(part, darken(colour, 0.35))
        c.shadow(medal, dy=2, blur=2)
        c.fill(c.grow(medal, 3), INK)
        c.fill(medal, colour)
        inner = c.circle(48, 52, 30)
        c.fill(inner, lighten(colour, 0.25))
        if starred:
            star = c.polygon(star_points(48, 52, 22, 10, 5))
            c.fill(c.grow(star, 2), INK)
            c.fill(star, darken(colour, 0.2))
    return draw


def looks():
    return [Look(name, (96, 96), _badge(colour, starred), ss=2)
            for name, colour, starred in BADGES]
