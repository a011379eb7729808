"""Small pieces the screens ask of the shared sheets, each list joined to its sheet's looks():

- hud_looks (HUDCollection): the equipment screens' lock and unlock marks, their notification dot,
  close and info buttons, relic shard, the set screen's rarity tab icons
  ("Icon_EquipmentTab_<tab>_On"/"_Off"), and the heroes' ascension borders ("AscensionBorder1" ...
  one per visual ascension, each a ring of its own colour with more studs) and their two evolution
  icons ("Evolve1Icon", "Evolve2Icon"); the set screen's sort menu icons ("Icon_EquipSort_<order>")
  and the caret of its button ("Icon_EquipSort_Open"); an icon for each bonus type an item's
  enhancement can be, named after the type ("GoldAll" ...), for the item screens' enhancement rows.
- ui_looks (UICollection): the raid card's experience bars (sliced), the skill book's divider and
  level-boost highlight, the tome's speech bubble (sliced).
- equipment_looks (EquipmentCollection): each slot's empty look ("Weapon_None" ...), a faint
  outline of what the slot takes.
"""
import math

from .looks import draw_emblem, round_face, shard, star_points
from .paint import darken, lighten, union
from .sheet import Look

INK = (26, 22, 36)
WHITE = (255, 255, 255)
RED = (226, 60, 56)
# The set screen's tabs in their rarity colours.
SET_TABS = [("Unique", (68, 199, 255)), ("Mythic", (255, 147, 38)), ("Legendary", (249, 210, 36)),
            ("Rare", (95, 142, 247)), ("Event", (133, 89, 192))]
ASCENSION = [(150, 200, 255), (120, 230, 140), (250, 200, 60), (250, 120, 60), (220, 80, 220),
             (255, 255, 255)]
# The enhancement bonus types of C_EquipmentEnhancementScalingInfo.csv: emblem and plate colour.
ENHANCEMENTS = {"AllDamage": ("shield", (214, 68, 60)), "GoldAll": ("coin_bag", (230, 170, 40)),
                "AllHelperDamage": ("helpers", (62, 150, 220)),
                "ActiveTapDamage": ("tick", (238, 146, 44)),
                "CritDamage": ("up_arrow", (200, 60, 90)), "CritChance": ("clock", (150, 86, 206)),
                "BossDamage": ("alien_head", (120, 70, 160)),
                "ChestAmount": ("chest", (150, 110, 70)),
                "FairyGold": ("fairy_wings", (212, 84, 170)), "PetDamage": ("paw", (110, 186, 72)),
                "ClanShipDamage": ("cloud", (52, 168, 140)),
                "AllManaGained": ("globe", (86, 96, 212))}
SLOTS = [("Weapon", "sword"), ("Hat", "person"), ("Suit", "armour"), ("Aura", "sun"),
         ("Slash", "fairy_wings")]


def _inked(c, mask, paint, ow=2.5):
    c.fill(c.grow(mask, ow), INK)
    c.fill(mask, paint)


def _lock(open_):
    def draw(c):
        if open_:
            shackle = c.arc(20, 24, 12, 180, 340, 6)
        else:
            shackle = c.arc(32, 24, 12, 180, 360, 6)
        c.fill(c.grow(shackle, 2), INK)
        c.fill(shackle, (220, 224, 236))
        body = c.rrect((14, 26, 50, 56), 6)
        _inked(c, body, c.vgrad([(0, (250, 210, 90)), (1, (200, 140, 40))], top=26, bottom=56))
        c.fill(c.circle(32, 38, 4.5), INK)
        c.fill(c.rect((30, 38, 34, 48)), INK)
    return draw


def _dot(c):
    disc = c.circle(24, 24, 19)
    _inked(c, disc, c.vgrad([(0, lighten(RED, 0.3)), (1, darken(RED, 0.2))]))
    c.fill(c.rrect((21, 10, 27, 28), 3), WHITE)
    c.fill(c.circle(24, 35, 3.5), WHITE)


def _round_button(colour, mark):
    def draw(c):
        round_face(c, 32, 32, 27, colour)
        if mark == "x":
            for a, b in (((22, 22), (42, 42)), ((42, 22), (22, 42))):
                c.fill(c.line([a, b], 6), WHITE)
        else:
            c.fill(c.rrect((29, 26, 35, 46), 3), WHITE)
            c.fill(c.circle(32, 19, 4), WHITE)
    return draw


def _tab_icon(colour, on):
    def draw(c):
        base = colour if on else (110, 112, 124)
        gem = c.polygon([(32, 6), (54, 26), (32, 58), (10, 26)])
        _inked(c, gem, c.vgrad([(0, lighten(base, 0.4)), (1, darken(base, 0.25))], top=6, bottom=58))
        c.fill(c.polygon([(32, 6), (54, 26), (32, 26)]), WHITE, 0.3 if on else 0.12)
    return draw


def _ascension(index):
    colour = ASCENSION[(index - 1) % len(ASCENSION)]

    def draw(c):
        ring = c.ring(48, 48, 46, 7)
        _inked(c, ring, c.conic(48, 48, [(0, lighten(colour, 0.4)), (0.5, darken(colour, 0.2)),
                                         (1, lighten(colour, 0.4))]), 2)
        for k in range(index):
            a = math.radians(-90 + 360.0 * k / index)
            stud = c.polygon(star_points(48 + 42 * math.cos(a), 48 + 42 * math.sin(a), 7, 3, 4))
            _inked(c, stud, WHITE, 1.5)
    return draw


