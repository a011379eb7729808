"""EquipmentCollection: one icon per equipment item, and the battlefield chest.

An icon is a plate whose shape says the slot (weapon, hat, suit, aura, slash), whose rim colour
says the rarity (white, blue, gold, orange, cyan; purple for event items) and whose emblem and
face colour come from the item's set, or from its own number when it belongs to none, so items
of one set share a face. Icons are 48 x 48 texels at the lowest oversampling: a thousand of them
are drawn on every art build. The chest has a closed look and a lid-up look for its clips.
"""
import equipment as data

from .looks import draw_emblem
from .paint import darken, lighten
from .sheet import Look
from . import kit_extras

NAME = "EquipmentCollection"
SHEET_WIDTH = 2048
SIZE = 48
INK = (24, 18, 26)
RIMS = {1: (236, 236, 240), 2: (95, 142, 237), 3: (249, 210, 36), 4: (255, 147, 38),
        5: (68, 199, 255)}
EVENT_RIM = (133, 89, 192)
FACES = [(214, 68, 60), (238, 146, 44), (110, 186, 72), (52, 168, 140), (62, 150, 220),
         (86, 96, 212), (150, 86, 206), (212, 84, 170), (150, 110, 70), (120, 130, 146),
         (40, 112, 96)]
GLYPHS = {"Weapon": ["sword", "gear", "shield"], "Hat": ["helpers", "trophy", "bell"],
          "Suit": ["armour", "shield", "amulet"], "Aura": ["sun", "cloud", "globe"],
          "Slash": ["clock", "paw", "chain_link"]}


def _plate(c, category):
    m = SIZE / 2
    if category == "Weapon":
        return c.polygon([(m, 3), (45, m), (m, 45), (3, m)])
    if category == "Hat":
        return c.rrect((4, 8, 44, 44), 14, top=True, bottom=False)
    if category == "Suit":
        return c.polygon([(6, 6), (42, 6), (42, 28), (m, 45), (6, 28)])
    if category == "Aura":
        return c.circle(m, m, 21)
    return c.rrect((4, 4, 44, 44), 8)


def _icon(category, rim, face, glyph):
    def draw(c):
        plate = _plate(c, category)
        c.fill(c.grow(plate, 2), INK)
        c.fill(plate, rim)
        inner = c.shrink(plate, 4)
        x0, y0, x1, y1 = c.bbox(inner)
        c.fill(inner, c.rgrad((x0 + x1) / 2 - 4, (y0 + y1) / 2 - 6, 26,
                              [(0, lighten(face, 0.4)), (0.6, face), (1, darken(face, 0.4))]))
        draw_emblem(c, glyph, (13, 13, 35, 35), ow=1.4, shadow=0.3)
    return draw


def _chest(open_lid):
    def draw(c):
        body = c.rrect((8, 30, 72, 60), 5)
        c.shadow(body, dy=2, blur=2)
        c.fill(c.grow(body, 2), INK)
        c.fill(body, c.vgrad([(0, (170, 112, 60)), (1, (110, 66, 34))]))
        lid = c.rrect((8, 10 if open_lid else 16, 72, 32), 10, top=True, bottom=False)
        c.fill(c.grow(lid, 2), INK)
        c.fill(lid, c.vgrad([(0, (196, 136, 74)), (1, (140, 86, 44))]))
        c.fill(c.rect((36, 26, 44, 40)), (249, 210, 36))
        if open_lid:
            c.glow(c.rect((14, 28, 66, 32)), 4, (255, 236, 140))
    return draw


def identity(value, category, look_set, rarity, limited):
    """The (shape, rim, face, glyph) of an item's icon."""
    seed = data.set_names().index(look_set) if look_set != "None" else value
    rim = EVENT_RIM if limited else RIMS.get(rarity, RIMS[1])
    glyphs = GLYPHS[category]
    return category, rim, FACES[seed % len(FACES)], glyphs[(seed // len(FACES)) % len(glyphs)]


def looks():
    all_items = data.items()
    sets = data.set_names()
    pieces = data.set_pieces(all_items, sets)
    types = {name: data.set_type(name, pieces) for name in sets[1:]}
    rows = []
    for value, member, category, look in all_items:
        owner = look if look in pieces and pieces[look].get(category) == member else "None"
        kind = types.get(owner)
        rarity = data.SET_RARITY[kind] if kind else (2 if value % 4 == 0 else 1)
        shape, rim, face, glyph = identity(value, category, owner, rarity, kind == "Event")
        rows.append(Look(member, (SIZE, SIZE), _icon(shape, rim, face, glyph), ss=1))
    rows.append(Look("equipmentChest", (80, 64), _chest(False), ss=2))
    rows.append(Look("equipmentChestOpen", (80, 64), _chest(True), ss=2))
    rows += kit_extras.equipment_looks()
    return rows
