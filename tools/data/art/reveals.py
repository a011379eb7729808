"""RewardRevealCollection: the reward reveal's glow, rings, flash, frames and the currency icons
with their white silhouettes."""
import math

from .inline_icons import LOOKS as INLINE_LOOKS
from .looks import WHITE, coin, diamond, draw_emblem, round_face, shard, sparkle, star_points
from .paint import cut
from .sheet import Look

NAME = "RewardRevealCollection"

S = 128  # icons and silhouettes
C = S / 2


def glow(c):
    c.fill(c.circle(C, C, C - 1), c.rgrad(C, C, C - 1, [(0, (255, 255, 255, 230)),
                                                      (0.45, (255, 255, 255, 110)),
                                                      (1, (255, 255, 255, 0))]))


def ring(width, dots=0):
    def draw(c):
        c.fill(c.ring(C, C, C - 6, width), WHITE, 0.9)
        for i in range(dots):
            a = 2 * math.pi * i / dots
            c.fill(c.circle(C + (C - 6) * math.cos(a), C + (C - 6) * math.sin(a), width * 1.2),
                   WHITE)
    return draw


def flash(c):
    c.fill(c.circle(C, C, C - 2), c.rgrad(C, C, C - 2, [(0, (255, 255, 255, 255)),
                                                      (0.6, (255, 255, 255, 200)),
                                                      (1, (255, 255, 255, 0))]))


def backing_circle(c):
    c.fill(c.circle(C, C, C - 3), WHITE)


def backing_square(c):
    c.fill(c.rrect((4, 4, S - 4, S - 4), 14), WHITE)


def border(c):
    c.fill(cut(c.circle(C, C, C - 2), c.circle(C, C, C - 10)),
           c.vgrad([(0, (255, 236, 160)), (1, (200, 140, 40))], 0, S))


def skip_button(c):
    box = c.rrect((3, 3, 157, 53), 18)
    c.shadow(box, dy=2, blur=3, opacity=0.4)
    c.fill(box, c.vgrad([(0, (90, 200, 120)), (1, (30, 130, 70))], 3, 53))
    c.fill(cut(box, c.shift(box, 0, 3)), WHITE, 0.35)


def coins(colour):
    def draw(c):
        coin(c, C - 20, C + 16, 30, colour)
        coin(c, C + 20, C + 16, 30, colour)
        return coin(c, C, C - 14, 32, colour)
    return draw


def star(colour, points=5):
    def draw(c):
        whole = c.polygon(star_points(C, C + 4, C - 8, (C - 8) * 0.48, points))
        c.shadow(whole, dy=3, blur=3, opacity=0.45)
        c.fill(c.grow(whole, 3), tuple(int(v * 0.55) for v in colour))
        c.fill(whole, c.vgrad([(0, tuple(min(255, int(v * 1.3)) for v in colour)), (1, colour)],
                              8, S - 8))
        sparkle(c, C - 14, C - 14, 10)
        return whole
    return draw


def ticket(colour):
    def draw(c):
        whole = cut(c.rrect((10, 34, S - 10, S - 34), 10),
                    c.circle(10, C, 12))
        whole = cut(whole, c.circle(S - 10, C, 12))
        c.shadow(whole, dy=3, blur=3, opacity=0.45)
        c.fill(whole, c.vgrad([(0, colour), (1, tuple(int(v * 0.6) for v in colour))], 34, S - 34))
        c.fill(c.line([(C, 40), (C, S - 40)], 3), WHITE, 0.6)
        return whole
    return draw


def orb(colour):
    def draw(c):
        whole = c.circle(C, C, C - 14)
        c.shadow(whole, dy=3, blur=4, opacity=0.45)
        c.fill(whole, c.rgrad(C - 12, C - 12, C, [(0, (255, 255, 255)), (0.35, colour),
                                                 (1, tuple(int(v * 0.45) for v in colour))]))
        sparkle(c, C - 16, C - 18, 12)
        return whole
    return draw


