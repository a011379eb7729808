#!/usr/bin/env python3
"""The layer checker on a small fixture tree: a clean tree passes (also with the includes and links
that look alike but are allowed), and each kind of fault that a developer could add by hand is
reported."""
import os
import subprocess
import sys
import tempfile

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')

TABLE = """# layer folder siblings
1 platform
2 testing tests-only
3 low
4 mid      side
4 side
5 top
"""

BASE = {
    'cmake/layers.txt': TABLE,
    'platform/Core.h': '#pragma once\n',
    'testing/Helper.h': '#include "platform/Core.h"\n',
    'low/CMakeLists.txt': 'skyrend_module(low)\n',
    'low/Low.h': '#include <vector>\n#include <nlohmann/json.hpp>\n#include "platform/Core.h"\n',
    'low/Low_test.cpp': '#include "low/Low.h"\n#include "testing/Helper.h"\n',
    'side/CMakeLists.txt': 'skyrend_module(side DEPS low)\n',
    'side/Side.h': '#include "low/Low.h"\n',
    'mid/CMakeLists.txt': 'skyrend_module(mid DEPS low side)\n',
    'mid/Mid.cpp': '#include "low/Low.h"\n#include "side/Side.h"\n',
    'top/CMakeLists.txt': 'skyrend_module(top DEPS mid)\n',
    'top/Top.cpp': '#include "mid/Mid.h"\n#include "low/Low.h"\n',
}

# (name, files changed from the clean tree, text the report must hold)
CASES = [
    ('an include of a higher layer', {'low/Low.cpp': '#include "mid/Mid.h"\n'},
     'low/Low.cpp:1: includes mid/, which is not below low/'),
    ('an include of an unlisted sibling', {'side/Side.cpp': '#include "mid/Mid.h"\n'},
     'side/Side.cpp:1: includes mid/, which is not below side/'),
    ('test helpers in production code', {'low/Low.cpp': '#include "testing/Helper.h"\n'},
     'low/Low.cpp:1: includes testing/, which serves tests only'),
    ('a dependency on a higher layer', {'low/CMakeLists.txt': 'skyrend_module(low DEPS top)\n',
                                        'low/Low.cpp': '#include "top/Top.h"\n'},
     'low/CMakeLists.txt: depends on top, which is not below it'),
    ('an include outside the module closure', {'side/CMakeLists.txt': 'skyrend_module(side)\n'},
     'side/Side.h:1: includes low/, outside the dependencies of side/CMakeLists.txt'),
    ('a dependency never used', {'top/CMakeLists.txt': 'skyrend_module(top DEPS mid side)\n'},
     'top/CMakeLists.txt: depends on side, which it never includes'),
    ('a folder missing from the table', {'extra/Extra.h': '#include "low/Low.h"\n'},
     'extra/: not in the layer table'),
    ('a dependency cycle between siblings',
     {'cmake/layers.txt': TABLE.replace('4 side', '4 side mid'),
      'side/CMakeLists.txt': 'skyrend_module(side DEPS low mid)\n',
      'side/Side.cpp': '#include "mid/Mid.h"\n'},
     'module dependencies form a cycle'),
    ('an include of a higher layer in angle brackets', {'low/Low.cpp': '#include <mid/Mid.h>\n'},
     'low/Low.cpp:1: includes mid/, which is not below low/'),
    ('a relative include of a higher layer', {'low/Low.cpp': '#include "../mid/Mid.h"\n'},
     'low/Low.cpp:1: includes mid/, which is not below low/'),
    ('a relative include out of the root', {'low/Low.cpp': '#include "../../Outside.h"\n'},
     'low/Low.cpp:1: includes "../../Outside.h", which lies outside the source root'),
    ('a link past the dependencies',
     {'low/CMakeLists.txt': 'skyrend_module(low)\n# links what it may not\n'
                            'target_link_libraries(game_low PUBLIC game_top)\n'},
     'low/CMakeLists.txt:3: links game_top, which is not below low/'),
    ('a build order past the dependencies',
     {'side/CMakeLists.txt': 'skyrend_module(side DEPS low)\nadd_dependencies(game_side game_mid)\n'},
     'side/CMakeLists.txt:2: links game_mid, which is not below side/'),
    ('modules handed to the link helper past the dependencies',
     {'mid/CMakeLists.txt': 'skyrend_module(mid DEPS low side)\n'
                            'skyrend_link_modules(mid_tool mid top)\n'},
     'mid/CMakeLists.txt:2: links game_top, which is not below mid/'),
    ('a model including its own module\'s UI',
     {'mid/ui/MidPanel.h': '#include "mid/Mid.h"\n', 'mid/MidModel.cpp': '#include "mid/ui/MidPanel.h"\n'},
     'mid/MidModel.cpp:1: includes mid/ui/, which sits above the rest of mid/'),
    ('a model including a nested UI folder',
     {'mid/deep/ui/View.h': '#include "mid/Mid.h"\n',
      'mid/deep/Model.h': '#include "mid/deep/ui/View.h"\n'},
     'mid/deep/Model.h:1: includes mid/deep/ui/, which sits above the rest of mid/'),
]

# (name, files changed from the clean tree) that must still pass
CLEAN_CASES = [
    ('a quoted include found beside the including file',
     {'low/sub/mid/Mid.h': '#pragma once\n', 'low/sub/Inner.cpp': '#include "mid/Mid.h"\n'}),
    ('a UI folder using its module, other UI and tests using the UI',
     {'mid/ui/MidPanel.h': '#include "mid/Mid.h"\n#include "mid/deep/ui/View.h"\n',
      'mid/deep/ui/View.h': '#include "mid/Mid.h"\n',
      'mid/MidPanel_test.cpp': '#include "mid/ui/MidPanel.h"\n',
      'mid/MidTestFixture.h': '#include "mid/deep/ui/View.h"\n'}),
    ('a program linking its own module and those below',
     {'top/CMakeLists.txt': 'skyrend_module(top DEPS mid)\nadd_executable(top_tool main.cpp)\n'
                            'skyrend_link_modules(top_tool top ${more} mid low)\n'
                            'target_link_libraries(top_tool PRIVATE '
                            '"$<LINK_LIBRARY:WHOLE_ARCHIVE,game_top>" ${game_extra})\n'}),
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
    code, out = run(BASE)
    if code != 0:
        failures.append(f'clean tree: exit {code}\n{out}')
    for name, changes in CLEAN_CASES:
        code, out = run({**BASE, **changes})
        if code != 0:
            failures.append(f'{name}: exit {code}, expected a clean tree:\n{out}')
    for name, changes, expected in CASES:
        code, out = run({**BASE, **changes})
        if code != 1 or expected not in out:
            failures.append(f'{name}: exit {code}, expected "{expected}" in:\n{out}')
    for failure in failures:
        print('FAIL', failure)
    total = len(CASES) + len(CLEAN_CASES) + 1
    print(f'{total - len(failures)} of {total} fixture cases as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
