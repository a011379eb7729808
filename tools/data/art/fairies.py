"""FairyCollection: the fairies that fly over the battlefield (regular, fat and video, each with
four bob frames: wings up, level, down, level), their falling and open chests, one icon per
fairy reward (by the reward's name), the reward bar behind the announced rewards and the
watch-video marks in their colours."""
import math

from .looks import INK, WHITE, bevel_box, coin, diamond, draw_emblem, round_face, sparkle
from .paint import darken, lighten
from .sheet import Look

NAME = "FairyCollection"

KINDS = {
    # body colour, wing colour, body size
    "regular": ((246, 150, 200), (170, 230, 255), 13),
    "fat": ((250, 176, 96), (200, 240, 190), 18),
    "video": ((150, 120, 240), (255, 226, 120), 14),
}
WING_TILT = [-28, 0, 24, 0]

SKILL_COLOURS = {
    "ActiveSkill": (120, 140, 200), "ActiveSkillBurstDamage": (226, 84, 60),
    "ActiveSkillCritBoost": (236, 170, 40), "ActiveSkillHelperBoost": (80, 170, 90),
    "ActiveSkillTapBoost": (70, 150, 230), "ActiveSkillShadowClone": (110, 80, 160),
    "ActiveSkillHandMidas": (240, 196, 60), "ActiveSkillDualPet": (160, 110, 70),
    "ActiveSkillStreamOfBlades": (120, 200, 220), "ActiveSkillThunderVolley": (250, 220, 70),
    "ActiveSkillTwilightFairy": (150, 84, 200), "ActiveSkillGoldenMissile": (232, 150, 40),
}
# The rest: a colour and an emblem (or a drawing of their own).
OTHERS = {
    "None": ((150, 150, 160), "cross"),
    "DropCoins": ((250, 200, 60), "coins"),
    "VideoAdsActivateAllSkills": ((90, 160, 240), "up_arrow"),
    "VideoAdsCoins": ((250, 200, 60), "coin_bag"),
    "VideoAdsDiamonds": ((70, 170, 250), "diamond"),
    "VideoAdsManaRefill": ((60, 110, 220), "mana"),
    "VideoAdsReduceGoldCosts": ((120, 200, 90), "down_arrow"),
    "VideoAdsAllGold": ((240, 180, 40), "coin_bag"),
    "VideoAdsAllDamage": ((220, 70, 60), "sword"),
    "VideoAdsEquipment": ((150, 160, 180), "armour"),
    "FatFairyPerkMakeItRain": ((250, 200, 60), "coins"),
    "FatFairyPerkClanMakeItRain": ((90, 190, 120), "coins"),
    "FatFairyPerkDoom": ((110, 60, 130), "sword"),
    "FatFairyPerkPowerOfSwipe": ((80, 180, 230), "arrow_right"),
    "FatFairyPerkDoubleDamage": ((230, 80, 70), "plus"),
    "FatFairyPerkManaPotion": ((60, 110, 220), "mana"),
    "MakeItRainFairy": ((250, 200, 60), "coins"),
    "VideoAdsGold": ((240, 180, 40), "coin_bag"),
    # The offer panel's names for three of the rewards.
    "VideoAdsAllSkills": ((90, 160, 240), "up_arrow"),
    "iconDPSAttack": ((220, 70, 60), "sword"),
    "shopOfferIcon": ((150, 160, 180), "armour"),
}


