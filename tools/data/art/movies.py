"""The movies: the sword master's and his two effect layers' (in front of him and behind him).

Each movie is a frame sheet (a collection of images, drawn like any other) and a timeline of
clips laid end to end, one per name of the sword master's animations: a clip is a list of
(image, frames held). An image may stand in several clips. tools/data/movies.py writes what the
game reads beside the sheet: the description (the image of each frame), the animation flags
("name,start,count", "EVENT|clip|id,frame,_") and the track flags ("frame,x,y,radians", the
sword hand's point and the blade's turn for the sword master, the effect's centre for the
layers). All three share one canvas, so a layer drawn at the sword master's place lines up.

Angles are in degrees on the screen, counter-clockwise from pointing forward (right).
"""
import math

from .looks import WHITE, coin, diamond, sparkle, star_points
from .paint import Canvas, cut, darken, intersect, lighten, rotate_points, union
from .sheet import Look

SHEET_WIDTH = 4096
W, H = 320, 340
# The effects reach further forward, where his blows land.
FX_W = 480
# The figure is drawn 40 texels right of and below where a 240 x 300 stand would put it, so the
# sword has room; his feet stay on the pivot, which is at the same texel of every canvas.
OX, OY = 40, 40
PIVOT_X, PIVOT_Y = 160, H - 9
SHOULDER = (148, 124)
ARM, BLADE = 40, 80
INK = (28, 20, 30)
TUNIC = (70, 110, 200)
CAPE = (190, 36, 48)
GOLD = (250, 200, 60)
STEEL = (226, 232, 244)
SS = 2


def part(c, mask, base, ow=3.0):
    c.fill(c.grow(mask, ow), INK)
    x0, y0, x1, y1 = c.bbox(mask)
    c.fill(mask, c.vgrad([(0, lighten(base, 0.3)), (0.55, base), (1, darken(base, 0.28))],
                         y0, y1))
    c.fill(cut(mask, c.shift(mask, 0, 2)), WHITE, 0.4)


def polar(x, y, length, degrees):
    a = math.radians(degrees)
    return x + length * math.cos(a), y - length * math.sin(a)


# ---- the sword master ----

class Pose:
    """Where his sword arm points, how the blade turns from it, where he stands and what
    glows around him."""

    def __init__(self, arm, blade=0, dx=0, dy=0, glow=None, trail=None, cheer=False):
        self.arm, self.blade, self.dx, self.dy = arm, blade, dx, dy
        self.glow, self.trail, self.cheer = glow, trail, cheer

    def key(self):
        return (self.arm, self.blade, self.dx, self.dy, self.glow, self.trail, self.cheer)

    def shoulder(self):
        return SHOULDER[0] + OX + self.dx, SHOULDER[1] + OY + self.dy

    def hand(self):
        sx, sy = self.shoulder()
        return polar(sx, sy, ARM, self.arm)

    def tip(self):
        hx, hy = self.hand()
        return polar(hx, hy, BLADE, self.arm + self.blade)


def draw_figure(c, pose):
    """His body without what he wears: legs, shield arm, sword arm and face. The suit (cape,
    tunic and belt), the hat (hair and headband) and the weapon are parts of their own, placed
    on him frame by frame (swordmaster_parts.py), so a worn look changes only its part."""
    dx, dy = OX + pose.dx, OY + pose.dy

    def p(x, y):
        return x + dx, y + dy

    def pts(points):
        return [p(x, y) for x, y in points]

    # The shadow stays on the ground when he jumps.
    c.fill(c.soft(c.ellipse((OX + 50, OY + 272, OX + 190, OY + 296)), 4), (0, 0, 0), 0.35)
    if pose.glow:
        # The glow is drawn first, from the figure's outline, so it lights around him.
        outline = union(suit_outline(c, p), c.rrect((p(92, 112) + p(152, 276)), 16),
                        c.circle(*p(122, 86), 30),
                        c.line([pose.shoulder(), pose.hand(), pose.tip()], 14))
        c.glow(outline, 26, pose.glow, 0.85)
    if pose.trail:
        a0, a1, colour = pose.trail
        sx, sy = pose.shoulder()
        lo, hi = sorted((-a0, -a1))
        r = ARM + BLADE - 10
        c.fill(c.soft(c.arc(sx, sy, r, lo, hi, 22), 2), colour, 0.7)
        c.fill(c.arc(sx, sy, r + 4, lo, hi, 6), WHITE, 0.8)
    for x0, x1 in ((98, 118), (126, 146)):
        part(c, c.rrect(p(x0, 200) + p(x1, 258), 6), (60, 64, 96))
        part(c, c.rrect(p(x0 - 4, 250) + p(x1 + 6, 276), 6), (96, 60, 40))
    if pose.cheer:
        part(c, c.line(pts([(98, 124), (84, 96), (90, 64)]), 16), TUNIC)
        part(c, c.circle(*p(90, 62), 9), (240, 200, 160), ow=2.5)
    else:
        part(c, c.line(pts([(98, 124), (82, 168)]), 16), TUNIC)
        shield = c.polygon(pts([(58, 148), (96, 148), (96, 184), (77, 206), (58, 184)]))
        part(c, shield, (200, 200, 214))
        c.fill(intersect(shield, c.polygon(pts([(77, 150), (94, 168), (77, 204), (60, 168)]))),
               CAPE)
    draw_sword_arm(c, pose)
    head = c.circle(*p(122, 86), 26)
    part(c, head, (246, 206, 170))
    for x in (112, 132):
        c.fill(c.ellipse(p(x - 4, 88) + p(x + 4, 98)), INK)
        c.fill(c.circle(*p(x - 1, 90), 1.6), WHITE)
    c.fill(c.arc(*p(122, 100), 8, 20, 160, 2.2), INK)


