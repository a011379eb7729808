"""BattleCollection: the battlefield's own sprites besides the monsters: the sword master, the
pickups that drop, the monster health bar and the stage icons."""
import math

from .looks import WHITE, bevel_box, coin, diamond, inset_box, shard, sparkle, star_points
from .paint import cut, darken, intersect, lighten, union
from .sheet import Look

NAME = "BattleCollection"
INK = (28, 20, 30)

# The battlefield themes in their enumeration order, each with the colour of its stage icons.
THEME_COLOURS = [
    (150, 110, 230),  # ArcaneFields
    (60, 200, 230),   # Cybertown
    (80, 180, 90),    # EnchantedForest
    (170, 190, 60),   # FalloutLand
    (240, 100, 40),   # FlamingCavern
    (190, 160, 110),  # ForgottenRuins
    (150, 210, 250),  # IceGuardians
    (230, 190, 70),   # LostCity
    (150, 150, 170),  # MechFactory
    (80, 90, 190),    # Moonlight
    (230, 160, 70),   # Savannah
    (220, 90, 120),   # BushidoValley
    (130, 210, 110),  # Meadow
    (200, 110, 70),   # Canyon
    (200, 40, 60),    # ChallengeTournament
]
STAGES_PER_BLOCK = 5  # the last of a block is its big boss stage


def part(c, mask, base, ow=3.0):
    c.fill(c.grow(mask, ow), INK)
    x0, y0, x1, y1 = c.bbox(mask)
    c.fill(mask, c.vgrad([(0, lighten(base, 0.3)), (0.55, base), (1, darken(base, 0.28))], y0, y1))
    c.fill(cut(mask, c.shift(mask, -(x1 - x0) * 0.08, -(y1 - y0) * 0.05)), darken(base, 0.45),
           0.5)
    c.fill(cut(mask, c.shift(mask, 0, 2)), WHITE, 0.4)


# ---- the sword master ----

def sword_master(c, swing=False):
    w, h = 240, 300
    c.fill(c.soft(c.ellipse((50, 272, 190, 296)), 4), (0, 0, 0), 0.35)
    # The cape streams behind him, to the left.
    cape = c.polygon([(96, 104), (146, 104), (150, 150), (120, 268), (24, 262), (44, 190)])
    cape = c.shrink(c.grow(cape, 6), 6)
    part(c, cape, (190, 36, 48))
    c.fill(intersect(cape, c.polygon([(96, 104), (120, 104), (60, 262), (24, 262)])),
           (255, 255, 255), 0.12)
    # Legs and boots.
    for x0, x1 in ((98, 118), (126, 146)):
        part(c, c.rrect((x0, 196, x1, 258), 6), (60, 64, 96))
        part(c, c.rrect((x0 - 4, 250, x1 + 6, 276), 6), (96, 60, 40))
    # Torso in a tunic with a belt.
    torso = c.rrect((92, 112, 152, 206), 16)
    part(c, torso, (70, 110, 200))
    c.fill(c.rect((92, 176, 152, 188)), (110, 72, 40))
    c.fill(c.rrect((116, 174, 128, 190), 2), (250, 210, 80))
    c.fill(intersect(torso, c.polygon([(122, 112), (130, 112), (126, 176)])), (250, 210, 80), 0.7)
    # The shield arm in front of the body, the sword arm raised on the right.
    part(c, c.line([(98, 124), (82, 168)], 16), (70, 110, 200))
    shield = c.polygon([(58, 148), (96, 148), (96, 184), (77, 206), (58, 184)])
    part(c, shield, (200, 200, 214))
    c.fill(intersect(shield, c.polygon([(77, 150), (94, 168), (77, 204), (60, 168)])),
           (190, 36, 48))
    if swing:
        # The cut: the arm reaches forward and the blade sweeps down and out, with its trail.
        trail = cut(c.circle(150, 150, 92), c.circle(138, 158, 80))
        trail = intersect(trail, c.polygon([(150, 40), (240, 40), (240, 230), (170, 230)]))
        c.fill(trail, (255, 255, 255), 0.55)
        part(c, c.line([(148, 126), (178, 132), (200, 140)], 16), (70, 110, 200))
        blade = c.polygon([(204, 134), (210, 144), (238, 226), (230, 230)])
        part(c, blade, (226, 232, 244), ow=2.5)
        c.fill(c.line([(210, 146), (232, 218)], 1.6), WHITE, 0.8)
        part(c, c.rrect((194, 128, 220, 138), 3), (250, 200, 60), ow=2.5)
        part(c, c.circle(202, 140, 9), (240, 200, 160), ow=2.5)
    else:
        part(c, c.line([(148, 124), (176, 104), (190, 76)], 16), (70, 110, 200))
        blade = c.polygon([(188, 76), (198, 70), (232, 6), (224, 4)])
        part(c, blade, (226, 232, 244), ow=2.5)
        c.fill(c.line([(196, 68), (226, 10)], 1.6), WHITE, 0.8)
        part(c, c.rrect((180, 72, 206, 82), 3), (250, 200, 60), ow=2.5)
        part(c, c.circle(191, 82, 9), (240, 200, 160), ow=2.5)
    # Head: face, hair and a headband whose ends fly with the cape.
    head = c.circle(122, 86, 26)
    part(c, head, (246, 206, 170))
    hair = union(intersect(c.circle(122, 80, 29), c.rect((90, 50, 156, 80))),
                 c.polygon([(96, 70), (86, 58), (104, 60)]), c.polygon([(148, 70), (160, 56), (142, 60)]))
    part(c, hair, (90, 56, 36))
    band = c.rect((95, 72, 149, 80))
    c.fill(band, (190, 36, 48))
    part(c, c.polygon([(96, 74), (70, 66), (76, 84)]), (190, 36, 48), ow=2.5)
    for x in (112, 132):
        c.fill(c.ellipse((x - 4, 88, x + 4, 98)), INK)
        c.fill(c.circle(x - 1, 90, 1.6), WHITE)
    c.fill(c.arc(122, 100, 8, 20, 160, 2.2), INK)
    if not swing:
        sparkle(c, 226, 12, 12)


