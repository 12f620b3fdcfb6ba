#!/usr/bin/env python3
"""Checks that the folders of src/ depend on each other in one direction only.

A file in src/<folder>/ may include headers of its own folder and of the folders listed before it in
the README's layout table (lowest first); an include of a later folder, or any cycle between folders,
is reported with the files that make it. Exit status 0 when the graph is clean, 1 otherwise.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TABLE_ROW = re.compile(r"^\|\s*`src/([a-z_]+)/`\s*\|")


def layout_order(readme_path):
    """The src/ folders in the order of the README's layout table."""
    order = []
    with open(readme_path, encoding="utf-8") as readme:
        for line in readme:
            match = TABLE_ROW.match(line)
            if match and match.group(1) not in order:
                order.append(match.group(1))
    return order


def folder_includes(src):
    """{folder: {included folder: [files that include it]}} for includes across folders of src/."""
    folders = {name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name))}
    graph = {folder: {} for folder in folders}
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(src, folder)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/")[0]
                        if target != folder and target in folders:
                            graph[folder].setdefault(target, []).append(os.path.relpath(path, ROOT))
    return graph


def find_cycle(graph):
    """One cycle of folders as a list [a, b, ..., a], or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, {})):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def problems(src, readme):
    graph = folder_includes(src)
    order = layout_order(readme)
    found = []
    cycle = find_cycle(graph)
    if cycle:
        found.append("folder cycle: " + " -> ".join(cycle))
    for folder in sorted(graph):
        if folder not in order:
            found.append(f"src/{folder}/ has no row in the README's layout table")
            continue
        for target, files in sorted(graph[folder].items()):
            if target in order and order.index(target) > order.index(folder):
                found.append(f"src/{folder}/ includes src/{target}/, which the layout table puts above it: "
                             + ", ".join(sorted(set(files))))
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "src")
    readme = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "README.md")
    found = problems(src, readme)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