def suit_outline(c, p):
    """The cape's shape, round which the suit is drawn."""
    return c.shrink(c.grow(c.polygon([p(96, 104), p(146, 104), p(150, 150), p(120, 268),
                                      p(24, 262), p(44, 190)]), 6), 6)


def draw_sword_arm(c, pose):
    """The sword arm and the hand; the weapon itself is a part of its own, held at the hand."""
    sx, sy = pose.shoulder()
    hx, hy = pose.hand()
    part(c, c.line([(sx, sy), (hx, hy)], 16), TUNIC)
    part(c, c.circle(hx, hy, 9), (240, 200, 160), ow=2.5)


# ---- effects (on the same canvas; the figure's feet on the pivot) ----

NONE = "none"  # an empty image, for clips a layer shows nothing in
FEET = (OX + 120, OY + 284)
CHEST = (OX + 122, OY + 150)
AHEAD = (OX + 270, OY + 150)  # where his blows land


def slash(a0, a1, colour, opacity):
    def draw(c):
        sx, sy = SHOULDER[0] + OX, SHOULDER[1] + OY
        lo, hi = sorted((-a0, -a1))
        r = ARM + BLADE + 6
        c.fill(c.soft(c.arc(sx, sy, r, lo, hi, 30), 4), colour, opacity)
        c.fill(c.arc(sx, sy, r + 8, lo, hi, 8), WHITE, opacity)
    return draw


def burst(centre, radius, colour, spikes=8, opacity=1.0, turn=-90):
    def draw(c):
        cx, cy = centre
        c.glow(c.circle(cx, cy, radius * 0.5), radius * 0.8, colour, 0.6 * opacity)
        c.fill(c.polygon(star_points(cx, cy, radius, radius * 0.4, spikes, turn)), colour, opacity)
        c.fill(c.circle(cx, cy, radius * 0.3), WHITE, opacity)
    return draw


def ring(centre, radius, width, colour, opacity=1.0):
    def draw(c):
        cx, cy = centre
        c.glow(c.ring(cx, cy, radius, width), 10, colour, 0.5 * opacity)
        c.fill(c.ring(cx, cy, radius, width), colour, opacity)
    return draw


def orb(centre, radius, colour):
    def draw(c):
        cx, cy = centre
        c.glow(c.circle(cx, cy, radius), radius, colour, 0.8)
        c.fill(c.circle(cx, cy, radius), c.rgrad(cx - radius * 0.3, cy - radius * 0.3, radius * 1.3,
                                                 [(0, lighten(colour, 0.7)), (1, colour)]))
        sparkle(c, cx - radius * 0.3, cy - radius * 0.4, radius * 0.5)
    return draw


def beam(x, colour, opacity):
    def draw(c):
        c.fill(c.soft(c.rect((x - 26, 0, x + 26, OY + 290)), 6), colour, opacity)
        c.fill(c.rect((x - 8, 0, x + 8, OY + 290)), WHITE, opacity)
        burst((x, OY + 280), 50, colour, 10, opacity)(c)
    return draw


def golem(rise, punch=0):
    """The fire golem: a rock body with a burning core, risen `rise` of the way out of the
    ground, its fist thrown forward by `punch`."""
    def draw(c):
        base = OY + 300
        top = base - 170 * rise
        rock = (120, 70, 50)
        cx = OX + 40
        c.fill(c.soft(c.ellipse((cx - 70, base - 14, cx + 70, base + 10)), 4), (250, 120, 40), 0.5)
        body = c.rrect((cx - 44, top + 40, cx + 44, base), 20)
        head = c.circle(cx, top + 28, 26)
        fist_x = cx + 40 + 90 * punch
        arm = c.line([(cx + 30, top + 70), (fist_x, top + 80)], 22)
        shape = union(body, head, arm)
        c.glow(shape, 16, (250, 110, 30), 0.7)
        part(c, shape, rock)
        c.fill(c.circle(cx, top + 90, 16), (255, 190, 60))
        for ex in (cx - 9, cx + 9):
            c.fill(c.circle(ex, top + 26, 4), (255, 220, 80))
        if punch:
            burst((fist_x + 24, top + 80), 26 * punch, (255, 150, 40), 8)(c)
    return draw


def doom_creature(scale, opacity=1.0):
    def draw(c):
        cx, base = AHEAD[0] - 20, OY + 290
        s = scale
        shape = union(
            c.ellipse((cx - 60 * s, base - 150 * s, cx + 60 * s, base)),
            c.polygon([(cx - 40 * s, base - 130 * s), (cx - 70 * s, base - 200 * s),
                       (cx - 20 * s, base - 145 * s)]),
            c.polygon([(cx + 40 * s, base - 130 * s), (cx + 70 * s, base - 200 * s),
                       (cx + 20 * s, base - 145 * s)]))
        c.glow(shape, 20, (150, 20, 40), 0.7 * opacity)
        c.fill(shape, (40, 10, 30), opacity)
        for ex in (cx - 20 * s, cx + 20 * s):
            c.fill(c.circle(ex, base - 100 * s, 7 * s), (255, 60, 60), opacity)
    return draw