def doubled(draw):
    """An inline icon (drawn on 64 units) on this sheet's 128: the same picture, so a currency
    reads alike in a text line, a reward row and its reveal."""
    def paint(c):
        half = type(c)(c.w // 2, c.h // 2, c.ss * 2)
        draw(half)
        c.img.alpha_composite(half.img)
    return paint


def mystery_chest(c):
    """A purple chest with a question of light over it."""
    c.fill(c.rect((22, 60, 106, 108)), (96, 60, 150))
    c.fill(c.rect((18, 44, 110, 64)), (130, 84, 190))
    c.fill(c.rect((58, 56, 70, 74)), (250, 200, 60))
    c.fill(c.polygon(star_points(C, 30, 18, 7, 5)), (250, 230, 120))
    sparkle(c, 26, 28, 9)
    sparkle(c, 102, 34, 7)


def weapon(plate):
    """A hero's weapon upgrade: a sword on a round plate, bronze for the common one, gold for the
    premium one."""
    def draw(c):
        round_face(c, C, C, 56, plate)
        draw_emblem(c, "sword", (30, 30, 98, 98), light=(WHITE, (214, 220, 234)), ow=2.5,
                    shadow=0.3)
    return draw


ICONS = {
    "diamondReward": lambda c: diamond(c, C, C, 116),
    "diamondRewardCT": lambda c: diamond(c, C, C, 116, (232, 62, 96)),
    "goldReward": coins((248, 196, 52)),
    "relicReward": lambda c: shard(c, C, C, 116, (240, 96, 44)),
    "relicRewardCT": lambda c: shard(c, C, C, 116, (214, 59, 223)),
    "seasonalRelicReward": lambda c: shard(c, C, C, 116, (168, 88, 232)),
    "skillPointReward": star((236, 64, 64)),
    "SkillPointRewardCT": star((214, 59, 223)),
    "shardReward": lambda c: shard(c, C, C, 110, (60, 200, 190)),
    "shardCT": lambda c: shard(c, C, C, 110, (214, 59, 223)),
    "chestToken": coins((120, 150, 250)),
    "mysteryChest": mystery_chest,
    "gorakPoint": orb((90, 110, 230)),
    "GorakSoulsReward": orb((150, 90, 230)),
    "iconGorakResearchPoints": star((110, 130, 240), 6),
    "iconChallengePoints": doubled(INLINE_LOOKS["challenge_points"]),
    "iconChallengeCurrency": doubled(INLINE_LOOKS["challenge_currency"]),
    "skillResetTokenReward": coins((240, 230, 90)),
    "raidTicket": ticket((236, 80, 70)),
    "raidWildcardReward": star((250, 120, 60), 4),
    "raidCardReward": ticket((132, 96, 236)),
    "playerRaidXP": orb((80, 200, 120)),
    "TitleReward": star((255, 204, 204), 8),
    "helperWeaponReward": weapon((176, 118, 64)),
    "fortuneWeaponReward": weapon((236, 184, 52)),
}

# The reward kinds whose rows (a prize, a mail, a bundle before it is won) show a reveal icon.
KIND_ICONS = {
    "Diamonds": "diamondReward",
    "MonsterGold": "goldReward",
    "Relics": "relicReward",
    "SeasonalRelics": "seasonalRelicReward",
    "SkillPoint": "skillPointReward",
    "EquipmentShards": "shardReward",
    "ChestTokens": "chestToken",
    "GorakPoints": "gorakPoint",
    "RaidTicket": "raidTicket",
    "RaidCard": "raidCardReward",
    "RaidWildcard": "raidWildcardReward",
    "PlayerRaidXP": "playerRaidXP",
    "Title": "TitleReward",
    "HelperWeapon": "helperWeaponReward",
    "FortuneWeapon": "fortuneWeaponReward",
}

# Each icon's silhouette, by the names the reveal asks for.
SILHOUETTES = {
    "diamondSilhouette": "diamondReward",
    "goldRewardSilhouette": "goldReward",
    "artifactSilhouette": "relicReward",
    "seasonalRelicSilhouette": "seasonalRelicReward",
    "skillPointSilhouette": "skillPointReward",
    "shardRewardSilhouette": "shardReward",
    "chestTokenSilhouette": "chestToken",
    "gorakPointSilhouette": "gorakPoint",
    "GorakSoulsSilhouette": "GorakSoulsReward",
    "iconGorakResearchPointsSilhouette": "iconGorakResearchPoints",
    "iconChallengePointsSilhouette": "iconChallengePoints",
    "skillResetTokenSilhouette": "skillResetTokenReward",
    "raidTicketSilhouette": "raidTicket",
    "raidWildcardSilhouette": "raidWildcardReward",
    "playerRaidXPSilhouette": "playerRaidXP",
    "TitleRewardSilhouette": "TitleReward",
    "starSilhouette": "TitleReward",
}


def silhouette(icon):
    def draw(c):
        # The icon's whole drawn shape (its alpha), in white.
        scratch = type(c)(S, S, c.ss)
        ICONS[icon](scratch)
        c.fill(scratch.img.split()[3], WHITE)
    return draw


def sword(c):
    # A blade on the diagonal with its guard and grip, as one white shape.
    c.fill(c.polygon([(100, 12), (116, 12), (116, 28), (50, 94), (34, 78)]), WHITE)
    c.fill(c.polygon([(22, 70), (30, 62), (66, 98), (58, 106)]), WHITE)
    c.fill(c.polygon([(30, 94), (38, 102), (20, 120), (8, 120), (8, 108)]), WHITE)


def scroll(c):
    c.fill(c.rrect((26, 18, 102, 110), 6), WHITE)
    for y in (14, 106):
        c.fill(c.rrect((16, y, 112, y + 10), 5), WHITE)


def egg(c):
    c.fill(c.ellipse((28, 12, S - 28, S - 8)), WHITE)


def chain(c):
    for i in range(5):
        x = 8 + i * 28
        c.fill(c.ring(x + 12, 14, 11, 4), WHITE)


def lock_body(c):
    body = c.rrect((8, 10, 120, 100), 16)
    c.fill(body, WHITE)
    c.fill(c.circle(64, 46, 10), (0, 0, 0, 90))
    c.fill(c.rect((59, 50, 69, 76)), (0, 0, 0, 90))


def shackle(c):
    c.fill(cut(c.rrect((14, 6, 114, 150), 50), c.rrect((32, 24, 96, 150), 34)), WHITE)


def fast_forward(c):
    for x in (6, 30):
        c.fill(c.polygon([(x, 8), (x + 26, 32), (x, 56)]), WHITE)


def white_arrow(c):
    c.fill(c.polygon([(4, 24), (36, 24), (36, 10), (60, 32), (36, 54), (36, 40), (4, 40)]), WHITE)


def looks():
    rows = [
        Look("glow", (S, S), glow),
        Look("ring", (S, S), ring(2.5)),
        Look("ring2", (S, S), ring(3.5, 8)),
        Look("ring3", (S, S), ring(4.5, 12)),
        Look("flash", (S, S), flash),
        Look("backingCircle", (S, S), backing_circle),
        Look("backingSquare", (S, S), backing_square),
        Look("border", (S, S), border),
        Look("circleSilhouette", (S, S), backing_circle),
        Look("goldenEggSilhouette", (S, S), egg),
        Look("helperWeaponSilhouette", (S, S), sword),
        Look("heroScrollSilhouette", (S, S), scroll),
        Look("darkScreen", (8, 8), lambda c: c.fill(c.rect((0, 0, 8, 8)), WHITE), ss=1),
        Look("skipButton", (160, 56), skip_button, (24, 24, 24, 24)),
        Look("chain", (150, 28), chain),
        Look("fast_forward", (64, 64), fast_forward),
        Look("whitearrow", (64, 64), white_arrow),
        Look("lockBody", (128, 110), lock_body),
        Look("shackle", (128, 110), shackle),
    ]
    rows += [Look(name, (S, S), draw) for name, draw in ICONS.items()]
    # The reward rows' icons by kind, plain and outlined, from the reveal's own pictures.
    rows += [Look("icon" + kind + suffix, (S, S), ICONS[icon])
             for kind, icon in KIND_ICONS.items() for suffix in ("", "Outlined")]
    # The challenge's two currencies keep their own names for the plain icon: their outlined one.
    rows += [Look(icon + "Outlined", (S, S), ICONS[icon])
             for icon in ("iconChallengePoints", "iconChallengeCurrency")]
    rows += [Look(name, (S, S), silhouette(icon)) for name, icon in SILHOUETTES.items()]
    return rows
