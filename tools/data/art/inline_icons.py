"""InlineIconCollection: the small icons that texts name inline (<sprite name=crown>), each 64 x 64.

Every name the game's texts use and no other sheet holds is drawn here: currencies and tokens,
relics and gems, ticks, crosses and arrows, locks and warnings, eggs, pets, scrolls, cards, keys.
The challenge run's variants ("..._ct") are the same shapes in the run's magenta.
"""
from .looks import coin, diamond, draw_emblem, round_face, shard, sparkle, star_points
from .paint import darken, lighten, union
from .sheet import Look

NAME = "InlineIconCollection"
INK = (26, 22, 36)
S = 64
GOLD = (250, 196, 52)
GREEN = (84, 200, 90)
RED = (226, 60, 56)
BLUE = (70, 150, 240)
PURPLE = (168, 88, 232)
CT = (214, 59, 223)
GREY = (150, 156, 170)
WHITE = (255, 255, 255)


def _inked(c, mask, paint, ow=2.5):
    c.fill(c.grow(mask, ow), INK)
    c.fill(mask, paint)


def _grad(c, colour, top=4, bottom=60):
    return c.vgrad([(0, lighten(colour, 0.35)), (1, darken(colour, 0.2))], top=top, bottom=bottom)


def emblem(name, colour, plate=None):
    def draw(c):
        if plate:
            round_face(c, 32, 32, 28, plate)
            draw_emblem(c, name, (14, 14, 50, 50), light=(colour, darken(colour, 0.25)), ow=1.8,
                        shadow=0.3)
        else:
            draw_emblem(c, name, (6, 6, 58, 58), light=(colour, darken(colour, 0.25)), ow=2.0,
                        shadow=0.35)
    return draw


def token(colour, mark=None, mark_colour=WHITE):
    def draw(c):
        round_face(c, 32, 32, 27, colour)
        c.fill(c.ring(32, 32, 21, 2), lighten(colour, 0.45), 0.8)
        if mark == "star":
            c.fill(c.polygon(star_points(32, 33, 15, 6.5, 5)), mark_colour)
        elif mark:
            draw_emblem(c, mark, (18, 18, 46, 46), light=(mark_colour, darken(mark_colour, 0.2)),
                        ow=1.5, shadow=0.25)
    return draw


def gem(size, colour=BLUE):
    return lambda c: diamond(c, 32, 34, size, colour)


def relic(colour, count=1, arrow=False):
    def draw(c):
        if count == 1:
            shard(c, 30 if arrow else 32, 32, 52, colour)
        else:
            shard(c, 22, 36, 38, darken(colour, 0.15))
            shard(c, 40, 28, 44, colour)
        if arrow:
            _up(c, 48, 30, 60, 10, GREEN)
    return draw


def relic_outline(c):
    pts = [(33, 6), (47, 22), (44, 50), (29, 58), (17, 40), (21, 20)]
    c.fill(c.grow(c.polygon(pts), 3), INK)
    c.fill(c.polygon(pts), (80, 80, 96))
    c.fill(c.polygon([(33, 12), (42, 23), (40, 46), (30, 52), (22, 39), (25, 23)]), (40, 40, 52))


def _up(c, cx, top, bottom, half, colour):
    head = c.polygon([(cx, top), (cx + half, top + half), (cx + half * 0.4, top + half),
                      (cx + half * 0.4, bottom), (cx - half * 0.4, bottom),
                      (cx - half * 0.4, top + half), (cx - half, top + half)])
    _inked(c, head, _grad(c, colour, top, bottom), 2)


def tick(colour):
    def draw(c):
        mark = c.line([(10, 34), (26, 50), (54, 16)], 10)
        _inked(c, mark, colour, 2.5)
    return draw


def cross(colour):
    def draw(c):
        mark = union(c.line([(14, 14), (50, 50)], 10), c.line([(50, 14), (14, 50)], 10))
        _inked(c, mark, colour, 2.5)
    return draw


def plus(colour):
    def draw(c):
        mark = union(c.line([(32, 10), (32, 54)], 12), c.line([(10, 32), (54, 32)], 12))
        _inked(c, mark, _grad(c, colour), 2.5)
    return draw


def chevrons(count, colour=GREEN):
    def draw(c):
        for i in range(count):
            y = 40 - i * 14 + (count - 1) * 7
            _inked(c, c.line([(14, y + 10), (32, y - 6), (50, y + 10)], 8), colour, 2)
    return draw


def side_arrow(colour, double=False):
    def draw(c):
        for dx in ((-8, 10) if double else (0,)):
            head = c.polygon([(20 + dx, 12), (44 + dx, 32), (20 + dx, 52), (20 + dx, 42), (32 + dx, 32),
                              (20 + dx, 22)])
            _inked(c, head, colour, 2)
    return draw


