#!/usr/bin/env python3
"""Generates the atlas layouts of the sword master's body parts (Documents/PlayerLayout) and of
the heroes' figures (Documents/HelperLayout) from the sprite tables the art scripts draw, so
every key names a sprite that is really on its sheet, at the place the sheet packer puts it.

    /usr/bin/python3 tools/data/layouts.py          # rewrite the documents
    /usr/bin/python3 tools/data/layouts.py --check  # exit 1 when a document is out of date

The art modules need Pillow, as tools/data/draw_sprites.py does. A layout entry holds the
sprite's frame on the sheet, its source size and whether it is stored turned; the packer never
turns a sprite.
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated  # noqa: E402
from art import heroes, swordmaster  # noqa: E402
from art.sheet import plan  # noqa: E402

DOCUMENTS = os.path.join(generated.ROOT, "resources", "Documents")
HERO_SPRITE = re.compile(r"^(H\d\d)E\d+_")


def entry(look, place):
    x, y = place
    w, h = look.size
    return {"frame": {"x": x, "y": y, "w": w, "h": h}, "rotated": False,
            "sourceSize": {"w": w, "h": h}}


def meta(module, width, height):
    return {"image": module.NAME + ".png", "size": {"w": width, "h": height},
            "app": "tools/data/layouts.py"}


def player_layout():
    """The body parts under one "frames" entry, keyed by sprite name and file extension."""
    looks = swordmaster.looks()
    width, height, places = plan(looks, swordmaster.SHEET_WIDTH, swordmaster.SHEET_HEIGHT)
    frames = {look.name + ".png": entry(look, place) for look, place in zip(looks, places)}
    return {"frames": frames, "meta": meta(swordmaster, width, height)}


def helper_layout():
    """Every hero figure at the top level, keyed by the hero's id, a dash and the sprite name;
    the projectiles belong to no hero and stay out."""
    looks = heroes.looks()
    width, height, places = plan(looks, None, heroes.SHEET_HEIGHT)
    layout = {}
    for look, place in zip(looks, places):
        match = HERO_SPRITE.match(look.name)
        if match:
            layout[match.group(1) + "-" + look.name + ".png"] = entry(look, place)
    layout["meta"] = meta(heroes, width, height)
    return layout


def text(document):
    return json.dumps(document, indent=1) + "\n"


def main():
    outputs = {
        os.path.join(DOCUMENTS, "PlayerLayout.json"): text(player_layout()),
        os.path.join(DOCUMENTS, "HelperLayout.json"): text(helper_layout()),
    }
    return generated.write_or_check(outputs, "layouts.py", "layouts up to date",
                                    "wrote PlayerLayout and HelperLayout")


if __name__ == "__main__":
    sys.exit(main())