def dust(spread, opacity):
    def draw(c):
        fx, fy = FEET
        for i in range(5):
            a = math.radians(180 + i * 45)
            x, y = fx + math.cos(a) * spread * 1.4, fy + math.sin(a) * spread * 0.3
            c.fill(c.soft(c.circle(x, y, 10 + spread * 0.15), 3), (200, 180, 150), opacity)
    return draw


def clone_smoke(radius, opacity):
    def draw(c):
        cx, cy = CHEST
        c.fill(c.soft(c.circle(cx, cy, radius), 12), (90, 40, 140), 0.5 * opacity)
        tri = c.polygon([(cx, cy - radius * 0.9), (cx + radius * 0.8, cy + radius * 0.5),
                         (cx - radius * 0.8, cy + radius * 0.5)])
        c.fill(cut(tri, c.shrink(tri, 5)), (200, 140, 255), opacity)
    return draw


def sparkles(count, opacity):
    def draw(c):
        for i in range(count):
            a = math.radians(i * 360 / count + 20)
            sparkle(c, CHEST[0] + math.cos(a) * 90, CHEST[1] - 60 + math.sin(a) * 60, 12,
                    opacity)
    return draw


def layered(*draws):
    def draw(c):
        for d in draws:
            d(c)
    return draw


# ---- the clips ----

# The six swings: (from, through, to) angles of the sword arm, the lunge forward and the rise.
SWINGS = [
    ((120, 40, -30), (0, 6, 10), (0, 0, 0)),       # an overhead chop
    ((35, -5, -55), (0, 14, 18), (0, 6, 8)),       # a low sweep
    ((-55, 20, 100), (10, 6, 0), (0, -4, -8)),     # a rising cut
    ((5, 0, 0), (-10, 26, 16), (0, 0, 0)),         # a thrust
    ((160, 70, -60), (0, 8, 4), (0, -12, -4)),     # a spinning cut
    ((100, 30, -45), (0, 10, 14), (-30, -20, 0)),  # a jumping chop
]
BLUE = (120, 190, 255)
CRIT = (255, 210, 70)
FRENZY = (255, 90, 70)
HEAVEN = (255, 250, 210)
ANGEL = (255, 220, 120)
POWER = (255, 140, 40)
SHADOW = (140, 80, 200)
DOOM = (160, 30, 50)

STAND = Pose(60)
BREATH = Pose(58, dy=2)
REST = Pose(-70, blade=-10)
REST_LOW = Pose(-72, blade=-10, dy=3)


class Movie:
    """A movie being put together: its images by name and its clips in order."""

    def __init__(self, name):
        self.name = name
        self.images = {}  # name -> draw
        self.clips = []  # (clip name, [(image, frames)], [(event id, frame within the clip)])

    def image(self, name, draw):
        if name not in self.images:
            self.images[name] = draw
        return name

    def clip(self, name, frames, events=()):
        self.clips.append((name, frames, list(events)))


def swing_poses(index, glow=None, colour=BLUE):
    (a0, a1, a2), (d0, d1, d2), (y0, y1, y2) = SWINGS[index]
    return [Pose(a0, dx=d0, dy=y0, glow=glow), Pose(a1, dx=d1, dy=y1, glow=glow, trail=(a0, a1, colour)),
            Pose(a2, dx=d2, dy=y2, glow=glow, trail=(a1, a2, colour))]


