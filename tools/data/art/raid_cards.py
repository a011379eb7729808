"""RaidCardCollection: the raid cards' pictures and the deck screens' parts.

Every card is a framed picture whose emblem shape follows its category (a burst star, an
affliction drop, a support shield) and whose colour is its row's Color; the number of the
emblem's points and its inner ring tell cards of one category apart. Each card also has a grey
copy for a locked card ("Gray" appended). The frame's colour shows the card's type.
"""
import csv
import math
import os

from .looks import star_points
from .paint import cut, darken, grey, lighten
from .sheet import Look

NAME = "RaidCardCollection"
INK = (26, 22, 36)
DOCUMENT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "resources", "Documents",
                        "RaidSkillInfo.csv")
FRAMES = {"Basic": (150, 150, 160), "Special": (80, 170, 255), "Ultimate": (255, 190, 40)}
CATEGORY_COLOURS = {"Burst": (255, 109, 62), "Affliction": (0, 165, 244), "Support": (120, 220, 90)}


def _cards():
    with open(DOCUMENT, newline="") as f:
        return [(row["CardID"], row["Type"], row["Category"], row["Color"]) for row in csv.DictReader(f)]


def _hex(text):
    text = text.strip().lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) if len(text) >= 6 else (200, 200, 200)


def _emblem(c, category, cx, cy, r, variant):
    if category == "Burst":
        return c.polygon(star_points(cx, cy, r, r * (0.42 + 0.04 * (variant % 3)), 5 + variant % 5))
    if category == "Affliction":
        pts = []
        for i in range(40):
            a = math.radians(i * 9)
            k = 1.0 if math.sin(a) > 0 else 1.0 + 0.6 * abs(math.cos(a)) ** 3
            pts.append((cx + r * 0.8 * math.cos(a), cy - r * 0.25 + r * 0.8 * math.sin(a) * (1 if math.sin(a) > 0 else k)))
        return c.polygon([(cx, cy - r * 1.15)] + pts[20:] + pts[:21])
    w = r * (0.8 + 0.05 * (variant % 3))
    return c.polygon([(cx - w, cy - r * 0.8), (cx + w, cy - r * 0.8), (cx + w, cy + r * 0.1),
                      (cx, cy + r), (cx - w, cy + r * 0.1)])


def _card(kind, category, colour, variant, locked):
    def draw(c):
        frame = FRAMES.get(kind, FRAMES["Basic"])
        body = colour
        if locked:
            frame, body = grey(frame), grey(body)
        outer = c.rrect((2, 2, 70, 84), 8)
        c.fill(c.grow(outer, 2), INK)
        c.fill(outer, frame)
        inner = c.rrect((7, 7, 65, 79), 6)
        c.fill(inner, c.vgrad([(0, darken(body, 0.2)), (1, darken(body, 0.55))]))
        emblem = _emblem(c, category, 36, 42, 22, variant)
        c.fill(c.grow(emblem, 2), INK)
        c.fill(emblem, lighten(body, 0.15))
        for ring in range(variant // 5 % 3):
            c.fill(c.ring(36, 42, 8 + 4 * ring, 1.5), INK)
    return draw


def _icon(category):
    colour = CATEGORY_COLOURS[category]

    def draw(c):
        disc = c.circle(24, 24, 21)
        c.fill(c.grow(disc, 2), INK)
        c.fill(disc, darken(colour, 0.4))
        emblem = _emblem(c, category, 24, 25, 14, 0)
        c.fill(emblem, lighten(colour, 0.2))
    return draw


def _slot(colour):
    def draw(c):
        outer = c.rrect((2, 2, 70, 84), 8)
        c.fill(outer, colour)
        c.fill(c.ring(36, 43, 12, 2), lighten(colour, 0.3))
    return draw


def _selection_frame(c):
    outer = c.rrect((2, 2, 94, 94), 14)
    inner = c.rrect((10, 10, 86, 86), 9)
    c.fill(cut(outer, inner), (255, 255, 255))


def _tab(selected):
    def draw(c):
        tab = c.rrect((2, 2, 62, 46), 8, bottom=False)
        c.fill(c.grow(tab, 2), INK)
        c.fill(tab, (255, 200, 60) if selected else (90, 80, 120))
    return draw


def _deck_icon(locked):
    def draw(c):
        for i, dx in enumerate((-10, 0, 10)):
            card = c.rrect((26 + dx, 18 - abs(dx) // 2, 58 + dx, 62 - abs(dx) // 2), 4)
            colour = (120, 120, 130) if locked else [(255, 109, 62), (0, 165, 244), (120, 220, 90)][i]
            c.fill(c.grow(card, 2), INK)
            c.fill(card, colour)
    return draw


def _section_background(c):
    """The deck builder's card grids: a light sliced panel the section tints."""
    face = c.rrect((2, 2, 62, 62), 12)
    c.fill(face, (236, 236, 242))
    c.fill(c.rrect((6, 6, 58, 58), 9), (250, 250, 252))


def _button(colour):
    def draw(c):
        face = c.rrect((3, 3, 125, 45), 12)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.25))]))
    return draw


