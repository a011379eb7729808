"""ShopCollection: the shop's diamond piles, the icons of what daily deals and chests sell, the
daily delivery's two pictures, crates in their three states, the crates' lids and bodies for
their tiles, the mystery chest, the bundles' pictures (art/bundle_art.py), the season passes,
the home screen's offer icons, the VIP badges and benefit icons, the shopkeeper, the diamond
vault's fills and its padlock, shut and open."""
from .looks import INK, WHITE, bevel_box, diamond, draw_emblem, round_face, shard, sparkle, star_points
from .paint import cut, darken, lighten, union
from . import bundle_art
from .sheet import Look
from .skills import ICON, PERKS, square_icon

NAME = "ShopCollection"
SHEET_WIDTH = 1024

GEM = (70, 170, 250)
CRATES = [("crate1", (160, 110, 62)), ("crate2", (120, 130, 150)), ("crate3", (214, 168, 52))]
# The tiles draw a crate from its lid and body, by kind.
CRATE_PARTS = [("Wood", (160, 110, 62)), ("Silver", (120, 130, 150)), ("Gold", (214, 168, 52))]


def pile(count):
    """A heap of `count` gems, more rows for the bigger packs."""
    def draw(c):
        rows = [1, 2, 3, 3, 4, 4][count - 1]
        placed = 0
        gems = [1, 2, 3, 5, 7, 10][count - 1]
        for row in range(rows):
            across = max(1, min(gems - placed, rows - row + 1))
            for i in range(across):
                x = 48 + (i - (across - 1) / 2) * (24 - rows * 3)
                y = 80 - row * 16
                diamond(c, x, y, 30 - rows * 2, GEM)
                placed += 1
        sparkle(c, 78, 22, 6 + count)
    return draw


def crate(base, state):
    """A crate: closed, its lid lifting with light inside, or open and glowing."""
    def draw(c):
        bevel_box(c, (10, 44, 86, 88), 8, base, lip=3)
        for x in (30, 48, 66):
            c.fill(c.rect((x - 2, 46, x + 2, 86)), darken(base, 0.3), 0.7)
        if state == "closed":
            bevel_box(c, (6, 30, 90, 50), 6, lighten(base, 0.15))
            round_face(c, 48, 46, 6, (250, 210, 80), shadow=0)
        elif state == "opening":
            c.fill(c.ellipse((18, 34, 78, 54)), (255, 236, 150), 0.8)
            bevel_box(c, (4, 14, 88, 32), 6, lighten(base, 0.15))
            sparkle(c, 48, 40, 10)
        else:
            c.fill(c.ellipse((10, 20, 86, 58)), (255, 240, 170), 0.85)
            bevel_box(c, (2, 4, 40, 20), 5, lighten(base, 0.15))
            diamond(c, 48, 36, 26, GEM)
            sparkle(c, 28, 24, 8)
            sparkle(c, 70, 28, 7)
    return draw


def crate_lid(base):
    def draw(c):
        bevel_box(c, (4, 10, 92, 38), 7, lighten(base, 0.15), lip=2)
        round_face(c, 48, 32, 7, (250, 210, 80), shadow=0)
    return draw


def crate_body(base):
    def draw(c):
        bevel_box(c, (8, 4, 88, 60), 8, base, lip=3)
        for x in (30, 48, 66):
            c.fill(c.rect((x - 2, 6, x + 2, 58)), darken(base, 0.3), 0.7)
    return draw


def crate_inside(base):
    def draw(c):
        c.fill(c.ellipse((8, 8, 88, 40)), darken(base, 0.45))
        c.fill(c.ellipse((20, 12, 76, 34)), (255, 236, 150), 0.7)
    return draw



def season_pass(super_pass):
    """A ticket with a star: gold for the super pass."""
    base = (236, 176, 40) if super_pass else (96, 140, 220)

    def draw(c):
        bevel_box(c, (6, 22, 90, 74), 10, base, lip=3)
        for y in (34, 48, 62):
            c.fill(c.circle(6, y, 4), darken(base, 0.4))
            c.fill(c.circle(90, y, 4), darken(base, 0.4))
        draw_emblem(c, "trophy", (30, 26, 66, 70), accent=lighten(base, 0.35), ow=1.8)
        if super_pass:
            sparkle(c, 20, 18, 8)
            sparkle(c, 78, 20, 7)
    return draw


