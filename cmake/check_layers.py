#!/usr/bin/env python3
"""Checks that every include and every CMake module dependency points down the layer table.

Usage: check_layers.py [--root DIR] [--table FILE]

Fails (exit 1, one line per fault) when:
- a source folder is missing from the table;
- a file includes from a folder of a higher layer, or from a folder of its own layer that its row
  does not name, or from a tests-only folder outside test code. An include counts as the compiler
  reads it: a quoted one is looked up beside the including file first, then under the root (which
  is on every include path, so angle brackets reach the folders too); one that leaves the root is
  a fault of its own;
- production code of a module outside its ui/ folders includes from one of them (a ui/ folder, at
  any depth, sits above the rest of its module; tests may use it);
- a module's DEPS name such a folder, or the DEPS form a cycle;
- a folder's CMake code links or depends on game_<module> (target_link_libraries,
  add_dependencies, skyrend_link_modules) of a module it could not name in DEPS;
- a file includes from a folder outside its module's dependency closure (it would not link);
- a module declares a dependency that none of its files includes (it would link what it does not
  use).
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
LINK = re.compile(r'\b(target_link_libraries|add_dependencies|skyrend_link_modules)\s*\(([^)]*)\)',
                  re.I)
MODULE = re.compile(r'skyrend_module\(\s*([A-Za-z0-9_]+)(.*?)\)', re.S)
TEST_FILE = re.compile(r'(_test\.cpp|TestSupport\.h|TestFixture\.h)$')
SKIP_DIRS = {'build', 'cmake', 'resources', 'scripts', 'docs'}


def read_table(path):
    layers, siblings, tests_only = {}, {}, set()
    for number, line in enumerate(open(path, encoding='utf-8'), 1):
        line = line.split('#', 1)[0].split()
        if not line:
            continue
        if len(line) < 2 or not line[0].isdigit():
            raise SystemExit(f'{path}:{number}: expected "layer folder [siblings...]"')
        layer, folder, rest = int(line[0]), line[1], line[2:]
        if folder in layers:
            raise SystemExit(f'{path}:{number}: {folder} is listed twice')
        layers[folder] = layer
        siblings[folder] = {s for s in rest if s != 'tests-only'}
        if 'tests-only' in rest:
            tests_only.add(folder)
    for folder, names in siblings.items():
        for s in names:
            if layers.get(s) != layers[folder]:
                raise SystemExit(f'{path}: {folder} names {s}, which is not on its layer')
    return layers, siblings, tests_only


def source_folders(root):
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if os.path.isdir(path) and not name.startswith('.') and name not in SKIP_DIRS \
                and not name.startswith('build'):
            yield name


def resolve(root, including, written, quoted):
    """The included file relative to the root, as the compiler finds it: a quoted include beside
    the including file first, then under the root. A path written relative to the including
    file ("./", "../") stays relative to it even when the file is missing."""
    if quoted:
        beside = os.path.normpath(os.path.join(os.path.dirname(including), written))
        if os.path.exists(beside) or written.split('/', 1)[0] in ('.', '..'):
            return os.path.relpath(beside, root)
    return os.path.relpath(os.path.normpath(os.path.join(root, written)), root)


def includes_of(root, folder):
    """(file, line number, written include, included path relative to the root) for every
    include in the folder."""
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if not d.startswith('build')]
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        quoted = m.group(1) is not None
                        written = m.group(1) if quoted else m.group(2)
                        yield (os.path.relpath(path, root), number, written,
                               resolve(root, path, written, quoted))


def ui_folder(path):
    """The ui/ folder inside a module that holds `path` (the first, if nested), or None."""
    parts = path.split('/')[:-1]
    for i in range(1, len(parts)):
        if parts[i] == 'ui':
            return '/'.join(parts[:i + 1])
    return None


def links_of(root, folder):
    """(CMake file, line number, linked module) for every game_<module> that the folder's CMake
    code links or waits for, and every module it hands skyrend_link_modules()."""
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs[:] = [d for d in dirs if not d.startswith('build')]
        for name in sorted(files):
            if name != 'CMakeLists.txt' and not name.endswith('.cmake'):
                continue
            path = os.path.join(dirpath, name)
            text = open(path, encoding='utf-8').read()
            # Comments blanked, not removed, so offsets keep their line numbers.
            text = re.sub(r'#[^\n]*', lambda c: ' ' * len(c.group(0)), text)
            for m in LINK.finditer(text):
                number = text.count('\n', 0, m.start()) + 1
                # Variables name nothing the checker can see.
                args = re.sub(r'\$\{[^}]*\}', ' ', m.group(2)).split()[1:]
                for arg in args:
                    if m.group(1).lower() == 'skyrend_link_modules':
                        names = [arg] if re.fullmatch(r'[A-Za-z0-9_]+', arg) else []
                    else:
                        names = re.findall(r'(?<![A-Za-z0-9_])game_([A-Za-z0-9_]+)', arg)
                    for linked in names:
                        yield os.path.relpath(path, root), number, linked


def module_deps(root, folder):
    """The DEPS of the folder's skyrend_module(), or None when it declares no module."""
    path = os.path.join(root, folder, 'CMakeLists.txt')
    if not os.path.exists(path):
        return None
    text = re.sub(r'#[^\n]*', '', open(path, encoding='utf-8').read())
    m = MODULE.search(text)
    if not m:
        return None
    words = m.group(2).split()
    deps, taking = [], False
    for w in words:
        if w in ('DEPS', 'LIBS'):
            taking = w == 'DEPS'
        elif taking and not w.startswith('$'):
            deps.append(w)
    return deps