def export_icon(c):
    box = c.rrect((10, 28, 54, 56), 6)
    _inked(c, box, _grad(c, GREY, 28, 56))
    _up(c, 32, 4, 42, 14, GREEN)


def alert(c):
    disc = c.circle(32, 32, 26)
    _inked(c, disc, _grad(c, RED))
    c.fill(c.rrect((28, 14, 36, 38), 4), WHITE)
    c.fill(c.circle(32, 47, 4.5), WHITE)


def warning(c):
    tri = c.polygon([(32, 6), (60, 56), (4, 56)])
    _inked(c, tri, _grad(c, (250, 200, 40)))
    c.fill(c.rrect((29, 22, 35, 42), 3), INK)
    c.fill(c.circle(32, 49, 3.8), INK)


def lock(colour):
    def draw(c):
        shackle = c.arc(32, 26, 14, 180, 360, 6)
        c.fill(c.grow(shackle, 2), INK)
        c.fill(shackle, lighten(colour, 0.2) if colour != WHITE else (230, 232, 240))
        body = c.rrect((12, 26, 52, 58), 7)
        _inked(c, body, _grad(c, colour, 26, 58) if colour != WHITE else (250, 250, 252))
        c.fill(c.circle(32, 40, 5), INK)
        c.fill(c.rect((30, 40, 34, 50)), INK)
    return draw


def crown(c):
    body = c.polygon([(6, 20), (20, 34), (32, 10), (44, 34), (58, 20), (52, 52), (12, 52)])
    _inked(c, body, _grad(c, GOLD, 10, 52))
    for x, y in ((6, 18), (32, 8), (58, 18)):
        c.fill(c.circle(x, y, 4), (255, 240, 170))
    c.fill(c.rect((14, 44, 50, 50)), darken(GOLD, 0.3))
    for x in (22, 32, 42):
        c.fill(c.circle(x, 47, 2.5), RED)


def banner(colour):
    def draw(c):
        c.fill(c.line([(14, 6), (14, 60)], 4), INK)
        flag = c.polygon([(16, 8), (56, 8), (46, 22), (56, 36), (16, 36)])
        _inked(c, flag, _grad(c, colour, 8, 36))
        c.fill(c.polygon(star_points(30, 22, 8, 3.5, 5)), GOLD)
    return draw


def sparkle_icon(colour):
    def draw(c):
        star = c.polygon(star_points(32, 32, 28, 9, 4))
        _inked(c, star, _grad(c, colour), 2)
        sparkle(c, 50, 14, 7)
        sparkle(c, 14, 50, 5)
    return draw


def egg(colour, spots):
    def draw(c):
        shell = c.ellipse((12, 4, 52, 60))
        _inked(c, shell, _grad(c, colour))
        for x, y, r in ((24, 26, 5), (40, 36, 6), (28, 46, 4)):
            c.fill(c.circle(x, y, r), spots)
    return draw


def paw(colour):
    return emblem("paw", colour)


def pet_type(colour, mark):
    def draw(c):
        round_face(c, 32, 32, 27, colour)
        draw_emblem(c, "paw", (12, 14, 44, 46), light=(WHITE, (220, 220, 230)), ow=1.5, shadow=0.2)
        draw_emblem(c, mark, (36, 36, 60, 60), light=(WHITE, (220, 220, 230)), ow=1.5, shadow=0.2)
    return draw


def flask(colour):
    def draw(c):
        neck = c.rect((26, 6, 38, 22))
        bulb = c.circle(32, 40, 20)
        glass = union(neck, bulb)
        _inked(c, glass, (220, 236, 250))
        c.fill(c.circle(32, 42, 16), _grad(c, colour, 26, 58))
        c.fill(c.rrect((23, 3, 41, 10), 3), (150, 100, 60))
        sparkle(c, 26, 36, 5)
    return draw


def orb(colour):
    def draw(c):
        ball = c.circle(32, 32, 24)
        c.glow(ball, 4, lighten(colour, 0.4), 0.6)
        _inked(c, ball, c.rgrad(26, 24, 30, [(0, lighten(colour, 0.6)), (1, darken(colour, 0.2))]))
        c.fill(c.polygon(star_points(32, 32, 12, 5, 5)), WHITE)
    return draw


def soul(colour):
    def draw(c):
        tail = c.polygon([(32, 40), (14, 60), (28, 52), (32, 62), (36, 52), (50, 60)])
        c.glow(c.circle(32, 28, 20), 5, colour, 0.6)
        c.fill(tail, colour, 0.75)
        body = c.circle(32, 28, 19)
        _inked(c, body, c.vgrad([(0, lighten(colour, 0.5)), (1, colour)], top=9, bottom=47), 2)
        for x in (25, 39):
            c.fill(c.ellipse((x - 3, 22, x + 3, 32)), INK)
    return draw