def mystery_chest(c):
    bevel_box(c, (10, 40, 86, 88), 10, (96, 60, 150), lip=3)
    bevel_box(c, (6, 26, 90, 46), 8, (130, 84, 190))
    draw_emblem(c, "chest", (30, 44, 66, 80), accent=(250, 200, 60), ow=1.8)
    sparkle(c, 20, 22, 8)
    sparkle(c, 80, 30, 6)



def offer(base, emblem, accent):
    def draw(c):
        round_face(c, 48, 48, 42, base)
        draw_emblem(c, emblem, (20, 20, 76, 76), accent=accent, ow=2.2, shadow=0.35)
    return draw


def vip_badge(on):
    base = (255, 184, 0) if on else (99, 99, 127)
    rim = (255, 209, 0) if on else (128, 128, 149)

    def draw(c):
        round_face(c, 48, 48, 42, rim)
        round_face(c, 48, 48, 32, base, shadow=0)
        c.fill(c.polygon([(32, 40), (48, 64), (64, 40), (56, 46), (48, 32), (40, 46)]),
               WHITE if on else (216, 216, 227))
    return draw


BENEFITS = [("VIPBenefitAutoUpgrade", "up_arrow"), ("VIPBenefitSkipAds", "film"),
            ("VIPBenefitFairy", "fairy_wings"), ("VIPBenefitDiscount", "coin_bag"),
            ("VIPBenefitEggs", "egg"), ("VIPBenefitArtifacts", "amulet")]


def benefit(emblem, grey):
    base = (112, 116, 128) if grey else (236, 146, 44)

    def draw(c):
        round_face(c, 32, 32, 28, base)
        draw_emblem(c, emblem, (14, 14, 50, 50), accent=base, ow=1.8, shadow=0.3)
    return draw


def shopkeeper(c):
    # A round-faced merchant in a green cap, behind his counter.
    bevel_box(c, (8, 96, 120, 124), 6, (150, 100, 60))
    round_face(c, 64, 58, 36, (244, 200, 160), shine=0.2)
    c.fill(c.ellipse((30, 14, 98, 44)), (60, 150, 80))
    c.fill(c.rect((26, 34, 102, 42)), (40, 120, 64))
    for x in (50, 78):
        c.fill(c.circle(x, 58, 4), (40, 30, 40))
    c.fill(c.ellipse((48, 70, 80, 84)), (180, 80, 70))
    diamond(c, 104, 88, 22, GEM)


def vault_fill(level):
    def draw(c):
        bevel_box(c, (8, 8, 88, 88), 12, (60, 80, 110), lip=3)
        c.fill(c.rect((16, 16, 80, 80)), (30, 40, 60))
        top = 80 - level * 16
        if level:
            c.fill(c.rect((16, top, 80, 80)), GEM, 0.85)
            for i in range(level):
                diamond(c, 30 + (i % 3) * 18, 76 - i * 12, 16, lighten(GEM, 0.1))
        round_face(c, 48, 48, 8, (200, 200, 210), shadow=0)
    return draw


def vault_lock(shut):
    """The vault's padlock: shut below the purchase threshold, its shackle lifted and turned
    aside from it on."""
    def draw(c):
        # The shackle: a band over the body, or raised and swung to one side.
        lift, shift = (0, 0) if shut else (10, 8)
        shackle = cut(c.ring(32 + shift, 26 - lift, 14, 5), c.rect((0, 26 - lift, 64, 64)))
        shackle = union(shackle, c.rect((18 + shift, 26 - lift, 23 + shift, 34 - lift)))
        if shut:
            shackle = union(shackle, c.rect((41, 26, 46, 34)))
        c.fill(c.grow(shackle, 2), INK)
        c.fill(shackle, (206, 210, 222))
        body = c.rrect((12, 30, 52, 60), 6)
        c.fill(c.grow(body, 2), INK)
        gold = (236, 188, 60) if shut else (120, 206, 110)
        c.fill(body, c.vgrad([(0, lighten(gold, 0.25)), (1, darken(gold, 0.25))], top=30, bottom=60))
        c.fill(c.circle(32, 42, 4), INK)
        c.fill(c.rect((30.5, 42, 33.5, 52)), INK)
    return draw


def badge(base, emblem, accent):
    """A round badge with an emblem: what a deal or a chest row sells."""
    def draw(c):
        round_face(c, 48, 48, 42, base)
        draw_emblem(c, emblem, (22, 22, 74, 74), accent=accent, ow=2.0, shadow=0.35)
    return draw