def sword_master():
    m = Movie("SwordMasterMovie")
    names = {}

    def img(pose):
        key = pose.key()
        if key not in names:
            names[key] = m.image("sm%02d" % len(names), lambda c, pose=pose: draw_figure(c, pose))
        return names[key]

    m.pose_of = {}

    def seq(*pairs):
        out = []
        for pose, hold in pairs:
            name = img(pose)
            m.pose_of[name] = pose
            out.append((name, hold))
        return out

    stand = seq((STAND, 8), (BREATH, 8))
    m.clip("Idle", stand)
    for i in range(6):
        w, mid, end = swing_poses(i)
        m.clip("Attack%02d" % (i + 1), seq((w, 2), (mid, 2), (end, 3), (STAND, 2)), [("hit", 3)])
    for i in range(6):
        w, mid, end = swing_poses(i, CRIT, CRIT)
        m.clip("Crit%02d" % (i + 1), seq((w, 3), (mid, 2), (end, 4), (STAND, 2)), [("hit", 4)])
    up = Pose(90, dy=-10, glow=HEAVEN)
    m.clip("HeavenlyStrikeStart", seq((Pose(70, dy=4), 3), (up, 4), (Pose(92, dy=-30, glow=HEAVEN), 4)))
    m.clip("HeavenlyStrikeAttack1", seq((Pose(40, dy=-30, glow=HEAVEN, trail=(92, 40, HEAVEN)), 3),
                                        (Pose(-40, dy=-6, glow=HEAVEN, trail=(40, -40, HEAVEN)), 3),
                                        (STAND, 4)), [("strike", 2)])
    angel = Pose(92, dy=-30, glow=ANGEL)
    m.clip("HeavenlyAngelStrikeStart", seq((Pose(70, dy=4), 3), (Pose(90, dy=-10, glow=ANGEL), 4),
                                           (angel, 4)))
    m.clip("HeavenlyAngelStrikeAttack1", seq((Pose(40, dy=-30, glow=ANGEL, trail=(92, 40, ANGEL)), 3),
                                             (angel, 3)), [("strike", 2)])
    m.clip("HeavenlyAngelStrikeAttack2", seq((Pose(-40, dy=-6, glow=ANGEL, trail=(40, -40, ANGEL)), 3),
                                             (STAND, 4)), [("strike", 1)])
    for name in ("IfritEnter", "IfritIdle", "IfritAttackLeft", "IfritAttackRight", "IfritExit"):
        m.clip(name, seq((STAND, 4), (BREATH, 4)))
    m.clip("PowerUpIdle", seq((Pose(60, glow=POWER), 6), (Pose(58, dy=2, glow=POWER), 6)))
    f0, f1, f2 = swing_poses(0, None, FRENZY)
    g0, g1, g2 = swing_poses(1, None, FRENZY)
    m.clip("FrenzyAttack", seq((f1, 1), (f2, 1), (g1, 1), (g2, 1)), [("hit", 1), ("hit", 3)])
    m.clip("ShadowCloneStart", seq((Pose(60, glow=SHADOW), 4), (Pose(58, dy=2, glow=SHADOW), 4)))
    m.clip("ShadowCloneLoop", seq((Pose(60, glow=SHADOW), 6), (Pose(58, dy=2, glow=SHADOW), 6)))
    m.clip("ShadowCloneEnd", seq((Pose(60, glow=SHADOW), 4), (STAND, 4)))
    m.clip("FireOrb", seq((STAND, 6), (BREATH, 6)))
    m.clip("WaterOrb", seq((STAND, 6), (BREATH, 6)))
    m.clip("Prestige", seq((Pose(90, cheer=True), 6), (Pose(90, dy=-8, cheer=True, glow=HEAVEN), 8),
                           (Pose(90, dy=-8, cheer=True, glow=WHITE), 8)), [("prestige", 18)])
    m.clip("EnterScreen", seq((Pose(20, dx=-40), 3), (Pose(30, dx=-20, dy=-4), 3), (STAND, 3)))
    for i in range(1, 5):
        m.clip("Explosion%d" % i, seq((STAND, 3), (BREATH, 3)))
    m.clip("HelperSpawnStart", seq((Pose(90, cheer=True), 5)))
    m.clip("HelperSpawnEnd", seq((STAND, 4)))
    m.clip("DoomStart", seq((Pose(95, dy=-6, glow=DOOM), 8), (Pose(100, dy=-10, glow=DOOM), 8)),
           [("doom", 8)])
    m.clip("LandStart", seq((Pose(-60, dy=-50), 3), (Pose(-60, dy=-20), 3)))
    m.clip("LendEnd", seq((Pose(-20, dy=6), 4), (STAND, 3)))
    m.clip("TakeOffStart", seq((Pose(-20, dy=6), 4), (Pose(-60, dy=-20), 3)))
    m.clip("TakeOffEnd", seq((Pose(-60, dy=-50), 3)))
    m.clip("CheerInitStart", seq((Pose(75), 3), (Pose(90, cheer=True), 3)))
    m.clip("CheerInitCont", seq((Pose(90, cheer=True, dy=-8), 3)))
    m.clip("CheerIdleLoop", seq((Pose(90, cheer=True), 6), (Pose(90, cheer=True, dy=-8), 6)))
    m.clip("CheerEnd", seq((Pose(75), 3), (STAND, 3)))
    m.clip("IdleWaitStart", seq((Pose(0, blade=-40), 3), (REST, 3)))
    m.clip("IdleWaitStand", seq((REST, 8)))
    m.clip("IdleWaitLoop", seq((REST, 10), (REST_LOW, 10)))
    m.clip("IdleRest1", seq((REST, 6), (REST_LOW, 10), (REST, 6)))
    m.clip("IdleRest2", seq((REST_LOW, 8), (Pose(-70, blade=-10, dy=5), 12), (REST_LOW, 8)))
    m.clip("TestEverything", seq(*[(m.pose_of[n], 1) for n in list(m.images)]))
    return m


