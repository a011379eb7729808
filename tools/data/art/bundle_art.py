"""The store bundles' own pictures, on the shop's sheet: per bundle its picture (the bundle tile,
the information panel and the portable shop), its icon (the banner, the home offer and the slot
rows) and, for a bundle that announces itself, its popup's picture and the popup banner's icon.
Each bundle is drawn in its kind's theme (starters, reward slots, daily deliveries, tri-folds,
the vault, the holiday bundles...) and in its own colour, with its tier or contents told apart
by what the picture holds, so no two bundles share a picture. Also the icons of the reward kinds
a bundle shows that the shop's other drawings lack."""
import importlib
import math

from .looks import INK, WHITE, bevel_box, coin, diamond, draw_emblem, round_face, shard, sparkle, star_points
from .paint import darken, lighten, mix
from .sheet import Look

shop_data = importlib.import_module("shop")

GEM = (70, 170, 250)
GOLD = (246, 196, 72)
PICTURE = (160, 120)
ICON = (96, 96)
POPUP = (256, 160)
BANNER_ICON = (64, 64)


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# ---- props: each drawn round (cx, cy) at scale k (1 is its size on a 96-texel icon) ----

def chest(c, cx, cy, k, base, trim, gems):
    """An open treasure chest with `gems` gems heaped in it."""
    w, h = 34 * k, 20 * k
    # The lid stands open behind the heap, its inside towards the viewer.
    bevel_box(c, (cx - w - 2 * k, cy - h * 1.6, cx + w + 2 * k, cy + 2 * k), 6 * k, darken(base, 0.25))
    c.fill(c.rect((cx - w + 2 * k, cy - h * 1.6 + 5 * k, cx + w - 2 * k, cy - h * 1.6 + 9 * k)), trim, 0.8)
    c.fill(c.ellipse((cx - w * 0.9, cy - h * 1.3, cx + w * 0.9, cy + h * 0.2)), (255, 236, 150), 0.7)
    for i in range(gems):
        col = i % 3
        row = i // 3
        diamond(c, cx + (col - 1) * 16 * k + (row % 2) * 8 * k, cy - 2 * k - row * 9 * k,
                18 * k, GEM)
    bevel_box(c, (cx - w, cy - 2 * k, cx + w, cy + h * 1.6), 6 * k, base, lip=2)
    c.fill(c.rect((cx - w, cy + 6 * k, cx + w, cy + 11 * k)), trim)
    round_face(c, cx, cy + 8 * k, 5 * k, trim, shadow=0)


def potion(c, cx, cy, k, colour):
    neck = c.rect((cx - 4 * k, cy - 20 * k, cx + 4 * k, cy - 8 * k))
    body = c.circle(cx, cy + 4 * k, 14 * k)
    c.fill(c.grow(neck, 2), INK)
    c.fill(c.grow(body, 2), INK)
    c.fill(neck, (220, 230, 240))
    c.fill(body, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.3))], cy - 10 * k, cy + 18 * k))
    c.fill(c.ellipse((cx - 9 * k, cy - 4 * k, cx - 2 * k, cy + 4 * k)), WHITE, 0.55)
    c.fill(c.rect((cx - 6 * k, cy - 24 * k, cx + 6 * k, cy - 19 * k)), (150, 100, 60))


def slot_card(c, cx, cy, k, colour, chosen):
    """A reward slot: a card with a question mark, or a gem once chosen."""
    bevel_box(c, (cx - 14 * k, cy - 19 * k, cx + 14 * k, cy + 19 * k), 5 * k, colour, lip=2)
    c.fill(c.rrect((cx - 10 * k, cy - 15 * k, cx + 10 * k, cy + 15 * k), 3 * k), lighten(colour, 0.45))
    if chosen:
        diamond(c, cx, cy, 16 * k, GEM)
        return
    mark = darken(colour, 0.35)
    c.fill(c.arc(cx, cy - 5 * k, 6 * k, 180, 80, 3.2 * k), mark)
    c.fill(c.line([(cx + 1 * k, cy + 1 * k), (cx, cy + 5 * k)], 3.2 * k), mark)
    c.fill(c.circle(cx, cy + 10 * k, 2 * k), mark)


