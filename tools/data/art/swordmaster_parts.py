"""SwordMasterParts: what the sword master wears, one image per look of the weapon, hat and suit
slots, named by the look's member name ("WeaponDefault", "Hat_Viking"). The movie draws his body
without them and places each worn part per frame (art/movies.py, PartFlags.txt):

- a weapon points forward (right) from the hand that holds it, its pivot on that hand, and turns
  with the blade;
- a hat (with the hair under it) and a suit (cape, tunic and belt) are drawn on his canvas at
  rest and trimmed, their pivot on his feet, so they stand where the figure would have them.

A look's colour is its icon's face colour (art/equipment.py), so an item reads the same in the
tab and on him; its shape comes from its number. Drawn at the lowest oversampling: six hundred
of them are drawn on every art build.
"""
import equipment as data

from . import equipment as icons
from .movies import CAPE, GOLD, H, OX, OY, STEEL, TUNIC, W, TrimmedLook, part, suit_outline
from .paint import cut, darken, intersect, lighten, union
from .sheet import Look

NAME = "SwordMasterParts"
SHEET_WIDTH = 4096
SKIN = (240, 200, 160)
HAIR = (90, 56, 36)
DEFAULTS = {"Weapon": "WeaponDefault", "Hat": "HatDefault", "Suit": "SuitDefault"}
# The weapon's canvas: the hand at (HAND_X, HAND_Y), the blade to the right of it.
WEAPON_W, WEAPON_H = 130, 48
HAND_X, HAND_Y = 16, 24


def _p(x, y):
    return x + OX, y + OY


def weapon(colour, shape):
    """shape 0: a sword, 1: a broad blade, 2: a curved sabre, 3: an axe, 4: a spear."""
    def draw(c):
        hx, hy = HAND_X, HAND_Y
        steel = STEEL if shape != 3 else lighten(colour, 0.5)
        length = (80, 86, 84, 70, 104)[shape]
        if shape == 4:
            part(c, c.line([(hx - 8, hy), (hx + length - 14, hy)], 6), darken(colour, 0.3), ow=2)
            part(c, c.polygon([(hx + length - 22, hy - 9), (hx + length, hy),
                               (hx + length - 22, hy + 9)]), steel, ow=2)
        elif shape == 3:
            part(c, c.line([(hx - 8, hy), (hx + length, hy)], 7), darken(colour, 0.35), ow=2)
            head = c.polygon([(hx + length - 30, hy - 4), (hx + length - 6, hy - 20),
                              (hx + length + 6, hy - 2), (hx + length - 6, hy + 18),
                              (hx + length - 30, hy + 6)])
            part(c, head, steel, ow=2.5)
        else:
            half = (5, 9, 6)[shape]
            b0 = hx + 8
            tip = hx + length
            if shape == 2:
                blade = c.polygon([(b0, hy - half), (tip - 20, hy - half - 4), (tip, hy - 10),
                                   (tip - 16, hy + 2), (b0, hy + half)])
            else:
                blade = c.polygon([(b0, hy - half), (tip - 8, hy - half * 0.4), (tip, hy),
                                   (tip - 8, hy + half * 0.4), (b0, hy + half)])
            part(c, blade, steel, ow=2.5)
            c.fill(c.line([(b0 + 4, hy), (tip - 10, hy)], 1.6), lighten(colour, 0.4), 0.8)
            part(c, c.line([(b0, hy - 14), (b0, hy + 14)], 8), colour, ow=2.5)
        part(c, c.circle(hx - 10, hy, 5), colour, ow=2)
        part(c, c.circle(hx, hy, 9), SKIN, ow=2.5)
    return draw


def hair(c):
    top = intersect(c.circle(*_p(122, 80), 29), c.rect(_p(90, 50) + _p(156, 80)))
    part(c, union(top, c.polygon([_p(96, 70), _p(86, 58), _p(104, 60)]),
                  c.polygon([_p(148, 70), _p(160, 56), _p(142, 60)])), HAIR)


def hat(colour, shape):
    """shape 0: the headband, 1: a pointed hat, 2: a helmet, 3: a crown, 4: a cap, 5: horns."""
    def draw(c):
        hair(c)
        if shape == 0:
            c.fill(c.rect(_p(95, 72) + _p(149, 80)), colour)
            part(c, c.polygon([_p(96, 74), _p(70, 66), _p(76, 84)]), colour, ow=2.5)
        elif shape == 1:
            part(c, c.polygon([_p(90, 70), _p(128, 6), _p(154, 70)]), colour)
            part(c, c.rrect(_p(84, 64) + _p(160, 76), 5), darken(colour, 0.25))
        elif shape == 2:
            part(c, c.rrect(_p(92, 48) + _p(152, 84), 24, top=True, bottom=False), STEEL)
            part(c, c.rect(_p(118, 44) + _p(126, 84)), colour)
        elif shape == 3:
            part(c, c.polygon([_p(96, 70), _p(96, 40), _p(108, 56), _p(122, 34), _p(136, 56),
                               _p(148, 40), _p(148, 70)]), GOLD)
            c.fill(c.circle(*_p(122, 62), 5), colour)
        elif shape == 4:
            part(c, c.rrect(_p(94, 50) + _p(150, 76), 20, top=True, bottom=False), colour)
            part(c, c.rrect(_p(140, 68) + _p(176, 78), 4), darken(colour, 0.3))
        else:
            part(c, c.rrect(_p(94, 52) + _p(150, 78), 18, top=True, bottom=False), colour)
            for side in (-1, 1):
                x = 122 + side * 26
                part(c, c.polygon([_p(x, 64), _p(x + side * 22, 30), _p(x + side * 6, 58)]),
                     (236, 226, 200), ow=2)
    return draw