def effect_layer(front):
    m = Movie("SwordMasterFxFront" if front else "SwordMasterFxBack")
    none = m.image(NONE, lambda c: None)
    m.centre_of = {none: (PIVOT_X, PIVOT_Y)}

    def img(name, draw, centre=CHEST):
        m.centre_of[name] = centre
        return m.image(name, draw)

    m.clip("Idle", [(none, 16)])
    for i in range(6):
        a0, a1, a2 = SWINGS[i][0]
        if front:
            full = img("slash%d" % i, slash(a0, a2, BLUE, 0.85), AHEAD)
            fade = img("slash%dFade" % i, slash(a1, a2, BLUE, 0.4), AHEAD)
            m.clip("Attack%02d" % (i + 1), [(none, 2), (full, 2), (fade, 3), (none, 2)])
            crit = img("crit%d" % i, layered(slash(a0, a2, CRIT, 0.95),
                                             burst(AHEAD, 46, CRIT, 8 + i)), AHEAD)
            critFade = img("crit%dFade" % i, layered(slash(a1, a2, CRIT, 0.45),
                                                     burst(AHEAD, 30, CRIT, 8 + i, 0.6)), AHEAD)
            m.clip("Crit%02d" % (i + 1), [(none, 3), (crit, 2), (critFade, 4), (none, 2)])
        else:
            m.clip("Attack%02d" % (i + 1), [(none, 9)])
            glow = img("critGlow", ring(CHEST, 100, 14, CRIT, 0.7))
            glow2 = img("critGlowWide", ring(CHEST, 130, 10, CRIT, 0.4))
            m.clip("Crit%02d" % (i + 1), [(none, 3), (glow, 2), (glow2, 4), (none, 2)])
    if front:
        rise = img("heavenRise", sparkles(6, 0.9))
        strike = img("heavenBeam", beam(AHEAD[0], HEAVEN, 0.9), AHEAD)
        strikeFade = img("heavenBeamFade", beam(AHEAD[0], HEAVEN, 0.4), AHEAD)
        angel = img("angelBeam", beam(AHEAD[0], ANGEL, 0.95), AHEAD)
        angelFade = img("angelBeamFade", beam(AHEAD[0], ANGEL, 0.45), AHEAD)
        m.clip("HeavenlyStrikeStart", [(none, 3), (rise, 8)])
        m.clip("HeavenlyStrikeAttack1", [(none, 2), (strike, 3), (strikeFade, 5)])
        m.clip("HeavenlyAngelStrikeStart", [(none, 3), (rise, 8)])
        m.clip("HeavenlyAngelStrikeAttack1", [(none, 2), (angel, 4)])
        m.clip("HeavenlyAngelStrikeAttack2", [(angel, 2), (angelFade, 5)])
    else:
        halo = img("halo", ring(CHEST, 110, 18, HEAVEN, 0.7))
        haloGold = img("haloGold", ring(CHEST, 120, 22, ANGEL, 0.8))
        m.clip("HeavenlyStrikeStart", [(none, 3), (halo, 8)])
        m.clip("HeavenlyStrikeAttack1", [(halo, 5), (none, 5)])
        m.clip("HeavenlyAngelStrikeStart", [(none, 3), (haloGold, 8)])
        m.clip("HeavenlyAngelStrikeAttack1", [(haloGold, 6)])
        m.clip("HeavenlyAngelStrikeAttack2", [(haloGold, 3), (none, 4)])
    golem_at = (OX + 40, OY + 200)
    if front:
        g = [img("golemRise%d" % k, golem(k / 3), golem_at) for k in (1, 2, 3)]
        idle = img("golemIdle", golem(0.97), golem_at)
        left = img("golemPunchLeft", golem(1.0, 0.6), golem_at)
        right = img("golemPunchRight", golem(1.0, 1.0), golem_at)
        m.clip("IfritEnter", [(g[0], 3), (g[1], 3), (g[2], 3)])
        m.clip("IfritIdle", [(g[2], 8), (idle, 8)])
        m.clip("IfritAttackLeft", [(left, 3), (g[2], 3)], [("hit", 1)])
        m.clip("IfritAttackRight", [(right, 3), (g[2], 3)], [("hit", 1)])
        m.clip("IfritExit", [(g[2], 3), (g[1], 3), (g[0], 3), (none, 1)])
    else:
        fire = [img("golemFire%d" % k, ring((OX + 40, OY + 290), 30 + 20 * k, 10, POWER, 0.7),
                    golem_at) for k in (1, 2)]
        m.clip("IfritEnter", [(fire[0], 4), (fire[1], 5)])
        m.clip("IfritIdle", [(fire[1], 8), (fire[0], 8)])
        m.clip("IfritAttackLeft", [(fire[1], 6)])
        m.clip("IfritAttackRight", [(fire[1], 6)])
        m.clip("IfritExit", [(fire[0], 5), (none, 5)])
    if front:
        sparks = [img("powerSpark%d" % k, sparkles(4 + k, 0.8)) for k in (0, 2)]
        m.clip("PowerUpIdle", [(sparks[0], 6), (sparks[1], 6)])
    else:
        flames = [img("powerRing%d" % k, ring(FEET, 60 + 14 * k, 12, POWER, 0.8), FEET)
                  for k in (0, 1)]
        m.clip("PowerUpIdle", [(flames[0], 6), (flames[1], 6)])
    colour = FRENZY
    if front:
        f1 = img("frenzy1", slash(120, -30, colour, 0.8), AHEAD)
        f2 = img("frenzy2", slash(35, -55, colour, 0.8), AHEAD)
        m.clip("FrenzyAttack", [(f1, 2), (f2, 2)])
    else:
        m.clip("FrenzyAttack", [(img("frenzyGlow", ring(CHEST, 90, 10, colour, 0.5)), 4)])
    smoke = [img("cloneSmoke%d" % k, clone_smoke(40 + 30 * k, 1.0 - 0.25 * k)) for k in (0, 1, 2)]
    if front:
        m.clip("ShadowCloneStart", [(smoke[0], 3), (smoke[1], 3), (smoke[2], 3)])
        m.clip("ShadowCloneLoop", [(none, 12)])
        m.clip("ShadowCloneEnd", [(smoke[2], 3), (smoke[1], 3), (smoke[0], 3)])
    else:
        shade = img("cloneShade", ring(FEET, 70, 16, SHADOW, 0.6), FEET)
        m.clip("ShadowCloneStart", [(shade, 8)])
        m.clip("ShadowCloneLoop", [(shade, 12)])
        m.clip("ShadowCloneEnd", [(shade, 4), (none, 4)])
    orb_at = (OX + 60, OY + 60) if front else (OX + 200, OY + 50)
    fire_orb = [img("fireOrb%d" % k, orb(orb_at, 20 + 3 * k, (250, 100, 30)), orb_at)
                for k in (0, 1)]
    water_orb = [img("waterOrb%d" % k, orb(orb_at, 20 + 3 * k, (60, 150, 250)), orb_at)
                 for k in (0, 1)]
    m.clip("FireOrb", [(fire_orb[0], 6), (fire_orb[1], 6)])
    m.clip("WaterOrb", [(water_orb[0], 6), (water_orb[1], 6)])
    flash = [img("prestigeFlash%d" % k, ring(CHEST, 40 + 45 * k, 16 - 4 * k, WHITE, 1.0 - 0.3 * k))
             for k in (0, 1, 2)]
    m.clip("Prestige", [(none, 6)] + [(f, 5) for f in flash] + [(none, 1)])
    puff = [img("dust%d" % k, dust(20 + 20 * k, 0.7 - 0.2 * k), FEET) for k in (0, 1)]
    m.clip("EnterScreen", [(none, 3), (puff[0], 3), (puff[1], 3)] if front else [(none, 9)])
    colours = [(255, 150, 50), (255, 80, 60), (120, 200, 255), (200, 120, 255)]
    for i, col in enumerate(colours):
        if front:
            b = [img("explosion%d_%d" % (i + 1, k), burst(AHEAD, 30 + 30 * k, col, 6 + 2 * i,
                                                          1.0 - 0.3 * k, -90 + 15 * k), AHEAD)
                 for k in (0, 1, 2)]
            m.clip("Explosion%d" % (i + 1), [(b[0], 2), (b[1], 2), (b[2], 2)])
        else:
            m.clip("Explosion%d" % (i + 1), [(img("explosionGlow%d" % (i + 1),
                                                  ring(AHEAD, 70, 20, col, 0.5), AHEAD), 6)])
    helper = img("helperSparkle", sparkles(5, 1.0)) if front else img(
        "helperRing", ring(FEET, 80, 10, WHITE, 0.6), FEET)
    m.clip("HelperSpawnStart", [(helper, 5)])
    m.clip("HelperSpawnEnd", [(helper, 2), (none, 2)])
    if front:
        doom = [img("doom%d" % k, doom_creature(0.5 + 0.25 * k), AHEAD) for k in (0, 1, 2)]
        m.clip("DoomStart", [(doom[0], 5), (doom[1], 5), (doom[2], 6)], [("doom", 8)])
    else:
        m.clip("DoomStart", [(img("doomGlow", ring(AHEAD, 90, 24, DOOM, 0.6), AHEAD), 16)])
    land = img("landDust", dust(40, 0.8), FEET)
    m.clip("LandStart", [(none, 3), (land, 3)] if front else [(none, 6)])
    m.clip("LendEnd", [(land, 4), (none, 3)] if front else [(none, 7)])
    m.clip("TakeOffStart", [(land, 4), (none, 3)] if front else [(none, 7)])
    m.clip("TakeOffEnd", [(none, 3)])
    cheer = img("cheerSparkles", sparkles(3, 0.9)) if front else NONE
    m.clip("CheerInitStart", [(none, 3), (cheer, 3)])
    m.clip("CheerInitCont", [(cheer, 3)])
    m.clip("CheerIdleLoop", [(cheer, 6), (none, 6)])
    m.clip("CheerEnd", [(none, 6)])
    m.clip("IdleWaitStart", [(none, 6)])
    m.clip("IdleWaitStand", [(none, 8)])
    m.clip("IdleWaitLoop", [(none, 20)])
    m.clip("IdleRest1", [(none, 22)])
    m.clip("IdleRest2", [(none, 28)])
    m.clip("TestEverything", [(n, 1) for n in list(m.images)])
    return m


