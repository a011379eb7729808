"""PetCollection: a figure per pet, its grey form, the mash orb, the gold glow, the eggs and an
icon per pet power.

A figure is a round body in the pet's name colour with ears, a tail and a crest that its number
picks, so neighbours differ in shape as well as colour; season pets wear a star. The grey form is
the same figure in greys, for a pet away on a quest.
"""
import pets as data

from .looks import draw_emblem, sparkle, star_points
from .paint import darken, grey, lighten
from .sheet import Look

NAME = "PetCollection"
INK = (28, 22, 34)
SIZE = 64
# The rarities' colours, as their quest texts show them.
STAR_COLOURS = [(213, 213, 217), (227, 202, 255), (218, 143, 255), (169, 143, 255), (144, 168, 255),
                (144, 225, 255), (201, 218, 62), (249, 210, 36), (255, 147, 38), (254, 93, 62)]
POWER_GLYPHS = {"TapFury": "sword", "HelperRally": "helpers", "GoldRush": "coin_bag",
                "BossBane": "trophy", "KeenEdge": "gear", "AllMight": "sun"}


def _colour(hex_text):
    text = hex_text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# The poses of a figure: a resting one, a breath (a little lower and wider) for the idle loop,
# and a lunge toward the monster with the mouth open and a claw swipe in front.
POSES = {"": (0, 0, 1.0, 1.0), "_Idle2": (0, 2, 1.04, 0.95), "_Attack": (5, -2, 1.0, 1.0)}