def fairy(kind, frame):
    body, wing, r = KINDS[kind]

    def draw(c):
        cx, cy = 48, 44 + (2 if frame == 2 else -2 if frame == 0 else 0)
        tilt = math.radians(WING_TILT[frame])
        for side in (-1, 1):
            wx = cx + side * (r + 10)
            wy = cy - 10 - 14 * math.sin(tilt) * side * side
            wing_mask = c.ellipse((wx - 14, wy - 18, wx + 14, wy + 18))
            c.fill(wing_mask, c.flat(wing), 0.85)
            c.fill(c.ring(wx, wy, 12, 1.5), c.flat(lighten(wing, 0.4)), 0.9)
        round_face(c, cx, cy, r, body, ow=2.2)
        # Eyes and a smile.
        for side in (-1, 1):
            c.fill(c.circle(cx + side * r * 0.35, cy - r * 0.1, max(1.6, r * 0.12)), c.flat(INK))
        c.fill(c.arc(cx, cy + r * 0.15, r * 0.35, 20, 160, 1.6), c.flat(INK))
        if kind == "video":
            # A play mark on the belly: this fairy asks for a video.
            s = r * 0.35
            c.fill(c.polygon([(cx - s * 0.6, cy + r * 0.45), (cx - s * 0.6, cy + r * 0.45 + 2 * s),
                              (cx + s, cy + r * 0.45 + s)]), c.flat(WHITE))
        sparkle(c, cx + r + 6, cy - r - 4, 4)
    return draw


def chest(open_):
    def draw(c):
        bevel_box(c, (10, 34, 86, 84), 6, (190, 120, 56), top=False, outline=INK, ow=2.2, lip=3)
        if open_:
            c.fill(c.ellipse((16, 28, 80, 44)), c.flat((250, 220, 110)))
            c.glow(c.ellipse((26, 26, 70, 40)), 6, (255, 240, 170), 0.8)
            bevel_box(c, (8, 6, 88, 26), 8, (214, 140, 64), bottom=False, outline=INK, ow=2.2)
        else:
            bevel_box(c, (8, 18, 88, 40), 8, (214, 140, 64), bottom=False, outline=INK, ow=2.2)
        c.fill(c.rrect((42, 34, 54, 50), 3), c.flat((250, 204, 70)))
    return draw


def reward_icon(name):
    def draw(c):
        if name in SKILL_COLOURS:
            colour, emblem = SKILL_COLOURS[name], "sun"
        else:
            colour, emblem = OTHERS[name]
        round_face(c, 32, 32, 28, colour, ow=2.2)
        if emblem == "diamond":
            diamond(c, 32, 33, 16)
        elif emblem == "coins":
            coin(c, 24, 36, 11)
            coin(c, 40, 28, 11)
        elif emblem == "mana":
            c.fill(c.polygon([(32, 10), (46, 34), (32, 52), (18, 34)]), c.flat((120, 200, 255)))
            c.fill(c.circle(32, 38, 12), c.flat((120, 200, 255)))
        else:
            draw_emblem(c, emblem, (14, 14, 50, 50))
    return draw


def video_mark(colour):
    def draw(c):
        round_face(c, 24, 24, 20, colour, ow=2.0)
        c.fill(c.polygon([(18, 13), (18, 35), (35, 24)]), c.flat(WHITE))
    return draw


def reward_bar(c):
    bevel_box(c, (2, 2, 190, 46), 18, (44, 38, 70), outline=INK, ow=2.0, shine=0.15)
    c.fill(c.rrect((6, 6, 186, 18), 10), c.flat(lighten((44, 38, 70), 0.25)), 0.5)


def looks():
    rows = []
    for kind in KINDS:
        for frame in range(4):
            rows.append(Look(f"fairy_{kind}_{frame}", (96, 88), fairy(kind, frame)))
    rows += [Look("fairyChestClosed", (96, 88), chest(False)),
             Look("fairyChestFalling", (96, 88), chest(False)),
             Look("fairyChestOpen", (96, 88), chest(True))]
    for name in list(SKILL_COLOURS) + list(OTHERS):
        rows.append(Look(name, (64, 64), reward_icon(name)))
    rows += [Look("fairyRewardBar-9slice", (192, 48), reward_bar, 20),
             Look("video_gray", (48, 48), video_mark((140, 144, 152))),
             Look("video_orange", (48, 48), video_mark((240, 150, 40))),
             Look("video_green", (48, 48), video_mark((80, 180, 80)))]
    return rows
