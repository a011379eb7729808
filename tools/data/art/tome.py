"""GorakCardCollection: the tome's cards, its collection and info parts, the summon scene and
the research tree.

Each card is a small figure of its monster's look (the creature plans of monsters.py), recoloured
by the card's variant and ringed by its rarity, so no two cards look alike; beside it a white
silhouette of the same outline ("Silhouette" appended) that screens tint black or fade out. The
rarity stars, the collection and info panel pieces have grey twins ("Gray" appended) for locked
states. The summon page gets the cauldron, a banner per boosted type ("Cauldron" + the type),
the necrobear's parts and three floating souls with their blinks; the research page its rings,
fills, selection rings, path pieces and the bonus icons it names.
"""
import colorsys
import csv
import math
import os

from PIL import Image

from . import monsters
from .looks import WHITE, star_points
from .paint import cut, darken, grey, lighten
from .sheet import Look

NAME = "GorakCardCollection"
SHEET_WIDTH = 2048
INK = (26, 20, 34)
FIGURE = (120, 136)
DOCUMENTS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "resources", "Documents")
RARITIES = ["Rarity0", "Rarity1", "Rarity2", "Rarity3", "Rarity4"]
# The rarity colours the card model gives its bars and question marks.
RARITY_COLOURS = [(92, 174, 50), (130, 61, 246), (69, 153, 247), (247, 200, 68), (239, 138, 52)]
BOOST_COLOURS = {"Random": (170, 120, 255), "Forest": (80, 190, 90), "Cavern": (150, 110, 80),
                 "Sky": (90, 180, 250), "Ruins": (220, 180, 90)}
BONUS_ICONS = {"Dmg": (235, 80, 60), "Chance": (250, 200, 60), "Gold": (250, 190, 40),
               "Mana": (70, 140, 250), "Duration": (120, 220, 200), "Boost": (200, 120, 255)}


def _rows(name):
    with open(os.path.join(DOCUMENTS, name), newline="") as f:
        return list(csv.DictReader(f))


def _hue_shift(colour, turn):
    h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in colour[:3]))
    r, g, b = colorsys.hls_to_rgb((h + turn) % 1.0, l, s)
    return tuple(int(round(v * 255)) for v in (r, g, b))


def _card_spec(monster, variant, rarity):
    """The monster's own look, its colours turned by the variant, with the rarity's accessory."""
    looks = dict(monsters.LOOKS)
    spec = dict(looks.get(monster, looks["Animal"]))
    turn = {1: 0.0, 2: 0.33, 3: 0.62}.get(variant, 0.15 * variant)
    for key in ("colour", "pattern_colour", "wing_colour", "spike_colour", "accessory_colour"):
        if key in spec:
            spec[key] = _hue_shift(spec[key], turn)
    if variant >= 2 and not spec.get("accessory"):
        spec["accessory"] = "crown" if variant == 3 else ["hat", "scarf", "helmet"][
            sum(map(ord, monster)) % 3]
        spec["accessory_colour"] = RARITY_COLOURS[rarity]
    return spec


def _figure(monster, variant, rarity, halo=True):
    spec = _card_spec(monster, variant, rarity)
    body = monsters.creature(spec, FIGURE, False)
    if not halo:
        return body

    def draw(c):
        # The rarity's halo behind the creature; rarer cards glow stronger.
        halo = c.ellipse((10, 18, FIGURE[0] - 10, FIGURE[1] - 6))
        c.glow(halo, 6 + 2 * rarity, RARITY_COLOURS[rarity], 0.25 + 0.1 * rarity)
        body(c)
    return draw


class _Silhouette(Look):
    """The outline of a creature (without its halo), filled white."""

    def render(self):
        img = super().render()
        alpha = img.getchannel("A").point(lambda a: 255 if a > 90 else a * 2)
        out = Image.new("RGBA", img.size, WHITE + (0,))
        out.putalpha(alpha)
        return out


def _star(colour):
    def draw(c):
        star = c.polygon(star_points(24, 25, 21, 9, 5))
        c.fill(c.grow(star, 2), INK)
        c.fill(star, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.2))]))
    return draw


def _stars(count, colour):
    """The rarity's stars in a row: one more per rarity step."""
    def draw(c):
        w = 18
        x0 = 48 - count * w / 2 + w / 2
        for i in range(count):
            star = c.polygon(star_points(x0 + i * w, 12, 9, 4, 5))
            c.fill(c.grow(star, 1.5), INK)
            c.fill(star, colour)
    return draw


def _all_icon(gray):
    def draw(c):
        for i, colour in enumerate(RARITY_COLOURS[::2]):
            _small_star(c, i, grey(colour) if gray else colour)
    return draw


