"""ArtifactCollection: one icon per artifact, regular and seasonal.

An icon is a framed gem: its frame shape, its colour and the emblem on it all come from the
artifact's number, stepped so that no two artifacts share all three. Regular artifacts sit on
round, shield, hexagon and diamond plates; seasonal ones (monuments) on an arch or an obelisk
plate with a stone rim. Each icon also has a gray twin ("Artifact12Gray") for artifacts not yet
found and monuments not picked. Icons are 64 x 64 texels and drawn at a low oversampling, since
294 of them are drawn on every art build.

The tier badges ("iconArtifactTier-C" .. "-S", and "iconArtifactTierEnchanted-C" .. "-S") are
small plates with the tier's letter: bronze C, steel B, violet A, gold S; the enchanted ones have
a glowing magenta rim and a spark.
"""
import math

from .looks import draw_emblem
from .paint import darken, grey, lighten, union
from .sheet import Look

NAME = "ArtifactCollection"
SIZE = 64
REGULAR = 104
SEASONAL = 43
INK = (24, 18, 26)

COLOURS = [(214, 68, 60), (238, 146, 44), (236, 204, 70), (110, 186, 72), (52, 168, 140),
           (62, 150, 220), (86, 96, 212), (150, 86, 206), (212, 84, 170), (150, 110, 70),
           (120, 130, 146), (40, 112, 96), (196, 56, 110)]
GLYPHS = ["sword", "amulet", "shield", "gear", "trophy", "clock", "chest", "coin_bag", "bell",
          "globe", "sun", "cloud", "egg", "gift", "paw", "fairy_wings", "helpers", "armour",
          "chain_link"]
REGULAR_FRAMES = ["round", "shield", "hexagon", "diamond"]
SEASONAL_FRAMES = ["arch", "obelisk"]


def _regular_polygon(cx, cy, r, sides, turn):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / sides)),
             cy + r * math.sin(math.radians(turn + i * 360 / sides))) for i in range(sides)]


def _plate(c, frame):
    m = SIZE / 2
    if frame == "round":
        return c.circle(m, m, 27)
    if frame == "hexagon":
        return c.polygon(_regular_polygon(m, m, 29, 6, 30))
    if frame == "diamond":
        return c.polygon(_regular_polygon(m, m, 30, 4, -90))
    if frame == "shield":
        return c.polygon([(8, 8), (56, 8), (56, 34), (32, 58), (8, 34)])
    if frame == "arch":
        return c.rrect((8, 6, 56, 58), 22, top=True, bottom=False)
    return c.polygon([(20, 4), (44, 4), (52, 58), (12, 58)])  # obelisk


def _icon(frame, colour, glyph, gray, stone):
    def draw(c):
        base = grey(colour) if gray else colour
        plate = _plate(c, frame)
        c.shadow(plate, dy=2, blur=2, opacity=0.5)
        c.fill(c.grow(plate, 2), INK)
        rim = (188, 178, 160) if stone else (232, 196, 96)
        if gray:
            rim = grey(rim)
        c.fill(plate, rim)
        face = c.shrink(plate, 4)
        x0, y0, x1, y1 = c.bbox(face)
        c.fill(face, c.rgrad((x0 + x1) / 2 - 6, (y0 + y1) / 2 - 8, 34,
                             [(0, lighten(base, 0.45)), (0.6, base), (1, darken(base, 0.45))]))
        draw_emblem(c, glyph, (16, 15, 48, 47), ow=1.6, shadow=0.35)
    return draw


TIER_SIZE = 32
TIER_COLOURS = {"C": (176, 118, 70), "B": (104, 150, 196), "A": (160, 92, 214), "S": (238, 186, 56)}
ENCHANT_RIM = (236, 88, 226)
WHITE = (255, 255, 255)


def _letter(c, letter):
    """The tier's letter as strokes, about 14 texels high about the middle."""
    w = 3.2
    if letter == "C":
        return c.arc(16, 16, 6.5, 45, 315, w)
    if letter == "A":
        return union(c.line([(10, 23), (16, 9), (22, 23)], w, round_ends=False),
                     c.line([(12.6, 18.5), (19.4, 18.5)], 2.6, round_ends=False))
    if letter == "B":
        return union(c.line([(11, 9), (11, 23)], w, round_ends=False),
                     c.line([(11, 9.6), (15, 9.6)], w, round_ends=False),
                     c.line([(11, 16), (15.5, 16)], w, round_ends=False),
                     c.line([(11, 22.4), (15.5, 22.4)], w, round_ends=False),
                     c.arc(15, 12.8, 3.2, 270, 450, w), c.arc(15.5, 19.2, 3.2, 270, 450, w))
    return union(c.arc(16, 12.6, 3.6, 90, 330, w), c.arc(16, 19.4, 3.6, -90, 150, w))  # S