def star_badge(base, points, inner=0.45):
    def draw(c):
        round_face(c, 48, 48, 42, darken(base, 0.35))
        c.fill(c.polygon(star_points(48, 50, 34, 34 * inner, points)), base)
        sparkle(c, 70, 24, 7)
    return draw


def card(base, mark):
    """A raid card face up: its frame in the kind's colour and its mark in the middle."""
    def draw(c):
        bevel_box(c, (18, 6, 78, 90), 8, base, lip=2)
        c.fill(c.rect((26, 16, 70, 62)), lighten(base, 0.45))
        if mark == "star":
            c.fill(c.polygon(star_points(48, 40, 18, 8, 5)), darken(base, 0.2))
        elif mark == "question":
            round_face(c, 48, 40, 12, darken(base, 0.2), shadow=0)
        else:
            diamond(c, 48, 40, 22, darken(base, 0.1))
        c.fill(c.rect((26, 68, 70, 80)), lighten(base, 0.25))
    return draw


def gem(c):
    diamond(c, 48, 50, 72)
    sparkle(c, 74, 22, 9)


def shards(colour):
    def draw(c):
        shard(c, 36, 56, 50, colour)
        shard(c, 62, 44, 44, lighten(colour, 0.15))
        sparkle(c, 76, 20, 7)
    return draw


def egg(colour, level_five):
    def draw(c):
        c.fill(c.ellipse((24, 12, 72, 86)), colour)
        c.fill(c.ellipse((32, 22, 48, 44)), lighten(colour, 0.4), 0.7)
        if level_five:
            c.fill(c.polygon(star_points(70, 74, 16, 7, 5)), (250, 210, 70))
    return draw


def delivery_day(day):
    """The daily delivery's pictures: a heap of gems today, a dated parcel every day after."""
    def draw(c):
        if day == 1:
            for i, (x, y) in enumerate([(34, 70), (62, 70), (48, 48)]):
                diamond(c, x, y, 34 - i * 2, GEM)
            sparkle(c, 76, 22, 9)
        else:
            bevel_box(c, (14, 34, 82, 88), 8, (184, 132, 74), lip=3)
            c.fill(c.rect((44, 34, 52, 88)), (230, 70, 70))
            c.fill(c.rect((14, 54, 82, 62)), (230, 70, 70))
            bevel_box(c, (26, 8, 70, 32), 6, (240, 240, 250))
            c.fill(c.rect((26, 8, 70, 16)), (230, 70, 70))
            diamond(c, 48, 24, 12, GEM)
    return draw


# What a daily deal or a chest's row shows, by the names the shop's screens ask for.
ITEM_ICONS = [
    ("diamond", gem),
    ("ChestWeapon", badge((120, 130, 150), "sword", (250, 204, 70))),
    ("ShopSkillPoint", star_badge((236, 64, 64), 5)),
    ("RaidWildcard", card((250, 120, 60), "star")),
    ("iconRaidWildcard", card((250, 120, 60), "star")),
    ("ShopRelic", shards((240, 96, 44))),
    ("iconEquipmentShards", shards((60, 200, 190))),
    ("shard", shards((168, 88, 232))),
    ("ChestEquipCommon", badge((130, 140, 150), "armour", (220, 220, 230))),
    ("ChestEquipRare", badge((60, 120, 220), "armour", (160, 200, 250))),
    ("ChestEquipLegendary", badge((232, 150, 40), "armour", (250, 220, 120))),
    ("ChestSkillPoint", star_badge((236, 64, 64), 5)),
    ("ChestEgg", egg((240, 226, 196), False)),
    ("ChestEgg5", egg((240, 226, 196), True)),
    ("SeasonalChestEgg", egg((170, 120, 230), False)),
    ("SeasonalChestEgg5", egg((170, 120, 230), True)),
    ("ChestRelic", shards((240, 96, 44))),
    ("ChestSeasonalRelics", shards((168, 88, 232))),
    ("BasicCard", card((120, 150, 120), "gem")),
    ("SpecialCard", card((150, 90, 200), "gem")),
    ("RandomCard", card((110, 110, 130), "question")),
    ("FortuneScroll", badge((150, 100, 60), "chain_link", (250, 220, 150))),
]