# ---- the sword master's auras and effects ----

def aura(colour, points):
    # A glowing ring at his feet with flames or shards rising from it.
    def draw(c):
        w, h = 200, 120
        ring = cut(c.ellipse((10, 70, 190, 112)), c.ellipse((34, 80, 166, 104)))
        c.glow(ring, 8, lighten(colour, 0.3), 0.7)
        c.fill(ring, colour, 0.85)
        for i in range(points):
            x = 24 + i * (152 / max(points - 1, 1))
            tip = 10 + (i % 3) * 18
            flame = c.polygon([(x - 9, 96), (x + 9, 96), (x, tip)])
            c.fill(c.soft(flame, 3), lighten(colour, 0.2), 0.6)
    return draw


def crit_aura(c):
    w, h = 200, 120
    burst = c.polygon(star_points(100, 70, 90, 40, 12))
    c.glow(burst, 10, (255, 120, 80), 0.6)
    c.fill(c.soft(burst, 4), (255, 200, 120), 0.5)
    c.fill(cut(c.ellipse((20, 76, 180, 114)), c.ellipse((40, 84, 160, 106))), (255, 90, 60), 0.8)


# ---- pickups ----

def dropped_chest(c):
    w, h = 96, 84
    c.fill(c.soft(c.ellipse((12, 70, 84, 82)), 3), (0, 0, 0), 0.35)
    body = c.rrect((10, 34, 86, 76), 6)
    part(c, body, (170, 100, 45))
    lid = c.rrect((8, 14, 88, 40), 12, bottom=False)
    part(c, lid, (190, 116, 54))
    for x in (22, 74):
        c.fill(intersect(c.rect((x - 4, 14, x + 4, 76)), union(body, lid)), (250, 200, 70))
    c.fill(c.rect((8, 36, 88, 41)), (250, 200, 70))
    part(c, c.rrect((40, 30, 56, 48), 3), (250, 206, 70), ow=2)
    c.fill(c.circle(48, 38, 2.5), INK)
    sparkle(c, 80, 16, 10)


# ---- the monster health bar ----

BAR = (300, 40)
BAR_BORDER = 16


