"""TalentsCollection: the battlefield looks of the skill-tree talents: the ultra daggers in
their four kinds, the targets of the dagger phases with their time ring, and the combo glow;
the twilight fairy and its falling sword; the gold gun in its two modes with its glow, charge
bar, bullet and stream; the forbidden contract's glyph, signature, trail and line; and the
pieces of the cloak device."""
from .looks import WHITE, coin, sparkle, star_points
from .paint import cut, darken, intersect, lighten, union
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


def twilight_fairy(c):
    """A dusk fairy in profile, facing left: violet wings behind a small glowing body."""
    wing = (150, 110, 230)
    back = c.ellipse((22, 4, 56, 26))
    front = c.ellipse((26, 20, 58, 40))
    c.glow(union(back, front), 4, (190, 150, 255), 0.6)
    for mask in (back, front):
        c.fill(c.grow(mask, 1.6), INK)
        c.fill(mask, c.vgrad([(0, lighten(wing, 0.45)), (1, darken(wing, 0.2))], 4, 40))
    body = c.ellipse((10, 18, 34, 34))
    c.fill(c.grow(body, 1.8), INK)
    c.fill(body, c.rgrad(20, 24, 14, [(0, (255, 246, 220)), (1, (120, 90, 200))]))
    head = c.circle(12, 19, 7)
    c.fill(c.grow(head, 1.8), INK)
    c.fill(head, c.rgrad(10, 17, 7, [(0, WHITE), (1, (214, 196, 255))]))
    c.fill(c.circle(9.5, 18.5, 1.3), INK)
    sparkle(c, 44, 40, 7)


def twilight_sword(c):
    """A falling sword of dusk light, point down."""
    cx = 12.5
    blade = c.polygon([(cx, 79), (cx + 5, 60), (cx + 4, 22), (cx - 4, 22), (cx - 5, 60)])
    c.glow(blade, 5, (170, 130, 255), 0.8)
    c.fill(c.grow(blade, 1.6), INK)
    c.fill(blade, c.hgrad([(0, (240, 230, 255)), (0.5, (180, 150, 255)), (1, (110, 80, 200))],
                          cx - 5, cx + 5))
    guard = c.rrect((cx - 11, 17, cx + 11, 23), 3)
    c.fill(c.grow(guard, 1.6), INK)
    c.fill(guard, (120, 90, 210))
    grip = c.rrect((cx - 2.5, 5, cx + 2.5, 17), 2)
    c.fill(c.grow(grip, 1.6), INK)
    c.fill(grip, (60, 40, 110))
    c.fill(c.circle(cx, 4.5, 3.5), (230, 210, 255))


def gold_gun(barrel, rim, band):
    """The gold cannon on its carriage, muzzle to the left."""
    def draw(c):
        wheel = c.circle(48, 42, 11)
        tube = c.polygon([(4, 16), (56, 10), (64, 22), (56, 34), (4, 28)])
        c.shadow(tube, dy=3, blur=3)
        c.fill(c.grow(tube, 2), INK)
        c.fill(tube, c.vgrad([(0, lighten(barrel, 0.5)), (0.45, barrel), (1, darken(barrel, 0.35))],
                             10, 34))
        mouth = c.rrect((1, 12, 9, 32), 3)
        c.fill(c.grow(mouth, 2), INK)
        c.fill(mouth, rim)
        for x in (24, 40):
            c.fill(intersect(tube, c.rect((x, 0, x + 4, 55))), band)
        c.fill(c.grow(wheel, 2), INK)
        c.fill(wheel, c.rgrad(46, 40, 11, [(0, lighten(rim, 0.3)), (1, darken(rim, 0.4))]))
        c.fill(c.circle(48, 42, 3.5), INK)
        coin(c, 64, 44, 8)
    return draw


def gun_glow(c):
    """The ready look's warm light round the cannon."""
    c.glow(c.ellipse((14, 14, 81, 61)), 12, (255, 210, 80), 0.9)
    c.fill(c.ellipse((14, 14, 81, 61)), (255, 230, 140), 0.35)


def bar_frame(c):
    c.fill(c.rrect((0, 0, 70, 11), 5), INK)
    c.fill(c.rrect((1.5, 1.5, 68.5, 9.5), 4), (60, 44, 30))