def _small_star(c, i, colour):
    star = c.polygon(star_points(14 + i * 10, 24 - 6 * (i == 1), 12, 5, 5))
    c.fill(c.grow(star, 1.5), INK)
    c.fill(star, colour)


def _plate(colour, w, h, r=12):
    def draw(c):
        face = c.rrect((3, 3, w - 3, h - 3), r)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.vgrad([(0, lighten(colour, 0.25)), (1, darken(colour, 0.3))]))
    return draw


def _level_up_all(colour):
    def draw(c):
        _plate(colour, 128, 56)(c)
        # One arrow at the left end, clear of the label.
        arrow = c.polygon([(18, 14), (30, 28), (23, 28), (23, 42), (13, 42), (13, 28), (6, 28)])
        c.fill(c.grow(arrow, 1.5), INK)
        c.fill(arrow, WHITE, 0.8)
    return draw


def _info_background(colour):
    def draw(c):
        card = c.rrect((2, 2, 254, 254), 18)
        c.fill(c.grow(card, 2), INK)
        c.fill(card, c.rgrad(128, 110, 180, [(0, lighten(colour, 0.3)), (1, darken(colour, 0.55))]))
        for i in range(8):
            a = math.radians(i * 45 + 22)
            c.fill(c.line([(128, 110), (128 + 200 * math.cos(a), 110 + 200 * math.sin(a))], 14),
                   WHITE, 0.06)
    return draw


def _soul(kind, blink):
    colour = [(120, 230, 255), (170, 140, 255), (120, 255, 170)][kind - 1]

    def draw(c):
        tail = c.polygon([(24, 40), (10, 56), (22, 50), (24, 62), (28, 50), (38, 56)])
        c.glow(c.circle(24, 26, 16), 6, colour, 0.6)
        c.fill(tail, colour, 0.7)
        body = c.circle(24, 26, 15)
        c.fill(body, c.vgrad([(0, lighten(colour, 0.5)), (1, colour)]))
        for x in (18, 30):
            if blink:
                c.fill(c.line([(x - 3, 25), (x + 3, 25)], 1.6), INK)
            else:
                c.fill(c.ellipse((x - 2.5, 21, x + 2.5, 29)), INK)
    return draw


def _cauldron(c):
    w, h = 320, 260
    c.fill(c.ellipse((30, 200, 290, 250)), (0, 0, 0), 0.3)
    for x in (80, 240):
        leg = c.rrect((x - 14, 190, x + 14, 246), 6)
        c.fill(c.grow(leg, 3), INK)
        c.fill(leg, (60, 56, 70))
    pot = c.ellipse((20, 70, 300, 240))
    c.fill(c.grow(pot, 4), INK)
    c.fill(pot, c.vgrad([(0, (90, 84, 104)), (1, (36, 32, 44))], 70, 240))
    rim = c.ellipse((34, 56, 286, 104))
    c.fill(c.grow(rim, 4), INK)
    c.fill(rim, (110, 104, 126))
    brew = c.ellipse((50, 64, 270, 98))
    c.glow(brew, 14, (120, 255, 170), 0.7)
    c.fill(brew, c.vgrad([(0, (170, 255, 200)), (1, (60, 190, 120))], 64, 98))
    for x, y, r in ((110, 74, 8), (170, 70, 11), (220, 80, 6)):
        c.fill(c.circle(x, y, r), (220, 255, 230), 0.8)


def _lid(c):
    lid = c.ellipse((8, 10, 248, 70))
    c.fill(c.grow(lid, 4), INK)
    c.fill(lid, c.vgrad([(0, (140, 134, 156)), (1, (70, 64, 84))], 10, 70))
    knob = c.circle(128, 12, 12)
    c.fill(c.grow(knob, 3), INK)
    c.fill(knob, (200, 180, 90))


def _banner(colour, boost):
    def draw(c):
        cloth = c.polygon([(14, 8), (226, 8), (226, 250), (120, 214), (14, 250)])
        c.fill(c.grow(cloth, 4), INK)
        c.fill(cloth, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.45))]))
        c.fill(c.rrect((4, 2, 236, 18), 6), (120, 90, 50))
        emblem = _banner_emblem(c, boost, 120, 110)
        c.fill(c.grow(emblem, 3), INK)
        c.fill(emblem, lighten(colour, 0.55))
    return draw