def tome(c):
    book = c.rrect((10, 8, 54, 58), 5)
    _inked(c, book, _grad(c, (110, 70, 150), 8, 58))
    c.fill(c.rect((14, 12, 18, 54)), (70, 40, 100))
    c.fill(c.circle(36, 32, 10), (120, 255, 170), 0.85)
    c.fill(c.circle(36, 32, 5), WHITE)


def card(colour, mark=None):
    def draw(c):
        face = c.rrect((14, 4, 50, 60), 6)
        _inked(c, face, _grad(c, colour))
        c.fill(c.rrect((18, 8, 46, 56), 4), lighten(colour, 0.25), 0.5)
        if mark == "star":
            c.fill(c.polygon(star_points(32, 32, 12, 5, 5)), GOLD)
        elif mark:
            draw_emblem(c, mark, (20, 20, 44, 44), light=(WHITE, (220, 220, 230)), ow=1.5,
                        shadow=0.2)
    return draw


def key(colour):
    def draw(c):
        bow = c.ring(20, 22, 13, 6)
        shaft = c.line([(29, 31), (54, 56)], 7)
        bits = union(c.line([(44, 46), (50, 40)], 6), c.line([(50, 52), (56, 46)], 6))
        _inked(c, union(bow, shaft, bits), _grad(c, colour))
    return draw


def monster(c):
    horns = union(c.polygon([(14, 20), (10, 4), (24, 14)]), c.polygon([(50, 20), (54, 4), (40, 14)]))
    _inked(c, horns, (240, 230, 210), 2)
    round_face(c, 32, 36, 24, (214, 70, 70))
    for x in (24, 40):
        c.fill(c.circle(x, 32, 5), WHITE)
        c.fill(c.circle(x + 1, 33, 2.5), INK)
    c.fill(c.polygon([(22, 46), (42, 46), (32, 52)]), INK)


def reset(c):
    ring = c.arc(32, 32, 20, 40, 320, 7)
    _inked(c, ring, _grad(c, BLUE), 2)
    head = c.polygon([(44, 4), (56, 22), (36, 22)])
    _inked(c, head, _grad(c, BLUE, 4, 22), 2)


def calendar(c):
    page = c.rrect((8, 12, 56, 58), 6)
    _inked(c, page, (250, 250, 252))
    c.fill(c.rrect((8, 12, 56, 26), 6, bottom=False), RED)
    for x in (20, 44):
        c.fill(c.rrect((x - 3, 6, x + 3, 18), 2), INK)
    for row in range(2):
        for col in range(4):
            c.fill(c.rect((14 + col * 10, 32 + row * 11, 20 + col * 10, 38 + row * 11)), GREY)


def heart(colour):
    def draw(c):
        shape = union(c.circle(22, 24, 14), c.circle(42, 24, 14),
                      c.polygon([(9, 30), (55, 30), (32, 58)]))
        _inked(c, shape, _grad(c, colour))
        sparkle(c, 20, 18, 5)
    return draw


def scroll(colour):
    def draw(c):
        sheet = c.rect((14, 12, 50, 52))
        _inked(c, sheet, (246, 230, 190))
        for y in (10, 52):
            roll = c.rrect((8, y - 5, 56, y + 5), 5)
            _inked(c, roll, _grad(c, colour, y - 5, y + 5), 2)
        for y in (22, 30, 38):
            c.fill(c.line([(20, y), (44, y)], 2), (170, 140, 100))
    return draw


def price_tag(c):
    tag = c.polygon([(6, 32), (24, 10), (58, 10), (58, 54), (24, 54)])
    _inked(c, tag, _grad(c, (90, 190, 120)))
    c.fill(c.circle(22, 32, 5), INK)


def star(colour):
    def draw(c):
        shape = c.polygon(star_points(32, 34, 28, 12, 5))
        _inked(c, shape, _grad(c, colour))
    return draw


def vip(c):
    plate = c.polygon([(6, 14), (58, 14), (52, 42), (32, 58), (12, 42)])
    _inked(c, plate, _grad(c, GOLD, 14, 58))
    v = c.line([(20, 22), (32, 44), (44, 22)], 7)
    c.fill(v, (120, 60, 20))


def xp(colour):
    def draw(c):
        round_face(c, 32, 32, 27, colour)
        up = c.polygon([(32, 12), (48, 30), (38, 30), (38, 50), (26, 50), (26, 30), (16, 30)])
        c.fill(up, WHITE)
    return draw


def ct(colour):
    """The challenge run's look of a colour: towards its magenta."""
    return tuple(int(a * 0.35 + b * 0.65) for a, b in zip(colour, CT))