# ---- the Hand of Midas pot ----

# The three pots: a monster's, a rich stage's (the gold monster effect) and a boss's, each
# (body, band, scale, glow).
POTS = {1: ((176, 104, 52), (226, 170, 70), 1.0, None),
        2: ((236, 180, 40), (255, 236, 150), 1.05, (255, 220, 90)),
        3: ((112, 56, 160), (250, 200, 60), 1.25, (200, 150, 255))}


def pot(kind, scale=1.0, dy=0.0, squash=1.0, crack=0.0, opacity=1.0):
    """A pot brimming with coins, its base on the pivot: `squash` widens and flattens it as it
    lands, `crack` (0 to 1) splits it before it bursts."""
    body_colour, band_colour, size, glow = POTS[kind]

    def draw(c):
        s = size * scale
        bx, by = PIVOT_X, PIVOT_Y + dy
        w, h = 56 * s * squash, 46 * s / squash
        cy = by - h
        rim_y = cy - h * 0.78
        belly = c.ellipse((bx - w, cy - h, bx + w, by))
        neck = c.rrect((bx - w * 0.62, rim_y - 2, bx + w * 0.62, cy), 8 * s)
        shape = union(belly, neck)
        if glow:
            c.glow(shape, 18 * s, glow, 0.6 * opacity)
        c.fill(c.soft(c.ellipse((bx - w * 0.9, by - 8 * s, bx + w * 0.9, by + 6 * s)), 3),
               (0, 0, 0), 0.3 * opacity)
        c.fill(c.grow(shape, 3), INK, opacity)
        c.fill(shape, c.vgrad([(0, lighten(body_colour, 0.3)), (0.6, body_colour),
                               (1, darken(body_colour, 0.35))], rim_y, by), opacity)
        c.fill(intersect(belly, c.rect((bx - w, cy - 7 * s, bx + w, cy + 5 * s))), band_colour,
               opacity)
        c.fill(c.ellipse((bx - w * 0.55, cy - h * 0.6, bx - w * 0.15, cy - h * 0.1)), WHITE,
               0.3 * opacity)
        if kind == 3:
            for gx in (-0.45, 0, 0.45):
                diamond(c, bx + w * gx, cy - 1, 13 * s, (230, 60, 90))
        # The heap of coins above the rim.
        heap = [(-0.42, 0.2), (0.42, 0.2), (-0.14, 0.35), (0.18, 0.4), (0, 0.0)]
        for hx, hy in heap:
            coin(c, bx + w * 0.55 * hx * 2, rim_y - 6 * s - 12 * s * hy, 13 * s)
        c.fill(c.rrect((bx - w * 0.7, rim_y - 4, bx + w * 0.7, rim_y + 8 * s), 5 * s), INK,
               opacity)
        c.fill(c.rrect((bx - w * 0.7 + 2, rim_y - 2, bx + w * 0.7 - 2, rim_y + 8 * s - 2),
                       4 * s), band_colour, opacity)
        if crack > 0:
            zig = [(bx - 6, rim_y + 8), (bx + 8, cy - h * 0.3), (bx - 4, cy + h * 0.1),
                   (bx + 10, cy + h * 0.5)]
            c.fill(c.line(zig[:1 + round(3 * crack)], 3.5, False), INK, opacity)
            c.glow(c.line(zig, 2, False), 8, (255, 240, 160), crack * opacity)
        if kind != 1:
            sparkle(c, bx + w * 0.6, rim_y - 10 * s, 12 * s, opacity)
    return draw


