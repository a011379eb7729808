"""SeasonsCollection: the timed features' looks. The side bar's arrow; the endgame season's
button icons and the top three ranks' badges; per scheduled event type its button icons (live
and announced), badge, bonus icon and blurb icon, and the prestige panel's pictures of the two
relic events; the minigames' header icons and currencies; the quests panel's bear, the quest
icons the goals' collection does not draw, the rung markers, checks and reward buttons; the
races' airships per prize bucket, chests, dock and sky; the exchange's reward icons."""
import os
import sys

from .looks import INK, WHITE, bevel_box, coin, diamond, draw_emblem, round_face, shard
from .paint import darken, lighten
from .sheet import Look

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import achievements as goals  # noqa: E402  the goals' own icon names
import seasons as data  # noqa: E402  the tables the season documents are made from

NAME = "SeasonsCollection"
SIZE = 64

EVENT_LOOKS = {
    "BonusRelics": ((236, 176, 48), "amulet"),
    "BonusAdditiveRelicMultiplier": ((150, 86, 206), "up_arrow"),
    "BonusPetCollection": ((110, 186, 72), "paw"),
    "ScavengerHunt": ((214, 120, 60), "chest"),
    "EventSetDrop": ((62, 150, 220), "armour"),
    "BonusCraftingEvent": ((120, 130, 146), "gear"),
    "BonusSuperTournament": ((212, 68, 60), "trophy"),
}
# The headline bonus each relic event's promotion icon shows.
PROMOTED_BONUS = {"BonusRelics": "OnlyPrestigeRelic",
                  "BonusAdditiveRelicMultiplier": "AdditiveRelicMultiplierBoost"}
MINIGAME_LOOKS = {
    "Quest": ((238, 176, 44), "gift"),
    "ClanPrestigeRace": ((52, 168, 140), "shield"),
    "SoloPrestigeRace": ((86, 120, 220), "person"),
}
RANK_COLOURS = [(250, 206, 48), (200, 208, 220), (206, 132, 70)]
# The airships by prize bucket, best first; the last bucket pays nothing.
BUCKET_COLOURS = [(250, 196, 48), (214, 84, 60), (150, 86, 206), (62, 150, 220), (110, 186, 72),
                  (130, 130, 140)]
GLYPHS = ["sword", "trophy", "coin_bag", "gear", "shield", "amulet", "clock", "chest", "bell",
          "paw", "fairy_wings", "helpers", "sun", "globe", "cloud", "egg", "armour", "gift"]


def _icon(colour, glyph, dim=False):
    base = darken(colour, 0.45) if dim else colour

    def draw(c):
        round_face(c, SIZE / 2, SIZE / 2, 27, base)
        draw_emblem(c, glyph, (18, 16, 46, 44), ow=1.6, shadow=0.3)
    return draw


def _marked(colour, glyph, mark, mark_colour, dim=False):
    # The season's globe with a small badge saying the player's part in it.
    face = _icon(colour, glyph, dim)

    def draw(c):
        face(c)
        round_face(c, 48, 48, 13, mark_colour)
        draw_emblem(c, mark, (39, 39, 57, 57), ow=1.2, shadow=0.2)
    return draw


def _plate(colour, glyph):
    def draw(c):
        bevel_box(c, (4, 4, 60, 60), 12, colour)
        draw_emblem(c, glyph, (16, 14, 48, 46), ow=1.6, shadow=0.3)
    return draw


def _picture(colour, glyph):
    def draw(c):
        c.fill(c.rrect((0, 0, 256, 128), 18), c.vgrad([(0, lighten(colour, 0.35)),
                                                        (1, darken(colour, 0.35))]))
        draw_emblem(c, glyph, (88, 24, 168, 104), ow=2.2, shadow=0.4)
    return draw


def _holder(c):
    # The plate the overlay's amount and icon stand on.
    round_face(c, SIZE / 2, SIZE / 2, 29, (44, 52, 78))


def _arrow(c):
    bevel_box(c, (2, 2, 62, 30), 10, (64, 86, 150))
    c.fill(c.grow(c.polygon([(20, 10), (44, 10), (32, 24)]), 1), INK)
    c.fill(c.polygon([(20, 10), (44, 10), (32, 24)]), WHITE)


def _pointer(c):
    """The race rewards' pointer over the chosen chest: a gold triangle pointing down."""
    points = [(4, 4), (36, 4), (20, 24)]
    c.fill(c.grow(c.polygon(points), 1.5), INK)
    c.fill(c.polygon(points), (246, 196, 70))


