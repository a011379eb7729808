"""AdChestCollection: the shop's ad chests, each drawn from a lid, a middle and a base plus white
copies for their flashes. The chest type gives the colour, the tier the shape: tier 1 a plain
wooden box, tier 2 banded with metal and a rounded lid, tier 3 a tall lid studded with gems."""
from .alchemy import ingredient_icon
from .looks import INK, bevel_box, diamond, round_face, sparkle
from .paint import darken, lighten
from .sheet import Look

NAME = "AdChestCollection"

WHITE = (255, 255, 255)
TYPES = [
    ("AdChest", (214, 140, 54)),
    ("AdChestDiamonds", (70, 150, 236)),
    ("AdChestPets", (96, 184, 84)),
    ("AdChestFree", (226, 86, 150)),
]
TIERS = {"AdChest": 3, "AdChestDiamonds": 3, "AdChestPets": 3, "AdChestFree": 1}
METAL = {1: (150, 110, 70), 2: (196, 202, 214), 3: (250, 204, 70)}
LID = (128, 64)
BASE = (128, 80)
MIDDLE = (104, 32)


def lid(base, tier, white=False):
    def draw(c):
        colour = WHITE if white else base
        trim = WHITE if white else METAL[tier]
        top = {1: 26, 2: 14, 3: 4}[tier]
        radius = {1: 6, 2: 20, 3: 28}[tier]
        bevel_box(c, (6, top, 122, 60), radius, colour, bottom=False, outline=None if white else INK,
                  ow=2.5, lip=4, shine=0.3)
        if tier >= 2:
            for x in (30, 98):
                c.fill(c.rect((x - 5, top + 2, x + 5, 58)), c.flat(trim))
        c.fill(c.rect((6, 52, 122, 60)), c.flat(trim))
        if tier == 3 and not white:
            diamond(c, 64, top + 22, 10, lighten(base, 0.35))
            sparkle(c, 82, top + 10, 5)
    return draw


def base_part(base, tier, white=False):
    def draw(c):
        colour = WHITE if white else darken(base, 0.1)
        trim = WHITE if white else METAL[tier]
        bevel_box(c, (8, 4, 120, 76), 8, colour, top=False, outline=None if white else INK,
                  ow=2.5, lip=4, shine=0.2)
        c.fill(c.rect((8, 4, 120, 12)), c.flat(trim))
        if tier >= 2:
            for x in (30, 98):
                c.fill(c.rect((x - 5, 4, x + 5, 74)), c.flat(trim))
        # The lock plate.
        c.fill(c.rrect((54, 10, 74, 34), 4), c.flat(trim if white else darken(trim, 0.15)))
        if not white:
            c.fill(c.circle(64, 22, 3), c.flat(INK))
    return draw


def middle(silver, white=False):
    def draw(c):
        inside = WHITE if white else ((214, 220, 236) if silver else (250, 214, 110))
        c.fill(c.ellipse((4, 4, 100, 28)), c.flat(inside))
        if not white:
            c.glow(c.ellipse((20, 8, 84, 24)), 4, lighten(inside, 0.5), 0.7)
    return draw


ICON = (64, 64)
# The reward categories a chest's rows may name, each an outlined mark in its own colour.
CATEGORY_COLOURS = {
    "Diamonds": (70, 170, 250), "Perk": (226, 120, 60), "Pet": (96, 184, 84),
    "SeasonalPet": (150, 96, 214), "SeasonalPetsLvl1": (150, 96, 214),
    "SeasonalPetsLvl5": (196, 120, 240), "EquipmentShards": (120, 200, 220),
    "Relics": (236, 196, 70), "SkillPoint": (90, 200, 140),
}


def category_icon(name, colour):
    def draw(c):
        if name == "Diamonds":
            diamond(c, 32, 34, 50, colour)
            return
        round_face(c, 32, 32, 24, colour, outline=INK)
        if name == "Perk":
            c.fill(c.polygon([(36, 12), (22, 36), (32, 36), (28, 52), (42, 28), (32, 28)]), c.flat(WHITE))
        elif name.startswith("SeasonalPet") or name == "Pet":
            c.fill(c.ellipse((20, 16, 44, 48)), c.flat(lighten(colour, 0.6)))
            if name.endswith("Lvl5"):
                sparkle(c, 44, 18, 6)
        else:
            sparkle(c, 32, 32, 10)
    return draw


def watermark(base):
    """The soft card behind a tier's chest in the chest panel, in the chest's colour."""
    def draw(c):
        c.fill(c.rrect((4, 4, 108, 124), 14), c.flat(darken(base, 0.45)), opacity=0.85)
        c.fill(c.rrect((10, 10, 102, 118), 10), c.flat(darken(base, 0.25)), opacity=0.6)
        sparkle(c, 84, 26, 6, 0.5)
    return draw


def looks():
    rows = [Look("ChestMiddle", MIDDLE, middle(False)),
            Look("ChestMiddleSilver", MIDDLE, middle(True)),
            Look("ChestMiddleWhite", MIDDLE, middle(False, True))]
    for name, colour in TYPES:
        for tier in range(1, TIERS[name] + 1):
            rows.append(Look(f"AdChestTop{tier}_{name}", LID, lid(colour, tier)))
            rows.append(Look(f"AdChestBot{tier}_{name}", BASE, base_part(colour, tier)))
            rows.append(Look(f"AdChestTopWhite{tier}_{name}", LID, lid(colour, tier, True)))
        rows.append(Look(f"AdChestBotWhite_{name}", BASE, base_part(colour, 3, True)))
        rows.append(Look(f"BackgroundComplement_{name}", (112, 128), watermark(colour)))
    for name, colour in CATEGORY_COLOURS.items():
        rows.append(Look(f"icon{name}Outlined", ICON, category_icon(name, colour)))
    rows.append(Look("iconAlchemyIngredient", ICON, ingredient_icon, ss=2))
    return rows
