"""The raid fight's area backgrounds and the torches each area pins at the screen's sides.

Every raid area has its own picture, Raid<Area>BG (550 x 1000, the fight's view of 11 x 20 units
at 50 texels a unit): its sky or cave behind, far shapes of the area's land, and the stone floor
the Gorak lord stands on, with a ring of light where it stands. The fight grows the picture a
little to cover the screen's edges; the torches (RaidAreaCollection, Raid<Area>Torch) are drawn
apart so they keep their places at the sides. Random placements use fixed seeds, so the pictures
come out the same every run; they draw without supersampling, as the fight shows them at about
one texel a pixel.
"""
import random

from .paint import Canvas, cut, darken, lighten, mix
from .sheet import Look

NAME = "RaidAreaCollection"
W, H = 550, 1000
# Where the floor meets the far land, and the middle of the ring under the lord's feet.
HORIZON = 510
RING_Y = 562
INK = (16, 14, 22)

# Per area: sky stops (top, middle, horizon), the far land's kind and colour, the floor's near
# and far colours, and the light of its ring and torches.
AREAS = {
    "Area1": dict(sky=[(28, 44, 30), (58, 92, 52), (120, 156, 92)], land="peaks",
                  land_colour=(40, 70, 38), floor=((70, 84, 60), (112, 128, 90)),
                  light=(170, 240, 120)),
    "Area2": dict(sky=[(18, 30, 62), (58, 98, 150), (170, 206, 236)], land="crystals",
                  land_colour=(70, 110, 160), floor=((90, 112, 140), (160, 186, 210)),
                  light=(150, 220, 255)),
    "Area3": dict(sky=[(40, 14, 10), (120, 44, 20), (232, 120, 50)], land="peaks",
                  land_colour=(70, 30, 20), floor=((72, 46, 36), (122, 80, 56)),
                  light=(255, 170, 70)),
    "Area4": dict(sky=[(18, 10, 34), (58, 30, 90), (126, 84, 170)], land="spires",
                  land_colour=(44, 24, 70), floor=((56, 44, 78), (96, 78, 124)),
                  light=(200, 140, 255)),
    "AreaSpecial1": dict(sky=[(36, 8, 18), (100, 24, 48), (190, 80, 110)], land="arches",
                         land_colour=(70, 20, 40), floor=((80, 44, 54), (130, 84, 96)),
                         light=(255, 120, 160)),
    "AreaGlobalBoss": dict(sky=[(14, 6, 6), (70, 18, 10), (200, 70, 30)], land="spires",
                           land_colour=(40, 12, 8), floor=((54, 30, 26), (100, 56, 44)),
                           light=(255, 110, 50)),
    "AreaPractice": dict(sky=[(44, 48, 56), (96, 104, 116), (168, 176, 186)], land="arches",
                         land_colour=(70, 74, 84), floor=((96, 92, 84), (148, 142, 130)),
                         light=(240, 230, 200)),
}
# The areas in the order of the game's area list.
ORDER = ["Area1", "Area2", "Area3", "Area4", "AreaSpecial1", "AreaGlobalBoss", "AreaPractice"]


def _land(c, rng, kind, colour, base, top, depth):
    """A row of far shapes standing on `base`, reaching up to about `top`."""
    x = -40
    while x < W + 40:
        width = rng.randint(60, 130)
        height = rng.randint(int((base - top) * 0.5), base - top)
        peak = base - height
        if kind == "peaks":
            shape = c.polygon([(x, base), (x + width * rng.uniform(0.35, 0.65), peak), (x + width, base)])
        elif kind == "crystals":
            mid = x + width / 2
            shape = c.polygon([(mid - width * 0.22, base), (mid - width * 0.18, peak + 30), (mid, peak),
                               (mid + width * 0.18, peak + 30), (mid + width * 0.22, base)])
        elif kind == "spires":
            mid = x + width / 2
            shape = c.polygon([(mid - width * 0.16, base), (mid - width * 0.1, peak + 20), (mid, peak),
                               (mid + width * 0.1, peak + 20), (mid + width * 0.16, base)])
        else:  # arches: broken columns of an old arena
            shape = c.rect((x + width * 0.3, peak, x + width * 0.55, base))
            if rng.random() < 0.5:
                shape = c.rrect((x + width * 0.1, peak - 16, x + width * 0.75, peak + 8), 6)
                c.fill(shape, darken(colour, depth))
                shape = c.rect((x + width * 0.2, peak, x + width * 0.35, base))
                c.fill(shape, darken(colour, depth))
                shape = c.rect((x + width * 0.5, peak, x + width * 0.65, base))
        c.fill(shape, darken(colour, depth))
        x += int(width * rng.uniform(0.55, 0.9))


