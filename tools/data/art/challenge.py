"""ChallengeTournamentCollection: the challenge tournament's own versions of shared sprites and
its points' icon, its shop's coin packs and chests (a lid, a base and their white flashes per chest id), and the
run's progression bar with its reward chest."""
from .ad_chests import BASE, LID, MIDDLE, base_part, lid, middle
from .looks import INK, bevel_box, coin, diamond, draw_emblem
from .paint import darken, grey, lighten
from .reveals import ICONS as REVEAL_ICONS
from .sheet import Look

NAME = "ChallengeTournamentCollection"

# The chest ids of the challenge shop's document, with their colour and tier.
CHESTS = [("ct_chest_small", (168, 64, 196), 2), ("ct_chest_large", (214, 52, 84), 3)]


def artifact_icon(c):
    # The artifact tab's amulet, gilded with a crimson stone for the challenge screens.
    draw_emblem(c, "amulet", (11, 10, 69, 68), light=((255, 240, 196), (236, 178, 96)),
                accent=(206, 34, 58))


def bar_fill(colour):
    def draw(c):
        c.fill(c.rrect((2, 2, 22, 126), 8), c.flat(colour))
    return draw


def reward_chest(colour):
    def draw(c):
        bevel_box(c, (6, 22, 58, 58), 6, colour, top=False, outline=INK, ow=2.5, lip=3)
        bevel_box(c, (4, 8, 60, 26), 8, colour, bottom=False, outline=INK, ow=2.5, lip=3)
        diamond(c, 32, 38, 9, (250, 214, 110))
    return draw


# The run's palette: crimson bodies with violet details, so its icons read apart from the main
# game's at a glance.
CRIMSON = (214, 52, 84)
VIOLET = (150, 60, 200)


def run_emblem(glyph, body=CRIMSON, accent=VIOLET, plate=None):
    """A shared emblem in the run's colours, on a rounded plate when one is named."""
    def draw(c):
        if plate:
            bevel_box(c, (4, 4, 76, 76), 14, plate, outline=INK, ow=2.5, lip=3)
        draw_emblem(c, glyph, (14, 12, 66, 66), light=(lighten(body, 0.45), darken(body, 0.1)),
                    accent=accent)
    return draw


def run_chest(colour):
    def draw(c):
        bevel_box(c, (8, 30, 72, 70), 6, colour, top=False, outline=INK, ow=2.5, lip=3)
        bevel_box(c, (6, 12, 74, 34), 9, colour, bottom=False, outline=INK, ow=2.5, lip=3)
        diamond(c, 40, 48, 16, CRIMSON)
    return draw


def run_egg_chest(c):
    run_chest(VIOLET)(c)
    draw_emblem(c, "egg", (28, 2, 52, 30), light=((255, 236, 240), (236, 160, 180)), accent=CRIMSON)


# The challenge coin packs of the shop, by their place in its section: a pile that grows.
COIN = (214, 59, 223)
COIN_PACKS = 6


def coin_pack(index):
    def draw(c):
        places = [(40, 50), (24, 56), (56, 56), (32, 40), (48, 40), (40, 28)][:index + 1]
        for x, y in sorted(places, key=lambda p: p[1]):
            coin(c, x, y, 16, face=COIN)
    return draw


# The tournament's side-bar icon in each of its states: a trophy on a plate of the state's colour.
BUTTON_STATES = {"CTiconDisabled": (120, 120, 132), "CTiconUpcoming": (70, 120, 200),
                 "CTiconActive": CRIMSON, "CTiconAvailable": (72, 170, 96),
                 "CTiconEnded": (226, 170, 48)}


def looks():
    rows = [
        Look("diamondCT", (60, 60), lambda c: diamond(c, 30, 30, 56, (232, 62, 96))),
        Look("coinIconCT", (60, 60), lambda c: coin(c, 30, 30, 26, CRIMSON)),
        Look("iconRelicsOutlineCT", (80, 80), run_emblem("amulet")),
        Look("ArtifactsCT", (80, 80), run_emblem("amulet")),
        Look("shardCT", (60, 60), lambda c: diamond(c, 30, 30, 44, VIOLET)),
        Look("SkillPointCT", (80, 80), run_emblem("up_arrow", body=VIOLET, accent=CRIMSON)),
        Look("iconScrollCT", (80, 80), run_emblem("shield")),
        Look("eggIconCT", (80, 80), run_emblem("egg")),
        Look("ChestEgg5CT", (80, 80), run_egg_chest),
        Look("ChestCommonRareCT", (80, 80), run_chest((96, 150, 220))),
        Look("ChestEquipRareCT", (80, 80), run_chest((70, 110, 232))),
        Look("ChestEquipLegendaryCT", (80, 80), run_chest((240, 170, 40))),
        Look("HelperWeapon_iconCT", (80, 80), run_emblem("sword")),
        Look("helperWeaponUpgradeIconTabCT", (80, 80), run_emblem("sword", plate=(64, 40, 88))),
        Look("iconFortuneWeaponOutlinedCT", (80, 80), run_emblem("sword", body=(240, 196, 60))),
        Look("iconFortuneScrollOutlinedCT", (80, 80), run_emblem("shield", body=(240, 196, 60))),
        Look("skillTreeIconCT", (80, 80), run_emblem("gear")),
        Look("skillTreeIconBadgeCT", (80, 80), run_emblem("gear", plate=(64, 40, 88))),
        Look("iconBonusesCT", (80, 80), run_emblem("up_arrow", plate=(64, 40, 88))),
        Look("TabArtifactIconCT", (80, 80), artifact_icon),
        # The run's own points look as they do everywhere else, so a prize of them reads the same.
        Look("iconChallengePoints", (128, 128), REVEAL_ICONS["iconChallengePoints"]),
        Look("diamond_ct", (60, 60), lambda c: diamond(c, 30, 30, 56, (232, 62, 96))),
        Look("ChestMiddleCT", MIDDLE, middle(False)),
        Look("ct_rewardprogressbar_greenfill", (24, 128), bar_fill((112, 196, 118))),
        Look("ct_rewardprogressbar_pinkfill", (24, 128), bar_fill((196, 48, 176))),
        Look("ct_progressive_chest", (64, 64), reward_chest((168, 64, 196))),
        Look("ct_progressive_chest_disabled", (64, 64), reward_chest(grey((168, 64, 196)))),
    ]
    rows += [Look("CTcurrencypack%d" % i, (80, 80), coin_pack(i)) for i in range(COIN_PACKS)]
    for name, colour in BUTTON_STATES.items():
        rows.append(Look(name, (80, 80), run_emblem("trophy", body=(250, 214, 110), accent=darken(colour, 0.2),
                                                    plate=colour)))
    for chest, colour, tier in CHESTS:
        rows.append(Look(chest + "ChestTop", LID, lid(colour, tier)))
        rows.append(Look(chest + "ChestBot", BASE, base_part(colour, tier)))
        rows.append(Look(chest + "ChestTopWhite", LID, lid(colour, tier, True)))
        rows.append(Look(chest + "ChestBotWhite", BASE, base_part(colour, tier, True)))
    return rows