def pot_burst(kind, spread, opacity):
    """The pot's pieces and its coins flying out from where it stood."""
    body_colour, band_colour, size, glow = POTS[kind]

    def draw(c):
        s = size
        cx, cy = PIVOT_X, PIVOT_Y - 50 * s
        burst((cx, cy), (30 + 40 * spread) * s, glow or (255, 210, 90), 10, opacity)(c)
        for i in range(7):
            a = math.radians(i * 360 / 7 + 15)
            x = cx + math.cos(a) * (30 + 70 * spread) * s
            y = cy + math.sin(a) * (24 + 50 * spread) * s
            piece = c.polygon(rotate_points([(x - 12 * s, y - 8 * s), (x + 10 * s, y - 10 * s),
                                             (x + 6 * s, y + 9 * s)], i * 50, (x, y)))
            c.fill(c.grow(piece, 2), INK, opacity)
            c.fill(piece, body_colour if i % 2 else band_colour, opacity)
        for i in range(4):
            a = math.radians(-150 + i * 40)
            coin(c, cx + math.cos(a) * 60 * spread * s, cy + math.sin(a) * 70 * spread * s, 11 * s)
    return draw


def midas_pot():
    """Clips "Enter1".."Enter3" (the pot drops onto the monster and settles) and "Collect1"..
    "Collect3" (it cracks and bursts into its coins), one pair per pot."""
    m = Movie("MidasPotMovie")
    m.centre_of = {}

    def img(name, draw):
        m.centre_of[name] = (PIVOT_X, PIVOT_Y - 50)
        return m.image(name, draw)

    for kind in (1, 2, 3):
        drop = [img("pot%d_drop%d" % (kind, k), pot(kind, 0.55 + 0.2 * k, -70 + 35 * k,
                                                     opacity=0.6 + 0.2 * k)) for k in (0, 1)]
        land = img("pot%d_land" % kind, pot(kind, squash=1.14))
        rest = img("pot%d" % kind, pot(kind))
        m.clip("Enter%d" % kind, [(drop[0], 2), (drop[1], 2), (land, 3), (rest, 4)])
        cracked = img("pot%d_crack" % kind, pot(kind, crack=1.0))
        pieces = [img("pot%d_burst%d" % (kind, k), pot_burst(kind, 0.3 + 0.6 * k, 1.0 - 0.4 * k))
                  for k in (0, 1)]
        m.clip("Collect%d" % kind, [(cracked, 3), (pieces[0], 3), (pieces[1], 3)])
    return m


def movies():
    """The sword master's movies, which play every name of his animations."""
    return [sword_master(), effect_layer(True), effect_layer(False)]


def slash_movie():
    """The pooled slashes of his swings and crits, with a sheet of their own: a slash look
    repaints this whole sheet from its own picture (slash_looks.py), so nothing else may be on
    it. Clips "Attack01".."Attack06" and "Crit01".."Crit06", as the front layer draws them."""
    m = Movie("SwordMasterSlash")
    m.canvas_width = FX_W
    m.sheet_width = 2048
    none = m.image(NONE, lambda c: None)
    m.centre_of = {none: (PIVOT_X, PIVOT_Y)}

    def img(name, draw):
        m.centre_of[name] = AHEAD
        return m.image(name, draw)

    m.clip("Idle", [(none, 4)])
    for i in range(6):
        a0, a1, a2 = SWINGS[i][0]
        full = img("slash%d" % i, slash(a0, a2, BLUE, 0.85))
        fade = img("slash%dFade" % i, slash(a1, a2, BLUE, 0.4))
        m.clip("Attack%02d" % (i + 1), [(none, 2), (full, 2), (fade, 3), (none, 2)])
    for i in range(6):
        a0, a1, a2 = SWINGS[i][0]
        crit = img("crit%d" % i, layered(slash(a0, a2, CRIT, 0.95), burst(AHEAD, 46, CRIT, 8 + i)))
        fade = img("crit%dFade" % i, layered(slash(a1, a2, CRIT, 0.45),
                                             burst(AHEAD, 30, CRIT, 8 + i, 0.6)))
        m.clip("Crit%02d" % (i + 1), [(none, 3), (crit, 2), (fade, 4), (none, 2)])
    return m