def _rank(colour, n):
    def draw(c):
        round_face(c, 32, 32, 26, colour)
        for i in range(n):
            x = 32 + (i - (n - 1) / 2) * 12
            c.fill(c.ellipse((x - 4, 28, x + 4, 36)), INK)
    return draw


def _currency(colour):
    return lambda c: coin(c, 32, 32, 24, face=colour)


def _bear(c):
    body = (150, 100, 60)
    for ear in ((14, 8, 40, 34), (88, 8, 114, 34)):
        c.fill(c.ellipse(ear), darken(body, 0.2))
    head = c.ellipse((18, 14, 110, 100))
    c.shadow(head)
    c.fill(head, body)
    c.fill(c.ellipse((42, 54, 86, 92)), lighten(body, 0.4))
    for eye in ((42, 40, 54, 52), (74, 40, 86, 52)):
        c.fill(c.ellipse(eye), INK)
    c.fill(c.ellipse((56, 58, 72, 70)), INK)
    c.fill(c.rrect((24, 96, 104, 124), 12), body)


def _marker(reached):
    def draw(c):
        c.fill(c.grow(c.ellipse((4, 4, 28, 28)), 1), INK)
        c.fill(c.ellipse((4, 4, 28, 28)), (250, 206, 48) if reached else (90, 92, 104))
    return draw


def _check(done):
    def draw(c):
        round_face(c, 16, 16, 13, (90, 170, 90) if done else (96, 98, 110), ow=1.5)
        c.fill(c.line([(9, 16), (14, 21), (23, 10)], 4), WHITE if done else (150, 150, 160))
    return draw


def _reward_button(ready):
    return lambda c: bevel_box(c, (2, 2, 94, 46), 12, (80, 170, 80) if ready else (96, 98, 110))


def _ship(colour):
    def draw(c):
        balloon = c.ellipse((10, 4, 118, 52))
        c.shadow(balloon)
        c.fill(balloon, c.vgrad([(0, lighten(colour, 0.3)), (1, darken(colour, 0.3))]))
        c.fill(c.line([(40, 50), (48, 66)], 2), INK)
        c.fill(c.line([(88, 50), (80, 66)], 2), INK)
        c.fill(c.rrect((40, 62, 88, 78), 6), (120, 84, 56))
        c.fill(c.polygon([(118, 22), (126, 14), (126, 42), (118, 34)]), darken(colour, 0.4))
    return draw


def _chest(colour):
    def draw(c):
        bevel_box(c, (6, 20, 58, 56), 6, (150, 96, 52))
        c.fill(c.rrect((6, 12, 58, 30), 8), darken((150, 96, 52), 0.2))
        c.fill(c.rrect((26, 24, 38, 38), 3), colour)
    return draw


def _dock(c):
    c.fill(c.rrect((0, 40, 128, 56), 4), (120, 84, 56))
    for x in (12, 60, 108):
        c.fill(c.rrect((x, 50, x + 8, 64), 2), darken((120, 84, 56), 0.3))


def _sky(c):
    c.fill(c.rrect((0, 0, 128, 128), 0), c.vgrad([(0, (120, 180, 240)), (1, (210, 232, 250))]))
    for box in ((10, 30, 60, 50), (70, 80, 120, 100)):
        c.fill(c.ellipse(box), WHITE, opacity=0.8)


def _shop_icon(kind):
    def draw(c):
        if kind == "Diamonds":
            diamond(c, 32, 32, 44)
        elif kind == "EquipmentShards":
            shard(c, 32, 32, 40, (120, 200, 230))
        else:
            glyph = {"SkillPoint": "up_arrow", "RaidWildcard": "shield"}[kind]
            round_face(c, 32, 32, 26, (88, 104, 150))
            draw_emblem(c, glyph, (16, 16, 48, 48), ow=1.6, shadow=0.3)
    return draw


def _goal_icons():
    """The quest icon names that the goals' collection draws already."""
    names = {"achievement" + row[0] for row in goals.LADDERS}
    names |= {"milestone" + row[0] for row in goals.OBJECTIVES}
    names |= {"dailyAchievement" + row[0] for row in goals.DAILIES}
    return names


MILESTONE_QUESTS = {"KillXGoraks", "PrestigeXTimes", "TapXTimes", "KillXBosses", "TapXFairies",
                    "CollectXEquipment", "CollectXEggs", "CollectXSkillPoints",
                    "CollectXHeroWeapons", "BeInAClan"}


