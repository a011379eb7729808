"""BombGameCollection: the bomb board's look: the event icon, the key currency (and its
silhouette), the closed tile and its shadow, the checkmark, the bomb, the safe and counter
icons, the prohibited sign of a new board's bomb count, and one chest per chest index; and the frames of the tiles' clips: the box's lid coming
off, the open box, the checkmark popping up and its three cheers, the bomb's fuse burning down."""
from .paint import darken, lighten, rotate_points
from .sheet import Look

NAME = "BombGameCollection"
INK = (26, 20, 24)
CHEST_COLOURS = [(150, 100, 60), (150, 156, 170), (236, 184, 60), (110, 200, 230)]


def _key(silhouette=False):
    def draw(c):
        parts = [c.ring(22, 24, 14, 7), c.rect((30, 21, 58, 28)), c.rect((48, 28, 54, 38)),
                 c.rect((38, 28, 44, 35))]
        for p in parts:
            if not silhouette:
                c.fill(c.grow(p, 2), INK)
        for p in parts:
            c.fill(p, (255, 255, 255) if silhouette else (242, 196, 70))
    return draw


def _bomb(c):
    body = c.circle(30, 36, 22)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.rgrad(22, 28, 26, [(0, (110, 110, 120)), (1, (24, 24, 30))]))
    c.fill(c.line([(42, 18), (50, 8)], 4), (150, 110, 70))
    c.fill(c.circle(52, 7, 5), (255, 170, 40))


def _tile(c):
    box = c.rrect((4, 4, 60, 60), 8)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (170, 120, 76)), (1, (110, 72, 44))]))
    c.fill(c.rect((4, 28, 60, 36)), (212, 170, 80))


def _check(c):
    _check_at(c, 1.0)


def _check_at(c, scale, turn=0.0, glow=0.0):
    """The checkmark at a size, turned by some degrees, with a halo of some strength."""
    r = 26 * scale
    if glow > 0:
        c.glow(c.circle(32, 32, r), 8, (255, 250, 170), glow)
    c.fill(c.circle(32, 32, r), (60, 170, 80))
    tick = rotate_points([(32 + (x - 32) * scale, 32 + (y - 32) * scale)
                          for x, y in ((18, 32), (28, 44), (46, 20))], turn, (32, 32))
    c.fill(c.line(tick, max(1.0, 7 * scale)), (255, 255, 255))


def _check_frame(scale, turn=0.0, glow=0.0):
    return lambda c: _check_at(c, scale, turn, glow)


def _opening(step):
    """The box with its lid lifted and tipped back, step 1 to 3 of the way off."""
    def draw(c):
        _open_box(c)
        lift = 10 * step
        lid = rotate_points([(4, 4 - lift), (60, 4 - lift), (60, 20 - lift), (4, 20 - lift)],
                            -14 * step, (60, 12 - lift))
        mask = c.polygon(lid)
        c.fill(c.grow(mask, 2), INK, 1 - 0.25 * step)
        c.fill(mask, (190, 140, 90), 1 - 0.25 * step)
    return draw


def _open_box(c):
    box = c.rrect((4, 14, 60, 60), 8)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (150, 104, 64)), (1, (100, 64, 38))]))
    c.fill(c.rrect((10, 18, 54, 34), 4), (50, 32, 22))
    c.fill(c.rect((4, 40, 60, 46)), (212, 170, 80))


def _fuse(step, flash):
    """The bomb with its fuse burnt down some steps of four, flashing red at the end."""
    def draw(c):
        body = c.circle(30, 36, 22)
        c.fill(c.grow(body, 2), INK)
        hot = (200, 60, 50) if flash else (110, 110, 120)
        c.fill(body, c.rgrad(22, 28, 26, [(0, hot), (1, (24, 24, 30))]))
        tip = (50 - 2 * step, 8 + 2.5 * step)
        c.fill(c.line([(42, 18), tip], 4), (150, 110, 70))
        spark = c.circle(tip[0] + 1, tip[1] - 1, 4 + 3 * (step % 2))
        c.glow(spark, 5, (255, 200, 60), 0.8)
        c.fill(spark, (255, 230, 120))
    return draw


def _shadow(c):
    c.fill(c.ellipse((6, 20, 58, 44)), (0, 0, 0), opacity=0.4)