def find_cycle(graph):
    state = {}

    def visit(node, stack):
        state[node] = 1
        for nxt in graph.get(node, ()):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt] if nxt in stack else [node, nxt]
            if nxt not in state:
                found = visit(nxt, stack + [nxt])
                if found:
                    return found
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def check(root, table):
    layers, siblings, tests_only = read_table(table)
    faults = []

    def allowed(user, used):
        return layers[used] < layers[user] or used in siblings[user]

    folders = list(source_folders(root))
    for folder in folders:
        if folder not in layers:
            faults.append(f'{folder}/: not in the layer table {os.path.relpath(table, root)}')
    folders = [f for f in folders if f in layers]

    deps = {f: module_deps(root, f) for f in folders}
    graph = {f: [d for d in (deps[f] or []) if d in layers] for f in folders}
    for folder in folders:
        for d in deps[folder] or []:
            if d not in layers:
                faults.append(f'{folder}/CMakeLists.txt: depends on unknown module {d}')
            elif not allowed(folder, d):
                faults.append(f'{folder}/CMakeLists.txt: depends on {d}, which is not below it')
    for folder in folders:
        for path, number, linked in links_of(root, folder):
            if linked == folder:
                continue
            if linked not in layers:
                faults.append(f'{path}:{number}: links unknown module {linked}')
            elif not allowed(folder, linked):
                faults.append(f'{path}:{number}: links game_{linked}, which is not below {folder}/')
    cycle = find_cycle(graph)
    if cycle:
        faults.append('module dependencies form a cycle: ' + ' -> '.join(cycle))

    def closure(folder):
        seen, queue = set(), list(graph.get(folder, []))
        while queue:
            d = queue.pop()
            if d not in seen:
                seen.add(d)
                queue.extend(graph.get(d, []))
        return seen | {'platform'}

    for folder in folders:
        test_folder = folder in ('bench', 'tools')
        used = set()
        reach = closure(folder) if deps[folder] is not None else None
        for path, number, written, included in includes_of(root, folder):
            where = f'{path}:{number}'
            if included == '..' or included.startswith('../') or os.path.isabs(included):
                faults.append(f'{where}: includes "{written}", which lies outside the source root')
                continue
            if '/' not in included:
                continue
            target = included.split('/', 1)[0]
            is_test = test_folder or TEST_FILE.search(path)
            if target == folder:
                ui = ui_folder(included)
                if ui and not is_test and not ui_folder(path):
                    faults.append(f'{where}: includes {ui}/, which sits above the rest of '
                                  f'{folder}/')
                continue
            if target not in layers:
                continue
            used.add(target)
            if target in tests_only:
                if not is_test:
                    faults.append(f'{where}: includes {target}/, which serves tests only')
                continue
            if not allowed(folder, target):
                faults.append(f'{where}: includes {target}/, which is not below {folder}/')
            elif reach is not None and target not in reach:
                faults.append(f'{where}: includes {target}/, outside the dependencies of '
                              f'{folder}/CMakeLists.txt')
        for d in deps[folder] or []:
            if d in layers and d not in used:
                faults.append(f'{folder}/CMakeLists.txt: depends on {d}, which it never includes')
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--table', default=None)
    args = parser.parse_args()
    table = args.table or os.path.join(args.root, 'cmake', 'layers.txt')
    faults = check(args.root, table)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} layering fault(s)')
        return 1
    print('layers: every include and module dependency points down')
    return 0


if __name__ == '__main__':
    sys.exit(main())
