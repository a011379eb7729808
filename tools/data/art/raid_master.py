"""RaidMasterTierCollection: the master tier's five badges, one per band of the season ranking,
and the raid areas' pictures the raid map's level slots show ("Area1_1" ... one per icon of the
area's IconCount in RaidAreaInfo.csv: hills in the area's colour, more of them and a moon for later
pictures of one area).

A badge is a star on a round medal in the band's colour (platinum, gold, silver, bronze); the
participant's is a plain medal without the star, so the bands differ in shape as well as colour.
The prize dialog's rows are framed by a white outline that takes the row's badge colour. The clan
raid's help has a picture per entry: an emblem on a round plate in the entry's colour.
"""
import csv
import os

from .looks import draw_emblem, round_face, star_points
from .paint import cut, darken, lighten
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


AREAS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "resources", "Documents", "RaidAreaInfo.csv")


def _areas():
    with open(AREAS, newline="") as f:
        rows = list(csv.DictReader(f))
    out = []
    for row in rows:
        text = row["BorderColor"].lstrip("#")
        colour = tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) if len(text) >= 6 else (160, 160, 160)
        out.append((row["AreaID"], colour, max(1, int(row.get("IconCount") or 1))))
    return out


def _area(colour, variant):
    def draw(c):
        sky = c.rrect((2, 2, 94, 70), 8)
        c.fill(c.grow(sky, 2), INK)
        c.fill(sky, c.vgrad([(0, lighten(colour, 0.45)), (1, lighten(colour, 0.15))]))
        if variant > 1:
            c.fill(c.circle(74, 20, 9), (250, 246, 220))
        for i in range(variant + 1):
            x = 10 + i * 76 // max(1, variant)
            hill = c.polygon([(x - 30, 70), (x, 30 + 6 * (i % 2)), (x + 30, 70)])
            c.fill(c.grow(hill, 1), INK)
            c.fill(hill, darken(colour, 0.15 + 0.12 * (i % 2)))
    return draw


def _frame(c):
    """A white rounded outline, tinted by the prize row's badge colour."""
    c.fill(cut(c.rrect((2, 2, 62, 62), 12), c.rrect((7, 7, 57, 57), 8)), (255, 255, 255))


HELP = [("Help-MapIcon", "globe", (62, 150, 170)),
        ("Help-ClanMoraleIcon", "up_arrow", (236, 146, 52)),
        ("Help-RaidIcon", "sword", (204, 72, 64)),
        ("Help-JoinRaidIcon", "person", (72, 128, 214)),
        ("Help-GorakSequenceIcon", "arrow_right", (140, 92, 200)),
        ("Help-AttacksIcon", "clock", (60, 150, 226)),
        ("Help-RewardsIcon", "chest", (226, 178, 50)),
        ("Help-GorakIcon", "alien_head", (96, 170, 80)),
        ("Help-TargetIcon", "cross", (214, 68, 60)),
        ("Help-HPBarsIcon", "digits", (78, 178, 110)),
        ("Help-GorakSkeletonIcon", "tick", (130, 130, 146)),
        ("Help-CardSampleIcon", "amulet", (160, 96, 210)),
        ("Help-DecksIcon", "chain_link", (80, 120, 190)),
        ("Help-UsedCardsIcon", "cloud", (110, 140, 170)),
        ("Help-UpgradeIcon", "up_arrow", (92, 186, 76))]


def _help(emblem, colour):
    def draw(c):
        round_face(c, 48, 48, 42, colour)
        draw_emblem(c, emblem, (24, 24, 72, 72))
    return draw


def looks():
    out = [Look(name, (96, 96), _badge(colour, starred), ss=2) for name, colour, starred in BADGES]
    out.append(Look("prizeRowFrame", (64, 64), _frame, border=16, ss=2))
    out += [Look(name, (96, 96), _help(emblem, colour), ss=2) for name, emblem, colour in HELP]
    for area, colour, count in _areas():
        for n in range(1, count + 1):
            out.append(Look("%s_%d" % (area, n), (96, 72), _area(colour, n), ss=2))
    return out