def hud_looks():
    out = [Look("EquipmentInfoLock", (64, 64), _lock(False), ss=2),
           Look("EquipmentInfoUnlock", (64, 64), _lock(True), ss=2),
           Look("NotificationIcon", (48, 48), _dot, ss=2),
           Look("CloseButton", (64, 64), _round_button(RED, "x"), ss=2),
           Look("InfoButton", (64, 64), _round_button((70, 130, 220), "i"), ss=2),
           Look("shard", (60, 60), lambda c: shard(c, 30, 30, 56, (240, 96, 44)), ss=2)]
    for name, colour in SET_TABS:
        out.append(Look("Icon_EquipmentTab_%s_On" % name, (64, 64), _tab_icon(colour, True), ss=2))
        out.append(Look("Icon_EquipmentTab_%s_Off" % name, (64, 64), _tab_icon(colour, False), ss=2))
    for index in range(1, len(ASCENSION) + 1):
        out.append(Look("AscensionBorder%d" % index, (96, 96), _ascension(index), ss=2))
    for level in (1, 2):
        out.append(Look("Evolve%dIcon" % level, (72, 72), _evolve(level), ss=2))
    for name in ("Recommended", "Alphabetical", "Chronological"):
        out.append(Look("Icon_EquipSort_" + name, (64, 64), _sort_icon(name), ss=2))
    out.append(Look("Icon_EquipSort_Open", (48, 48), _caret, ss=2))
    for name, (emblem, plate) in ENHANCEMENTS.items():
        out.append(Look(name, (64, 64), _bonus_icon(emblem, plate), ss=2))
    return out


def _bonus_icon(emblem, plate):
    def draw(c):
        round_face(c, 32, 32, 28, plate)
        draw_emblem(c, emblem, (15, 15, 49, 49), light=(WHITE, (214, 220, 234)), ow=1.5,
                    shadow=0.25, accent=lighten(plate, 0.1))
    return draw


def _sort_icon(order):
    """The sort orders: a star for the recommended one, A over Z with an arrow for names, a
    clock for the oldest first."""
    def draw(c):
        if order == "Recommended":
            round_face(c, 32, 32, 28, (230, 160, 40))
            _inked(c, c.polygon(star_points(32, 33, 19, 8, 5)), WHITE, 2)
        elif order == "Alphabetical":
            round_face(c, 32, 32, 28, (70, 130, 220))
            letter_a = c.line([(14, 30), (21, 12), (28, 30)], 4.5, round_ends=False)
            bar = c.line([(17, 23), (25, 23)], 3.5, round_ends=False)
            letter_z = c.line([(14, 36), (28, 36), (14, 52), (28, 52)], 4.5, round_ends=False)
            _inked(c, union(letter_a, bar, letter_z), WHITE, 1.5)
            arrow = union(c.line([(42, 14), (42, 46)], 5),
                          c.polygon([(33, 42), (51, 42), (42, 54)]))
            _inked(c, arrow, WHITE, 1.5)
        else:
            round_face(c, 32, 32, 28, (90, 170, 110))
            _inked(c, c.circle(32, 32, 18), WHITE, 2)
            c.fill(c.line([(32, 32), (32, 19)], 4), INK)
            c.fill(c.line([(32, 32), (42, 37)], 4), INK)
    return draw


def _caret(c):
    _inked(c, c.polygon([(10, 17), (38, 17), (24, 34)]), WHITE, 2.5)


def _evolve(level):
    colour = [(120, 200, 255), (250, 190, 60)][level - 1]

    def draw(c):
        round_face(c, 36, 36, 32, darken(colour, 0.35))
        for k in range(level):
            y = 44 - k * 16 + (level - 1) * 8
            _inked(c, c.line([(20, y + 8), (36, y - 8), (52, y + 8)], 8), colour, 2)
    return draw


def _bar(colour):
    def draw(c):
        face = c.rrect((1, 1, 47, 23), 10)
        c.fill(face, darken(colour, 0.5))
        c.fill(c.rrect((3, 3, 45, 21), 8),
               c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.1))], top=3, bottom=21))
    return draw


def _divider(c):
    c.fill(c.rect((0, 1, 64, 3)), c.hgrad([(0, (255, 255, 255, 0)), (0.5, WHITE),
                                          (1, (255, 255, 255, 0))]))


def _highlight(c):
    c.fill(c.rrect((1, 1, 63, 23), 10), c.hgrad([(0, (255, 255, 255, 40)), (0.5, WHITE),
                                                 (1, (255, 255, 255, 40))]))


def _bubble(c):
    body = c.rrect((2, 2, 62, 40), 12)
    tail = c.polygon([(18, 38), (30, 38), (14, 50)])
    shape = union(body, tail)
    c.fill(c.grow(shape, 2), INK)
    c.fill(shape, (250, 250, 252))


def ui_looks():
    return [Look("RaidXPBar", (48, 24), _bar((90, 170, 250)), border=(10, 10, 10, 10), ss=2),
            Look("RaidXPBarNext", (48, 24), _bar((120, 230, 140)), border=(10, 10, 10, 10), ss=2),
            Look("divider", (64, 4), _divider, ss=1),
            Look("levelBoostHighlight", (64, 24), _highlight, border=(12, 12, 8, 8), ss=2),
            Look("speechBubble", (64, 52), _bubble, border=(16, 16, 14, 18), ss=2)]


def _empty_slot(emblem):
    def draw(c):
        draw_emblem(c, emblem, (12, 12, 84, 84), light=((90, 96, 120), (60, 64, 84)), ow=1.5,
                    shadow=0, accent=(50, 54, 70))
    return draw


def equipment_looks():
    return [Look("%s_None" % slot, (96, 96), _empty_slot(emblem), ss=2) for slot, emblem in SLOTS]

