#!/usr/bin/env python3
"""Generates the per-language text documents LocalizationInfo_<Language>.json from the English
texts in tools/data/localization_en.txt; every other language starts as a copy of English, and the
game offers only the languages with texts of their own (LocalizationModel::offeredLanguages).

    python3 tools/data/localization.py          # rewrite the documents
    python3 tools/data/localization.py --check  # exit 1 when a document is out of date
"""
import json
import os
import sys

import generated

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCE = os.path.join(ROOT, "tools", "data", "localization_en.txt")
DOCUMENTS = os.path.join(ROOT, "resources", "Documents")
LANGUAGES = ["English", "ChineseTrad", "ChineseSimp", "Japanese", "Korean", "Danish", "Dutch",
             "French", "German", "Italian", "Norwegian", "Russian", "Spanish", "Swedish",
             "Turkish", "Portuguese"]


def read_texts():
    texts = {}
    with open(SOURCE, encoding="utf-8") as handle:
        for number, raw in enumerate(handle, 1):
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            if "\t" not in line:
                sys.exit("localization.py: line %d has no tab between id and text" % number)
            key, text = line.split("\t", 1)
            if key in texts:
                sys.exit("localization.py: line %d repeats %s" % (number, key))
            texts[key] = text
    return texts


def main():
    texts = read_texts()
    body = json.dumps(texts, ensure_ascii=False, indent=1) + "\n"
    outputs = {os.path.join(DOCUMENTS, "LocalizationInfo_%s.json" % name): body
               for name in LANGUAGES}
    return generated.write_or_check(
        outputs, "localization.py",
        "localisation documents up to date: %d ids"
        % len(texts),
        "wrote %d languages, %d ids" % (len(outputs), len(texts)))


if __name__ == "__main__":
    sys.exit(main())
