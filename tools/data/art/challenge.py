"""ChallengeTournamentCollection: the challenge tournament's own versions of shared sprites, its
shop's chests (a lid, a base and their white flashes per chest id), and the run's progression bar
with its reward chest."""
from .ad_chests import BASE, LID, MIDDLE, base_part, lid, middle
from .looks import INK, bevel_box, diamond, draw_emblem
from .paint import grey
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


def looks():
    rows = [
        Look("TabArtifactIconCT", (80, 80), artifact_icon),
        Look("diamond_ct", (60, 60), lambda c: diamond(c, 30, 30, 56, (232, 62, 96))),
        Look("ChestMiddleCT", MIDDLE, middle(False)),
        Look("ct_rewardprogressbar_greenfill", (24, 128), bar_fill((112, 196, 118))),
        Look("ct_rewardprogressbar_pinkfill", (24, 128), bar_fill((196, 48, 176))),
        Look("ct_progressive_chest", (64, 64), reward_chest((168, 64, 196))),
        Look("ct_progressive_chest_disabled", (64, 64), reward_chest(grey((168, 64, 196)))),
    ]
    for chest, colour, tier in CHESTS:
        rows.append(Look(chest + "ChestTop", LID, lid(colour, tier)))
        rows.append(Look(chest + "ChestBot", BASE, base_part(colour, tier)))
        rows.append(Look(chest + "ChestTopWhite", LID, lid(colour, tier, True)))
        rows.append(Look(chest + "ChestBotWhite", BASE, base_part(colour, tier, True)))
    return rows