def bar_fill(c):
    c.fill(c.rrect((0, 0, 65, 6), 3), c.vgrad([(0, (255, 240, 150)), (1, (230, 150, 30))], 0, 6))


def gun_bullet(c):
    coin(c, 9, 9, 8)


def gun_stream(c):
    """The Magnum Opus stream: a band of golden light."""
    band = c.rrect((0, 6, 150, 19), 6)
    c.glow(band, 5, (255, 200, 60), 0.9)
    c.fill(band, c.vgrad([(0, (255, 250, 200)), (0.5, (255, 210, 70)), (1, (230, 140, 20))], 6, 19))
    for x in range(10, 150, 28):
        sparkle(c, x, 12.5, 6, 0.8)


def contract_glyph(c):
    """An unsigned rune: a dark disc with a pale sign."""
    disc = c.circle(22.5, 22.5, 20)
    c.glow(disc, 3, (150, 60, 200), 0.6)
    c.fill(disc, (40, 16, 50))
    c.fill(c.ring(22.5, 22.5, 20, 2.5), (150, 90, 200))
    sign = c.line([(14, 14), (22.5, 31), (31, 14)], 3)
    c.fill(sign, (170, 130, 210))
    c.fill(c.line([(16, 24), (29, 24)], 2.5), (170, 130, 210))


def contract_signature(c):
    """The signature over a rune: a burning red sign and ring."""
    c.glow(c.circle(22.5, 22.5, 18), 4, (255, 60, 60), 0.9)
    c.fill(c.ring(22.5, 22.5, 20, 3), (255, 90, 70))
    sign = c.line([(14, 14), (22.5, 31), (31, 14)], 3.5)
    c.fill(sign, (255, 220, 180))
    c.fill(c.line([(16, 24), (29, 24)], 3), (255, 220, 180))


def contract_trail(c):
    """The trail a glyph leaves as the wheel flies in."""
    c.fill(c.polygon([(4, 0), (21, 0), (12.5, 60)]),
           c.vgrad([(0, (20, 0, 30)), (1, (20, 0, 30, 0))], 0, 60), 0.85)


def contract_line(c):
    c.fill(c.rect((0, 0, 8, 4)), WHITE)


def cloak_main(c):
    """The device's heart: a smoky lens in a dark setting."""
    c.fill(c.circle(20, 20, 19), INK)
    c.fill(c.circle(20, 20, 16.5), c.rgrad(15, 14, 18, [(0, (200, 230, 255)), (0.5, (90, 120, 170)),
                                                        (1, (30, 40, 70))]))
    sparkle(c, 14, 13, 5)


def cloak_bar(c):
    bar = c.rrect((1, 1, 34, 11), 4)
    c.fill(c.grow(bar, 1), INK)
    c.fill(bar, c.vgrad([(0, (170, 180, 200)), (1, (70, 80, 100))], 1, 11))


def cloak_corner(c):
    """A clamp: an angle bracket."""
    c.fill(c.polygon([(0, 0), (15, 0), (15, 5), (5, 5), (5, 15), (0, 15)]), (150, 160, 185))


def looks():
    return [
        Look("twilightFairy", (60, 50), twilight_fairy),
        Look("twilightSword", (25, 80), twilight_sword),
        Look("goldGun", (75, 55), gold_gun((250, 200, 70), (150, 100, 40), (200, 120, 40))),
        Look("goldGunMagnum", (75, 55), gold_gun((255, 240, 170), (220, 120, 40), (255, 110, 60))),
        Look("goldGunGlow", (95, 75), gun_glow),
        Look("goldGunBarFrame", (70, 11), bar_frame),
        Look("goldGunBarFill", (65, 6), bar_fill),
        Look("goldGunBullet", (18, 18), gun_bullet),
        Look("goldGunStream", (150, 25), gun_stream),
        Look("contractGlyph", (45, 45), contract_glyph),
        Look("contractGlyphSigned", (45, 45), contract_signature),
        Look("contractTrail", (25, 60), contract_trail),
        Look("contractLine", (8, 4), contract_line),
        Look("cloakMain", (40, 40), cloak_main),
        Look("cloakTop", (35, 12), cloak_bar),
        Look("cloakBottom", (35, 12), cloak_bar),
        Look("cloakCorner", (15, 15), cloak_corner),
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
