"""HeroSkillCollection: the heroes' skill icons, read from HelperSkillInfo.csv. Each skill has a
large icon ("HelperIconH01_0": the hero's id and the skill's id less one, modulo 10) and a small
one for the list rows ("HelperIconSmallH01_0"). The icon's emblem says what the skill raises
(a sword for melee heroes' damage, a bow's arrow for ranged, a star for spells, a coin bag for
gold...) on a plate in the hero's own colour, darker for later skills.
"""
import csv
import os

from .looks import draw_emblem, round_face
from .paint import darken, lighten
from .sheet import Look

NAME = "HeroSkillCollection"
SKILLS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "resources", "Documents",
                      "HelperSkillInfo.csv")
EMBLEMS = {"MeleeHelperDamage": "sword", "RangedHelperDamage": "arrow_right",
           "SpellHelperDamage": "sun", "AllHelperDamage": "helpers", "AllDamage": "shield",
           "GoldAll": "coin_bag", "TapDamageFromHelpers": "plus", "TapDamage": "tick",
           "CritDamage": "up_arrow", "CritChance": "clock"}
PLATES = [(70, 110, 200), (200, 60, 60), (60, 160, 90), (150, 80, 190), (230, 150, 40),
          (40, 150, 170), (120, 120, 130), (190, 90, 140), (110, 80, 50), (200, 170, 60),
          (80, 60, 140), (210, 110, 80)]


def _skills():
    with open(SKILLS, newline="") as f:
        rows = list(csv.DictReader(f))
    # The icons are named by the skill's id, as the game names them: (id - 1) mod 10.
    return [(row["Owner"], (int(row["HelperSkillID"]) - 1) % 10, row["BonusType"]) for row in rows]


def _icon(owner, index, bonus, size):
    digits = "".join(ch for ch in owner if ch.isdigit())
    plate = PLATES[(int(digits or 0) - 1) % len(PLATES)]
    plate = darken(plate, 0.05 * min(index, 6))
    emblem = EMBLEMS.get(bonus, "plus")
    s = size

    def draw(c):
        round_face(c, s / 2, s / 2, s * 0.44, plate)
        m = s * 0.24
        draw_emblem(c, emblem, (m, m, s - m, s - m), light=((255, 255, 255), (214, 220, 234)),
                    ow=1.5, shadow=0.25, accent=lighten(plate, 0.1))
    return draw


def looks():
    out = []
    for owner, index, bonus in _skills():
        out.append(Look("HelperIcon%s_%d" % (owner, index), (72, 72), _icon(owner, index, bonus, 72), ss=2))
        out.append(Look("HelperIconSmall%s_%d" % (owner, index), (40, 40), _icon(owner, index, bonus, 40), ss=2))
    return out