def _floor(c, near, far, light):
    """The stone floor from the horizon down, its flags in rows, and the ring under the lord."""
    c.fill(c.rect((0, HORIZON, W, H)), c.vgrad([(0, far), (1, near)], top=HORIZON, bottom=H))
    # Rows of flagstones, closer together towards the horizon.
    y, step, row = HORIZON + 8, 10, 0
    while y < H:
        c.fill(c.rect((0, y, W, y + 2)), darken(mix(near, far, 0.5), 0.35), 0.7)
        offset = 40 if row % 2 else 0
        for x in range(-offset, W, 80 + step * 2):
            c.fill(c.rect((x, y - step, x + 2, y)), darken(far, 0.3), 0.5)
        y += step
        step = int(step * 1.25) + 2
        row += 1
    # A soft band of haze where the floor meets the land.
    c.fill(c.rect((0, HORIZON - 30, W, HORIZON + 30)),
           c.vgrad([(0, lighten(far, 0.2) + (0,)), (0.5, lighten(far, 0.2) + (150,)),
                    (1, lighten(far, 0.2) + (0,))], top=HORIZON - 30, bottom=HORIZON + 30))
    # The ring of light where the lord stands.
    c.fill(c.ellipse((95, RING_Y - 45, W - 95, RING_Y + 45)),
           c.rgrad(W / 2, RING_Y, 180, [(0, light + (120,)), (0.7, light + (40,)), (1, light + (0,))]))
    ring = c.ellipse((120, RING_Y - 34, W - 120, RING_Y + 34))
    inner = c.ellipse((128, RING_Y - 28, W - 128, RING_Y + 28))
    c.fill(cut(ring, inner), light, 0.55)


def _background(area):
    look = AREAS[area]

    def draw():
        rng = random.Random("raid-area-" + area)
        c = Canvas(W, H, 1)
        top, middle, low = look["sky"]
        c.fill(c.rect((0, 0, W, HORIZON)), c.vgrad([(0, top), (0.6, middle), (1, low)], bottom=HORIZON))
        # A far glow in the sky, the area's light seen through haze.
        c.fill(c.rect((0, 0, W, HORIZON)), c.rgrad(W * 0.5, 200, 320, [(0, look["light"] + (60,)),
                                                                      (1, look["light"] + (0,))]))
        _land(c, rng, look["land"], look["land_colour"], HORIZON, 260, 0.0)
        _land(c, rng, look["land"], look["land_colour"], HORIZON + 10, 360, 0.35)
        near, far = look["floor"]
        _floor(c, near, far, look["light"])
        # The screen's top and bottom fall into shadow, so the bars and cards read over them.
        c.fill(c.rect((0, 0, W, 160)), c.vgrad([(0, INK + (200,)), (1, INK + (0,))], bottom=160))
        c.fill(c.rect((0, H - 220, W, H)), c.vgrad([(0, INK + (0,)), (1, INK + (210,))], top=H - 220, bottom=H))
        return c.result()

    return draw


def _torch(light):
    def draw(c):
        # An iron bracket on a post, a bowl and its flame.
        c.fill(c.rect((28, 70, 36, 160)), (54, 48, 56))
        c.fill(c.rect((18, 62, 46, 72)), (74, 66, 76))
        bowl = c.polygon([(10, 50), (54, 50), (46, 66), (18, 66)])
        c.fill(c.grow(bowl, 1), INK)
        c.fill(bowl, c.vgrad([(0, (130, 118, 110)), (1, (70, 62, 60))], top=50, bottom=66))
        c.fill(c.circle(32, 34, 30), c.rgrad(32, 34, 30, [(0, light + (160,)), (1, light + (0,))]))
        flame = c.polygon([(16, 52), (22, 30), (30, 38), (32, 6), (38, 30), (44, 24), (48, 52)])
        c.fill(flame, c.vgrad([(0, lighten(light, 0.5)), (1, light)], top=6, bottom=52))
        core = c.polygon([(24, 52), (30, 36), (34, 24), (38, 38), (42, 52)])
        c.fill(core, (255, 250, 230), 0.85)
    return draw


def looks():
    return [Look("Raid%sTorch" % area, (64, 160), _torch(AREAS[area]["light"]), ss=2) for area in ORDER]


PICTURES = [("Raid%sBG" % area, _background(area)) for area in ORDER]
