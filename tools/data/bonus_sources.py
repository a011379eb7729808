#!/usr/bin/env python3
"""Lists every bonus type the game's code reads with what posts it in the shipped game, and fails
on a type read that nothing posts unless tools/data/bonus_sources.txt says why.

A read type without a source stays at its identity whatever the player does, so the effect that
reads it does nothing (a contract that costs no mana, a talent that skips no stage) while a test
that posts the value itself still passes. The sources found:
  document  a cell of a shipped game-data document (resources/Documents, but not BonusInfo, which
            lists every type, nor the localisation) naming the type: the models post what their
            rows name (talents, artifacts, equipment, pets, cards, perks, skills, ...);
  offset    a non-zero Offset of the type's BonusInfo row, its total with nothing posted;
  combo     a type whose BonusInfo row combines it, with a source of its own;
  server    the server variable the bonus engine posts as the type's default;
  event     a bonus the game server's scheduled bonus events send (BonusesOf in EVENTS), which
            the scheduled event model posts while an event runs;
  model     production code posting the type by name (ModifyBonus and the like).
Each line of bonus_sources.txt is `Type<TAB>kind<TAB>why`, where kind is
  design    no source by design, and why says what the Parts want instead;
  model     the model in file `why` posts it from a value, not by name (the file must name it);
  gap       nothing posts it yet: known, listed so that the list can only shrink.
A line for a type that is not read, or that has a source of its own, fails too.

    python3 tools/data/bonus_sources.py          # print the figures and the types per source
    python3 tools/data/bonus_sources.py --check  # exit 1 on a failure (run by bonus_info.py)
"""
import csv
import io
import json
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DOCS = os.path.join(ROOT, "resources", "Documents")
MARKS = os.path.join(ROOT, "tools", "data", "bonus_sources.txt")
DEFAULTS = os.path.join(ROOT, "player", "bonus", "BonusModel.cpp")
EVENTS = os.path.join(ROOT, "localserver", "events", "SeasonEndpoints.cpp")
# Folders with no game code: tests, tools, benchmarks, the developer aids and the game server,
# which posts nothing into the device's bonus engine.
NOT_GAME = {"build", "build-fuzz", "build-sanitize", "testing", "bench", "tools", "devtools",
            "localserver", "resources", "scripts", "docs", "cmake", ".git", ".ci"}
POSTING = r"\b(?:ModifyBonus|ModifyBonusUnguarded|DelayedModifyBonus|PostLinear|PostPower|Post)"
KINDS = ("design", "model", "gap")