# The stat rows' icons: the part a card is best against lit on a small body, and the stats'.
STAT_REGIONS = {"Head": [(24, 12, 6)], "Chest": [(24, 26, 7)], "Body": [(24, 26, 7), (24, 12, 6)],
                "Armor": [(24, 26, 8)], "Skeleton": [(24, 20, 4)], "Limbs": [(12, 28, 4), (36, 28, 4),
                                                                          (18, 40, 4), (30, 40, 4)],
                "All": [(24, 12, 6), (24, 26, 7), (12, 28, 4), (36, 28, 4), (18, 40, 4), (30, 40, 4)]}


def _stat_disc(c, colour):
    disc = c.circle(24, 24, 21)
    c.fill(c.grow(disc, 2), INK)
    c.fill(disc, darken(colour, 0.45))


def _stat_region(lit):
    def draw(c):
        _stat_disc(c, (150, 140, 170))
        spots = [(24, 12, 6), (24, 26, 7), (12, 28, 4), (36, 28, 4), (18, 40, 4), (30, 40, 4)]
        for x, y, r in spots:
            c.fill(c.circle(x, y, r), (110, 104, 130))
        for x, y, r in lit:
            c.fill(c.circle(x, y, r), (255, 210, 80))
    return draw


def _stat(kind):
    def draw(c):
        _stat_disc(c, (120, 170, 230))
        light = (235, 240, 255)
        if kind == "Bonus":
            c.fill(c.rect((21, 12, 27, 36)), light)
            c.fill(c.rect((12, 21, 36, 27)), light)
        elif kind == "Chance":
            c.fill(c.circle(16, 16, 4), light)
            c.fill(c.circle(32, 32, 4), light)
            c.fill(c.line([(14, 34), (34, 14)], 3), light)
        elif kind == "Duration":
            c.fill(c.ring(24, 24, 13, 2.5), light)
            c.fill(c.line([(24, 24), (24, 15)], 2.5), light)
            c.fill(c.line([(24, 24), (31, 27)], 2.5), light)
        elif kind == "MaxStacks":
            for y in (14, 22, 30):
                c.fill(c.rrect((13, y, 35, y + 5), 2), light)
        else:
            c.fill(c.ring(24, 24, 12, 2.5), light)
            c.fill(c.circle(24, 24, 3), light)
            for a, b in (((24, 6), (24, 14)), ((24, 34), (24, 42)), ((6, 24), (14, 24)), ((34, 24), (42, 24))):
                c.fill(c.line([a, b], 2.5), light)
    return draw


def looks():
    out = []
    for category in CATEGORY_COLOURS:
        out.append(Look("CardStat" + category, (48, 48), _icon(category), ss=2))
    for region, lit in STAT_REGIONS.items():
        out.append(Look("CardStat" + region, (48, 48), _stat_region(lit), ss=2))
    for kind in ("Bonus", "Chance", "Duration", "MaxStacks", "BestAgainst"):
        out.append(Look("CardStat" + kind, (48, 48), _stat(kind), ss=2))
    for index, (card, kind, category, colour) in enumerate(_cards()):
        out.append(Look(card, (72, 86), _card(kind, category, _hex(colour), index, False), ss=2))
        out.append(Look(card + "Gray", (72, 86), _card(kind, category, _hex(colour), index, True), ss=2))
    for category in CATEGORY_COLOURS:
        out.append(Look("Icon" + category, (48, 48), _icon(category), ss=2))
    out.append(Look("EmptyCardSlot", (72, 86), _slot((52, 52, 60)), ss=2))
    out.append(Look("selectionFrame", (96, 96), _selection_frame, ss=2))
    out.append(Look("EmptyBoostedCardSlot", (72, 86), _slot((90, 70, 30)), ss=2))
    out.append(Look("cardTabSelected", (64, 48), _tab(True), ss=2))
    out.append(Look("cardTabUnselected", (64, 48), _tab(False), ss=2))
    out.append(Look("IconOpenDeck", (84, 80), _deck_icon(False), ss=2))
    out.append(Look("IconOpenDeckGray", (84, 80), _deck_icon(True), ss=2))
    out.append(Look("SectionBackground", (64, 64), _section_background, border=16, ss=2))
    out.append(Look("buttonGreenSmall", (128, 48), _button((98, 190, 68)), border=14, ss=2))
    out.append(Look("buttonLightGrayDisabled", (128, 48), _button((170, 172, 178)), border=14, ss=2))
    out.append(Look("buttonYellowSmall-9slice", (128, 48), _button((246, 200, 56)), border=14, ss=2))
    return out