def bar_background(c):
    w, h = BAR
    inset_box(c, (0, 0, w, h), 12, (40, 30, 44), ow=3)
    c.fill(c.rrect((0, 0, w, h), 12), INK, 0.0)
    ring = cut(c.rrect((0, 0, w, h), 12), c.rrect((4, 4, w - 4, h - 4), 9))
    c.fill(ring, c.vgrad([(0, (250, 226, 150)), (1, (170, 120, 50))], 0, h))


def bar_fill(colour):
    def draw(c):
        w, h = BAR
        face = c.rrect((0, 0, w, h - 8), 9)
        c.fill(face, c.vgrad([(0, lighten(colour, 0.45)), (0.45, colour), (1, darken(colour, 0.35))],
                             0, h - 8))
        c.fill(intersect(face, c.rect((0, 2, w, 11))), WHITE, 0.35)
    return draw


BOSS_BUTTON = (200, 110)
BOSS_BUTTON_BORDER = 28


def boss_button(face):
    # The boss button's plate: red to call the boss, black to leave its fight.
    def draw(c):
        w, h = BOSS_BUTTON
        c.fill(c.rrect((0, 0, w, h), 26), INK)
        inner = c.rrect((4, 4, w - 4, h - 4), 23)
        c.fill(inner, c.vgrad([(0, lighten(face, 0.35)), (0.5, face), (1, darken(face, 0.4))],
                              4, h - 4))
        c.fill(intersect(inner, c.rect((4, 6, w - 4, 30))), WHITE, 0.3)
    return draw


def monster_icon(c):
    # A small horned head: the header of a boss that drops nothing.
    for side in (-1, 1):
        part(c, c.polygon([(24 + side * 10, 14), (24 + side * 4, 18), (24 + side * 17, 2)]),
             (240, 226, 200), ow=1.8)
    head = c.circle(24, 26, 16)
    part(c, head, (200, 60, 60), ow=2)
    for x in (18, 30):
        c.fill(c.circle(x, 24, 4), WHITE)
        c.fill(c.circle(x, 25, 2), INK)
    c.fill(intersect(c.ellipse((16, 28, 32, 38)), c.rect((14, 32, 34, 40))), INK)


def drop_icon(c):
    # A helmet with a glint: the header of a boss that drops equipment.
    dome = intersect(c.circle(24, 28, 18), c.rect((0, 0, 48, 30)))
    guard = c.rect((21, 24, 27, 40))
    cheek = union(c.rrect((6, 26, 16, 42), 3), c.rrect((32, 26, 42, 42), 3))
    part(c, union(dome, guard, cheek), (110, 190, 250), ow=2)
    part(c, c.polygon([(20, 10), (28, 10), (24, 2)]), (250, 200, 60), ow=1.5)
    sparkle(c, 36, 12, 8)


# ---- special monster effect indicators ----

INDICATOR = (64, 64)


def indicator(colour, symbol):
    # A round badge in the kind's colour with its sign; the counter text sits beside it.
    def draw(c):
        w, h = INDICATOR
        cx, cy = w / 2, h / 2
        disc = c.circle(cx, cy, 28)
        c.fill(c.grow(disc, 2.5), INK)
        c.fill(disc, c.rgrad(cx - 8, cy - 10, 44,
                             [(0, lighten(colour, 0.45)), (0.6, colour), (1, darken(colour, 0.4))]))
        c.fill(cut(disc, c.shift(disc, 0, 2.5)), WHITE, 0.5)
        symbol(c, cx, cy)
    return draw


def chest_sign(c, cx, cy):
    box = c.rrect((cx - 15, cy - 4, cx + 15, cy + 14), 3)
    lid = c.rrect((cx - 16, cy - 14, cx + 16, cy - 2), 6, bottom=False)
    part(c, union(box, lid), (170, 100, 45), ow=2)
    c.fill(c.rect((cx - 16, cy - 4, cx + 16, cy - 1)), (250, 200, 70))
    c.fill(c.circle(cx, cy + 3, 3), (250, 210, 80))


def bolt_sign(c, cx, cy):
    bolt = c.polygon([(cx + 4, cy - 20), (cx - 10, cy + 2), (cx - 1, cy + 2), (cx - 5, cy + 20),
                      (cx + 10, cy - 4), (cx + 1, cy - 4)])
    c.fill(c.grow(bolt, 2), INK)
    c.fill(bolt, (255, 246, 140))


