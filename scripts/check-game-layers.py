#!/usr/bin/env python3
"""Checks the layer order of the game folders under src/.

The order is the block after the marker line in docs/ARCHITECTURE.md, drawn top to bottom:
each line names the folders of one layer, then (after two spaces or more) what they hold. A
game file may include its own folder, src/platform/ and the folders of the layers below its
own. An include up the order or into another folder of the same layer fails with the file,
the line and the rule; so does a folder under src/ that the order does not name, and an
engine file that includes a game folder.

There are no exceptions: an include that breaks the order is fixed (move the type down, or
call up through the hub or an interface declared below).

Include circles that join two folders or more are listed too: a class (header and source
taken as one) that includes a header of another class, round to itself.

Usage: scripts/check-game-layers.py [ROOT]   (ROOT: the checkout, default the current folder)
"""
import os
import re
import sys

MARKER = "<!-- layer order, top to bottom: read by scripts/check-game-layers.py -->"
ENGINE = "platform"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_order(doc_path):
    """Returns ({folder: layer index, 0 at the bottom}, error text or None)."""
    try:
        lines = open(doc_path, encoding="utf-8").read().splitlines()
    except OSError as e:
        return None, f"{doc_path}: cannot read the layer order ({e.strerror})"
    if MARKER not in lines:
        return None, f"{doc_path}: no line '{MARKER}' before the layer order"
    start = lines.index(MARKER) + 1
    if start >= len(lines) or not lines[start].startswith("```"):
        return None, f"{doc_path}:{start + 1}: the layer order is a ``` block right after the marker"
    layers = []
    for number in range(start + 1, len(lines)):
        text = lines[number]
        if text.startswith("```"):
            break
        folders = re.split(r"\s{2,}", text.strip(), maxsplit=1)[0].split()
        if not folders:
            return None, f"{doc_path}:{number + 1}: a line of the layer order names no folder"
        layers.append((number + 1, folders))
    else:
        return None, f"{doc_path}: the layer order's block is not closed"
    rank = {}
    for index, (number, folders) in enumerate(reversed(layers)):
        for folder in folders:
            if folder in rank:
                return None, f"{doc_path}:{number}: folder '{folder}' stands in the order twice"
            rank[folder] = index
    return rank, None


def source_files(src):
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, src).replace(os.sep, "/")


def includes(src, rel):
    with open(os.path.join(src, rel), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            match = INCLUDE.match(text)
            if match:
                yield number, match.group(1)


def circles(graph):
    """Strongly connected groups of classes (Tarjan, iterative) that span two folders or more."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in graph:
                    continue
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len({m.split("/")[0] for m in group}) > 1:
                    found.append(sorted(group))
    return sorted(found)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    src = os.path.join(root, "src")
    rank, error = read_order(os.path.join(root, "docs", "ARCHITECTURE.md"))
    if error:
        print(error)
        return 1
    faults, graph = [], {}
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)) and d != ENGINE)
    for folder in folders:
        if folder not in rank:
            faults.append(f"src/{folder}/: a game folder the layer order in docs/ARCHITECTURE.md does not name")
    for rel in source_files(src):
        own = rel.split("/")[0]
        unit = rel.rsplit(".", 1)[0]
        graph.setdefault(unit, set())
        for number, target in includes(src, rel):
            other = target.split("/")[0] if "/" in target else own
            if os.path.exists(os.path.join(src, target)):
                graph[unit].add(target.rsplit(".", 1)[0])
            if other == own:
                continue
            where = f"src/{rel}:{number}: includes {target}"
            if own == ENGINE:
                if other in rank:
                    faults.append(f"{where}: the engine includes no game folder")
                continue
            if other == ENGINE or other not in rank or own not in rank:
                continue
            if rank[other] < rank[own]:
                continue
            if rank[other] == rank[own]:
                faults.append(f"{where}: rule: {own}/ and {other}/ share a layer, so neither includes the other")
            else:
                faults.append(f"{where}: rule: {own}/ stands below {other}/ and includes nothing above it")
    groups = circles(graph)
    for group in groups:
        print(f"include circle across folders ({len(group)} classes): " + " ".join(group))
    if faults:
        print("Game folders out of layer order:")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"game layers ok ({len(groups)} circles)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