def _banner_emblem(c, boost, cx, cy):
    if boost == "Forest":
        return c.polygon([(cx, cy - 60), (cx + 46, cy + 20), (cx + 10, cy + 20), (cx + 10, cy + 50),
                          (cx - 10, cy + 50), (cx - 10, cy + 20), (cx - 46, cy + 20)])
    if boost == "Cavern":
        return c.polygon([(cx - 60, cy + 50), (cx - 20, cy - 40), (cx, cy - 10), (cx + 24, cy - 56),
                          (cx + 60, cy + 50)])
    if boost == "Sky":
        return c.polygon([(cx - 60, cy + 10), (cx, cy - 50), (cx + 60, cy + 10), (cx + 30, cy + 4),
                          (cx, cy + 50), (cx - 30, cy + 4)])
    if boost == "Ruins":
        return c.polygon([(cx - 50, cy + 50), (cx - 50, cy - 30), (cx - 26, cy - 50),
                          (cx - 26, cy + 10), (cx + 26, cy + 10), (cx + 26, cy - 50),
                          (cx + 50, cy - 30), (cx + 50, cy + 50)])
    return c.polygon(star_points(cx, cy, 56, 24, 6))


def _bear_body(c):
    body = c.ellipse((20, 40, 220, 280))
    c.fill(c.grow(body, 4), INK)
    c.fill(body, c.vgrad([(0, (110, 80, 140)), (1, (60, 40, 80))], 40, 280))
    belly = c.ellipse((70, 110, 170, 250))
    c.fill(belly, (170, 140, 190))
    for x in (60, 180):
        c.fill(c.circle(x, 270, 28), INK)
        c.fill(c.circle(x, 268, 24), (80, 56, 104))


def _bear_head(c):
    for x in (40, 160):
        ear = c.circle(x, 40, 28)
        c.fill(c.grow(ear, 4), INK)
        c.fill(ear, (100, 70, 130))
    head = c.ellipse((16, 26, 184, 180))
    c.fill(c.grow(head, 4), INK)
    c.fill(head, c.vgrad([(0, (130, 96, 160)), (1, (84, 60, 108))], 26, 180))
    c.fill(c.ellipse((62, 104, 138, 160)), (190, 160, 200))
    c.fill(c.circle(100, 116, 10), INK)
    for x in (66, 134):
        c.glow(c.circle(x, 88, 10), 8, (120, 255, 170), 0.9)
        c.fill(c.circle(x, 88, 9), (170, 255, 200))


def _bear_arm(c):
    arm = c.line([(20, 20), (50, 90), (60, 150)], 30)
    c.fill(c.grow(arm, 4), INK)
    c.fill(arm, (96, 68, 122))


def _ring(colour, track):
    def draw(c):
        c.fill(c.circle(64, 64, 62), INK)
        c.fill(c.circle(64, 64, 58), darken(colour, 0.55) if track else colour)
        c.fill(c.circle(64, 64, 44), (30, 26, 40))
        c.fill(c.ring(64, 64, 58, 3), lighten(colour, 0.35))
    return draw


def _ring_fill(colour):
    """A ring's band, filled round from the top by the share it shows."""
    def draw(c):
        c.fill(cut(c.circle(64, 64, 58), c.circle(64, 64, 44)), colour)
    return draw


def _selection_ring(dashes):
    def draw(c):
        for i in range(dashes):
            start = i * 360 / dashes
            c.fill(c.arc(72, 72, 66, start, start + 360 / dashes * 0.6, 5), WHITE)
    return draw


def _path(colour):
    def draw(c):
        c.fill(c.rrect((2, 0, 22, 64), 8), INK)
        c.fill(c.rrect((6, 0, 18, 64), 5), colour)
    return draw


def _bonus_icon(colour, gray):
    if gray:
        colour = grey(colour)

    def draw(c):
        disc = c.circle(32, 32, 28)
        c.fill(c.grow(disc, 2), INK)
        c.fill(disc, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.35))]))
        c.fill(c.polygon(star_points(32, 33, 16, 7, 4 + sum(colour) % 4)), lighten(colour, 0.6))
    return draw


def _tome_button(locked):
    def draw(c):
        book = c.rrect((10, 6, 110, 90), 8)
        colour = (120, 80, 170) if not locked else (110, 106, 118)
        c.fill(c.grow(book, 3), INK)
        c.fill(book, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.35))]))
        c.fill(c.rect((18, 6, 24, 90)), darken(colour, 0.5))
        eye = c.ellipse((44, 32, 92, 62))
        c.fill(eye, (170, 255, 200) if not locked else (160, 160, 166))
        c.fill(c.circle(68, 47, 8), INK)
    return draw


