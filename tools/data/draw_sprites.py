#!/usr/bin/env python3
"""Draws the game's sprites and pictures from shapes into an art folder.

    draw_sprites.py --out DIR

Each collection (a module under art/ with NAME and looks()) becomes DIR/<NAME>.png, one packed
sprite sheet, and DIR/<NAME>.json, its layout; each entry of art/backdrops.PICTURES becomes
DIR/<name>.png. To add a sprite, add a Look row to its collection's looks(); to add a
collection, add its module to COLLECTIONS (a module may set SHEET_WIDTH for a wider sheet; the
movies' frame sheets come from art/movies.py). Other PNG and JSON files in DIR are removed, so a
sprite taken out of a table does not linger. The slash looks (art/slash_looks.py) are drawn
from the slash sheet after it. The same script always writes the same bytes.
Needs Pillow (scripts/setup installs Debian's python3-pil).
"""
import argparse
import os
import sys

# The build runs this from the source tree, which keeps no compiled caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import (  # noqa: E402
    achievement_rows, achievements, ad_chests, alchemy, artifacts, backdrops, background_decor, battle, bomb_board, challenge, clan,
    dungeon, equipment, fairies, global_raid, hero_book, helper_weapons, heroes, holiday, hud, inbox,
    hero_skills, inline_icons, intro, milestone_hud,
    monsters, movies,
    options, pets, prestige, profile, raid_areas, raid_cards, raid_fight, raid_master, reveals, seasons, shop, skills,
    skilltree, tome,
    slash_looks, solo_raid, stage_transitions, swordmaster, swordmaster_parts, talents, tutorials, ui)
from art.sheet import write_picture, write_sheet  # noqa: E402

COLLECTIONS = ([hud, challenge, ui, options, monsters, battle, background_decor, heroes, swordmaster, skills,
                talents, skilltree, artifacts, reveals, equipment, clan, achievements, achievement_rows, profile, pets,
                swordmaster_parts,
                raid_master, global_raid, solo_raid, dungeon, shop, helper_weapons, seasons, ad_chests, fairies,
                holiday, alchemy, bomb_board, raid_fight, raid_areas, raid_cards, inbox, tome, stage_transitions, tutorials, prestige, inline_icons, hero_skills,
                milestone_hud, intro] +
               hero_book.COLLECTIONS + movies.collections())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the art folder to write")
    parser.add_argument("--only", help="draw only this collection or picture (for a quick look)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    written = set()
    for module in COLLECTIONS:
        if args.only in (None, module.NAME):
            written.update(write_sheet(module.NAME, module.looks(), args.out,
                                       getattr(module, "SHEET_WIDTH", None)))
    for name, draw in (backdrops.PICTURES + inbox.PICTURES + raid_areas.PICTURES
                       + tutorials.PICTURES + intro.PICTURES):
        if args.only in (None, name):
            written.update(write_picture(name, draw, args.out))
    # Drawn from the slash sheet, so after it.
    if args.only in (None, slash_looks.NAME):
        written.update(slash_looks.write_looks(args.out, write_picture))
    if args.only in (None, profile.BACKGROUND_FOLDER):
        written.update(profile.write_backgrounds(args.out, write_picture))
    if args.only is None:
        for entry in sorted(os.listdir(args.out)):
            if entry.endswith((".png", ".json", ".tmp")) and entry not in written:
                os.remove(os.path.join(args.out, entry))
    return 0


if __name__ == "__main__":
    sys.exit(main())
