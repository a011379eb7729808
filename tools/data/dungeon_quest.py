#!/usr/bin/env python3
"""The server's dungeon for the dungeon-quest holiday event (resources/ServerData/DungeonQuest.json):
a legend of tile texts and twelve floors from 5x5 to 9x9. Each floor is a corridor from its start
along the top row and down the right column to its ladder, with a key in a side room before the
floor's door, reward tiles on the way, and on some floors a secret door to a treasure room, a way
back up, a timed door or a timed ladder. Cells that are no tile are null. With --check the file
must match and every floor must be solvable: the key before each keyed door, the ladder reached."""
import json
import os
import sys
from collections import deque

import generated

OUT = os.path.join(generated.ROOT, "resources", "ServerData", "DungeonQuest.json")

SIZES = [5, 5, 5, 6, 6, 7, 7, 7, 8, 8, 9, 9]
TARGET = 9
SPECIAL_VARIATIONS = 6  # dungeonQuestSpecialKeyVariations
# The door of each floor: (tier, variation); Common opens without a key, Datetime by its clock.
DOORS = [("Common", 0), ("Silver", 0), ("Gold", 0), ("Special", 0), ("Silver", 1),
         ("Special", 1), ("Gold", 1), ("Special", 2), ("Datetime", 0), ("Special", 3),
         ("Special", 4), ("Special", 5)]
SECRET_FLOORS = {3, 7, 10}
LADDER_UP_FLOORS = {5, 9}
TIMED_LADDER_FLOORS = {6}
PAST = "2026-01-01T00:00:00Z"
REWARDS = ["Diamonds:5", "EquipmentShards:10", "Diamonds:10", "SkillPoint:1", "EquipmentShards:20"]
TREASURES = ["Diamonds:25", "SkillPoint:2", "Diamonds:40"]
COMPLETION_REWARD = "Diamonds:200"


def door_text(tier, variation):
    if tier == "Common":
        return "Door:Common"
    if tier == "Datetime":
        return "Door:Datetime:" + PAST
    return "Door:%s:%d" % (tier, variation) if variation else "Door:" + tier


def key_text(tier, variation):
    return "Key:%s:%d" % (tier, variation) if variation else "Key:" + tier


def floor_cells(n):
    """The tile text of every cell of floor n as a dict (row, column) -> text."""
    s = SIZES[n]
    cells = {(0, c): "Empty" for c in range(s)}
    cells.update({(r, s - 1): "Empty" for r in range(s)})
    cells[(0, 0)] = "Start"
    cells[(0, 2)] = "Reward:" + REWARDS[n % len(REWARDS)]
    tier, variation = DOORS[n]
    cells[(s // 2, s - 1)] = door_text(tier, variation)
    if tier not in ("Common", "Datetime"):
        cells[(1, 1)] = key_text(tier, variation)
    cells[(s - 1, s - 2)] = "Reward:" + REWARDS[(n + 2) % len(REWARDS)]
    last = n == len(SIZES) - 1
    if last:
        cells[(s - 1, s - 1)] = "Reward:" + TREASURES[-1]
    elif n in TIMED_LADDER_FLOORS:
        cells[(s - 1, s - 1)] = "Ladder:Datetime:" + PAST
    else:
        cells[(s - 1, s - 1)] = "Ladder:Down"
    if n in SECRET_FLOORS:
        cells[(1, 3)] = "Door.Secret"
        cells[(2, 3)] = "Reward:" + TREASURES[n % 2]
    if n in LADDER_UP_FLOORS:
        cells[(1, 0)] = "LadderUp:Up"
    return cells


def build():
    legend, floors = {}, []
    for n, s in enumerate(SIZES):
        cells = floor_cells(n)
        layout = []
        for r in range(s):
            row = []
            for c in range(s):
                text = cells.get((r, c))
                if text is None:
                    row.append(None)
                    continue
                if text not in legend:
                    legend[text] = len(legend)
                row.append(legend[text])
            layout.append(row)
        pad = (TARGET - s) // 2
        floors.append({"floor": n, "layout": layout, "padding_top": pad, "padding_left": pad})
    return {"legend": {str(i): t for t, i in legend.items()}, "floors": floors,
            "completion_reward": COMPLETION_REWARD}


def check_solvable(dungeon):
    """Each floor's ladder (or last treasure) is reached from its start, picking up keys on the
    way and opening doors only with a key of their tier and variation already held."""
    legend = dungeon["legend"]
    for floor in dungeon["floors"]:
        grid = [[legend[str(i)] if i is not None else None for i in row] for row in floor["layout"]]
        s = len(grid)
        assert 5 <= s <= TARGET and all(len(row) == s for row in grid), floor["floor"]
        keys, seen = set(), {(0, 0)}
        frontier = deque([(0, 0)])
        blocked = []
        while frontier or blocked:
            if not frontier:
                opened = [d for d in blocked if door_key(grid[d[0]][d[1]]) in keys | {None}]
                if not opened:
                    break
                for d in opened:
                    blocked.remove(d)
                    frontier.append(d)
                continue
            r, c = frontier.popleft()
            for dr, dc in ((0, -1), (-1, 0), (0, 1), (1, 0)):
                nr, nc = r + dr, c + dc
                if not (0 <= nr < s and 0 <= nc < s) or (nr, nc) in seen or grid[nr][nc] is None:
                    continue
                seen.add((nr, nc))
                text = grid[nr][nc]
                if text.startswith("Key:"):
                    keys.add(text.replace("Key:", "", 1).split(":")[0] + ":" +
                             (text.split(":")[2] if text.count(":") >= 2 else "0"))
                if text.startswith("Door") and door_key(text) is not None:
                    blocked.append((nr, nc))
                else:
                    frontier.append((nr, nc))
        assert (s - 1, s - 1) in seen and not blocked, "floor %d cannot be solved" % floor["floor"]


def door_key(text):
    """The key a door text needs as "Tier:variation", or None."""
    param = text[5:]
    if param.startswith("Secret") or param.startswith("Datetime") or param.startswith("Common"):
        return None
    parts = param.split(":")
    return parts[0] + ":" + (parts[1] if len(parts) > 1 else "0")


def main():
    dungeon = build()
    check_solvable(dungeon)
    text = json.dumps(dungeon, indent=1) + "\n"
    return generated.write_or_check({OUT: text}, "dungeon_quest.py", None,
                                    "wrote " + os.path.relpath(OUT, generated.ROOT))


if __name__ == "__main__":
    sys.exit(main())