def _safe(c):
    box = c.rrect((6, 6, 58, 58), 6)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, c.vgrad([(0, (150, 160, 176)), (1, (80, 88, 100))]))
    c.fill(c.ring(32, 32, 14, 4), (230, 230, 236))


def _counter(c):
    _bomb(c)
    c.fill(c.ring(32, 32, 30, 3), (220, 60, 50))


def _prohibited(c):
    """A red ring struck through: the bombs a new board hides are to be kept shut."""
    red = (226, 54, 48)
    ring = c.ring(32, 32, 25, 6)
    bar = c.line([(15, 15), (49, 49)], 6)
    for part in (ring, bar):
        c.fill(c.grow(part, 2), (255, 255, 255))
    for part in (ring, bar):
        c.fill(part, red)


def _icon(c):
    face = c.circle(48, 48, 42)
    c.shadow(face, dy=2, blur=3)
    c.fill(c.grow(face, 3), INK)
    c.fill(face, c.rgrad(36, 32, 50, [(0, (250, 170, 90)), (1, (170, 70, 30))]))
    box = c.rrect((26, 30, 70, 70), 6)
    c.fill(c.grow(box, 2), INK)
    c.fill(box, (140, 96, 56))
    c.fill(c.rect((26, 46, 70, 52)), (232, 190, 80))


def _chest(colour):
    def draw(c):
        body = c.rrect((8, 30, 88, 86), 8)
        c.shadow(body, dy=2, blur=2)
        c.fill(c.grow(body, 2), INK)
        c.fill(body, c.vgrad([(0, lighten(colour, 0.2)), (1, darken(colour, 0.35))]))
        lid = c.rrect((4, 14, 92, 40), 10)
        c.fill(c.grow(lid, 2), INK)
        c.fill(lid, lighten(colour, 0.35))
        c.fill(c.rect((42, 30, 54, 50)), (250, 224, 120))
    return draw


def looks():
    rows = [
        Look("iconBombGameEvent", (96, 96), _icon, ss=2),
        Look("iconRewardBombKeyCurrency", (64, 64), _key(), ss=2),
        Look("iconRewardBombKeyCurrencySilhouette", (64, 64), _key(True), ss=2),
        Look("TileClosed", (64, 64), _tile, ss=2),
        Look("Checkmark", (64, 64), _check, ss=2),
        Look("RevealedBomb", (64, 64), _bomb, ss=2),
        Look("BoxShadow", (64, 64), _shadow, ss=2),
        Look("BombSafeIcon", (64, 64), _safe, ss=2),
        Look("BombCounterIcon", (64, 64), _counter, ss=2),
        Look("BombProhibitedSign", (64, 64), _prohibited, ss=2),
    ]
    # The box's clips: its lid comes off, then it stands open.
    rows += [Look("TileOpening%d" % step, (64, 64), _opening(step), ss=2) for step in (1, 2, 3)]
    rows.append(Look("TileOpened", (64, 64), _open_box, ss=2))
    # The checkmark pops up out of the box, then cheers: a bounce, a wiggle or a shine.
    rows += [Look("CheckmarkPop%d" % i, (64, 64), _check_frame(s), ss=2)
             for i, s in enumerate((0.3, 0.7, 1.15))]
    cheers = [[(1.15, 0, 0), (0.9, 0, 0), (1.08, 0, 0), (1.0, 0, 0)],
              [(1.0, -14, 0), (1.0, 14, 0), (1.0, -7, 0), (1.0, 0, 0)],
              [(1.05, 0, 0.4), (1.1, 0, 0.8), (1.05, 0, 0.4), (1.0, 0, 0)]]
    for n, frames in enumerate(cheers):
        rows += [Look("CheckmarkCheer%d_%d" % (n, i), (64, 64), _check_frame(*f), ss=2)
                 for i, f in enumerate(frames)]
    # The bomb's fuse burns down and it flashes.
    rows += [Look("BombFuse%d" % step, (64, 64), _fuse(step, step >= 3), ss=2) for step in range(4)]
    for i, colour in enumerate(CHEST_COLOURS):
        rows.append(Look("BombChest%d" % i, (96, 96), _chest(colour), ss=2))
    return rows