def parcel(c, cx, cy, k, paper, ribbon):
    bevel_box(c, (cx - 20 * k, cy - 14 * k, cx + 20 * k, cy + 18 * k), 5 * k, paper, lip=2)
    c.fill(c.rect((cx - 3 * k, cy - 14 * k, cx + 3 * k, cy + 18 * k)), ribbon)
    c.fill(c.rect((cx - 20 * k, cy - 1 * k, cx + 20 * k, cy + 4 * k)), ribbon)
    for side in (-1, 1):
        loop = c.ellipse((cx + min(0, side * 12) * k, cy - 22 * k, cx + max(0, side * 12) * k, cy - 12 * k))
        c.fill(c.grow(loop, 1.5), INK)
        c.fill(loop, lighten(ribbon, 0.15))


def calendar(c, cx, cy, k, colour, days, marked):
    """A calendar page: `days` squares, the first `marked` of them ticked."""
    bevel_box(c, (cx - 22 * k, cy - 20 * k, cx + 22 * k, cy + 20 * k), 5 * k, (240, 240, 248), lip=1)
    c.fill(c.rrect((cx - 22 * k, cy - 20 * k, cx + 22 * k, cy - 10 * k), 5 * k, bottom=False), colour)
    for i in range(days):
        x = cx - 16 * k + (i % 4) * 10.5 * k
        y = cy - 5 * k + (i // 4) * 11 * k
        box = c.rrect((x - 3.5 * k, y - 3.5 * k, x + 3.5 * k, y + 3.5 * k), 1.2 * k)
        c.fill(box, colour if i < marked else (200, 204, 216))


def trifold(c, cx, cy, k, colour, filled):
    """Three folded panels, the first `filled` of them opened on a prize."""
    for i in range(3):
        x = cx + (i - 1) * 20 * k
        skew = (i - 1) * 3 * k
        panel = [(x - 9 * k - skew, cy - 22 * k), (x + 9 * k - skew, cy - 22 * k),
                 (x + 9 * k + skew, cy + 22 * k), (x - 9 * k + skew, cy + 22 * k)]
        shape = c.polygon(panel)
        c.fill(c.grow(shape, 2), INK)
        face = lighten(colour, 0.25) if i % 2 == 0 else darken(colour, 0.1)
        c.fill(shape, c.vgrad([(0, lighten(face, 0.2)), (1, darken(face, 0.2))], cy - 22 * k, cy + 22 * k))
        if i < filled:
            diamond(c, x, cy, 14 * k, GEM)
        else:
            c.fill(c.polygon(star_points(x, cy + 1 * k, 7 * k, 3 * k, 5)), GOLD)


def vault_door(c, cx, cy, k, colour):
    round_face(c, cx, cy, 30 * k, darken(colour, 0.15))
    c.fill(c.ring(cx, cy, 24 * k, 3 * k), lighten(colour, 0.35))
    for i in range(8):
        a = math.radians(i * 45)
        c.fill(c.circle(cx + math.cos(a) * 27 * k, cy + math.sin(a) * 27 * k, 2 * k), (200, 204, 216))
    for i in range(3):
        a = math.radians(i * 120 - 90)
        c.fill(c.line([(cx, cy), (cx + math.cos(a) * 15 * k, cy + math.sin(a) * 15 * k)], 4 * k),
               (220, 224, 232))
    round_face(c, cx, cy, 6 * k, (220, 224, 232), shadow=0)


def steps(c, cx, cy, k, colour, count):
    """A stair of boxes, each a step of the offer's sequence, a gem on the highest."""
    for i in range(count):
        x0 = cx - 30 * k + i * 20 * k
        top = cy + 18 * k - (i + 1) * 12 * k
        bevel_box(c, (x0, top, x0 + 18 * k, cy + 22 * k), 3 * k, lighten(colour, 0.1 * i), lip=1)
    last = cx - 30 * k + (count - 1) * 20 * k + 9 * k
    diamond(c, last, cy + 18 * k - count * 12 * k - 8 * k, 16 * k, GEM)


def soul_flame(c, cx, cy, k, colour):
    pts = [(cx, cy - 20 * k), (cx + 11 * k, cy - 2 * k), (cx + 9 * k, cy + 10 * k),
           (cx, cy + 15 * k), (cx - 9 * k, cy + 10 * k), (cx - 11 * k, cy - 2 * k)]
    flame = c.polygon(pts)
    c.glow(flame, 4 * k, lighten(colour, 0.4), 0.5)
    c.fill(c.grow(flame, 1.5), INK)
    c.fill(flame, c.vgrad([(0, lighten(colour, 0.55)), (1, colour)], cy - 20 * k, cy + 15 * k))
    c.fill(c.circle(cx - 3 * k, cy + 4 * k, 2 * k), WHITE)
    c.fill(c.circle(cx + 3 * k, cy + 4 * k, 2 * k), WHITE)


def present(c, cx, cy, k, paper, ribbon, tall):
    h = 24 if tall else 16
    bevel_box(c, (cx - 16 * k, cy - h * k, cx + 16 * k, cy + 18 * k), 3 * k, paper, lip=2)
    c.fill(c.rect((cx - 3 * k, cy - h * k, cx + 3 * k, cy + 18 * k)), ribbon)
    bevel_box(c, (cx - 19 * k, cy - (h + 7) * k, cx + 19 * k, cy - (h - 1) * k), 2 * k, lighten(paper, 0.15))
    c.fill(c.rect((cx - 3 * k, cy - (h + 7) * k, cx + 3 * k, cy - (h - 1) * k)), ribbon)
    for side in (-1, 1):
        loop = c.ellipse((cx + min(0, side * 11) * k, cy - (h + 14) * k, cx + max(0, side * 11) * k,
                          cy - (h + 6) * k))
        c.fill(c.grow(loop, 1.5), INK)
        c.fill(loop, ribbon)


def tree(c, cx, cy, k):
    for i, (w, y) in enumerate([(22, 14), (17, 2), (12, -10)]):
        tier = c.polygon([(cx, cy + (y - 16) * k), (cx + w * k, cy + y * k), (cx - w * k, cy + y * k)])
        c.fill(c.grow(tier, 1.5), INK)
        c.fill(tier, lighten((40, 140, 70), 0.08 * i))
    c.fill(c.rect((cx - 4 * k, cy + 14 * k, cx + 4 * k, cy + 22 * k)), (120, 80, 40))
    for x, y, col in [(-8, 8, (230, 60, 60)), (7, 4, GOLD), (-3, -4, (80, 150, 240)), (4, -14, (230, 60, 60))]:
        c.fill(c.circle(cx + x * k, cy + y * k, 2.5 * k), col)
    c.fill(c.polygon(star_points(cx, cy - 27 * k, 6 * k, 2.6 * k, 5)), GOLD)


def snowflake(c, cx, cy, r, opacity=0.85):
    for i in range(3):
        a = math.radians(i * 60)
        dx, dy = math.cos(a) * r, math.sin(a) * r
        c.fill(c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], max(1.0, r * 0.22)), WHITE, opacity)


