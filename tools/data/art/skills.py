"""SkillCollection: the spells' round battle buttons and square icons, the perk and passive skill
icons, the faces of the perk and passive buttons, and the small icons their texts name inline.

A spell has one picture in two frames: "ActiveSkill<Id>" (round, for the battle screen's button)
and its square icon (for rows and the spell selection). Each picture is a symbol drawn in white
over a coloured field, so the eleven spells read apart by colour first and shape second.
"""
from .emblems import EMBLEMS, Box
from .looks import WHITE, bevel_box, coin, paint_emblem, round_face, star_points
from .paint import cut, darken, intersect, rotate_points, union
from .sheet import Look

NAME = "SkillCollection"
SHEET_WIDTH = 1024
ICON = 96
LIGHT = (WHITE, (214, 222, 236))


# ---- symbols: each (c, box) -> (body, accent), as the emblems are ----

def _flame(c, b, x, y, s):
    return c.polygon(b.pts([(x, y - s), (x + s * 0.55, y - s * 0.1), (x + s * 0.45, y + s * 0.55),
                            (x, y + s * 0.75), (x - s * 0.45, y + s * 0.55), (x - s * 0.55, y - s * 0.1),
                            (x - s * 0.2, y - s * 0.35)]))


def fire_sword(c, box):
    b = Box(box)
    body, fuller = EMBLEMS["sword"](c, box)
    flames = union(_flame(c, b, 0.26, 0.66, 0.16), _flame(c, b, 0.74, 0.36, 0.14))
    return union(body, flames), union(fuller, c.shrink(flames, b.r(0.05)))


def war_cry(c, box):
    return EMBLEMS["megaphone"](c, box)


def deadly_strike(c, box):
    b = Box(box)
    star = c.polygon(star_points(*b.p(0.5, 0.5), b.r(0.48), b.r(0.18), 8, turn=-90))
    core = c.circle(*b.p(0.5, 0.5), b.r(0.12))
    return star, core


def shadow_clone(c, box):
    b = Box(box)
    back, _ = EMBLEMS["person"](c, b.box(0.28, 0.02, 1.0, 0.74))
    front, _ = EMBLEMS["person"](c, b.box(0.0, 0.26, 0.72, 0.98))
    return union(back, front), cut(back, c.grow(front, b.r(0.04)))


def heavenly_strike(c, box):
    b = Box(box)
    bolt = c.polygon(b.pts([(0.58, 0.02), (0.22, 0.52), (0.46, 0.52), (0.36, 0.98), (0.80, 0.40),
                            (0.55, 0.40), (0.72, 0.02)]))
    ground = c.rrect(b.box(0.12, 0.88, 0.88, 0.98), b.r(0.04))
    return union(bolt, ground), ground


def midas(c, box):
    b = Box(box)
    palm = c.rrect(b.box(0.22, 0.40, 0.78, 0.96), b.r(0.16))
    fingers = [c.rrect(b.box(x, 0.12 + dy, x + 0.12, 0.6), b.r(0.06))
               for x, dy in ((0.24, 0.08), (0.38, 0.0), (0.52, 0.02), (0.66, 0.1))]
    thumb = c.polygon(rotate_points(b.pts([(0.74, 0.58), (0.88, 0.58), (0.88, 0.82), (0.74, 0.82)]),
                                    -30, b.p(0.78, 0.7)))
    body = union(palm, thumb, *fingers)
    return body, c.circle(*b.p(0.5, 0.7), b.r(0.14))


def dual_pet(c, box):
    b = Box(box)
    left, _ = EMBLEMS["paw"](c, b.box(0.0, 0.0, 0.62, 0.62))
    right, _ = EMBLEMS["paw"](c, b.box(0.38, 0.38, 1.0, 1.0))
    return union(left, right), None


def stream_of_blades(c, box):
    b = Box(box)
    parts = []
    for x in (0.2, 0.5, 0.8):
        parts.append(c.polygon(b.pts([(x, 0.04), (x + 0.07, 0.18), (x + 0.07, 0.66), (x - 0.07, 0.66),
                                      (x - 0.07, 0.18)])))
        parts.append(c.rrect(b.box(x - 0.13, 0.66, x + 0.13, 0.72), b.r(0.02)))
        parts.append(c.rect(b.box(x - 0.035, 0.72, x + 0.035, 0.92)))
    body = union(*parts)
    return body, c.rect(b.box(0.0, 0.66, 1.0, 0.72))


def thunder_volley(c, box):
    b = Box(box)
    cloud, _ = EMBLEMS["cloud"](c, b.box(0.04, 0.0, 0.96, 0.7))
    bolt = c.polygon(b.pts([(0.52, 0.42), (0.34, 0.72), (0.48, 0.72), (0.40, 1.0), (0.66, 0.64),
                            (0.52, 0.64), (0.62, 0.42)]))
    return union(cloud, bolt), bolt