def _figure(n, colour, seasonal, greyed, pose=""):
    base = grey(colour) if greyed else colour
    dx, dy, sx, sy = POSES[pose]

    def X(x):
        return 32 + (x - 32) * sx + dx

    def Y(y):
        return 60 + (y - 60) * sy + dy

    def box(x0, y0, x1, y1):
        return (X(x0), Y(y0), X(x1), Y(y1))

    def pts(points):
        return [(X(x), Y(y)) for x, y in points]

    def draw(c):
        ears = n % 3
        tail = (n // 3) % 3
        parts = []
        if ears == 0:  # pointed
            parts += [c.polygon(pts([(14, 24), (20, 6), (28, 20)])), c.polygon(pts([(36, 20), (44, 6), (50, 24)]))]
        elif ears == 1:  # round
            parts += [c.circle(X(18), Y(16), 7), c.circle(X(46), Y(16), 7)]
        else:  # long
            parts += [c.ellipse(box(14, 2, 24, 26)), c.ellipse(box(40, 2, 50, 26))]
        if tail == 0:
            parts.append(c.ellipse(box(46, 36, 62, 46)))
        elif tail == 1:
            parts.append(c.polygon(pts([(48, 40), (62, 30), (58, 48)])))
        else:
            parts.append(c.circle(X(54), Y(44), 7))
        body = c.ellipse(box(8, 14, 56, 60))
        for part in parts:
            c.fill(c.grow(part, 2), INK)
            c.fill(part, darken(base, 0.15))
        c.shadow(body, dy=2, blur=2)
        c.fill(c.grow(body, 2), INK)
        c.fill(body, c.rgrad(X(26), Y(28), 30, [(0, lighten(base, 0.45)), (0.6, base), (1, darken(base, 0.35))]))
        belly = c.ellipse(box(20, 36, 44, 56))
        c.fill(belly, lighten(base, 0.55), 0.8)
        for x in (24, 40):
            c.fill(c.circle(X(x), Y(31), 4), INK)
            c.fill(c.circle(X(x + 1), Y(30), 1.4), (255, 255, 255))
        if pose == "_Attack":
            c.fill(c.ellipse(box(27, 36, 37, 45)), INK)
            swipe = c.polygon([(50, 18), (63, 30), (62, 40), (54, 28)])
            c.fill(c.grow(swipe, 1), INK, 0.5)
            c.fill(swipe, (255, 255, 255), 0.9)
        else:
            c.fill(c.ellipse(box(29, 37, 35, 41)), darken(base, 0.5))
        if seasonal:
            star = c.polygon(star_points(X(32), Y(12), 8, 3.5, 5))
            c.fill(c.grow(star, 1.5), INK)
            c.fill(star, (200, 200, 200) if greyed else (255, 226, 90))
    return draw


def _button(colour):
    def draw(c):
        face = c.rrect((3, 3, 93, 45), 10)
        c.fill(c.grow(face, 2), INK)
        c.fill(face, c.rgrad(48, 10, 60, [(0, lighten(colour, 0.35)), (0.7, colour), (1, darken(colour, 0.3))]))
    return draw


def _cell(colour, border):
    def draw(c):
        face = c.rrect((2, 2, 126, 38), 8)
        c.fill(c.grow(face, 2), border)
        c.fill(face, colour)
    return draw


def _eye(open_eye):
    def draw(c):
        lid = c.ellipse((2, 8, 30, 24))
        c.fill(c.grow(lid, 1.5), INK)
        if open_eye:
            c.fill(lid, (250, 250, 250))
            c.fill(c.circle(16, 16, 5), (60, 140, 220))
            c.fill(c.circle(16, 16, 2), INK)
        else:
            c.fill(lid, (150, 150, 160))
            c.fill(c.rrect((4, 15, 28, 18), 1), INK)
    return draw


def _type(damage):
    def draw(c):
        disc = c.circle(16, 16, 13)
        c.fill(c.grow(disc, 1.5), INK)
        c.fill(disc, (214, 68, 60) if damage else (62, 150, 220))
        draw_emblem(c, "sword" if damage else "helpers", (8, 8, 24, 24), ow=1.2, shadow=0.2)
    return draw


def _star(colour):
    def draw(c):
        star = c.polygon(star_points(12, 12, 10, 4.5, 5))
        c.fill(c.grow(star, 1.5), INK)
        c.fill(star, colour)
    return draw


def _orb(c):
    ball = c.circle(12, 12, 9)
    c.glow(ball, 3, (120, 200, 255))
    c.fill(ball, c.rgrad(9, 9, 10, [(0, (240, 252, 255)), (0.5, (110, 190, 255)), (1, (40, 90, 210))]))
    sparkle(c, 9, 8, 4)


def _orb_ring(c):
    # An orb's outline, there from the first tap of a charge.
    c.fill(c.ring(12, 12, 10, 2), (170, 220, 255), 0.9)


def _orb_glow(c):
    # The halo of a full orb.
    core = c.circle(24, 24, 12)
    c.glow(core, 8, (150, 220, 255), 0.9)
    c.fill(core, (200, 240, 255), 0.35)


def _lightning(c):
    # A bolt drawn left to right across the picture; it is stretched between two orbs.
    points = [(0, 12), (14, 6), (26, 16), (40, 5), (54, 17), (68, 7), (82, 15), (96, 10), (112, 14),
              (127, 12)]
    bolt = c.line(points, 3)
    c.glow(bolt, 4, (140, 210, 255), 0.9)
    c.fill(bolt, (235, 248, 255))


def _attack(c):
    # Three claw strokes across the monster, pale so that each pet's colour tints them.
    for dx in (-14, 0, 14):
        stroke = c.line([(30 + dx, 20), (52 + dx, 46), (66 + dx, 76)], 5)
        c.glow(stroke, 4, (255, 255, 255), 0.7)
        c.fill(stroke, (250, 250, 255))


def _gold_glow(c):
    ring = c.circle(48, 48, 38)
    c.glow(ring, 8, (255, 214, 80), 0.6)
    c.fill(ring, (255, 214, 80), 0.25)
    for x, y in ((20, 24), (74, 30), (62, 76), (26, 70)):
        sparkle(c, x, y, 7)


def _trail(c):
    # A streak behind a charged pet, fading toward its tail.
    streak = c.ellipse((4, 14, 92, 42))
    c.glow(streak, 5, (255, 236, 140), 0.8)
    c.fill(streak, c.hgrad([(0, (255, 150, 60)), (0.6, (255, 220, 90)), (1, (255, 252, 220))]), 0.85)
    c.fill(c.ellipse((52, 21, 92, 35)), (255, 255, 240), 0.9)


def _boss_indicator(c):
    # The ring round a pet that the player taps in the boss event.
    ring = c.ring(48, 48, 38, 5)
    c.glow(ring, 6, (255, 120, 70), 0.7)
    c.fill(ring, (255, 190, 90))
    for x, y in ((48, 6), (90, 48), (48, 90), (6, 48)):
        c.fill(c.circle(x, y, 5), (255, 236, 170))


def _burst(c):
    # The blast of a mash burst or a finisher.
    core = c.circle(64, 64, 34)
    c.glow(core, 18, (130, 200, 255), 0.8)
    c.fill(core, c.rgrad(64, 64, 34, [(0, (255, 255, 255)), (0.5, (160, 220, 255)), (1, (60, 120, 240))]), 0.9)
    c.fill(c.ring(64, 64, 52, 4), (200, 236, 255), 0.6)
    for x, y in ((24, 30), (104, 36), (96, 100), (30, 96), (64, 10)):
        sparkle(c, x, y, 8)


def _no_internet(c):
    # A struck-through signal: the quest list could not be fetched.
    for r in (8, 14, 20):
        c.fill(c.arc(24, 34, r, -135, -45, 3), (230, 232, 240))
    c.fill(c.circle(24, 34, 3), (230, 232, 240))
    c.fill(c.line([(8, 40), (40, 8)], 4), (244, 87, 52))


def _egg(shell, spots, greyed):
    def draw(c):
        egg = c.ellipse((10, 4, 46, 54))
        colour = grey(shell) if greyed else shell
        c.shadow(egg, dy=2, blur=2)
        c.fill(c.grow(egg, 2), INK)
        c.fill(egg, c.rgrad(22, 18, 30, [(0, lighten(colour, 0.5)), (0.7, colour), (1, darken(colour, 0.3))]))
        dot = grey(spots) if greyed else spots
        for x, y, r in ((20, 22, 4), (34, 16, 3), (36, 36, 5), (22, 42, 3)):
            c.fill(c.circle(x, y, r), dot)
    return draw


def _power(glyph, colour):
    def draw(c):
        plate = c.rrect((4, 4, 52, 52), 10)
        c.fill(c.grow(plate, 2), INK)
        c.fill(plate, c.rgrad(22, 20, 40, [(0, lighten(colour, 0.4)), (0.7, colour), (1, darken(colour, 0.4))]))
        draw_emblem(c, glyph, (12, 12, 44, 44), ow=1.6, shadow=0.3)
    return draw


def pets():
    """(PetID, colour, seasonal) for every catalogue pet, in catalogue order."""
    kinds = data.bonus_kinds()
    rows = [(row["PetID"], _colour(row["NameColor"]), False) for _, row in data.regular_rows(kinds)]
    rows += [(row["PetID"], _colour(row["NameColor"]), True) for _, row in data.seasonal_rows(kinds)]
    return rows


def looks():
    out = []
    for n, (pet_id, colour, seasonal) in enumerate(pets()):
        out.append(Look(pet_id, (SIZE, SIZE), _figure(n, colour, seasonal, False), ss=2))
        out.append(Look(pet_id + "Gray", (SIZE, SIZE), _figure(n, colour, seasonal, True), ss=2))
        for pose in ("_Idle2", "_Attack"):
            out.append(Look(pet_id + pose, (SIZE, SIZE), _figure(n, colour, seasonal, False, pose), ss=2))
    out.append(Look("petOrb", (24, 24), _orb, ss=2))
    out.append(Look("petOrbRing", (24, 24), _orb_ring, ss=2))
    out.append(Look("petOrbGlow", (48, 48), _orb_glow, ss=2))
    out.append(Look("petLightning", (128, 24), _lightning, ss=2))
    out.append(Look("petAttack", (96, 96), _attack, ss=2))
    out.append(Look("petGoldGlow", (96, 96), _gold_glow, ss=2))
    out.append(Look("petTrail", (96, 56), _trail, ss=2))
    out.append(Look("petBossIndicator", (96, 96), _boss_indicator, ss=2))
    out.append(Look("petBurst", (128, 128), _burst, ss=2))
    out.append(Look("iconNoInternet", (48, 48), _no_internet, ss=2))
    out.append(Look("iconEggOutline", (56, 58), _egg((250, 236, 200), (120, 190, 110), False), ss=2))
    out.append(Look("iconEggOutline-gray", (56, 58), _egg((250, 236, 200), (120, 190, 110), True), ss=2))
    out.append(Look("iconAdEgg", (56, 58), _egg((200, 226, 255), (90, 120, 220), False), ss=2))
    out.append(Look("iconEndgameEgg", (56, 58), _egg((90, 60, 150), (255, 210, 90), False), ss=2))
    # The pet tab's cell backgrounds, the equipped pets' eyes and the two pet kinds' marks.
    for kind, base in (("Regular", (52, 58, 82)), ("Transcendence", (72, 48, 96))):
        out.append(Look("Bg" + kind + "PetUnselected", (128, 40), _cell(base, INK), 10, ss=2))
        out.append(Look("Bg" + kind + "PetSelected", (128, 40), _cell(lighten(base, 0.2), (248, 181, 21)), 10, ss=2))
    out.append(Look("IconOpenEye", (32, 32), _eye(True), ss=2))
    out.append(Look("IconClosedEye", (32, 32), _eye(False), ss=2))
    out.append(Look("TypeDamage", (32, 32), _type(True), ss=2))
    out.append(Look("TypeSupport", (32, 32), _type(False), ss=2))
    # The quest rows' buttons and the stars of each quest rarity.
    for name, colour in (("buttonBlueBig-9slice", (62, 138, 232)), ("buttonGreenBig-9slice", (84, 178, 70)),
                         ("buttonDisabledBig-9slice", (96, 98, 110)), ("buttonDisable-9slice", (112, 116, 128)),
                         ("buttonDisabledBrownBig-9slice", (128, 96, 70))):
        out.append(Look(name, (96, 48), _button(colour), 14, ss=2))
    for rarity, colour in zip(data.RARITIES, STAR_COLOURS):
        out.append(Look("icon-petQuestStar-" + rarity, (24, 24), _star(colour), ss=2))
    palette = [(214, 68, 60), (110, 186, 72), (238, 180, 44), (150, 86, 206), (62, 150, 220),
               (212, 84, 170)]
    for i, (power, *_rest) in enumerate(data.POWERS):
        out.append(Look(power, (56, 56), _power(POWER_GLYPHS.get(power, "paw"), palette[i % len(palette)]),
                        ss=2))
    return out