def bauble(c, cx, cy, r, colour):
    ball = c.circle(cx, cy, r)
    c.fill(c.grow(ball, 1.5), INK)
    c.fill(ball, c.rgrad(cx - r * 0.3, cy - r * 0.3, r * 1.3, [(0, lighten(colour, 0.45)), (1, darken(colour, 0.3))]))
    c.fill(c.rect((cx - r * 0.3, cy - r * 1.3, cx + r * 0.3, cy - r * 0.85)), GOLD)


def crown(c, cx, cy, k):
    pts = [(cx - 22 * k, cy + 10 * k), (cx - 24 * k, cy - 12 * k), (cx - 11 * k, cy),
           (cx, cy - 18 * k), (cx + 11 * k, cy), (cx + 24 * k, cy - 12 * k), (cx + 22 * k, cy + 10 * k)]
    body = c.polygon(pts)
    c.fill(c.grow(body, 2), INK)
    c.fill(body, c.vgrad([(0, lighten(GOLD, 0.3)), (1, darken(GOLD, 0.25))], cy - 18 * k, cy + 10 * k))
    for x in (-11, 0, 11):
        c.fill(c.circle(cx + x * k, cy + 4 * k, 2.5 * k), (220, 50, 70) if x else GEM)


# ---- what each bundle shows: a scene drawn round a centre at a scale ----