def sword_sign(c, cx, cy):
    blade = c.line([(cx - 12, cy + 12), (cx + 12, cy - 12)], 5)
    c.fill(c.grow(blade, 1.8), INK)
    c.fill(blade, (236, 240, 248))
    guard = c.line([(cx - 11, cy - 1), (cx + 1, cy + 11)], 4)
    c.fill(c.grow(guard, 1.5), INK)
    c.fill(guard, (250, 200, 60))


def bomb_sign(c, cx, cy):
    ball = c.circle(cx - 2, cy + 4, 13)
    part(c, ball, (60, 60, 80), ow=2)
    fuse = c.line([(cx + 6, cy - 6), (cx + 12, cy - 14)], 3)
    c.fill(c.grow(fuse, 1.2), INK)
    c.fill(fuse, (210, 180, 120))
    sparkle(c, cx + 14, cy - 16, 7)


# ---- stage icons ----

def stage_icon(colour, place):
    boss = place == STAGES_PER_BLOCK - 1

    def draw(c):
        w, h = 72, 72
        cx, cy = w / 2, h / 2
        r = 32 if boss else 26
        if boss:
            c.glow(c.circle(cx, cy, r), 8, lighten(colour, 0.3), 0.6)
            spikes = c.polygon(star_points(cx, cy, r + 4, r - 4, 10))
            c.fill(c.grow(spikes, 2.5), INK)
            c.fill(spikes, darken(colour, 0.3))
        disc = c.circle(cx, cy, r)
        c.fill(c.grow(disc, 2.5), INK)
        c.fill(disc, c.rgrad(cx - r * 0.3, cy - r * 0.4, r * 1.6,
                             [(0, lighten(colour, 0.45)), (0.55, colour), (1, darken(colour, 0.35))]))
        c.fill(cut(disc, c.shift(disc, 0, 2)), WHITE, 0.5)
        inner = c.circle(cx, cy, r * 0.7)
        c.fill(cut(c.circle(cx, cy, r * 0.74), inner), darken(colour, 0.45), 0.6)
        if boss:
            # A skull with horns: the block's big boss.
            skull = union(c.circle(cx, cy - 3, 12), c.rrect((cx - 8, cy + 2, cx + 8, cy + 14), 3))
            for side in (-1, 1):
                skull = union(skull, c.polygon([(cx + side * 7, cy - 10), (cx + side * 13, cy - 6),
                                                (cx + side * 18, cy - 20)]))
            c.fill(c.grow(skull, 2), INK)
            c.fill(skull, (250, 246, 236))
            for side in (-1, 1):
                c.fill(c.circle(cx + side * 5, cy - 2, 3.6), INK)
            c.fill(c.polygon([(cx, cy + 3), (cx - 2.5, cy + 7), (cx + 2.5, cy + 7)]), INK)
        else:
            # Crossed blades over the face; more pips for later stages of the block.
            for turn in (-1, 1):
                blade = c.line([(cx - 12 * turn, cy + 12), (cx + 12 * turn, cy - 12)], 4.5)
                c.fill(c.grow(blade, 1.6), INK)
                c.fill(blade, (236, 240, 248))
            for i in range(place + 1):
                x = cx + (i - place / 2) * 9
                pip = c.circle(x, cy + r * 0.72, 3.6)
                c.fill(c.grow(pip, 1.4), INK)
                c.fill(pip, (255, 224, 90))
    return draw


EVENT_COIN_FACES = [(248, 196, 52), (250, 150, 60), (240, 110, 150), (170, 120, 240),
                    (90, 170, 250), (80, 210, 190), (140, 210, 80), (230, 220, 90),
                    (220, 220, 230)]


def holiday_token(c):
    """The holiday currency until the event's own icon loads: a red token with a white star."""
    disc = c.circle(28, 28, 24)
    c.shadow(disc, dy=2, blur=3, opacity=0.45)
    c.fill(disc, INK)
    c.fill(c.circle(28, 28, 22), c.vgrad([(0, (250, 120, 110)), (1, (190, 40, 50))], 4, 52))
    c.fill(c.polygon(star_points(28, 29, 13, 5.5, 5)), WHITE)


def mana_strip(c):
    """A blue glow that flies to the mana bar."""
    c.glow(c.circle(18, 18, 6), 10, (110, 190, 255), 0.9)
    c.fill(c.circle(18, 18, 6), (200, 235, 255))