def document_names(names):
    """{type: set of documents naming it in a cell}."""
    found = {}
    for name in sorted(os.listdir(DOCS)):
        if name == "BonusInfo.csv" or name.startswith("Localization"):
            continue
        path = os.path.join(DOCS, name)
        with open(path, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        cells = []
        if name.endswith(".csv"):
            for row in list(csv.reader(io.StringIO(text)))[1:]:
                for cell in row:
                    # A bonus list names each type before its amount ("Type:amount").
                    cells += [piece.split(":")[0].strip() for piece in cell.split(",")]
        elif name.endswith(".json"):
            def walk(value):
                if isinstance(value, dict):
                    for key, item in value.items():
                        cells.append(key)
                        walk(item)
                elif isinstance(value, list):
                    for item in value:
                        walk(item)
                elif isinstance(value, str):
                    cells.append(value.strip())
            try:
                walk(json.loads(text))
            except ValueError:
                continue
        for cell in cells:
            if cell in names:
                found.setdefault(cell, set()).add(name)
    return found


def bonus_info(names):
    """({type: offset text} for non-zero offsets, {type: [combined types]})."""
    offsets, combos = {}, {}
    with open(os.path.join(DOCS, "BonusInfo.csv"), encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            kind = row.get("BonusType", "")
            offset = (row.get("Offset") or "").strip()
            try:
                if offset and float(offset) != 0:
                    offsets[kind] = offset
            except ValueError:
                pass
            parts = [p.strip() for p in (row.get("Combos") or "").split(",") if p.strip()]
            if parts:
                combos[kind] = [p for p in parts if p in names]
    return offsets, combos


def server_defaults():
    with open(DEFAULTS, encoding="utf-8") as handle:
        text = handle.read()
    pattern = r"\{BonusType::(\w+),\s*\[\]\s*\{[^}]*?ServerVarsModel::(\w+)"
    return {kind: variable for kind, variable in re.findall(pattern, text)}


def event_bonuses(names):
    """{type: event kinds} the server's scheduled bonus events send."""
    with open(EVENTS, encoding="utf-8") as handle:
        text = handle.read()
    found = {}
    for kind, body in re.findall(r'type == "(\w+)"\) return R"\((\{[^)]*\})\)"', text):
        for name in json.loads(body):
            if name in names:
                found.setdefault(name, set()).add(kind)
    return found


def game_sources():
    """(path, text) of every production source of the game."""
    for folder, subfolders, files in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        top = relative.split(os.sep)[0]
        if top in NOT_GAME:
            subfolders[:] = []
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")) or name.endswith("_test.cpp"):
                continue
            if "TestSupport" in name or "TestFixture" in name:
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as handle:
                yield os.path.relpath(path, ROOT), handle.read()


def prefixes(text):
    """The spellings of the type's enumeration in a file: BonusType:: and its local aliases."""
    aliases = re.findall(r"using\s+(\w+)\s*=\s*BonusType\s*;", text)
    return ["BonusType"] + aliases


def code_posts(names):
    """({type: files posting it by name}, {file: set of types it names})."""
    posts, named = {}, {}
    for path, text in game_sources():
        for prefix in prefixes(text):
            for kind in re.findall(r"\b%s::(\w+)" % prefix, text):
                if kind in names:
                    named.setdefault(path, set()).add(kind)
            call = POSTING + r"\s*\(\s*(?:\*?\w+\s*,\s*)?%s::(\w+)" % prefix
            for kind in re.findall(call, text):
                if kind in names:
                    posts.setdefault(kind, set()).add(path)
    return posts, named


def read_marks(errors):
    marks = {}
    with open(MARKS, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or parts[1] not in KINDS or not parts[2].strip():
                errors.append("bonus_sources.txt:%d: not `Type<TAB>%s<TAB>why`"
                              % (number, "|".join(KINDS)))
                continue
            if parts[0] in marks:
                errors.append("bonus_sources.txt:%d: %s is listed twice" % (number, parts[0]))
            marks[parts[0]] = (parts[1], parts[2].strip(), number)
    return marks


def check(reads, names):
    """Returns (errors, report lines). `reads` are the types the game's code reads."""
    errors = []
    documents = document_names(names)
    offsets, combos = bonus_info(names)
    defaults = server_defaults()
    posts, named = code_posts(names)
    events = event_bonuses(names)
    marks = read_marks(errors)
    sources = {}
    for kind in sorted(names):
        found = []
        if kind in documents:
            found.append("document " + ", ".join(sorted(documents[kind])))
        if kind in offsets:
            found.append("offset " + offsets[kind])
        if kind in defaults:
            found.append("server " + defaults[kind])
        if kind in posts:
            found.append("model " + ", ".join(sorted(posts[kind])))
        if kind in events:
            found.append("event " + ", ".join(sorted(events[kind])))
        if found:
            sources[kind] = found
    for combined, parts in combos.items():
        if combined in sources:
            for part in parts:
                sources.setdefault(part, []).append("combo " + combined)
    counts = {kind: 0 for kind in KINDS}
    for kind in sorted(reads):
        mark = marks.get(kind)
        if kind in sources:
            if mark:
                errors.append("bonus_sources.txt:%d: %s has a source (%s); remove its line"
                              % (mark[2], kind, "; ".join(sources[kind])))
            continue
        if not mark:
            errors.append("%s is read and nothing posts it: give it the source its design "
                          "names, or list it in tools/data/bonus_sources.txt" % kind)
            continue
        what, why, number = mark
        if what == "model" and kind not in named.get(why, set()):
            errors.append("bonus_sources.txt:%d: %s does not name %s" % (number, why, kind))
        counts[what] += 1
    for kind, (_, _, number) in sorted(marks.items()):
        if kind not in reads:
            errors.append("bonus_sources.txt:%d: %s is not read by the game's code" % (number, kind))
    sourced = len([k for k in reads if k in sources])
    report = ["bonus sources: %d types read; %d with a source, %d marked no source by design, "
              "%d posted by a model from a value, %d without a source yet"
              % (len(reads), sourced, counts["design"], counts["model"], counts["gap"])]
    return errors, report, sources, marks


def main(reads=None, names=None):
    """`reads`: the types the game's code reads; `names`: every type. Both default to the table
    of tools/data/bonus_info.py."""
    if reads is None or names is None:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import bonus_info  # noqa: E402  (the table of the types the formulas read)
        names = {row.name for row in bonus_info.parse_source()}
        reads = {kind for kind, (_, _, in_code) in bonus_info.READS.items() if in_code}
    errors, report, sources, marks = check(reads, names)
    if "--check" not in sys.argv[1:]:
        for kind in sorted(reads):
            if kind in sources:
                print("%s\t%s" % (kind, "; ".join(sources[kind])))
            else:
                print("%s\t%s" % (kind, marks.get(kind, ("-", "NO SOURCE"))[0:2]))
    for line in errors:
        sys.stderr.write("bonus_sources: " + line + "\n")
    for line in report:
        print(line)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
