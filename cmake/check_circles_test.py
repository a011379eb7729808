#!/usr/bin/env python3
"""The circle checker on a small fixture tree: a clean tree passes (also with a circle inside one
folder, a header reached from a test and a source that only shares a header's name), and a circle
that spans folders is reported with its path of includes, also one closed by a subfolder or by a
source implementing its header under a longer name. A circle in the known list passes; an entry
whose files changed or whose circle is gone fails."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_circles.py')

BASE = {
    'platform/Core.h': '#pragma once\n',
    'low/Low.h': '#pragma once\n#include <vector>\n#include "platform/Core.h"\n',
    'low/Low.cpp': '#include "low/Low.h"\n',
    'mid/Mid.h': '#pragma once\n#include "low/Low.h"\n',
    'mid/Mid.cpp': '#include "mid/Mid.h"\n#include "mid/MidParts.h"\n',
    # A circle inside one folder is the folder's own business.
    'mid/MidParts.h': '#pragma once\n',
    'mid/MidParts.cpp': '#include "mid/MidParts.h"\n#include "mid/Mid.h"\n',
    'mid/sub/Sub.h': '#pragma once\n#include "mid/Mid.h"\n',
    'mid/Mid_test.cpp': '#include "mid/Mid.h"\n#include "mid/sub/Sub.h"\n',
}

KNOWN = ('# why it stands\n' + ''.join(f + '\n' for f in [
    'low/Low.cpp', 'low/Low.h', 'mid/Mid.cpp', 'mid/Mid.h', 'mid/MidParts.cpp', 'mid/MidParts.h']))

# (name, files changed from the clean tree, lines the report must hold)
CASES = [
    ('a header and its .cpp closing a circle between folders',
     {'low/Low.cpp': '#include "low/Low.h"\n#include "mid/Mid.h"\n'},
     ['include circle over low/, mid/ (6 files): low/Low.cpp low/Low.h mid/Mid.cpp mid/Mid.h '
      'mid/MidParts.cpp mid/MidParts.h',
      '  low/Low.cpp:2 -> mid/Mid.h', '  mid/Mid.h:2 -> low/Low.h']),
    ('a subfolder and its module, by a relative include',
     {'mid/MidParts.cpp': '#include "mid/MidParts.h"\n#include "mid/Mid.h"\n'
                          '#include "sub/Sub.h"\n'},
     ['include circle over mid/, mid/sub/',
      '  mid/MidParts.cpp:3 -> mid/sub/Sub.h', '  mid/sub/Sub.h:2 -> mid/Mid.h',
      '  mid/Mid.cpp:2 -> mid/MidParts.h']),
    ('a source implementing its header under a longer name',
     {'mid/Mid.h': '#pragma once\n', 'low/Low.cpp': '#include "low/Low.h"\n#include "mid/Mid.h"\n',
      'mid/MidMore.cpp': '#include "mid/Mid.h"\n#include "low/Low.h"\n'},
     ['include circle over low/, mid/', '  low/Low.cpp:2 -> mid/Mid.h',
      '  mid/MidMore.cpp:2 -> low/Low.h']),
    ('a known circle whose files changed',
     {'low/Low.cpp': '#include "low/Low.h"\n#include "mid/Mid.h"\n',
      'cmake/circles_known.txt': KNOWN.replace('mid/MidParts.h\n', '')},
     ['include circle over low/, mid/ (6 files)',
      'cmake/circles_known.txt:2: lists files that no longer form exactly one circle']),
    ('a known circle that is gone', {'cmake/circles_known.txt': KNOWN},
     ['cmake/circles_known.txt:2: lists files that no longer form exactly one circle']),
]

# (name, files changed from the clean tree) that must still pass
CLEAN_CASES = [
    ('a .cpp without a header and a test both using a subfolder',
     {'mid/sub/Tool.cpp': '#include "mid/sub/Sub.h"\n#include "mid/Mid.h"\n'}),
    ('a source named like a header it does not include, and a test of it',
     {'mid/Mid.h': '#pragma once\n', 'low/Low.cpp': '#include "low/Low.h"\n#include "mid/Mid.h"\n',
      'mid/MidTool.cpp': '#include "low/Low.h"\n',
      'mid/MidMore_test.cpp': '#include "mid/Mid.h"\n#include "low/Low.h"\n'}),
    ('a known circle, listed with its files',
     {'low/Low.cpp': '#include "low/Low.h"\n#include "mid/Mid.h"\n',
      'cmake/circles_known.txt': KNOWN}),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, '--root', root], capture_output=True,
                              text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    for name, changes in [('clean tree', {})] + CLEAN_CASES:
        code, out = run({**BASE, **changes})
        if code != 0:
            failures.append(f'{name}: exit {code}, expected a clean tree:\n{out}')
    for name, changes, expected in CASES:
        code, out = run({**BASE, **changes})
        lines = out.splitlines()
        missing = [e for e in expected if not any(line.startswith(e) for line in lines)]
        if code != 1 or missing:
            failures.append(f'{name}: exit {code}, expected {missing} in:\n{out}')
    for failure in failures:
        print('FAIL', failure)
    total = len(CASES) + len(CLEAN_CASES) + 1
    print(f'{total - len(failures)} of {total} fixture cases as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