def scene(bundle_id, colour):
    """The drawing of a bundle's contents: (draw(c, cx, cy, k), theme) by the bundle's kind."""
    trims = {"StarterBundle": (176, 120, 74), "StarterBundleMid": (190, 196, 210),
             "StarterBundleHigh": GOLD}
    if bundle_id in trims:
        gems = {"StarterBundle": 2, "StarterBundleMid": 4, "StarterBundleHigh": 6}[bundle_id]
        return (lambda c, x, y, k: chest(c, x, y + 4 * k, k, (150, 100, 58), trims[bundle_id], gems)), "starter"
    if bundle_id == "special1":
        def hoard(c, x, y, k):
            chest(c, x, y + 8 * k, k, (120, 70, 40), GOLD, 6)
            crown(c, x, y - 24 * k, 0.7 * k)
        return hoard, "special"
    if bundle_id == "PerkBundle":
        def potions(c, x, y, k):
            for i, col in enumerate([(220, 60, 70), (70, 120, 230), (120, 200, 80)]):
                potion(c, x + (i - 1) * 24 * k, y + (6 if i % 2 == 0 else 0) * k, k, col)
        return potions, "perks"
    if bundle_id == "RelicBundle":
        def relics(c, x, y, k):
            for dx, dy, s in [(-18, 8, 40), (16, 10, 36), (0, -10, 44)]:
                shard(c, x + dx * k, y + dy * k, s * k, (240, 96, 44))
        return relics, "relics"
    if bundle_id.startswith("ChooseBundle") or bundle_id == "ChooseSetBundle":
        slots = {"ChooseBundle1": 2, "ChooseBundle2": 3, "ChooseBundle3": 1, "ChooseSetBundle": 3}[bundle_id]

        def choose(c, x, y, k):
            if bundle_id == "ChooseSetBundle":
                draw_emblem(c, "armour", (x - 30 * k, y - 30 * k, x + 30 * k, y + 30 * k),
                            accent=GOLD, ow=2.0 * k)
                for i in range(slots):
                    slot_card(c, x + (i - 1) * 26 * k, y + 22 * k, 0.55 * k, lighten(colour, 0.2), False)
                return
            for i in range(slots):
                slot_card(c, x + (i - (slots - 1) / 2) * 30 * k, y, k, lighten(colour, 0.2), i == 0 and slots > 1)
        return choose, "slots"
    if bundle_id.startswith("DailyDelivery"):
        marked = {"DailyDeliveryPair1": 2, "DailyDeliveryPair2": 4, "DailyDeliverySingle": 7}[bundle_id]

        def delivery(c, x, y, k):
            calendar(c, x - 14 * k, y - 6 * k, 0.9 * k, colour, shop_data.DELIVERY_DAYS, marked)
            parcel(c, x + 18 * k, y + 14 * k, 0.75 * k, (184, 132, 74), lighten(colour, 0.2))
        return delivery, "delivery"
    if bundle_id.startswith("TriFold"):
        filled = int(bundle_id[-1]) + 1
        return (lambda c, x, y, k: trifold(c, x, y, k, colour, filled)), "trifold"
    if bundle_id == "DiamondVault":
        def vault(c, x, y, k):
            vault_door(c, x, y, k, colour)
            for dx in (-30, 30):
                diamond(c, x + dx * k, y + 24 * k, 16 * k, GEM)
        return vault, "vault"
    if bundle_id.startswith("SequenceBundle"):
        count = 2 + int(bundle_id[-1])
        return (lambda c, x, y, k: steps(c, x, y, k, colour, count + 1)), "sequence"
    if bundle_id == "ResourceOffer0":
        def resources(c, x, y, k):
            bevel_box(c, (x - 26 * k, y + 2 * k, x + 26 * k, y + 26 * k), 5 * k, (150, 110, 62), lip=2)
            for dx, s in [(-12, 30), (12, 28), (0, 34)]:
                shard(c, x + dx * k, y - 4 * k, s * k, (60, 200, 190))
        return resources, "resources"
    if bundle_id == "GorakSoulsBundle":
        def souls(c, x, y, k):
            for dx, dy, s in [(-20, 8, 0.8), (20, 8, 0.8), (0, -4, 1.1)]:
                soul_flame(c, x + dx * k, y + dy * k, s * k, (170, 90, 240))
        return souls, "souls"
    if bundle_id == "CustomPack1":
        def pack(c, x, y, k):
            draw_emblem(c, "shop_bag", (x - 26 * k, y - 28 * k, x + 26 * k, y + 26 * k), accent=GOLD, ow=2.0 * k)
            diamond(c, x + 22 * k, y + 20 * k, 18 * k, GEM)
        return pack, "custom"
    if bundle_id in shop_data.HOLIDAY_BUNDLES:
        tier = shop_data.HOLIDAY_BUNDLES.index(bundle_id)

        def holiday(c, x, y, k):
            if tier == 0:
                present(c, x, y + 8 * k, k, (200, 50, 60), (250, 220, 120), False)
                bauble(c, x + 26 * k, y - 14 * k, 7 * k, (60, 160, 90))
            elif tier == 1:
                tree(c, x - 12 * k, y + 2 * k, 1.1 * k)
                present(c, x + 22 * k, y + 16 * k, 0.6 * k, (230, 230, 240), (200, 50, 60), True)
            else:
                present(c, x - 16 * k, y + 14 * k, 0.7 * k, (200, 50, 60), GOLD, False)
                present(c, x + 16 * k, y + 10 * k, 0.85 * k, (40, 130, 80), (240, 240, 250), True)
                c.fill(c.polygon(star_points(x, y - 26 * k, 12 * k, 5 * k, 5)), GOLD)
        return holiday, "holiday"
    if bundle_id in shop_data.GIFTS:
        def gift(c, x, y, k):
            present(c, x, y + 8 * k, 1.05 * k, lighten(colour, 0.15), (250, 226, 140), True)
            c.fill(c.polygon(star_points(x + 26 * k, y - 24 * k, 9 * k, 4 * k, 5)), GOLD)
        return gift, "holiday" if bundle_id in shop_data.HOLIDAY_GIFTS else "special"
    if bundle_id in shop_data.MINIGAME_BUNDLES:
        tier = shop_data.MINIGAME_BUNDLES.index(bundle_id)

        def minigame(c, x, y, k):
            bevel_box(c, (x - 28 * k, y - 2 * k, x + 28 * k, y + 26 * k), 5 * k, colour, lip=2)
            diamond(c, x - 14 * k, y - 12 * k, 18 * k, GEM)
            if tier == 0:
                potion(c, x + 16 * k, y - 12 * k, k, (90, 200, 120))
            else:
                c.fill(c.polygon(star_points(x + 16 * k, y - 14 * k, 14 * k, 6 * k, 5)), GOLD)
        return minigame, "special"
    raise ValueError("no picture drawn for the bundle " + bundle_id)