def looks():
    out = []
    for row in _rows("GorakCardInfo.csv"):
        rarity = max(0, min(4, int(row.get("Rarity") or 0)))
        variant = int(row.get("MonsterVariant") or 1)
        figure = Look(row["GorakID"], FIGURE, _figure(row["MonsterType"], variant, rarity),
                         pivot=(0.5, 0.04), ss=2)
        out.append(figure)
        out.append(_Silhouette(row["GorakID"] + "Silhouette", FIGURE,
                               _figure(row["MonsterType"], variant, rarity, halo=False),
                               pivot=(0.5, 0.04), ss=2))
    for i, rarity in enumerate(RARITIES):
        colour = RARITY_COLOURS[i]
        out.append(Look("Collection_Star_" + rarity, (48, 48), _star(colour), ss=2))
        out.append(Look("Collection_Star_" + rarity + "Gray", (48, 48), _star(grey(colour)), ss=2))
        out.append(Look("Collection_Stars_" + rarity, (96, 24), _stars(i + 1, colour), ss=2))
        out.append(Look("MonsterInfo_BG" + rarity, (256, 256), _info_background(colour), ss=1))
        out.append(Look("MonsterInfo_Level" + rarity, (48, 48), _star(colour), ss=2))
        out.append(Look("MonsterInfo_LevelUp" + rarity, (160, 56), _plate(colour, 160, 56),
                        border=16, ss=2))
    out.append(Look("MonsterInfo_LevelGray", (48, 48), _star((150, 150, 150)), ss=2))
    out.append(Look("MonsterInfo_LevelUpGray", (160, 56), _plate((150, 150, 156), 160, 56),
                    border=16, ss=2))
    out.append(Look("Collection_All", (48, 48), _all_icon(False), ss=2))
    out.append(Look("Collection_AllGray", (48, 48), _all_icon(True), ss=2))
    out.append(Look("Collection_LevelUpAll", (128, 56), _level_up_all((98, 190, 68)), border=16,
                    ss=2))
    out.append(Look("Collection_LevelUpAllGray", (128, 56), _level_up_all((150, 150, 156)),
                    border=16, ss=2))
    out.append(Look("Collection_Slot", (72, 80), _plate((60, 52, 78), 72, 80, 10), ss=2))
    for kind in (1, 2, 3):
        out.append(Look(f"Soul{kind}", (48, 64), _soul(kind, False), ss=2))
        out.append(Look(f"Soul{kind}Blink", (48, 64), _soul(kind, True), ss=2))
    out.append(Look("GachaCauldron", (320, 260), _cauldron, ss=1))
    out.append(Look("GachaCauldronLid", (256, 80), _lid, ss=1))
    banners = {row["BoostCardsOfType"] for row in _rows("GorakSummonBannerInfo.csv")}
    for boost in sorted(banners | {"Random"}):
        colour = BOOST_COLOURS.get(boost, (170, 120, 255))
        out.append(Look("Cauldron" + boost, (240, 256), _banner(colour, boost), ss=1))
    out.append(Look("NecrobearBody", (240, 300), _bear_body, ss=1))
    out.append(Look("NecrobearHead", (200, 190), _bear_head, ss=1))
    out.append(Look("NecrobearArm", (80, 170), _bear_arm, ss=1))
    out.append(Look("Research_BonusSlot", (128, 128), _ring((120, 90, 200), False), ss=2))
    out.append(Look("Research_BonusSlotUndiscovered", (128, 128), _ring((90, 90, 100), True),
                    ss=2))
    out.append(Look("Research_RingFill", (128, 128), _ring_fill((150, 100, 240)), ss=2))
    out.append(Look("Research_RingPendingFill", (128, 128), _ring_fill((170, 255, 48)), ss=2))
    out.append(Look("Research_SelectionRing1", (144, 144), _selection_ring(8), ss=2))
    out.append(Look("Research_SelectionRing2", (144, 144), _selection_ring(5), ss=2))
    out.append(Look("Research_PathBG", (24, 64), _path((52, 50, 64)), border=(0, 0, 10, 10), ss=2))
    out.append(Look("Research_PathFill", (24, 64), _path((150, 100, 240)), border=(0, 0, 10, 10),
                    ss=2))
    out.append(Look("Research_PathPendingFill", (24, 64), _path((170, 255, 48)),
                    border=(0, 0, 10, 10), ss=2))
    icons = dict(BONUS_ICONS)
    for row in _rows("GorakResearchInfo.csv"):
        icons.setdefault(row["BonusType"], None)
    for name, colour in sorted(icons.items()):
        if colour is None:
            colour = _hue_shift((235, 80, 60), (sum(map(ord, name)) % 97) / 97)
            stem = name
        else:
            stem = "Artifact-" + name + "Icon"
        out.append(Look(stem, (64, 64), _bonus_icon(colour, False), ss=2))
        out.append(Look(stem + "Gray", (64, 64), _bonus_icon(colour, True), ss=2))
    out.append(Look("GorakTomeButton", (120, 96), _tome_button(False), ss=2))
    out.append(Look("GorakTomeButtonLocked", (120, 96), _tome_button(True), ss=2))
    return out
