"""DungeonQuestCollection: the dungeon's looks. Three stone floors and their dark twins, the
unknown markers, the cover; the start, ladders down and up and the sealed ladder; a door per
tier and variation (the tier a metal, the variation a rune of its own), the open, sealed and
secret doors; a key per tier and variation in the same metals and runes, so a key reads as the
door it opens; the resource icons and their white glow shapes, the reward outlines, a picture per
perk, the treasure and trophy; the minimap's
floors, cloud, check, pet marker, connector and dot; the reveal, explore and reward effects,
the counter, bar and button faces, the tooltip's bubble and tip, and the no-connection icon."""
import math

from .looks import INK, WHITE, bevel_box, coin, diamond, draw_emblem, round_face, sparkle, star_points
from .paint import darken, lighten
from .sheet import Look

NAME = "DungeonQuestCollection"
SIZE = 64
SPECIAL_VARIATIONS = 6
METALS = {"": (150, 120, 86), "Silver": (196, 204, 216), "Gold": (244, 196, 60),
          "Special": (150, 92, 220), "Datetime": (110, 120, 140)}
# A rune colour and a rune shape per rune-key variation.
RUNES = [(240, 90, 90), (90, 200, 120), (80, 160, 250), (250, 170, 60), (230, 100, 220),
         (90, 220, 220), (240, 240, 120)]


def _floor(number, dark):
    tone = [(118, 112, 126), (106, 104, 120), (126, 118, 112)][number - 1]
    if dark:
        tone = darken(tone, 0.62)

    def draw(c):
        c.fill(c.rect((0, 0, SIZE, SIZE)), tone)
        # Flagstones: the joint pattern differs per number, so neighbours never repeat.
        joints = {1: [(0, 30, 64, 32), (30, 0, 32, 30), (14, 32, 16, 64), (46, 32, 48, 64)],
                  2: [(0, 20, 64, 22), (0, 44, 64, 46), (22, 0, 24, 20), (40, 22, 42, 44), (12, 46, 14, 64)],
                  3: [(0, 34, 64, 36), (20, 0, 22, 34), (50, 0, 52, 34), (36, 36, 38, 64)]}[number]
        for box in joints:
            c.fill(c.rect(box), darken(tone, 0.35))
        c.fill(c.rect((0, 0, SIZE, 2)), lighten(tone, 0.2), 0.6)
    return draw


def _unknown(active):
    def draw(c):
        base = (250, 214, 90) if active else (140, 136, 150)
        round_face(c, 32, 32, 22, darken(base, 0.5) if not active else (96, 70, 150))
        mark = c.arc(32, 25, 9, 200, 380, 5)
        c.fill(mark, base)
        c.fill(c.line([(32, 36), (32, 40)], 5), base)
        c.fill(c.circle(32, 48, 3.2), base)
    return draw


