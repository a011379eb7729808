"""HeroCollection: the heroes' figures and their projectiles.

Every hero has three frames named as its clips are: H01E1_Idle, H01E1_AttackStart (the wind-up)
and H01E1_AttackEnd (the blow). A figure is a small round-headed character built from its roster
row: its class picks the weapon (blade, staff or bow), its flying flag gives it wings and lifts it
off its shadow, and its place in the roster picks the colours, the hair and the headgear, so no
two heroes look alike. Figures are 72 x 88 texels (0.72 x 0.88 units); the projectiles and the
orb follow.
"""
import math

from .looks import WHITE
from .paint import darken, intersect, lighten, rotate_points, union
from .sheet import Look

NAME = "HeroCollection"
SIZE = (72, 88)
# The hero layout counts its rows from the top of a 1024-texel sheet.
SHEET_HEIGHT = 1024
INK = (28, 20, 30)

TUNICS = [(70, 110, 200), (200, 60, 60), (60, 160, 90), (150, 80, 190), (230, 150, 40),
          (40, 150, 170), (120, 120, 130), (190, 90, 140), (110, 80, 50), (230, 210, 80),
          (80, 60, 140), (210, 110, 80)]
SKINS = [(246, 206, 170), (222, 176, 136), (176, 124, 86), (120, 84, 60), (250, 224, 200),
         (190, 220, 240)]
HAIRS = [(90, 56, 36), (230, 200, 110), (40, 30, 30), (200, 80, 40), (220, 220, 230),
         (60, 90, 160), (150, 60, 140)]
HEADGEAR = ["none", "helmet", "hood", "hat", "crown", "horns", "band"]
WEAPON_COLOURS = [(226, 232, 244), (250, 200, 60), (180, 120, 70), (120, 220, 250)]


def _roster():
    try:
        from helper_data import HEROES  # noqa: PLC0415 (tools/data is on the path)
        return [(cls, flying) for _, cls, flying, _ in HEROES]
    except ImportError:
        return [(["Melee", "Spell", "Ranged"][i % 3], i % 4 == 1) for i in range(37)]


def part(c, mask, base, ow=2.0):
    c.fill(c.grow(mask, ow), INK)
    x0, y0, x1, y1 = c.bbox(mask)
    c.fill(mask, c.vgrad([(0, lighten(base, 0.3)), (0.55, base), (1, darken(base, 0.28))], y0, y1))


def weapon(c, cls, pose, colour, hand):
    """The weapon held in the right hand; pose 0 rest, 1 wind-up, 2 blow."""
    hx, hy = hand
    if cls == "Melee":
        angle = {0: -30, 1: -100, 2: 40}[pose]
        blade = rotate_points([(hx - 2.5, hy - 4), (hx + 2.5, hy - 4), (hx + 1.5, hy - 30),
                               (hx, hy - 34), (hx - 1.5, hy - 30)], angle, (hx, hy))
        part(c, c.polygon(blade), colour, ow=1.5)
        guard = rotate_points([(hx - 6, hy - 5), (hx + 6, hy - 5), (hx + 6, hy - 3), (hx - 6, hy - 3)],
                              angle, (hx, hy))
        part(c, c.polygon(guard), (110, 72, 40), ow=1.2)
        if pose == 2:
            trail = c.arc(hx - 4, hy + 2, 26, -80, 40, 3)
            c.fill(trail, WHITE, 0.6)
    elif cls == "Spell":
        tilt = {0: 0, 1: -25, 2: 30}[pose]
        staff = rotate_points([(hx - 1.5, hy + 14), (hx + 1.5, hy + 14), (hx + 1.5, hy - 24),
                               (hx - 1.5, hy - 24)], tilt, (hx, hy))
        part(c, c.polygon(staff), (120, 80, 50), ow=1.2)
        tip = staff[2]
        r = {0: 4.5, 1: 6, 2: 8}[pose]
        c.fill(c.soft(c.circle(tip[0], tip[1], r + 4), 3), colour, 0.5)
        part(c, c.circle(tip[0], tip[1], r), colour, ow=1.2)
        c.fill(c.circle(tip[0] - 1.5, tip[1] - 1.5, r * 0.35), WHITE, 0.8)
    else:
        pull = {0: 0, 1: 7, 2: 0}[pose]
        bow = c.arc(hx - 4, hy, 16, -70, 70, 3)
        part(c, bow, (130, 90, 50), ow=1.2)
        top = (hx - 4 + 16 * math.cos(math.radians(-70)), hy + 16 * math.sin(math.radians(-70)))
        bottom = (hx - 4 + 16 * math.cos(math.radians(70)), hy + 16 * math.sin(math.radians(70)))
        mid = (hx - 4 - pull, hy)
        c.fill(c.line([top, mid, bottom], 0.8, round_ends=False), (240, 240, 240))
        if pose != 2:
            c.fill(c.line([(mid[0], hy), (hx + 16, hy)], 1.4), (90, 60, 40))
            c.fill(c.polygon([(hx + 16, hy - 3), (hx + 21, hy), (hx + 16, hy + 3)]), colour)


