"""The hero book's art in two collections.

HelperMasteryCollection: each hero's weapon icon (named after the hero, H01 ... H37, drawn from
its class and its place in the roster), each scroll's icon (its hero's name + "S"), and the
masteries panel's cursor, ribbon, lock, header and page icons.

HelperPortraitCollection: each hero's portrait at its three evolutions (H01_0, H01_1, H01_2 ...),
the hero's own figure on a card whose frame grows richer with each evolution, and the sword
master's (ZEZADEVUDIZ).
"""
from . import heroes
from .looks import WHITE
from .paint import cut, darken, lighten
from .sheet import Look

# The heroes that own a scroll, in scroll order.
SCROLL_OWNERS = [22, 2, 27, 21, 11, 29, 9, 30, 10, 17, 36, 14, 25, 8, 34, 32, 4, 15]
INK = heroes.INK
CARD_FRAMES = [(110, 120, 140), (200, 206, 220), (250, 200, 70)]
CARD_BACKS = [(52, 62, 86), (70, 58, 104), (104, 70, 40)]


def _weapon_colour(index, cls):
    return heroes.WEAPON_COLOURS[(index + (cls == "Spell")) % len(heroes.WEAPON_COLOURS)]


def weapon_icon(index, cls):
    def draw(c):
        tunic = heroes.TUNICS[index % len(heroes.TUNICS)]
        c.fill(c.circle(32, 32, 30), darken(tunic, 0.35))
        c.fill(c.ring(32, 32, 30, 3), lighten(tunic, 0.25))
        hand = {"Melee": (24, 50), "Spell": (30, 54), "Ranged": (28, 32)}.get(cls, (28, 48))
        heroes.weapon(c, cls, 0, _weapon_colour(index, cls), hand)
    return draw


def scroll_icon(index):
    def draw(c):
        tint = heroes.TUNICS[index % len(heroes.TUNICS)]
        paper = (238, 222, 180)
        heroes.part(c, c.rrect((14, 10, 66, 70), 5), paper, ow=2)
        for y in (10, 70):
            heroes.part(c, c.rrect((8, y - 6, 72, y + 6), 6), darken(paper, 0.25), ow=1.5)
        for y in (26, 36, 46):
            c.fill(c.rect((22, y, 58, y + 3)), darken(paper, 0.45))
        heroes.part(c, c.circle(40, 56, 8), tint, ow=1.5)
        c.fill(c.circle(38, 54, 2.5), WHITE, 0.8)
    return draw


def cursor(c):
    ring = cut(c.rrect((2, 2, 78, 78), 10), c.rrect((8, 8, 72, 72), 6))
    c.fill(c.soft(ring, 1), (255, 214, 70))


def ribbon(c):
    heroes.part(c, c.polygon([(6, 4), (34, 4), (34, 38), (20, 30), (6, 38)]), (220, 60, 70), ow=1.5)
    c.fill(c.circle(20, 15, 5), (255, 220, 110))


def lock(c):
    c.fill(c.ring(24, 20, 11, 4), (200, 204, 214))
    heroes.part(c, c.rrect((8, 20, 40, 44), 5), (230, 184, 60), ow=2)
    c.fill(c.circle(24, 30, 3.5), INK)
    c.fill(c.rect((22.5, 30, 25.5, 38)), INK)


def header(c):
    heroes.part(c, c.polygon([(10, 52), (46, 10), (54, 18), (18, 60)]), (226, 232, 244), ow=2)
    heroes.part(c, c.polygon([(6, 40), (24, 58), (20, 62), (2, 44)]), (250, 200, 60), ow=1.5)
    heroes.part(c, c.rrect((2, 56, 12, 66), 3), (110, 72, 40), ow=1.2)


def tab_weapon(c):
    header(c)


def tab_scroll(c):
    scroll_icon(0)(c)


def portrait(index, cls, flying, evolution):
    def draw(c):
        frame = CARD_FRAMES[evolution]
        c.fill(c.rrect((0, 0, 72, 88), 8), frame)
        c.fill(c.rrect((3, 3, 69, 85), 6), c.vgrad([(0, lighten(CARD_BACKS[evolution], 0.2)),
                                                      (1, CARD_BACKS[evolution])], 3, 85))
        for k in range(evolution):
            x = 60 - k * 10
            c.fill(c.circle(x, 10, 3.5), (255, 230, 120))
        heroes.hero(index, cls, flying, 0)(c)
    return draw


def sword_master(c):
    c.fill(c.rrect((0, 0, 72, 88), 8), (220, 70, 60))
    c.fill(c.rrect((3, 3, 69, 85), 6), c.vgrad([(0, (90, 60, 70)), (1, (50, 30, 40))], 3, 85))
    heroes.hero(38, "Melee", False, 0)(c)


MASTERY = "HelperMasteryCollection"
PORTRAITS = "HelperPortraitCollection"


class _Collection:
    def __init__(self, name, looks):
        self.NAME = name
        self._looks = looks

    def looks(self):
        return self._looks()


def mastery_looks():
    roster = heroes._roster()
    out = []
    for index, (cls, _) in enumerate(roster):
        out.append(Look(f"H{index + 1:02d}", (64, 64), weapon_icon(index, cls), ss=3))
    for owner in SCROLL_OWNERS:
        out.append(Look(f"H{owner:02d}S", (80, 80), scroll_icon(owner - 1), ss=3))
    out += [
        Look("masteryCursor", (80, 80), cursor),
        Look("masteryRibbon", (40, 40), ribbon),
        Look("masteryLock", (48, 48), lock),
        Look("masteryHeader", (64, 64), header),
        Look("masteryTabWeapon", (64, 64), tab_weapon),
        Look("masteryTabScroll", (80, 80), tab_scroll),
    ]
    return out


def portrait_looks():
    out = []
    for index, (cls, flying) in enumerate(heroes._roster()):
        for evolution in range(3):
            out.append(Look(f"H{index + 1:02d}_{evolution}", heroes.SIZE,
                            portrait(index, cls, flying, evolution), ss=3))
    out.append(Look("ZEZADEVUDIZ", heroes.SIZE, sword_master, ss=3))
    return out


COLLECTIONS = [_Collection(MASTERY, mastery_looks), _Collection(PORTRAITS, portrait_looks)]