def value_sticker(c):
    """The red sticker a bundle's value stands on: a white rim, a shine along its top."""
    box = c.rrect((5, 4, 115, 66), 14)
    c.shadow(box, dy=2, blur=3, opacity=0.45)
    c.fill(c.grow(box, 2), (255, 255, 255))
    c.fill(box, c.vgrad([(0, (242, 76, 96)), (1, (168, 26, 50))], top=4, bottom=66))
    c.fill(c.rrect((12, 8, 108, 22), 7), (255, 255, 255), 0.25)


def looks():
    # Named like the store's packs, as the diamond rows look their pictures up.
    rows = [Look("diamonds%d" % n, (96, 96), pile(n)) for n in range(1, 7)]
    rows += [Look(name, (96, 96), draw) for name, draw in ITEM_ICONS]
    # The perks a chest holds, as the skills draw them.
    rows += [Look(name, (ICON, ICON), square_icon(colour, symbol)) for name, colour, symbol in PERKS
             if name not in ("ClanMakeItRain", "VideoAllDamage")]
    rows += [Look("DailyDeliveryStarterBundle%d" % d, (96, 96), delivery_day(d)) for d in (1, 2)]
    for name, base in CRATES:
        for state in ("closed", "opening", "open"):
            rows.append(Look("%s_%s" % (name, state), (96, 96), crate(base, state)))
    for kind, base in CRATE_PARTS:
        rows.append(Look(kind + "ChestTop", (96, 48), crate_lid(base)))
        rows.append(Look(kind + "ChestBot", (96, 64), crate_body(base)))
    rows.append(Look("ChestMiddleSilver", (96, 48), crate_inside(CRATE_PARTS[1][1])))
    rows.append(Look("mystery_chest", (96, 96), mystery_chest))
    rows.append(Look("SeasonPassIcon", (96, 96), season_pass(False)))
    rows.append(Look("SuperSeasonPassIcon", (96, 96), season_pass(True)))
    rows += bundle_art.looks()
    rows += [
        Look("offer_complete_set", (96, 96), offer((70, 146, 232), "armour", (250, 204, 70))),
        Look("offer_trifold", (96, 96), offer((222, 66, 124), "gift", (250, 204, 70))),
        Look("offer_diamond_vault", (96, 96), offer((44, 120, 180), "shield", (120, 200, 250))),
        Look("offer_custom_bundle", (96, 96), offer((92, 182, 64), "shop_bag", (250, 204, 70))),
        Look("IconVIPBadgeOn", (96, 96), vip_badge(True)),
        Look("IconVIPBadgeOff", (96, 96), vip_badge(False)),
        Look("shopkeeper", (128, 128), shopkeeper),
        Look("valueSticker", (120, 72), value_sticker, 20),
    ]
    for name, emblem in BENEFITS:
        rows.append(Look(name, (64, 64), benefit(emblem, False)))
        rows.append(Look(name + "_GreyScale", (64, 64), benefit(emblem, True)))
    rows += [Look("vaultFill%d" % n, (96, 96), vault_fill(n)) for n in range(4)]
    rows += [Look("vaultLocked", (64, 64), vault_lock(True)),
             Look("vaultUnlocked", (64, 64), vault_lock(False))]
    rows += row_looks()
    return rows


# The video chests' row plates (sliced), by chest type; the free chest's is the first plate.
ROW_PLATES = [("itemBackground1", (64, 150, 84)), ("itemBackground_AdChest", (56, 96, 170)),
              ("itemBackground_AdChestDiamonds", (40, 130, 160)),
              ("itemBackground_AdChestPets", (120, 130, 60)),
              ("itemBackground_AdChestFree", (64, 150, 84))]
# The social rows' icons: the community links and the rating, drawn as generic emblems.
SOCIAL = [("PerkReddit", (236, 96, 44), "megaphone"), ("PerkDiscord", (96, 100, 220), "person"),
          ("PerkRateGame", (236, 176, 48), None)]


def row_plate(colour):
    def draw(c):
        face = c.rrect((2, 2, 62, 62), 12)
        c.fill(face, darken(colour, 0.45))
        c.fill(c.rrect((5, 5, 59, 59), 9),
               c.vgrad([(0, darken(colour, 0.15)), (1, darken(colour, 0.55))], top=5, bottom=59))
    return draw


def row_looks():
    out = [Look(name, (64, 64), row_plate(colour), border=18) for name, colour in ROW_PLATES]
    for name, colour, emblem in SOCIAL:
        out.append(Look(name, (96, 96), badge(colour, emblem, WHITE) if emblem
                        else star_badge(colour, 5)))
    return out