def backdrop(c, w, h, colour, theme):
    """The picture's ground in the bundle's colour, with its theme's decoration."""
    face = c.rrect((2, 2, w - 2, h - 2), 12)
    c.fill(c.grow(face, 1), INK)
    c.fill(face, c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.4))], 2, h - 2))
    c.fill(c.ellipse((w * 0.2, h * 0.1, w * 0.8, h * 0.9)), lighten(colour, 0.5), 0.25)
    if theme == "holiday":
        for i, (x, y) in enumerate([(0.1, 0.2), (0.88, 0.16), (0.16, 0.78), (0.9, 0.72), (0.5, 0.1)]):
            snowflake(c, w * x, h * y, 5 + (i % 2) * 2)
    elif theme in ("starter", "special", "vault"):
        for x, y in [(0.12, 0.2), (0.86, 0.24), (0.8, 0.8)]:
            sparkle(c, w * x, h * y, 6)
    elif theme == "delivery":
        for i in range(4):
            c.fill(c.line([(w * 0.06, h * (0.3 + i * 0.12)), (w * 0.16, h * (0.3 + i * 0.12))], 2), WHITE, 0.4)
    elif theme == "slots":
        for x in (0.1, 0.9):
            c.fill(c.ring(w * x, h * 0.5, 6, 2), WHITE, 0.4)
    elif theme == "souls":
        for x, y in [(0.1, 0.3), (0.9, 0.4), (0.2, 0.8)]:
            c.fill(c.circle(w * x, h * y, 3), (220, 180, 255), 0.6)
    c.fill(c.ellipse((w * 0.18, h * 0.8, w * 0.82, h * 0.96)), darken(colour, 0.55), 0.5)