def twilight_fairy(c, box):
    b = Box(box)
    wings, detail = EMBLEMS["fairy_wings"](c, box)
    moon = cut(c.circle(*b.p(0.5, 0.2), b.r(0.16)), c.circle(*b.p(0.58, 0.15), b.r(0.14)))
    return union(wings, moon), detail


def golden_missile(c, box):
    b = Box(box)
    shape = b.pts([(0.5, 0.02), (0.64, 0.2), (0.64, 0.68), (0.82, 0.86), (0.64, 0.82), (0.58, 0.94),
                   (0.42, 0.94), (0.36, 0.82), (0.18, 0.86), (0.36, 0.68), (0.36, 0.2)])
    centre = b.p(0.5, 0.5)
    body = c.polygon(rotate_points(shape, 45, centre))
    window = c.circle(*rotate_points([b.p(0.5, 0.34)], 45, centre)[0], b.r(0.07))
    return body, window


def mana_drop(c, box):
    b = Box(box)
    drop = union(c.polygon(b.pts([(0.5, 0.02), (0.78, 0.5), (0.22, 0.5)])),
                 c.circle(*b.p(0.5, 0.62), b.r(0.3)))
    return drop, c.ellipse(b.box(0.34, 0.5, 0.46, 0.72))


SPELLS = [
    # (id, square name, round name, field colour, symbol)
    ("TapBoost", "fireSkillSquare", "ActiveSkillTapBoost", (226, 84, 40), fire_sword),
    ("HelperBoost", "helperdmgSkillSquare", "ActiveSkillHelperBoost", (232, 168, 40), war_cry),
    ("CritBoost", "critSkillSquare", "ActiveSkillCritBoost", (200, 52, 96), deadly_strike),
    ("ShadowClone", "shadowSkillSquare", "ActiveSkillShadowClone", (72, 70, 132), shadow_clone),
    ("BurstDamage", "jumpatkSkillSquare", "ActiveSkillBurstDamage", (60, 150, 230), heavenly_strike),
    ("HandOfMidas", "midasSkillSquare", "ActiveSkillHandMidas", (214, 170, 30), midas),
    ("DualPet", "DualPetSkillSquare", "ActiveSkillDualPet", (70, 170, 90), dual_pet),
    ("StreamOfBlades", "streamOfBladesSkillSquare", "ActiveSkillStreamOfBlades", (40, 160, 160),
     stream_of_blades),
    ("ThunderVolley", "ThunderVolleySkillSquare", "ActiveSkillThunderVolley", (86, 96, 200),
     thunder_volley),
    ("TwilightFairy", "TwilightFairySkillSquare", "ActiveSkillTwilightFairy", (150, 84, 200),
     twilight_fairy),
    ("GoldenMissile", "GoldenMissileSkillSquare", "ActiveSkillGoldenMissile", (196, 120, 36),
     golden_missile),
]


# ---- perk symbols ----

def make_it_rain(c, box):
    b = Box(box)
    cloud, _ = EMBLEMS["cloud"](c, b.box(0.04, 0.0, 0.96, 0.62))
    drops = [c.circle(*b.p(x, y), b.r(0.09)) for x, y in ((0.26, 0.78), (0.5, 0.9), (0.74, 0.76))]
    return union(cloud, *drops), union(*drops)


def mana_potion(c, box):
    b = Box(box)
    flask = union(c.circle(*b.p(0.5, 0.66), b.r(0.3)), c.rect(b.box(0.4, 0.14, 0.6, 0.44)))
    cork = c.rrect(b.box(0.36, 0.04, 0.64, 0.16), b.r(0.03))
    liquid = intersect(c.circle(*b.p(0.5, 0.66), b.r(0.26)), c.rect(b.box(0, 0.6, 1, 1)))
    return union(flask, cork), liquid


def doom(c, box):
    b = Box(box)
    skull = union(c.circle(*b.p(0.5, 0.42), b.r(0.36)), c.rrect(b.box(0.3, 0.56, 0.7, 0.92), b.r(0.08)))
    eyes = union(c.circle(*b.p(0.36, 0.44), b.r(0.09)), c.circle(*b.p(0.64, 0.44), b.r(0.09)),
                 c.polygon(b.pts([(0.5, 0.58), (0.45, 0.68), (0.55, 0.68)])),
                 c.rect(b.box(0.44, 0.8, 0.47, 0.92)), c.rect(b.box(0.53, 0.8, 0.56, 0.92)))
    return skull, eyes


def clan_crate(c, box):
    return EMBLEMS["chest"](c, box)


