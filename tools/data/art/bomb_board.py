"""BombGameCollection: the bomb board's look: the event icon, the key currency (and its
silhouette), the closed tile and its shadow, the checkmark, the bomb, the safe and counter
icons, the prohibited sign of a new board's bomb count, and one chest per chest index; and the frames of the tiles' clips: the box's lid coming
off, the open box, the checkmark popping up and its three cheers, the bomb's fuse burning down;
and the vault the board stands in: its stone wall (its bottom row meets its top row, so two
stacked make one wall), the beam that closes it at the top and the floor with its heaps of gold
at the bottom."""
import random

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


STONE = (46, 52, 80)
MORTAR = (30, 32, 52)
WALL_SIZE = (320, 340)
BRICK_ROWS = 10


def _wall(c):
    """Bricks in rows of alternate offsets, an even count so the pattern repeats top to bottom;
    darker towards the sides, not the ends, so stacked walls show no seam."""
    w, h = WALL_SIZE
    rng = random.Random(118)
    c.fill(c.rect((0, 0, w, h)), MORTAR)
    row = h / BRICK_ROWS
    brick = w / 5
    for r in range(BRICK_ROWS):
        offset = 0 if r % 2 == 0 else brick / 2
        x = -brick + offset
        while x < w:
            shade = rng.uniform(-0.12, 0.1)
            colour = lighten(STONE, shade) if shade > 0 else darken(STONE, -shade)
            box = (x + 2, r * row + 2, x + brick - 2, (r + 1) * row - 2)
            stone = c.rrect(box, 4)
            c.fill(stone, c.vgrad([(0, lighten(colour, 0.12)), (1, darken(colour, 0.18))],
                                  box[1], box[3]))
            c.fill(c.rect((box[0] + 3, box[1] + 1, box[2] - 3, box[1] + 3)), lighten(colour, 0.25), 0.5)
            x += brick
    side = c.hgrad([(0, (8, 8, 20, 150)), (0.22, (8, 8, 20, 0)), (0.78, (8, 8, 20, 0)),
                    (1, (8, 8, 20, 150))])
    c.fill(c.rect((0, 0, w, h)), side)


def _wall_top(c):
    """The vault's ceiling beam: dark wood bound with iron, stone teeth hanging under it."""
    w = WALL_SIZE[0]
    rng = random.Random(7)
    for i in range(9):
        x = 12 + i * 37 + rng.uniform(-6, 6)
        tooth = c.polygon([(x - 9, 30), (x + 9, 30), (x + rng.uniform(-2, 2), 30 + rng.uniform(16, 30))])
        c.fill(c.grow(tooth, 1), INK)
        c.fill(tooth, c.vgrad([(0, (70, 74, 100)), (1, (40, 42, 62))], 30, 60))
    beam = c.rect((0, 4, w, 34))
    c.shadow(beam, dy=4, blur=4)
    c.fill(c.grow(beam, 2), INK)
    c.fill(beam, c.vgrad([(0, (128, 86, 52)), (1, (78, 50, 30))], 4, 34))
    for y in (12, 24):
        c.fill(c.rect((0, y, w, y + 1)), (60, 38, 22), 0.7)
    for x in range(20, w, 70):
        band = c.rect((x, 2, x + 12, 36))
        c.fill(c.grow(band, 1), INK)
        c.fill(band, c.vgrad([(0, (150, 156, 170)), (1, (86, 90, 104))], 2, 36))
        for y in (8, 30):
            c.fill(c.circle(x + 6, y, 2), (210, 214, 226))


def _coins(c, cx, base, spread, rng):
    """A heap of gold coins standing on the floor."""
    gold = (236, 184, 60)
    for i in range(26):
        t = rng.random()
        x = cx + rng.uniform(-spread, spread) * (1 - 0.6 * t)
        y = base - t * spread * 0.8 - rng.uniform(0, 4)
        coin = c.ellipse((x - 7, y - 4, x + 7, y + 4))
        c.fill(c.grow(coin, 1), darken(gold, 0.55))
        c.fill(coin, c.vgrad([(0, lighten(gold, 0.35)), (1, darken(gold, 0.2))], y - 4, y + 4))
    c.glow(c.ellipse((cx - spread * 0.5, base - spread * 0.7, cx + spread * 0.5, base - spread * 0.2)),
           10, (255, 220, 120), 0.25)


def _wall_bottom(c):
    """The vault's floor: a ledge of flagstones with a heap of gold in either corner."""
    w = WALL_SIZE[0]
    rng = random.Random(31)
    floor = c.rect((0, 54, w, 90))
    c.fill(c.grow(floor, 2), INK)
    c.fill(floor, c.vgrad([(0, (96, 100, 128)), (1, (48, 50, 72))], 54, 90))
    for x in range(0, w, 46):
        c.fill(c.rect((x, 56, x + 2, 90)), MORTAR)
    c.fill(c.rect((0, 54, w, 57)), (150, 156, 186), 0.6)
    _coins(c, 42, 58, 36, rng)
    _coins(c, w - 46, 58, 40, rng)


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
    rows += [Look("BombGameWall", WALL_SIZE, _wall, ss=1),
             Look("BombGameWallTop", (WALL_SIZE[0], 64), _wall_top, ss=2),
             Look("BombGameWallBottom", (WALL_SIZE[0], 92), _wall_bottom, ss=2)]
    return rows