def picture(bundle_id, colour):
    draw_scene, theme = scene(bundle_id, colour)

    def draw(c):
        w, h = PICTURE
        backdrop(c, w, h, colour, theme)
        draw_scene(c, w / 2, h / 2 + 4, 1.25)
    return draw


def icon(bundle_id, colour):
    draw_scene, _ = scene(bundle_id, colour)

    def draw(c):
        bevel_box(c, (4, 4, 92, 92), 16, colour, lip=3)
        draw_scene(c, 48, 50, 1.0)
    return draw


def popup(bundle_id, colour):
    draw_scene, theme = scene(bundle_id, colour)

    def draw(c):
        w, h = POPUP
        backdrop(c, w, h, colour, theme)
        # Rays behind the contents: the popup announces the bundle.
        for i in range(12):
            a = math.radians(i * 30)
            tip = [(w / 2, h / 2), (w / 2 + math.cos(a - 0.12) * w, h / 2 + math.sin(a - 0.12) * w),
                   (w / 2 + math.cos(a + 0.12) * w, h / 2 + math.sin(a + 0.12) * w)]
            c.fill(c.polygon(tip), lighten(colour, 0.6), 0.12)
        draw_scene(c, w / 2, h / 2 + 6, 1.7)
    return draw


def banner_icon(bundle_id, colour):
    draw_scene, _ = scene(bundle_id, colour)

    def draw(c):
        round_face(c, 32, 32, 29, mix(colour, GOLD, 0.25))
        draw_scene(c, 32, 34, 0.55)
    return draw


# ---- the icons of the reward kinds a bundle shows, by the names the shop gives those kinds ----

def _plate(c, colour):
    round_face(c, 48, 48, 42, colour)


def _scroll(c, x, y, k):
    paper = (240, 224, 180)
    bevel_box(c, (x - 20 * k, y - 16 * k, x + 20 * k, y + 16 * k), 3 * k, paper)
    for end in (-1, 1):
        roll = c.ellipse((x - 24 * k, y + end * 16 * k - 5 * k, x + 24 * k, y + end * 16 * k + 5 * k))
        c.fill(c.grow(roll, 1.5), INK)
        c.fill(roll, darken(paper, 0.15))
    for i in range(3):
        c.fill(c.line([(x - 12 * k, y - 6 * k + i * 6 * k), (x + 12 * k, y - 6 * k + i * 6 * k)], 2 * k),
               (150, 110, 70))


def _key(c, x, y, k):
    bow = c.ring(x - 12 * k, y, 10 * k, 4 * k)
    stem = c.rect((x - 3 * k, y - 2.5 * k, x + 24 * k, y + 2.5 * k))
    teeth = c.rect((x + 14 * k, y, x + 18 * k, y + 10 * k))
    for part in (bow, stem, teeth):
        c.fill(c.grow(part, 1.5), INK)
    for part in (bow, stem, teeth):
        c.fill(part, GOLD)


def reward_icon(kind):
    """The icon of a reward kind as the bundle screens show it."""
    def emblem(colour, name, accent=GOLD):
        return lambda c: (_plate(c, colour), draw_emblem(c, name, (24, 24, 72, 72), accent=accent, ow=2.0))

    def on_plate(colour, prop):
        return lambda c: (_plate(c, colour), prop(c))

    return {
        "iconDiamond": lambda c: (diamond(c, 48, 50, 70, GEM), sparkle(c, 74, 22, 9)),
        "iconPet": emblem((90, 170, 90), "paw", WHITE),
        "iconSeasonalPet": emblem((150, 90, 210), "paw"),
        "iconEquipmentOutlined": emblem((70, 80, 110), "armour"),
        "iconHelperWeapon": emblem((150, 110, 70), "sword"),
        "iconPerk": emblem((220, 120, 40), "sun", WHITE),
        "IAPiconClanCrate": on_plate((60, 110, 170), lambda c: chest(c, 48, 52, 0.9, (150, 100, 58), (200, 204, 216), 3)),
        "SingleCard": on_plate((90, 130, 200), lambda c: slot_card(c, 48, 48, 1.3, (230, 120, 60), True)),
        "iconScroll": on_plate((120, 90, 60), lambda c: _scroll(c, 48, 48, 1.0)),
        "playerRaidXP": on_plate((60, 130, 210), lambda c: c.fill(c.polygon(star_points(48, 50, 30, 13, 4)), GOLD)),
        "iconAlchemyIngredient": on_plate((60, 140, 110), lambda c: potion(c, 48, 48, 1.5, (120, 220, 120))),
        "iconGorakSouls": on_plate((60, 30, 90), lambda c: soul_flame(c, 48, 50, 1.8, (170, 90, 240))),
        "iconGorakResearchPoints": on_plate((110, 60, 170), lambda c: c.fill(
            c.polygon(star_points(48, 50, 30, 14, 6)), (230, 200, 255))),
        "iconRewardBombKeyCurrency": on_plate((180, 70, 60), lambda c: _key(c, 44, 48, 1.2)),
        "iconMinigameQuestCurrency": on_plate((80, 120, 90), lambda c: coin(c, 48, 48, 30)),
    }[kind]