def power_of_swipe(c, box):
    b = Box(box)
    arcs = union(c.arc(*b.p(0.18, 0.92), b.r(0.7), -75, -5, b.r(0.1)),
                 c.arc(*b.p(0.18, 0.92), b.r(0.46), -80, 0, b.r(0.08)))
    tip = c.polygon(b.pts([(0.9, 0.6), (0.98, 0.92), (0.72, 0.78)]))
    return union(arcs, tip), None


def double_damage(c, box):
    b = Box(box)
    left, lf = EMBLEMS["sword"](c, b.box(-0.1, 0.0, 0.8, 0.9))
    right, rf = EMBLEMS["sword"](c, b.box(0.2, 0.0, 1.1, 0.9))
    right = right.transpose(0)  # mirrored: the two blades cross
    return union(left, right), union(lf, rf.transpose(0))


def video_all_damage(c, box):
    return EMBLEMS["film"](c, box)


PERKS = [
    ("MakeItRain", (232, 178, 40), make_it_rain),
    ("ManaPotion", (50, 120, 220), mana_potion),
    ("Doom", (110, 46, 120), doom),
    ("ClanMakeItRain", (170, 110, 50), clan_crate),
    ("PowerOfSwipe", (40, 170, 190), power_of_swipe),
    ("DoubleDamage", (210, 60, 50), double_damage),
    ("VideoAllDamage", (90, 90, 110), video_all_damage),
]


# ---- passive skill symbols: a symbol of what levels them, leaping forward ----

def _leap(c, b):
    return c.polygon(b.pts([(0.62, 0.7), (0.98, 0.84), (0.62, 0.98)]))


def with_leap(symbol):
    def draw(c, box):
        b = Box(box)
        body, accent = symbol(c, b.box(0.0, 0.0, 0.8, 0.8))
        return union(body, _leap(c, b)), accent
    return draw


def raid_card(c, box):
    b = Box(box)
    card = c.rrect(b.box(0.2, 0.06, 0.8, 0.94), b.r(0.08))
    star = c.polygon(star_points(*b.p(0.5, 0.5), b.r(0.2), b.r(0.08), 5))
    return card, star


def ship(c, box):
    b = Box(box)
    hull = c.polygon(b.pts([(0.06, 0.6), (0.94, 0.6), (0.78, 0.86), (0.22, 0.86)]))
    sail = c.polygon(b.pts([(0.5, 0.08), (0.82, 0.52), (0.5, 0.52)]))
    mast = c.rect(b.box(0.46, 0.06, 0.52, 0.62))
    return union(hull, sail, mast), c.rect(b.box(0.06, 0.66, 0.94, 0.7))


def staff(c, box):
    b = Box(box)
    rod = c.polygon(rotate_points(b.pts([(0.46, 0.3), (0.54, 0.3), (0.54, 1.0), (0.46, 1.0)]), 25,
                                  b.p(0.5, 0.6)))
    orb = c.circle(*b.p(0.42, 0.24), b.r(0.2))
    return union(rod, orb), c.circle(*b.p(0.38, 0.2), b.r(0.07))


def less_monsters(c, box):
    b = Box(box)
    head, detail = EMBLEMS["alien_head"](c, b.box(0.0, 0.1, 0.8, 0.9))
    bar = c.rrect(b.box(0.62, 0.04, 0.98, 0.18), b.r(0.04))
    return union(head, bar), detail


def silent_march(c, box):
    b = Box(box)
    moon = cut(c.circle(*b.p(0.46, 0.5), b.r(0.42)), c.circle(*b.p(0.64, 0.38), b.r(0.36)))
    stars = union(*[c.polygon(star_points(*b.p(x, y), b.r(r), b.r(r * 0.4), 4))
                    for x, y, r in ((0.74, 0.2, 0.1), (0.86, 0.52, 0.07), (0.66, 0.78, 0.06))])
    return union(moon, stars), stars


def dagger(c, box):
    b = Box(box)
    blade = c.polygon(b.pts([(0.5, 0.02), (0.6, 0.2), (0.6, 0.64), (0.4, 0.64), (0.4, 0.2)]))
    guard = c.rrect(b.box(0.24, 0.64, 0.76, 0.72), b.r(0.03))
    grip = c.rect(b.box(0.45, 0.72, 0.55, 0.96))
    centre = b.p(0.5, 0.5)
    body = union(blade, guard, grip)
    return body.rotate(-45, center=(centre[0] * c.ss, centre[1] * c.ss)), None


def alchemist(c, box):
    return mana_potion(c, box)


