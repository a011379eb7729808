"""TalentsCollection: the battlefield looks of the skill-tree talents: the ultra daggers in
their four kinds, the targets of the dagger phases with their time ring, and the combo glow."""
from .looks import WHITE, star_points
from .paint import cut, darken, intersect, lighten
from .sheet import Look

NAME = "TalentsCollection"
INK = (28, 20, 30)
DAGGER = (34, 90)


def dagger(blade, guard, grip, aura=None):
    """A throwing dagger pointing up: a long blade with a ridge, a guard, a wrapped grip and a
    pommel; `aura` adds a glow around it."""
    def draw(c):
        cx = 17
        blade_mask = c.polygon([(cx, 2), (cx + 7, 20), (cx + 5.5, 60), (cx - 5.5, 60), (cx - 7, 20)])
        if aura:
            c.glow(blade_mask, 6, aura, 0.75)
        c.fill(c.grow(blade_mask, 2.2), INK)
        c.fill(blade_mask, c.hgrad([(0, lighten(blade, 0.45)), (0.5, blade), (1, darken(blade, 0.3))],
                                   cx - 7, cx + 7))
        # The ridge catches the light on one side.
        c.fill(intersect(blade_mask, c.polygon([(cx, 2), (cx + 1.2, 4), (cx + 1.2, 60), (cx, 60)])),
               WHITE, 0.75)
        guard_mask = c.rrect((cx - 13, 58, cx + 13, 65), 3)
        c.fill(c.grow(guard_mask, 2), INK)
        c.fill(guard_mask, c.vgrad([(0, lighten(guard, 0.3)), (1, darken(guard, 0.3))], 58, 65))
        grip_mask = c.rrect((cx - 3.5, 65, cx + 3.5, 81), 2)
        c.fill(c.grow(grip_mask, 2), INK)
        c.fill(grip_mask, grip)
        for y in (68, 72, 76):
            c.fill(c.line([(cx - 3.5, y), (cx + 3.5, y + 2)], 1.2), darken(grip, 0.4))
        pommel = c.circle(cx, 84.5, 4)
        c.fill(c.grow(pommel, 2), INK)
        c.fill(pommel, guard)
    return draw


def target(rim, core):
    """A sweet spot: rings round a bright centre, with four notches."""
    def draw(c):
        cx = cy = 35
        c.glow(c.circle(cx, cy, 26), 5, core, 0.5)
        c.fill(cut(c.circle(cx, cy, 30), c.circle(cx, cy, 24)), INK)
        c.fill(cut(c.circle(cx, cy, 28.5), c.circle(cx, cy, 25.5)), rim)
        c.fill(cut(c.circle(cx, cy, 18), c.circle(cx, cy, 13)), rim, 0.85)
        c.fill(c.circle(cx, cy, 7), c.rgrad(cx, cy, 7, [(0, WHITE), (1, core)]))
        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            x0, y0 = cx + dx * 22, cy + dy * 22
            c.fill(c.line([(x0, y0), (x0 + dx * 10, y0 + dy * 10)], 3), rim)
    return draw


def ring(c):
    """The time left of a phase: a thin white ring the radial fill empties."""
    c.fill(cut(c.circle(41, 41, 40), c.circle(41, 41, 36)), WHITE, 0.9)


def combo_glow(c):
    """The soft light behind a combo number."""
    c.glow(c.ellipse((30, 22, 80, 48)), 14, (255, 190, 70), 0.9)
    c.fill(c.ellipse((30, 22, 80, 48)), (255, 226, 150), 0.55)
    c.fill(c.polygon(star_points(55, 35, 10, 4, 4)), WHITE, 0.5)


def looks():
    return [
        Look("ultraDagger", DAGGER, dagger((214, 224, 238), (226, 180, 70), (120, 70, 44))),
        Look("ultraDaggerPoison", DAGGER,
             dagger((120, 220, 110), (150, 90, 190), (60, 70, 50), aura=(110, 240, 90))),
        Look("ultraDaggerSoul", DAGGER,
             dagger((170, 220, 255), (90, 120, 220), (50, 60, 110), aura=(140, 200, 255))),
        Look("ultraDaggerStorm", DAGGER,
             dagger((255, 236, 170), (240, 120, 40), (110, 40, 30), aura=(255, 170, 60))),
        Look("daggerTargetRegular", (70, 70), target((250, 80, 70), (255, 200, 120))),
        Look("daggerTargetStream", (70, 70), target((90, 190, 255), (200, 240, 255))),
        Look("daggerTargetRing", (82, 82), ring),
        Look("daggerComboGlow", (110, 70), combo_glow),
    ]