def _tier_badge(letter, enchanted):
    def draw(c):
        base = TIER_COLOURS[letter]
        m = TIER_SIZE / 2
        plate = c.polygon(_regular_polygon(m, m, 13, 6, 30))
        if enchanted:
            c.glow(c.grow(plate, 1), 3, ENCHANT_RIM, opacity=0.9)
        c.shadow(plate, dy=1, blur=1, opacity=0.5)
        c.fill(c.grow(plate, 1.5), INK)
        c.fill(plate, ENCHANT_RIM if enchanted else lighten(base, 0.35))
        face = c.shrink(plate, 2)
        c.fill(face, c.rgrad(m - 3, m - 4, 16, [(0, lighten(base, 0.4)), (0.6, base),
                                               (1, darken(base, 0.4))]))
        glyph = _letter(c, letter)
        c.fill(c.grow(glyph, 1.3), INK)
        c.fill(glyph, WHITE)
        if enchanted:
            spark = c.polygon([(25, 3), (26.2, 6.8), (30, 8), (26.2, 9.2), (25, 13), (23.8, 9.2),
                               (20, 8), (23.8, 6.8)])
            c.fill(c.grow(spark, 0.8), INK)
            c.fill(spark, WHITE)
    return draw


def _preview_mark(discovered):
    """The collection cell's corner mark: a green plus for a discovered artifact, a grey question
    mark for one still to find."""
    def draw(c):
        disc = c.circle(12, 12, 9.5)
        c.shadow(disc, dy=1, blur=1, opacity=0.5)
        c.fill(c.grow(disc, 1.2), INK)
        base = (84, 176, 92) if discovered else (132, 136, 150)
        c.fill(disc, c.rgrad(10, 9, 12, [(0, lighten(base, 0.35)), (1, darken(base, 0.25))]))
        if discovered:
            mark = union(c.line([(12, 7), (12, 17)], 3, round_ends=False),
                         c.line([(7, 12), (17, 12)], 3, round_ends=False))
        else:
            mark = union(c.arc(12, 9.6, 3.4, 180, 405, 2.6), c.line([(12, 12.2), (12, 14.2)], 2.6),
                         c.circle(12, 17.4, 1.5))
        c.fill(c.grow(mark, 1), INK)
        c.fill(mark, WHITE)
    return draw


def _choices(n, frames):
    """Frame, colour and glyph of the n-th icon (0-based); the three steps share no factor
    with each other's periods, so the triples repeat only after every combination."""
    return (frames[n % len(frames)], COLOURS[(n // len(frames)) % len(COLOURS)],
            GLYPHS[(n * 7) % len(GLYPHS)])


def looks():
    rows = []
    for i in range(REGULAR):
        frame, colour, glyph = _choices(i, REGULAR_FRAMES)
        for gray in (False, True):
            name = f"Artifact{i + 1}" + ("Gray" if gray else "")
            rows.append(Look(name, (SIZE, SIZE), _icon(frame, colour, glyph, gray, False), ss=2))
    for i in range(SEASONAL):
        frame, colour, glyph = _choices(i, SEASONAL_FRAMES)
        for gray in (False, True):
            name = f"SeasonalArtifact{i + 1}" + ("Gray" if gray else "")
            rows.append(Look(name, (SIZE, SIZE), _icon(frame, colour, glyph, gray, True), ss=2))
    for enchanted in (False, True):
        for letter in "CBAS":
            name = "iconArtifactTier" + ("Enchanted" if enchanted else "") + "-" + letter
            rows.append(Look(name, (TIER_SIZE, TIER_SIZE), _tier_badge(letter, enchanted)))
    for discovered, name in ((True, "iconArtifactPreviewDiscoveredArtifact"),
                             (False, "iconArtifactPreviewUndiscoveredArtifact")):
        rows.append(Look(name, (24, 24), _preview_mark(discovered)))
    return rows


def identities():
    """The (frame, colour, glyph) of every icon, for the check that none repeats."""
    regular = [_choices(i, REGULAR_FRAMES) for i in range(REGULAR)]
    seasonal = [_choices(i, SEASONAL_FRAMES) for i in range(SEASONAL)]
    return regular, seasonal
