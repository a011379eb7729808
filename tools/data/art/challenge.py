"""ChallengeTournamentCollection: the challenge tournament's own versions of shared sprites."""
from .looks import diamond, draw_emblem
from .sheet import Look

NAME = "ChallengeTournamentCollection"


def artifact_icon(c):
    # The artifact tab's amulet, gilded with a crimson stone for the challenge screens.
    draw_emblem(c, "amulet", (11, 10, 69, 68), light=((255, 240, 196), (236, 178, 96)),
                accent=(206, 34, 58))


def looks():
    return [
        Look("TabArtifactIconCT", (80, 80), artifact_icon),
        Look("diamond_ct", (60, 60), lambda c: diamond(c, 30, 30, 56, (232, 62, 96))),
    ]