def quest_icon_names():
    names = []
    for _, kind, _, _, _ in data.QUESTS:
        if kind == "CollectXDiamondFairies":
            name = "dailyAchievementDiamondFairies"
        elif kind in MILESTONE_QUESTS:
            name = "milestone" + kind
        else:
            name = "achievement" + kind
        if name not in names:
            names.append(name)
    return names


def looks():
    out = [Look("SideBarArrow", (64, 32), _arrow),
           Look("RaceRewardPointer", (40, 28), _pointer),
           Look("IconEndgameSeasonActive", (SIZE, SIZE), _icon((230, 120, 60), "globe")),
           Look("IconEndgameSeasonInactive", (SIZE, SIZE), _icon((230, 120, 60), "globe", True)),
           Look("IconEndgameSeasonJoined", (SIZE, SIZE),
                _marked((230, 120, 60), "globe", "tick", (70, 170, 90))),
           Look("IconEndgameSeasonClosed", (SIZE, SIZE),
                _marked((230, 120, 60), "globe", "clock", (110, 116, 130), True))]
    for i, colour in enumerate(RANK_COLOURS, 1):
        out.append(Look("EndgameRank%d" % i, (SIZE, SIZE), _rank(colour, i)))
    out.append(Look("EndgameParticipant", (SIZE, SIZE), _icon((120, 130, 146), "person")))
    out.append(Look("EventOverlayHolder", (SIZE, SIZE), _holder))
    for kind, (colour, glyph) in EVENT_LOOKS.items():
        out += [Look("EventIcon%s" % kind, (SIZE, SIZE), _icon(colour, glyph)),
                Look("EventIcon%sPreview" % kind, (SIZE, SIZE), _icon(colour, glyph, True)),
                Look("EventBadge%s" % kind, (SIZE, SIZE), _plate(colour, glyph)),
                Look("EventBonus%s" % kind, (SIZE, SIZE), _plate(lighten(colour, 0.2), glyph)),
                Look("EventBlurb%s" % kind, (SIZE, SIZE), _icon(lighten(colour, 0.15), glyph))]
        if kind == "BonusAdditiveRelicMultiplier":
            out.append(Look("EventOverlay%s" % kind, (SIZE, SIZE), _icon(lighten(colour, 0.1), glyph)))
        if kind in ("BonusRelics", "BonusAdditiveRelicMultiplier"):
            out.append(Look("PrestigePanel%s" % kind, (256, 128), _picture(colour, glyph)))
            promoted = PROMOTED_BONUS[kind]
            out.append(Look("EventBonus%s%s" % (kind, promoted), (SIZE, SIZE),
                            _icon(lighten(colour, 0.3), glyph)))
    for kind, (colour, glyph) in MINIGAME_LOOKS.items():
        out += [Look("eventIcon%s" % kind, (SIZE, SIZE), _icon(colour, glyph)),
                Look("minigame_currency_%s" % kind, (SIZE, SIZE), _currency(colour))]
    out.append(Look("QuestBear", (128, 128), _bear))
    drawn = _goal_icons()
    for i, name in enumerate(quest_icon_names()):
        if name not in drawn:
            colour = BUCKET_COLOURS[i % len(BUCKET_COLOURS)]
            out.append(Look(name, (SIZE, SIZE), _icon(colour, GLYPHS[(i * 5) % len(GLYPHS)])))
    out += [Look("QuestLevelComplete", (32, 32), _marker(True)),
            Look("QuestLevelIncomplete", (32, 32), _marker(False)),
            Look("QuestComplete", (32, 32), _check(True)),
            Look("QuestIncomplete", (32, 32), _check(False)),
            Look("QuestRewardComplete", (96, 48), _reward_button(True), border=14),
            Look("QuestRewardIncomplete", (96, 48), _reward_button(False), border=14)]
    buckets = max(len(rows) for rows in data.RACE_BUCKETS.values())
    for kind in ("ClanPrestigeRace", "SoloPrestigeRace"):
        for bucket in range(1, buckets + 1):
            out.append(Look("Ship%d_%s" % (bucket, kind), (128, 80),
                            _ship(BUCKET_COLOURS[(bucket - 1) % len(BUCKET_COLOURS)])))
    for bucket in range(1, buckets):
        out.append(Look("treasure%d" % bucket, (SIZE, SIZE),
                        _chest(BUCKET_COLOURS[(bucket - 1) % len(BUCKET_COLOURS)])))
    out += [Look("RaceDock", (128, 64), _dock), Look("RaceSky", (128, 128), _sky)]
    for kind in ("Diamonds", "SkillPoint", "EquipmentShards", "RaidWildcard"):
        out.append(Look("iconReward%s" % kind, (SIZE, SIZE), _shop_icon(kind)))
    return out
