#!/usr/bin/env python3
"""Checks that every text id the game's code looks up by a literal (L("ID"),
GetLocalizedString("ID"), GetLocalizedStringFormat("ID", ...)) has an English text, so no screen
shows a bare id. Ids built at run time from a prefix are not seen here.

Usage: text_ids.py --check"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTS = os.path.join(ROOT, "tools", "data", "localization_en.txt")
# Folders without game screens: the engine, the server, the tools and the benchmarks.
SKIPPED = {"build", "tools", "localserver", "platform", "bench", "testing", "resources", "cmake",
           "docs", "scripts"}
LOOKUP = re.compile(
    r'(?:\bL|GetLocalizedString|GetLocalizedStringFormat)\(\s*"([A-Z][A-Z0-9_]*[A-Z0-9])"\s*[,)]')


def known_ids():
    with open(TEXTS, encoding="utf-8") as handle:
        return {line.split("\t", 1)[0] for line in handle
                if "\t" in line and not line.startswith("#")}


def looked_up():
    found = {}
    for top in sorted(os.listdir(ROOT)):
        folder = os.path.join(ROOT, top)
        if top in SKIPPED or top.startswith(".") or not os.path.isdir(folder):
            continue
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith(".cpp") or name.endswith("_test.cpp"):
                    continue
                path = os.path.join(base, name)
                with open(path, encoding="utf-8") as handle:
                    for match in LOOKUP.finditer(handle.read()):
                        found.setdefault(match.group(1), os.path.relpath(path, ROOT))
    return found


def main():
    known = known_ids()
    missing = {i: where for i, where in looked_up().items() if i not in known}
    for i, where in sorted(missing.items()):
        sys.stderr.write("%s: the text id %s has no English text\n" % (where, i))
    if missing:
        return 1
    print("every literal text id has a text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
