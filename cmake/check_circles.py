#!/usr/bin/env python3
"""Checks that no circle of includes spans two folders.

Usage: check_circles.py [--root DIR] [--known FILE]

The graph: each header and the .cpp of the same name beside it are one node (the .cpp implements
what the header declares, so whoever includes the header reaches what the .cpp includes), joined
by the sources beside it that have no header of their own, include it and carry its name
(`AccountModelFlows.cpp` implements `AccountModel.h`); a file including a header is an edge from
its node to the header's. Includes count as the compiler reads them (see check_layers.py);
system and missing headers are left out.

A strongly connected component of that graph is a circle: each of its files reaches each other
through includes and calls. Fails (exit 1) naming every component whose files lie in two or more
folders, where a folder is the file's own directory: `clan/` and `clan/battlefield/` are different
folders, so a circle between a module and one of its subfolders counts too. Within one folder
files may use each other freely. For each such component it prints its files and one circle
through them as a path of includes, shortest first, that crosses a folder.

A circle not yet broken may stand in the known list (cmake/circles_known.txt), as its files and
why it stands; it is printed, not failed. A listed circle whose files changed, or that no longer
exists, fails too, so the list can only shrink.
"""
import argparse
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import includes_of, source_folders  # noqa: E402


def implementations(root, folders):
    """{.cpp: header stem} for the sources that implement a header of another name beside them:
    a .cpp without a header of its own that includes a header whose name starts its own belongs
    to that header, the longest such (`AccountModelFlows.cpp` to `AccountModel.h`). Tests
    implement nothing."""
    included = collections.defaultdict(set)
    for folder in folders:
        for path, _number, _written, header in includes_of(root, folder):
            included[path].add(header)
    owner = {}
    for path, headers in included.items():
        stem, extension = os.path.splitext(path)
        if extension != '.cpp' or stem.endswith('_test') or os.path.exists(
                os.path.join(root, stem + '.h')):
            continue
        prefixes = [h[:-2] for h in headers if h.endswith('.h') and
                    os.path.dirname(h) == os.path.dirname(path) and stem.startswith(h[:-2])]
        if prefixes:
            owner[path] = max(prefixes, key=len)
    return owner


def build_graph(root):
    """(files by node, edges {node: {node: [(file, line, included header)]}})."""
    folders = list(source_folders(root))
    owner = implementations(root, folders)

    def node_of(path):
        # A header and the sources that implement it share a node: the header's path without
        # its extension.
        return owner.get(path, os.path.splitext(path)[0])

    files = collections.defaultdict(set)
    edges = collections.defaultdict(dict)
    for folder in folders:
        for path, number, _written, included in includes_of(root, folder):
            files[node_of(path)].add(path)
            if not os.path.isfile(os.path.join(root, included)):
                continue
            target = node_of(included)
            files[target].add(included)
            if target != node_of(path):
                edges[node_of(path)].setdefault(target, []).append((path, number, included))
    return files, edges


def components(nodes, edges):
    """The strongly connected components with more than one node (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                member = None
                component = []
                while member != node:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def folder_of(node):
    return os.path.dirname(node)


def shortest_circle(component, edges):
    """The shortest circle of nodes in the component that passes from one folder to another."""
    members = set(component)
    best = None
    for source in component:
        for target in sorted(edges.get(source, {})):
            if target not in members or folder_of(target) == folder_of(source):
                continue
            # The shortest way back from target to source inside the component.
            back = {target: None}
            queue = collections.deque([target])
            while queue and source not in back:
                node = queue.popleft()
                for nxt in sorted(edges.get(node, {})):
                    if nxt in members and nxt not in back:
                        back[nxt] = node
                        queue.append(nxt)
            path, node = [], source
            while node is not None:
                path.append(node)
                node = back[node]
            circle = [source] + path[::-1]
            if best is None or len(circle) < len(best):
                best = circle
    return best


def read_known(path):
    """[(line number, files)]: entries are blocks of file paths separated by blank lines; lines
    starting with # say why."""
    entries, current, start = [], [], 0
    if not os.path.exists(path):
        return entries
    for number, line in enumerate(open(path, encoding='utf-8').read().splitlines() + [''], 1):
        line = line.strip()
        if line.startswith('#'):
            continue
        if line:
            if not current:
                start = number
            current.append(line)
        elif current:
            entries.append((start, frozenset(current)))
            current = []
    return entries


def check(root, known_path):
    files, edges = build_graph(root)
    known = read_known(known_path)
    matched = set()
    faults, notes = [], []
    for component in components(files.keys(), edges):
        folders = sorted({folder_of(node) + '/' for node in component})
        if len(folders) < 2:
            continue
        members = sorted(f for node in component for f in files[node])
        entry = next((k for k in known if k[1] == frozenset(members)), None)
        if entry:
            matched.add(entry)
            notes.append(f'known include circle over {", ".join(folders)} ({len(members)} files), '
                         f'{os.path.relpath(known_path, root)}:{entry[0]}')
            continue
        lines = [f'include circle over {", ".join(folders)} ({len(members)} files): '
                 + ' '.join(members)]
        circle = shortest_circle(component, edges)
        for source, target in zip(circle, circle[1:]):
            path, number, included = edges[source][target][0]
            lines.append(f'  {path}:{number} -> {included}')
        faults.append('\n'.join(lines))
    for entry in known:
        if entry not in matched:
            faults.append(f'{os.path.relpath(known_path, root)}:{entry[0]}: lists files that no '
                          'longer form exactly one circle; list its new files or remove it')
    return faults, notes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--known', default=None)
    args = parser.parse_args()
    known = args.known or os.path.join(args.root, 'cmake', 'circles_known.txt')
    faults, notes = check(args.root, known)
    for note in notes:
        print(note)
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include circle(s) spanning folders')
        return 1
    beyond = f' beyond the {len(notes)} known' if notes else ''
    print(f'circles: no include circle spans two folders{beyond}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
