#!/usr/bin/env python3
"""Checks that the names test files declare at file scope are unique within their test program.

A test program's files are compiled in batches (SKYREND_UNITY_TESTS): two files of one batch with
a helper of the same name fail to compile, or, when the parameters differ, become overloads, and a
call in the later file may then pick the earlier file's helper without a word. A file's helpers
may also shadow a helper of a shared test header that another file of the batch calls. This
reads the files the way they are formatted (file-scope declarations start in the first column)
and lists every name declared in two files of one program, or in a file and a test header the
program includes. Exit status 1 when there is one.
"""
import argparse
import collections
import os
import re
import sys

# Words that start a first-column line without declaring a name of their own.
SKIP = {
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P", "namespace", "using",
    "template", "typedef", "return", "if", "for", "while", "extern", "static_assert", "friend",
}
TYPE = re.compile(r"(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*"
                  r"(?:final\s*)?[:{]")
# The name before the first "(", "=", "{", ";" or "[" of a declaration with a type before it.
DECL = re.compile(r"([^=({;\[]*?)\b(\w+)\s*[(={;\[]")


def file_scope_names(path):
    """The names a file declares at file scope: {name: first line}."""
    names = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        if not line or not (line[0].isalpha() or line[0] == "_"):
            continue
        m = TYPE.match(line)
        if m:
            names.setdefault(m.group(1), number)
            continue
        first = re.match(r"\w+", line).group(0)
        if first in SKIP or re.match(r"[A-Z0-9_]+\(", line):  # macros such as ZV_ENUM(...)
            continue
        m = DECL.match(line)
        # (A name right after "::" is a member defined outside its class.)
        if m and m.group(1).strip() and not m.group(1).endswith(("::", ".")):
            names.setdefault(m.group(2), number)
    return names


def includes(path, root):
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r'#include "([^"]+)"', line)
            if m and os.path.exists(os.path.join(root, m.group(1))):
                yield m.group(1)


def is_test_header(relative):
    base = os.path.basename(relative)
    return relative.startswith("testing/") or "Test" in base


def test_headers(files, root):
    """The test headers the files include, directly or through other test headers."""
    seen, queue = set(), []
    for f in files:
        queue.extend(h for h in includes(os.path.join(root, f), root) if is_test_header(h))
    while queue:
        h = queue.pop()
        if h in seen:
            continue
        seen.add(h)
        queue.extend(i for i in includes(os.path.join(root, h), root) if is_test_header(i))
    return sorted(seen)


def header_helpers(header, root):
    """Free functions a test header defines in its first column ("inline T Name(")."""
    helpers = {}
    with open(os.path.join(root, header), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = re.match(r"inline\s+(?:constexpr\s+)?[\w:<>,*& ]+?\b(\w+)\s*\(", line)
            if m and not line[: m.start(1)].endswith("::"):
                helpers.setdefault(m.group(1), number)
    return helpers


def programs(root):
    """Test files by program: each top-level folder's *_test.cpp files."""
    result = collections.defaultdict(list)
    for top in sorted(os.listdir(root)):
        folder = os.path.join(root, top)
        if top.startswith((".", "build")) or not os.path.isfile(os.path.join(folder, "CMakeLists.txt")):
            continue
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames[:] = [d for d in dirnames if not d.startswith(".")]
            for name in filenames:
                if name.endswith("_test.cpp"):
                    result[top].append(os.path.relpath(os.path.join(dirpath, name), root))
    return {k: sorted(v) for k, v in result.items()}


def clashes(root):
    found = []
    for program, files in programs(root).items():
        where = collections.defaultdict(list)
        for f in files:
            for name, line in file_scope_names(os.path.join(root, f)).items():
                where[name].append(f"{f}:{line}")
        for name, places in sorted(where.items()):
            if len(places) > 1:
                found.append(f"{program}: {name} is declared in {', '.join(places)}")
        for header in test_headers(files, root):
            for name, line in header_helpers(header, root).items():
                if name in where:
                    found.append(f"{program}: {name} of {header}:{line} is also declared in "
                                 f"{', '.join(where[name])}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    found = clashes(os.path.abspath(args.root))
    for line in found:
        print(line)
    if found:
        print("Rename one of each (test files of one program are compiled together).")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