def effect_movies():
    """Movies of their own clips."""
    return [midas_pot(), slash_movie()]


class TrimmedLook(Look):
    """An image drawn on the movie's whole canvas, then cut to what it paints: the sheet keeps
    no empty margins, and the pivot moves with the cut so the image still stands where the
    canvas put it."""

    def render(self):
        w, h = self.size
        c = Canvas(w, h, self.ss)
        self.draw(c)
        img = c.result()
        box = img.getbbox()
        if box is None:  # nothing painted: two texels at the pivot
            box = (PIVOT_X - 1, PIVOT_Y - 1, PIVOT_X + 1, PIVOT_Y + 1)
        x0, y0 = max(0, box[0] - 1), max(0, box[1] - 1)
        x1, y1 = min(w, box[2] + 1), min(h, box[3] + 1)
        img = img.crop((x0, y0, x1, y1))
        self.size = img.size
        self.pivot = (round((PIVOT_X - x0) / (x1 - x0), 5), round((y1 - PIVOT_Y) / (y1 - y0), 5))
        return img


class Collection:
    """A movie's frame sheet as the sprite drawing takes it."""

    def __init__(self, movie, width):
        self.NAME = movie.name
        self.SHEET_WIDTH = getattr(movie, "sheet_width", SHEET_WIDTH)
        self._movie = movie
        self._width = width

    def looks(self):
        return [TrimmedLook(name, (self._width, H), draw, ss=SS)
                for name, draw in self._movie.images.items()]


def collections():
    return ([Collection(m, W if i == 0 else FX_W) for i, m in enumerate(movies())] +
            [Collection(m, getattr(m, "canvas_width", W)) for m in effect_movies()])


# ---- the files beside each sheet ----

def _timeline(movie):
    """[(clip name, first frame, [(image, frames)], events)] with frames numbered from 1."""
    out = []
    frame = 1
    for name, frames, events in movie.clips:
        out.append((name, frame, frames, events))
        frame += sum(hold for _, hold in frames)
    return out


def description(movie):
    lines = ["SHEET," + movie.name]
    frame = 1
    for _, _, frames, _ in _timeline(movie):
        for image, hold in frames:
            if image not in movie.images:
                raise ValueError("%s shows %s, which it does not draw" % (movie.name, image))
            lines.append("FRAMES,%d,%d,%s" % (frame, hold, image))
            frame += hold
    return "\n".join(lines) + "\n"


def animation_flags(movie):
    lines = []
    for name, first, frames, events in _timeline(movie):
        count = sum(hold for _, hold in frames)
        lines.append("%s,%d,%d" % (name, first, count))
        for event, at in events:
            if not 1 <= at <= count:
                raise ValueError("%s: event %s of %s is outside the clip" % (movie.name, event, name))
            lines.append("EVENT|%s|%s,%d,_" % (name, event, first + at - 1))
    return "\n".join(lines) + "\n"


def _point(movie, image):
    """The tracked point of an image, in world units from the pivot, and its turn."""
    pose = getattr(movie, "pose_of", {}).get(image)
    if pose is not None:
        (x, y), angle = pose.hand(), math.radians(pose.arm + pose.blade)
    else:
        (x, y), angle = movie.centre_of.get(image, (PIVOT_X, PIVOT_Y)), 0.0
    return (x - PIVOT_X) / 100.0, (PIVOT_Y - y) / 100.0, angle


def track_flags(movie):
    lines = []
    for _, first, frames, _ in _timeline(movie):
        frame = first
        for image, hold in frames:
            x, y, turn = _point(movie, image)
            for _ in range(hold):
                lines.append("%d,%.3f,%.3f,%.4f" % (frame, x, y, turn))
                frame += 1
    return "\n".join(lines) + "\n"


# The parts he wears, placed per frame: the weapon at the sword hand, turned with the blade; the
# hat and the suit with the body (drawn on his canvas at rest, so they move as he does).
PARTS = ("Weapon", "Hat", "Suit")


def _part_point(pose, part):
    if part == "Weapon":
        (x, y), angle = pose.hand(), math.radians(pose.arm + pose.blade)
        return (x - PIVOT_X) / 100.0, (PIVOT_Y - y) / 100.0, angle
    return pose.dx / 100.0, -pose.dy / 100.0, 0.0


def part_flags(movie):
    """"part,frame,x,y,radians" for each worn part of each frame of a movie that has poses;
    empty for one without."""
    poses = getattr(movie, "pose_of", None)
    if not poses:
        return ""
    lines = []
    for _, first, frames, _ in _timeline(movie):
        frame = first
        for image, hold in frames:
            for _ in range(hold):
                for name in PARTS:
                    x, y, turn = _part_point(poses[image], name)
                    lines.append("%s,%d,%.3f,%.3f,%.4f" % (name, frame, x, y, turn))
                frame += 1
    return "\n".join(lines) + "\n"