def suit(tunic, cape, shape):
    """shape 0: plain, 1: a sash, 2: a cross, 3: plated shoulders."""
    def draw(c):
        part(c, suit_outline(c, _p), cape)
        torso = c.rrect(_p(92, 112) + _p(152, 206), 16)
        part(c, torso, tunic)
        if shape == 1:
            c.fill(intersect(torso, c.line([_p(96, 114), _p(150, 200)], 10)), lighten(cape, 0.2))
        elif shape == 2:
            c.fill(c.rect(_p(118, 124) + _p(126, 170)), GOLD)
            c.fill(c.rect(_p(106, 138) + _p(138, 146)), GOLD)
        elif shape == 3:
            for x in (88, 134):
                part(c, c.rrect(_p(x, 106) + _p(x + 22, 128), 8), STEEL, ow=2)
        c.fill(c.rect(_p(92, 176) + _p(152, 188)), (110, 72, 40))
        c.fill(c.rrect(_p(116, 174) + _p(128, 190), 2), GOLD)
    return draw


# Auras: a few styles of a glowing ring at his feet, each a short loop of frames, drawn pale so
# that a look's colour tints them (the game multiplies it in). Frame f of style k is
# "auraStyle<k>_<f>".
AURA_STYLES = 4
AURA_FRAMES = 4
AURA_SIZE = (200, 120)
PALE = (255, 250, 240)


def aura(style, frame):
    def draw(c):
        ring = cut(c.ellipse((10, 70, 190, 112)), c.ellipse((34, 80, 166, 104)))
        c.glow(ring, 8, PALE, 0.6)
        c.fill(ring, PALE, 0.8)
        count = (7, 5, 9, 12)[style]
        for i in range(count):
            x = 24 + i * (152 / max(count - 1, 1))
            phase = (i + frame) % AURA_FRAMES
            if style == 0:  # flames that rise and fall
                tip = 8 + phase * 14
                c.fill(c.soft(c.polygon([(x - 9, 96), (x + 9, 96), (x, tip)]), 3), PALE, 0.6)
            elif style == 1:  # shards that glint in turn
                tip = 30 + (i % 2) * 16
                c.fill(c.polygon([(x - 6, 96), (x + 6, 96), (x + 2, tip), (x - 2, tip)]), PALE,
                       0.35 + 0.15 * phase)
            elif style == 2:  # smoke that drifts up
                y = 86 - phase * 16
                c.fill(c.soft(c.circle(x, y, 9 + phase * 2), 5), PALE, 0.55 - 0.1 * phase)
            else:  # sparks round the ring
                y = 92 - ((i * 7 + frame * 11) % 60)
                c.fill(c.circle(x, y, 3), PALE, 0.9)
    return draw


# The music aura's bar at each of its levels, 0 to 10: "auraMusicBar_<level>", the frames of
# its "MusicLevels" clip.
MUSIC_LEVELS = 10


def music_bar(level):
    """The bar filled from the bottom to its level; an empty one leaves a faint stub."""
    def draw(c):
        top = 62 - round(56 * level / MUSIC_LEVELS)
        c.fill(c.rrect((2, top - 4, 14, 62), 4), PALE, 0.9 if level else 0.25)
    return draw


def _colour(value, category, look_set, rarity, limited):
    return icons.identity(value, category, look_set, rarity, limited)[2]


def _worn():
    """(member, category, colour, number) of every look he can wear, defaults first."""
    all_items = data.items()
    sets = data.set_names()
    pieces = data.set_pieces(all_items, sets)
    out = [(DEFAULTS[k], k, None, 0) for k in ("Weapon", "Hat", "Suit")]
    for value, member, category, look in all_items:
        if category not in DEFAULTS:
            continue
        owner = look if look in pieces and pieces[look].get(category) == member else "None"
        out.append((member, category, _colour(value, category, owner, 1, False), value))
    return out


def looks():
    rows = []
    for member, category, colour, value in _worn():
        if category == "Weapon":
            draw = weapon(colour or GOLD, value % 5 if colour else 0)
            pivot = (round(HAND_X / WEAPON_W, 5), round(1 - HAND_Y / WEAPON_H, 5))
            rows.append(Look(member, (WEAPON_W, WEAPON_H), draw, pivot=pivot, ss=1))
        elif category == "Hat":
            rows.append(TrimmedLook(member, (W, H), hat(colour or CAPE, value % 6 if colour else 0),
                                    ss=1))
        else:
            tunic, cape = (TUNIC, CAPE) if colour is None else (colour, darken(colour, 0.45))
            rows.append(TrimmedLook(member, (W, H), suit(tunic, cape, value % 4 if colour else 0),
                                    ss=1))
    for style in range(AURA_STYLES):
        for frame in range(AURA_FRAMES):
            rows.append(Look("auraStyle%d_%d" % (style, frame), AURA_SIZE, aura(style, frame),
                             pivot=(0.5, 0.25), ss=1))
    for level in range(MUSIC_LEVELS + 1):
        rows.append(Look("auraMusicBar_%d" % level, (16, 64), music_bar(level), pivot=(0.5, 0.0),
                         ss=1))
    return rows