LOOKS = {
    # Currencies and tokens.
    "coin_ct": lambda c: coin(c, 32, 32, 26, face=ct(GOLD)),
    "challenge_currency": token(CT, "star"),
    "challenge_points": token((120, 80, 200), "trophy"),
    "generic_holiday_currency": token((220, 70, 90), "gift"),
    "holiday_currency": token((220, 70, 90), "gift"),
    "card_currency": card((90, 120, 200), "star"),
    "chest_token": token((170, 110, 60), "chest"),
    # The mystery chest's price names its icon by place on the text sprite sheet: the token.
    "textSprites#28": token((170, 110, 60), "chest"),
    "skill_reset_tokens": token(BLUE, "spinner"),
    "attempt_token": token((200, 120, 50), "sword"),
    "gorak_point": soul((120, 230, 255)),
    "price": price_tag,
    "vip_points": vip,
    "player_raid_xp": xp((90, 130, 220)),
    # Gems and relics.
    "diamond_big": gem(50),
    "diamond_small": gem(30),
    "seasonal_relic": relic(PURPLE),
    "relic_ct": relic(CT),
    "relic_outline": relic_outline,
    "seasonal_relic_multiplier": relic(PURPLE, count=2),
    "additive_advanced_start": relic((240, 96, 44), arrow=True),
    "shard_ct": relic(ct((240, 96, 44))),
    # Marks.
    "correct_check": tick(GREEN),
    "check": tick(GREEN),
    "check_white": tick(WHITE),
    "EquipmentInfoCheckMark": tick(GREEN),
    "incorrect_red_x": cross(RED),
    "green_plus": plus(GREEN),
    "green_up_arrow": lambda c: _up(c, 32, 6, 58, 22, GREEN),
    "arrow_ascend1": chevrons(1),
    "arrow_ascend2": chevrons(2),
    "arrow_ascend3": chevrons(3),
    "arrow": side_arrow(WHITE),
    "arrow2": side_arrow(WHITE, double=True),
    "export_icon": export_icon,
    "alert": alert,
    "warning": warning,
    "lock": lock(GREY),
    "lockIcon": lock(GREY),
    "white_lock": lock(WHITE),
    "iconFavouriteArtifact": star(GOLD),
    "iconFavouriteArtifactOff": star(GREY),
    # Clans.
    "crown": crown,
    "clan_morale": banner(RED),
    "team_tactics_clan_morale": banner((60, 120, 220)),
    # Equipment, weapons, enchantments.
    "equipment": emblem("armour", (150, 170, 200)),
    "enchant": sparkle_icon(PURPLE),
    "weapon": emblem("sword", (214, 222, 236)),
    "weapon_ct": emblem("sword", ct((214, 222, 236))),
    "helper_weapon1": emblem("sword", (250, 180, 80), plate=(120, 80, 50)),
    "helper_weapon1_ct": emblem("sword", (250, 180, 80), plate=ct((120, 80, 50))),
    "helper_weapon2": emblem("sword", (150, 220, 255), plate=(50, 80, 130)),
    "helper_weapon2_ct": emblem("sword", (150, 220, 255), plate=ct((50, 80, 130))),
    # Pets and eggs.
    "pet": paw((240, 190, 120)),
    "endgame_pet": paw(GOLD),
    "pet_type_damage": pet_type(RED, "sword"),
    "pet_type_support": pet_type(GREEN, "plus"),
    "egg": egg((240, 230, 200), (120, 180, 90)),
    "egg_ct": egg(ct((240, 230, 200)), (120, 180, 90)),
    "gold_egg": egg(GOLD, (255, 240, 170)),
    "gold_egg_ct": egg(ct(GOLD), (255, 240, 170)),
    # Perks, skills and potions.
    "perk": flask((90, 200, 250)),
    "potion": flask((230, 70, 110)),
    "skill_point": orb(BLUE),
    "skill_point_ct": orb(CT),
    # The tome, the raids and the cards.
    "gorak_soul": soul((120, 255, 170)),
    "gorak_research": tome,
    "raid_card": card((200, 90, 60)),
    "raid_wildcard": card((120, 90, 200), "star"),
    "raid_card_research": card((80, 140, 200), "gear"),
    "raid_key": key(GOLD),
    "bomb_key": key((240, 130, 50)),
    "monster": monster,
    # The rest.
    "resetIcon": reset,
    "calendar": calendar,
    "gold_heart": heart(GOLD),
    "heart": heart(RED),
    "fortune_scroll": scroll((150, 100, 60)),
    "fortune_scroll_ct": scroll(ct((150, 100, 60))),
    "hero_scroll": scroll((60, 120, 200)),
    "hero_scroll_ct": scroll(ct((60, 120, 200))),
    "crate": emblem("chest", (170, 120, 70)),
    "chest": emblem("chest", (214, 168, 52)),
}


def looks():
    return [Look(name, (S, S), draw, ss=2) for name, draw in LOOKS.items()]