# The reward kinds' icons the shop had no drawing of (the others are the chests' and deals').
REWARD_ICONS = ["iconDiamond", "iconPet", "iconSeasonalPet", "iconEquipmentOutlined", "iconHelperWeapon",
                "iconPerk", "IAPiconClanCrate", "SingleCard", "iconScroll", "playerRaidXP",
                "iconAlchemyIngredient", "iconGorakSouls", "iconGorakResearchPoints",
                "iconRewardBombKeyCurrency", "iconMinigameQuestCurrency"]


# ---- the bundle tile's banner and feature badge ----

def banner_default_icon(c):
    """The banner's icon while a bundle has none of its own: a gift on a gold coin."""
    round_face(c, 48, 48, 42, GOLD)
    present(c, 48, 54, 1.1, (200, 60, 70), WHITE, False)
    sparkle(c, 74, 22, 9)


def banner_glow(c):
    """A soft white glow, tinted by the bundle's glow colour behind the banner's icon."""
    for i in range(12):
        r = 46 - i * 3.5
        c.fill(c.circle(48, 48, r), WHITE, 0.08 + i * 0.02)


def feature_badge(kind):
    """A feature badge: a burst with a star (any feature) or a seasonal egg."""
    def draw(c):
        c.fill(c.polygon(star_points(48, 48, 46, 36, 12)), INK)
        c.fill(c.polygon(star_points(48, 48, 43, 33, 12)), (250, 120, 40) if kind == "star" else (150, 90, 210))
        if kind == "star":
            c.fill(c.polygon(star_points(48, 48, 24, 10, 5)), GOLD)
        else:
            egg = c.ellipse((32, 22, 64, 74))
            c.fill(c.grow(egg, 2), INK)
            c.fill(egg, c.vgrad([(0, (250, 240, 220)), (1, (220, 190, 150))], 22, 74))
            for x, y in ((40, 40), (55, 52), (44, 62)):
                c.fill(c.circle(x, y, 4), (150, 90, 210))
        sparkle(c, 76, 20, 8)
    return draw


def looks():
    rows = [Look(name, ICON, reward_icon(name), ss=2) for name in REWARD_ICONS]
    rows.append(Look("BundleBannerDefaultIcon", ICON, banner_default_icon, ss=2))
    rows.append(Look("BundleBannerGlow", ICON, banner_glow, ss=2))
    # The feature badges' sheet tiles the tile asks for by their start frames.
    rows.append(Look("BundleFeatureIcon4", ICON, feature_badge("star"), ss=2))
    rows.append(Look("BundleFeatureIcon5", ICON, feature_badge("egg"), ss=2))
    for b in shop_data.BUNDLES:
        bundle_id, colour, popup_shown = b[0], hex_colour(b[15]), b[14]
        rows.append(Look(bundle_id, PICTURE, picture(bundle_id, colour), ss=2))
        rows.append(Look(bundle_id + "Icon", ICON, icon(bundle_id, colour), ss=2))
        if popup_shown:
            rows.append(Look(bundle_id + "Popup", POPUP, popup(bundle_id, colour), ss=2))
            rows.append(Look(bundle_id + "PopupBannerIcon", BANNER_ICON, banner_icon(bundle_id, colour), ss=2))
    return rows