def hero(index, cls, flying, pose):
    def draw(c):
        w, h = SIZE
        tunic = TUNICS[index % len(TUNICS)]
        skin = SKINS[(index * 5 + 1) % len(SKINS)]
        hair = HAIRS[(index * 3 + 2) % len(HAIRS)]
        gear = HEADGEAR[(index // 2 + index) % len(HEADGEAR)]
        wcol = WEAPON_COLOURS[(index + (cls == "Spell")) % len(WEAPON_COLOURS)]
        cape = darken(TUNICS[(index + 5) % len(TUNICS)], 0.1)
        lift = 8 if flying else 0
        lean = {0: 0, 1: -2, 2: 3}[pose]
        # Shadow on the ground, smaller under a flier.
        sw = 14 if flying else 20
        c.fill(c.soft(c.ellipse((36 - sw, 80, 36 + sw, 87)), 2), (0, 0, 0), 0.3)
        base = 78 - lift
        if flying:
            for sx in (-1, 1):
                wing = c.polygon([(36, base - 30), (36 + sx * 30, base - 44), (36 + sx * 26, base - 30),
                                  (36 + sx * 32, base - 24), (36 + sx * 10, base - 20)])
                part(c, wing, lighten(tunic, 0.45), ow=1.5)
        if index % 3 == 0:
            part(c, c.polygon([(28 + lean, base - 34), (44 + lean, base - 34), (48, base - 4),
                               (22, base - 4)]), cape, ow=1.5)
        # Legs, body and arms.
        for x0 in (28, 38):
            part(c, c.rrect((x0 + lean * 0.3, base - 14, x0 + 7 + lean * 0.3, base), 3), darken(tunic, 0.45), ow=1.5)
        body = c.rrect((24 + lean, base - 36, 48 + lean, base - 10), 8)
        part(c, body, tunic)
        c.fill(c.rect((24 + lean, base - 18, 48 + lean, base - 15)), (110, 72, 40))
        # The off hand.
        part(c, c.circle(24 + lean, base - 22, 3.5), skin, ow=1.2)
        hand = {0: (50 + lean, base - 24), 1: (46 + lean, base - 34), 2: (56 + lean, base - 22)}[pose]
        c.fill(c.line([(46 + lean, base - 32), hand], 5), darken(tunic, 0.1))
        weapon(c, cls, pose, wcol, hand)
        part(c, c.circle(hand[0], hand[1], 3.5), skin, ow=1.2)
        # Head.
        hx, hy = 36 + lean, base - 48
        part(c, c.circle(hx, hy, 13), skin)
        if gear in ("none", "band", "crown", "horns"):
            c.fill(intersect(c.circle(hx, hy - 2, 14), c.rect((hx - 15, hy - 17, hx + 15, hy - 4))), hair)
        for ex in (-5, 5):
            c.fill(c.ellipse((hx + ex - 2, hy - 2, hx + ex + 2, hy + 4)), INK)
            c.fill(c.circle(hx + ex - 0.6, hy - 0.8, 0.8), WHITE)
        if pose == 2:
            c.fill(c.ellipse((hx - 3, hy + 6, hx + 3, hy + 10)), INK)
        else:
            c.fill(c.arc(hx, hy + 5, 4, 20, 160, 1.4), INK)
        if gear == "helmet":
            part(c, intersect(c.circle(hx, hy - 1, 15), c.rect((hx - 16, hy - 17, hx + 16, hy - 3))),
                 (170, 176, 190), ow=1.5)
            c.fill(c.rect((hx - 1.5, hy - 16, hx + 1.5, hy - 3)), (120, 126, 140))
        elif gear == "hood":
            hood = union(intersect(c.ring(hx, hy, 15, 4), c.rect((hx - 17, hy - 17, hx + 17, hy + 8))),
                         intersect(c.circle(hx, hy - 2, 15), c.rect((hx - 17, hy - 17, hx + 17, hy - 6))))
            part(c, hood, cape, ow=1.5)
        elif gear == "hat":
            part(c, c.polygon([(hx - 16, hy - 8), (hx + 16, hy - 8), (hx + 4, hy - 34), (hx - 2, hy - 30)]),
                 darken(tunic, 0.2), ow=1.5)
        elif gear == "crown":
            part(c, c.polygon([(hx - 10, hy - 10), (hx - 10, hy - 20), (hx - 5, hy - 14), (hx, hy - 22),
                               (hx + 5, hy - 14), (hx + 10, hy - 20), (hx + 10, hy - 10)]),
                 (250, 210, 80), ow=1.2)
        elif gear == "horns":
            for sx in (-1, 1):
                part(c, c.polygon([(hx + sx * 8, hy - 10), (hx + sx * 12, hy - 12), (hx + sx * 18, hy - 24)]),
                     (240, 230, 210), ow=1.2)
        elif gear == "band":
            c.fill(c.rect((hx - 13, hy - 9, hx + 13, hy - 5)), lighten(tunic, 0.2))
    return draw


def slash(c):
    c.fill(c.soft(c.arc(10, 24, 30, -60, 60, 7), 2), (255, 255, 255), 0.85)
    c.fill(c.arc(10, 24, 30, -50, 50, 2.5), (200, 240, 255))


def arrow(c):
    c.fill(c.line([(4, 8), (34, 8)], 2), (120, 80, 50))
    part(c, c.polygon([(34, 3), (44, 8), (34, 13)]), (210, 214, 226), ow=1.2)
    for dx in (4, 8):
        c.fill(c.polygon([(dx, 8), (dx - 5, 2), (dx + 2, 8)]), (230, 60, 60))
        c.fill(c.polygon([(dx, 8), (dx - 5, 14), (dx + 2, 8)]), (230, 60, 60))


def spell(c):
    c.fill(c.soft(c.circle(16, 16, 14), 4), (120, 200, 255), 0.7)
    c.fill(c.circle(16, 16, 8), (220, 245, 255))
    c.fill(c.circle(14, 14, 3), WHITE)


def thrown(c):
    part(c, c.polygon([(16, 2), (30, 16), (16, 30), (2, 16)]), (200, 200, 214), ow=1.5)
    c.fill(c.circle(16, 16, 4), (110, 72, 40))


def orb(c):
    c.fill(c.soft(c.circle(32, 32, 30), 6), (255, 220, 90), 0.55)
    part(c, c.circle(32, 32, 18), (250, 190, 50), ow=2)
    c.fill(c.circle(26, 26, 6), WHITE, 0.85)


def looks():
    out = []
    for index, (cls, flying) in enumerate(_roster()):
        hero_id = f"H{index + 1:02d}"
        for pose, clip in enumerate(("Idle", "AttackStart", "AttackEnd")):
            out.append(Look(f"{hero_id}E1_{clip}", SIZE, hero(index, cls, flying, pose),
                            pivot=(0.5, 0.05), ss=3))
    out += [
        Look("heroSlash", (48, 48), slash),
        Look("heroArrow", (48, 16), arrow),
        Look("heroSpell", (32, 32), spell),
        Look("heroThrown", (32, 32), thrown),
        Look("heroOrb", (64, 64), orb),
    ]
    return out