def _rune(c, variation, cx, cy, r, colour):
    """A small mark: its shape (points of a star, a ring, bars) tells the variation."""
    if variation <= 0:
        return
    shape = variation % 3
    if shape == 1:
        c.fill(c.polygon(star_points(cx, cy, r, r * 0.45, 3 + variation)), colour)
    elif shape == 2:
        c.fill(c.ring(cx, cy, r, 2.5), colour)
        c.fill(c.circle(cx, cy, r * 0.35 * (1 + variation / 6)), colour)
    else:
        for i in range(variation // 3 + 1):
            x = cx - r + i * (2 * r / max(1, variation // 3 + 1)) + 2
            c.fill(c.rect((x, cy - r, x + 3, cy + r)), colour)


def _door(tier, variation, state="shut"):
    metal = METALS.get(tier, METALS[""])

    def draw(c):
        wood = (116, 76, 44) if state != "open" else (40, 30, 26)
        arch = c.rrect((12, 8, 52, 60), 18, True, False)
        c.shadow(arch, dy=2, blur=2)
        c.fill(c.grow(arch, 3), INK)
        c.fill(arch, metal if state != "open" else darken(metal, 0.5))
        inner = c.rrect((17, 13, 47, 60), 14, True, False)
        c.fill(inner, c.vgrad([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))]))
        if state == "open":
            c.fill(c.polygon([(17, 60), (24, 20), (24, 60)]), (116, 76, 44))
            return
        for x in (26, 38):
            c.fill(c.rect((x, 16, x + 1.5, 60)), darken(wood, 0.45))
        c.fill(c.rect((17, 28, 47, 32)), metal)
        c.fill(c.rect((17, 46, 47, 50)), metal)
        if state == "sealed":
            draw_emblem(c, "clock", (20, 24, 44, 48), ow=1.4, shadow=0.3)
        elif state == "secret":
            c.fill(c.circle(32, 38, 7), (30, 24, 34))
            c.fill(c.polygon(star_points(32, 38, 5, 2, 4)), (200, 190, 240))
        else:
            c.fill(c.circle(32, 39, 5), INK)
            c.fill(c.rect((30.5, 39, 33.5, 46)), INK)
            _rune(c, variation, 32, 20, 5, RUNES[variation % len(RUNES)])
    return draw


def _key(tier, variation):
    metal = METALS.get(tier, METALS[""])

    def draw(c):
        bow = c.circle(20, 22, 12)
        shaft = c.rect((26, 19, 56, 26))
        teeth = [c.rect((44, 26, 48, 36)), c.rect((51, 26, 55, 33))]
        for part in [bow, shaft] + teeth:
            c.fill(c.grow(part, 2.5), INK)
        for part in [bow, shaft] + teeth:
            c.fill(part, c.vgrad([(0, lighten(metal, 0.35)), (1, darken(metal, 0.3))]))
        c.fill(c.circle(20, 22, 5), INK)
        if variation > 0 or tier == "Special":
            _rune(c, max(variation, 1) if tier != "Special" else variation + 1, 20, 44, 8,
                  RUNES[variation % len(RUNES)])
    return draw


def _ladder(kind):
    def draw(c):
        rail = (150, 104, 60) if kind != "Datetime" else (110, 110, 124)
        if kind == "Start":
            round_face(c, 32, 32, 24, (70, 130, 90))
        hole = c.ellipse((8, 40, 56, 60))
        if kind in ("Down", "Datetime"):
            c.fill(hole, (14, 10, 18))
        for x in (20, 42):
            c.fill(c.grow(c.rect((x, 6, x + 4, 54)), 1.5), INK)
            c.fill(c.rect((x, 6, x + 4, 54)), rail)
        for y in range(12, 54, 9):
            c.fill(c.rect((22, y, 44, y + 3)), lighten(rail, 0.15))
        arrow = "down_arrow" if kind in ("Down", "Datetime") else "up_arrow"
        if kind == "Datetime":
            draw_emblem(c, "clock", (36, 2, 62, 28), ow=1.4, shadow=0.3)
        else:
            draw_emblem(c, arrow, (40, 4, 62, 26), ow=1.4, shadow=0.3)
    return draw


def _outline(kind):
    def draw(c):
        c.fill(c.circle(32, 32, 27), (255, 255, 255), 0.25)
        if kind == "Diamonds":
            diamond(c, 32, 32, 40)
        elif kind == "Gold":
            coin(c, 32, 32, 20)
        else:
            glyph, colour = {"EquipmentShards": ("chain_link", (230, 170, 60)),
                             "SkillPoint": ("up_arrow", (100, 200, 110)),
                             "Perk": ("amulet", (200, 110, 220)),
                             "SkillResetToken": ("clock", (90, 170, 230)),
                             "EquipmentCommon": ("armour", (170, 170, 170)),
                             "EquipmentRare": ("armour", (70, 140, 240)),
                             "EquipmentLegendary": ("armour", (250, 170, 40)),
                             "ProfileBackground": ("monitor", (120, 150, 200)),
                             "ProfileBackgroundPlayer": ("person", (120, 150, 200)),
                             "ProfileBackgroundRaid": ("shield", (120, 150, 200)),
                             "Pet": ("paw", (240, 150, 90)), "Avatar": ("person", (90, 190, 200)),
                             "Frame": ("trophy", (200, 180, 90)), "Title": ("megaphone", (220, 120, 120)),
                             "RaidCard": ("sword", (200, 80, 80)), "RaidWildcard": ("gift", (200, 80, 160)),
                             "ChestTokens": ("chest", (200, 150, 80)),
                             "Mystery": ("gift", (150, 120, 220))}.get(kind, ("gift", (150, 150, 170)))
            round_face(c, 32, 32, 24, colour)
            draw_emblem(c, glyph, (18, 18, 46, 46), ow=1.6, shadow=0.3)
        # The outline that gives the reward outlines their name.
        c.fill(c.ring(32, 32, 28, 2.5), WHITE)
    return draw


# A picture per perk, under the perk's own name: its colour and emblem on an outlined face.
PERKS = {"MakeItRain": ((240, 190, 50), "coin_bag"), "ManaPotion": ((60, 130, 230), "amulet"),
         "Doom": ((120, 50, 130), "alien_head"), "ClanMakeItRain": ((180, 120, 60), "chest"),
         "PowerOfSwipe": ((50, 180, 200), "arrow_right"), "DoubleDamage": ((220, 70, 60), "sword"),
         "VideoAllDamage": ((100, 100, 120), "film")}


def _perk(colour, glyph):
    def draw(c):
        round_face(c, 32, 32, 25, colour)
        draw_emblem(c, glyph, (16, 16, 48, 48), ow=1.6, shadow=0.3)
        c.fill(c.ring(32, 32, 28, 2.5), WHITE)
    return draw


def _white(draw):
    """The same shape in plain white: the glow laid over an icon while its counter fades in."""
    def glow(c):
        draw(c)
        c.tint(WHITE)
    return glow


# The bubble is dark, so its light texts read on it.
BUBBLE = (46, 40, 60)


def _bubble(c):
    box = c.rrect((2, 2, 126, 46), 10)
    c.fill(c.grow(box, 2), (232, 214, 160))
    c.fill(box, BUBBLE)


def _tip(c):
    c.fill(c.grow(c.polygon([(4, 4), (28, 4), (16, 28)]), 2), (232, 214, 160))
    c.fill(c.polygon([(4, 4), (28, 4), (16, 28)]), BUBBLE)


def _treasure(c):
    draw_emblem(c, "chest", (6, 10, 58, 58), ow=2.0, shadow=0.4)
    sparkle(c, 48, 14, 7)


def _trophy(c):
    draw_emblem(c, "trophy", (8, 6, 56, 58), ow=2.0, shadow=0.4)
    sparkle(c, 14, 14, 6)


def _torch(c):
    c.fill(c.grow(c.polygon([(26, 30), (38, 30), (35, 60), (29, 60)]), 2), INK)
    c.fill(c.polygon([(26, 30), (38, 30), (35, 60), (29, 60)]), (130, 86, 50))
    flame = c.polygon([(32, 4), (44, 22), (40, 32), (24, 32), (20, 22)])
    c.glow(flame, 5, (255, 180, 60), 0.7)
    c.fill(flame, c.vgrad([(0, (255, 240, 160)), (0.6, (255, 150, 40)), (1, (230, 80, 30))], 4, 32))


def _cloud(c):
    for cx, cy, r in ((22, 38, 12), (34, 30, 15), (46, 38, 11)):
        c.fill(c.grow(c.circle(cx, cy, r), 2), (90, 90, 110))
    for cx, cy, r in ((22, 38, 12), (34, 30, 15), (46, 38, 11)):
        c.fill(c.circle(cx, cy, r), (230, 232, 240))


def _minimap_floor(active):
    def draw(c):
        base = (240, 180, 60) if active else (120, 112, 140)
        bevel_box(c, (6, 6, 58, 58), 12, base)
    return draw


def _minimap_unknown(c):
    bevel_box(c, (6, 6, 58, 58), 12, (60, 56, 72))
    c.fill(c.circle(32, 48, 3), (150, 146, 160))
    c.fill(c.arc(32, 26, 9, 200, 380, 5), (150, 146, 160))


def _check(c):
    c.fill(c.grow(c.line([(10, 34), (24, 48), (52, 16)], 8), 2), INK)
    c.fill(c.line([(10, 34), (24, 48), (52, 16)], 8), (110, 210, 90))


def _pet(c):
    round_face(c, 32, 32, 24, (240, 150, 90))
    draw_emblem(c, "paw", (16, 16, 48, 48), ow=1.6, shadow=0.3)


def _connector(c):
    c.fill(c.rrect((0, 26, 64, 38), 6), (255, 255, 255))


def _dot(c):
    c.fill(c.grow(c.circle(32, 32, 20), 3), INK)
    c.fill(c.circle(32, 32, 20), (240, 60, 60))


def _effect(colour, rays):
    def draw(c):
        c.fill(c.circle(32, 32, 26), colour, 0.35)
        for i in range(rays):
            a = math.radians(i * 360 / rays)
            c.fill(c.line([(32 + 10 * math.cos(a), 32 + 10 * math.sin(a)),
                           (32 + 28 * math.cos(a), 32 + 28 * math.sin(a))], 3), colour, 0.8)
        sparkle(c, 32, 32, 9)
    return draw


def _shadow(c):
    c.fill(c.ellipse((8, 40, 56, 58)), (0, 0, 0), 0.45)


def _no_connection(c):
    round_face(c, 32, 32, 24, (220, 70, 60))
    for i, r in enumerate((18, 12)):
        c.fill(c.arc(32, 40, r, 220, 320, 3), WHITE)
    c.fill(c.circle(32, 40, 3), WHITE)
    c.fill(c.line([(16, 16), (48, 48)], 4), WHITE)


def _face(colour, w, h, r):
    return lambda c: bevel_box(c, (1, 1, w - 1, h - 1), r, colour)


def looks():
    out = []
    for n in (1, 2, 3):
        out.append(Look("tileDQFloor%d" % n, (SIZE, SIZE), _floor(n, False)))
        out.append(Look("tileDQFloor%dDark" % n, (SIZE, SIZE), _floor(n, True)))
    out += [Look("tileDQUnknown", (SIZE, SIZE), _unknown(True)),
            Look("tileDQUnknownInactive", (SIZE, SIZE), _unknown(False)),
            Look("coverDQ", (16, 16), lambda c: c.fill(c.rect((0, 0, 16, 16)), (0, 0, 0))),
            Look("LadderUp", (SIZE, SIZE), _ladder("Up")),
            Look("LadderDown", (SIZE, SIZE), _ladder("Down")),
            Look("LadderDatetime", (SIZE, SIZE), _ladder("Datetime")),
            Look("Ladder", (SIZE, SIZE), _ladder("Down")),
            Look("start", (SIZE, SIZE), _ladder("Start")),
            Look("Door", (SIZE, SIZE), _door("", 0)),
            Look("DoorOpen", (SIZE, SIZE), _door("", 0, "open")),
            Look("DoorDatetime", (SIZE, SIZE), _door("Datetime", 0, "sealed")),
            Look("DoorSecret", (SIZE, SIZE), _door("Special", 0, "secret"))]
    # Doors and keys by tier and variation: Silver and Gold up to 2, the rune tier up to its
    # variations (0 and 1 .. 6 alike, so a data set counting from either finds its pictures).
    for tier, count in (("Silver", 2), ("Gold", 2), ("Special", SPECIAL_VARIATIONS + 1)):
        for v in range(count):
            suffix = str(v) if v else ""
            out.append(Look("Door%s%s" % (tier, suffix), (SIZE, SIZE), _door(tier, v)))
            out.append(Look("Key%s%s" % (tier, suffix), (SIZE, SIZE), _key(tier, v)))
        out.append(Look("Key%s0" % tier, (SIZE, SIZE), _key(tier, 0)))
    out += [Look("Key", (SIZE, SIZE), _key("", 0)), Look("Torches", (SIZE, SIZE), _torch)]
    for kind in ("Diamonds", "Gold", "EquipmentShards", "SkillPoint", "Perk", "SkillResetToken",
                 "EquipmentCommon", "EquipmentRare", "EquipmentLegendary", "ProfileBackground",
                 "ProfileBackgroundPlayer", "ProfileBackgroundRaid", "Pet", "Avatar", "Frame",
                 "Title", "RaidCard", "RaidWildcard", "ChestTokens", "Mystery"):
        out.append(Look("icon%sOutlined" % kind, (SIZE, SIZE), _outline(kind)))
    for perk, (colour, glyph) in PERKS.items():
        out.append(Look(perk, (SIZE, SIZE), _perk(colour, glyph)))
    # The counters' glows: a white copy of each counter's icon, and one over the background.
    out.append(Look("Torches_white", (SIZE, SIZE), _white(_torch)))
    for tier, variations in (("Silver", [0]), ("Gold", [0]), ("Special", range(1, SPECIAL_VARIATIONS + 1))):
        for v in variations:
            name = "Key%s%s" % (tier, v if v else "")
            out.append(Look(name + "_white", (SIZE, SIZE), _white(_key(tier, v))))
    out += [Look("tooltipDQBubble", (128, 48), _bubble), Look("tooltipDQTip", (32, 32), _tip)]
    out.append(Look("counterDQGlow", (56, 62), _white(_face((255, 255, 255), 56, 62, 10))))
    out += [Look("iconDQTreasure", (SIZE, SIZE), _treasure),
            Look("iconDQTrophy", (SIZE, SIZE), _trophy),
            Look("minimapDQFloor", (SIZE, SIZE), _minimap_floor(False)),
            Look("minimapFloorActive", (SIZE, SIZE), _minimap_floor(True)),
            Look("minimapDQUnknown", (SIZE, SIZE), _minimap_unknown),
            Look("minimapDQCloud", (SIZE, SIZE), _cloud),
            Look("minimapDQCheck", (SIZE, SIZE), _check),
            Look("minimapDQPet", (SIZE, SIZE), _pet),
            Look("minimapDQConnector", (SIZE, SIZE), _connector),
            Look("minimapDQNotification", (SIZE, SIZE), _dot),
            Look("fxDQReveal", (SIZE, SIZE), _effect((200, 190, 255), 8)),
            Look("fxDQExplore", (SIZE, SIZE), _effect((255, 200, 90), 12)),
            Look("fxDQRevealMoss", (SIZE, SIZE), _effect((180, 240, 160), 8)),
            Look("fxDQExploreMoss", (SIZE, SIZE), _effect((240, 240, 120), 12)),
            Look("fxDQReward", (SIZE, SIZE), _effect((255, 240, 170), 6)),
            Look("rewardDQShadow", (SIZE, SIZE), _shadow),
            Look("iconNoConnection", (SIZE, SIZE), _no_connection),
            Look("counterDQBackground", (56, 62), _face((70, 64, 86), 56, 62, 10)),
            Look("progressDQBar", (128, 16), _face((50, 46, 60), 128, 16, 6)),
            Look("progressDQFill", (128, 16), _face((240, 180, 60), 128, 16, 6)),
            Look("buttonBlueSmall-9slice", (96, 32), _face((60, 130, 230), 96, 32, 10)),
            Look("buttonDisable-9slice", (96, 32), _face((110, 110, 120), 96, 32, 10))]
    return out
