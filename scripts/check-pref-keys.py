#!/usr/bin/env python3
"""Fails on a preference key written as a text outside the key table (src/core/PrefKeys.h).

In the code under src/ (comments left out) a call of CustomPrefs, DeviceStorage or the
preference store given a literal key fails, and so does a constant defined as the text of a
key of the table (`kKey = "Gems"`): both name the file, the line and the key. Texts that only
equal a key (an entity named "Gems", a JSON member "Revive") are no keys and pass.

Usage: scripts/check-pref-keys.py [ROOT]   (ROOT: the checkout, default the current folder)
"""
import os
import re
import sys

TABLE = os.path.join("src", "core", "PrefKeys.h")
ENTRY = re.compile(r'inline constexpr \w+ (\w+)\{"([^"]+)"')
LITERAL_CALL = re.compile(r'\b(CustomPrefs::|DeviceStorage::|Store\(\)\.)\w+\(\s*"([^"]*)"')
CONSTANT = re.compile(r'\b(?:const|constexpr)\b[^=;(]*=\s*"([^"]*)"')
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def code_lines(path):
    """The file's lines with comments blanked (strings kept), numbered from 1."""
    text = open(path, encoding="utf-8", errors="replace").read()
    out, i, in_block = [], 0, False
    line = []
    while i < len(text):
        c = text[i]
        if in_block:
            if text.startswith("*/", i):
                in_block, i = False, i + 2
                continue
            if c == "\n":
                out.append("".join(line))
                line = []
            i += 1
            continue
        if text.startswith("/*", i):
            in_block, i = True, i + 2
            continue
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
            continue
        if c == '"':
            match = STRING.match(text, i)
            if match:
                line.append(match.group(0))
                i = match.end()
                continue
        if c == "\n":
            out.append("".join(line))
            line = []
        else:
            line.append(c)
        i += 1
    out.append("".join(line))
    return enumerate(out, 1)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    table_path = os.path.join(root, TABLE)
    try:
        names = {name for _, name in ENTRY.findall(open(table_path, encoding="utf-8").read())}
    except OSError as e:
        print(f"{table_path}: cannot read the key table ({e.strerror})")
        return 1
    if not names:
        print(f"{table_path}: no keys found")
        return 1
    faults = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if not name.endswith((".h", ".cpp")) or rel == TABLE:
                continue
            for number, text in code_lines(path):
                for call in LITERAL_CALL.finditer(text):
                    faults.append(f"{rel}:{number}: {call.group(1).rstrip(':.')} is given the key "
                                  f"\"{call.group(2)}\" as a text; name it from {TABLE}")
                for constant in CONSTANT.finditer(text):
                    if constant.group(1) in names:
                        faults.append(f"{rel}:{number}: a constant holds the key \"{constant.group(1)}\" as a "
                                      f"text; name it from {TABLE}")
    if faults:
        print("Preference keys outside the key table:")
        for fault in faults:
            print("  " + fault)
        return 1
    print(f"preference keys ok ({len(names)} keys, all named through the table)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