PASSIVES = [
    ("RaidCardPower", (180, 70, 60), raid_card),
    ("PetSplashSkip", (70, 160, 80), with_leap(lambda c, box: EMBLEMS["paw"](c, box))),
    ("ClanShipSplashSkip", (50, 110, 170), with_leap(ship)),
    ("SorcererSplashSkip", (120, 80, 190), with_leap(staff)),
    ("LessMonsters", (90, 140, 60), less_monsters),
    ("SilentMarch", (40, 50, 110), silent_march),
    ("DaggerSplashSkip", (60, 150, 150), with_leap(dagger)),
    ("AlchemistSplashSkip", (190, 130, 40), with_leap(alchemist)),
]


# ---- frames ----

def square_icon(base, symbol):
    def draw(c):
        face, _ = bevel_box(c, (3, 3, ICON - 3, ICON - 3), 16, base, lip=3, shine=0.3)
        c.fill(face, c.rgrad(ICON / 2, ICON * 0.42, ICON * 0.5,
                             [(0, (255, 255, 255, 70)), (1, (255, 255, 255, 0))]))
        body, accent = symbol(c, (20, 16, ICON - 20, ICON - 24))
        paint_emblem(c, body, accent, LIGHT, accent=darken(base, 0.2))
    return draw


def round_icon(base, symbol):
    def draw(c):
        round_face(c, ICON / 2, ICON / 2, ICON / 2 - 3, base)
        body, accent = symbol(c, (24, 22, ICON - 24, ICON - 26))
        paint_emblem(c, body, accent, LIGHT, accent=darken(base, 0.2))
    return draw


def big_button(base):
    def draw(c):
        bevel_box(c, (3, 3, 157, 69), 20, base, lip=5)
    return draw


BUTTONS = {
    "buttonGreenBig": (98, 190, 68),
    "buttonBlueBig": (66, 138, 232),
    "goldButtonBig": (240, 190, 50),
    "grayButtonBig": (112, 116, 126),
}


# ---- the inline icons of the skill texts ----

def helper_mana(c):
    body, accent = mana_drop(c, (6, 4, 42, 44))
    paint_emblem(c, body, accent, ((120, 200, 255), (40, 110, 230)), accent=(200, 236, 255), ow=1.6)


def perkstack_arrow(c):
    body = c.polygon([(8, 40), (24, 8), (40, 40), (30, 40), (30, 44), (18, 44), (18, 40)])
    paint_emblem(c, body, None, ((150, 255, 120), (60, 190, 50)), ow=1.6)


def video(c):
    body = c.rrect((4, 12, 34, 38), 5)
    lens = c.polygon([(34, 20), (46, 12), (46, 38), (34, 30)])
    paint_emblem(c, union(body, lens), None, LIGHT, ow=1.6)


def vip(c):
    crown = c.polygon([(4, 38), (4, 14), (15, 26), (24, 8), (33, 26), (44, 14), (44, 38)])
    paint_emblem(c, crown, c.rect((4, 32, 44, 36)), ((255, 226, 110), (230, 160, 30)),
                 accent=(200, 80, 60), ow=1.6)


def season_pass(c):
    ticket = cut(c.rrect((4, 10, 44, 38), 5), union(c.circle(4, 24, 5), c.circle(44, 24, 5)))
    star = c.polygon(star_points(24, 24, 9, 4, 5))
    paint_emblem(c, ticket, star, ((200, 150, 255), (130, 70, 210)), accent=(255, 230, 120), ow=1.6)


def pet_attack(c):
    body, _ = EMBLEMS["paw"](c, (6, 6, 42, 42))
    paint_emblem(c, body, None, LIGHT, ow=1.6)


def gold_gun(c):
    coin(c, 24, 24, 18)


def looks():
    rows = []
    for _id, square, button, colour, symbol in SPELLS:
        rows.append(Look(square, (ICON, ICON), square_icon(colour, symbol)))
        rows.append(Look(button, (ICON, ICON), round_icon(colour, symbol)))
    rows.append(Look("Artifact-ManaIcon", (ICON, ICON), square_icon((40, 90, 190), mana_drop)))
    for name, colour, symbol in PERKS + PASSIVES:
        rows.append(Look(name, (ICON, ICON), square_icon(colour, symbol)))
    for name, colour in BUTTONS.items():
        rows.append(Look(name, (160, 72), big_button(colour), (30, 30, 26, 32)))
    rows += [
        Look("helper_mana", (48, 48), helper_mana),
        Look("perkstack_arrow", (48, 48), perkstack_arrow),
        Look("video", (48, 48), video),
        Look("vip", (48, 48), vip),
        Look("season_pass", (48, 48), season_pass),
        Look("iconPetAttack", (48, 48), pet_attack),
        Look("iconDPSGoldGun", (48, 48), gold_gun),
    ]
    return rows