def gorak_family(c):
    """Three little heads: one death that stood for several monsters."""
    for cx, cy, r in ((14, 30, 10), (34, 30, 10), (24, 18, 12)):
        head = c.circle(cx, cy, r)
        c.fill(c.grow(head, 2), INK)
        c.fill(head, (120, 200, 110))
        for side in (-1, 1):
            c.fill(c.circle(cx + side * r * 0.35, cy - r * 0.1, r * 0.18), INK)


def looks():
    out = [
        Look("swordMaster", (240, 300), sword_master, pivot=(0.5, 0.03)),
        Look("swordMasterSwing", (240, 300), lambda c: sword_master(c, swing=True),
             pivot=(0.5, 0.03)),
        Look("auraFlame", (200, 120), aura((250, 120, 40), 7), pivot=(0.5, 0.25)),
        Look("auraFrost", (200, 120), aura((90, 190, 250), 5), pivot=(0.5, 0.25)),
        Look("auraShadow", (200, 120), aura((120, 60, 170), 9), pivot=(0.5, 0.25)),
        Look("critAura", (200, 120), crit_aura, pivot=(0.5, 0.25)),
        Look("droppedCoin", (56, 56), lambda c: coin(c, 28, 28, 24)),
        Look("droppedDiamond", (60, 60), lambda c: diamond(c, 30, 30, 54)),
        Look("droppedRelic", (60, 60), lambda c: shard(c, 30, 30, 52, (240, 96, 44))),
        Look("droppedChest", (96, 84), dropped_chest, pivot=(0.5, 0.05)),
        Look("droppedCoinCT", (56, 56), lambda c: coin(c, 28, 28, 24, face=(232, 92, 96))),
        Look("droppedCoinRadeduvoze", (56, 56), lambda c: coin(c, 28, 28, 24, face=(120, 220, 120))),
        Look("droppedHolidayCurrency", (56, 56), holiday_token),
        Look("droppedManaStrip", (36, 36), mana_strip),
        Look("gorakFamily", (48, 48), gorak_family),
        Look("coinIcon", (60, 60), lambda c: coin(c, 30, 30, 27)),
        Look("coinIconCT", (60, 60), lambda c: coin(c, 30, 30, 27, face=(232, 92, 96))),
        Look("coinIconRadeduvoze", (60, 60), lambda c: coin(c, 30, 30, 27, face=(120, 220, 120))),
        Look("MonsterHPBarBG", BAR, bar_background, border=BAR_BORDER),
        Look("MonsterHPBarRed", BAR, bar_fill((226, 46, 50)), border=(12, 12, 8, 8)),
        Look("MonsterHPBarBlue", BAR, bar_fill((50, 140, 240)), border=(12, 12, 8, 8)),
        Look("MonsterHPBarPurple", BAR, bar_fill((160, 70, 220)), border=(12, 12, 8, 8)),
        Look("monsterIcon", (48, 48), monster_icon),
        Look("bossButtonBG", BOSS_BUTTON, boss_button((214, 52, 44)), border=BOSS_BUTTON_BORDER),
        Look("bossButtonBGBlack", BOSS_BUTTON, boss_button((44, 40, 52)),
             border=BOSS_BUTTON_BORDER),
        Look("dropIcon", (48, 48), drop_icon),
        Look("radeduvozeIndicator", INDICATOR, indicator((250, 200, 70), chest_sign)),
        Look("haystIndicator", INDICATOR, indicator((240, 150, 40), bolt_sign)),
        Look("kratosIndicator", INDICATOR, indicator((210, 60, 60), sword_sign)),
        Look("snapIndicator", INDICATOR, indicator((120, 110, 190), bomb_sign)),
    ]
    # The event look of dropped coins: nine faces a coin picks from at random.
    for i, face in enumerate(EVENT_COIN_FACES):
        out.append(Look("DropCoins%d" % (i + 1), (56, 56),
                        lambda c, face=face: coin(c, 28, 28, 24, face=face)))
    for theme, colour in enumerate(THEME_COLOURS):
        for place in range(STAGES_PER_BLOCK):
            out.append(Look("StageIcon%d_%d" % (theme, place), (72, 72), stage_icon(colour, place)))
    return out
