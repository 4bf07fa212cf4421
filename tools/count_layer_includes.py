#!/usr/bin/env python3
"""Count the application's include lines that cross from one folder to another.

    python3 tools/count_layer_includes.py [ROOT] [--list]

The folders stand on each other in the order of ORDER below, the first at
the bottom: a folder may include the headers of the folders before it. A
line of a file in one of these folders that includes a header of another
is a cross-folder line; it runs against the order when the header's folder
comes later than the file's. Folders outside ORDER (provisional/ and the
subsystems not placed yet) are not counted. Prints both counts; --list also
prints each line against the order as "path:line: header (folder)".
"""
import os
import re
import sys

ORDER = ["score", "staff", "files", "sound", "playback", "symbols", "staffdrawing", "layout", "notation",
         "lyrics", "chords", "interchange", "audiofiles", "print", "preferences", "dialogs", "palettes",
         "editing", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_EXT = (".c", ".cpp", ".h", ".hpp", ".inc")


def top_folder(rel):
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else None


def count(root):
    base = os.path.join(root, "Sources64")
    headers = {}
    files = []
    for folder, dirs, names in os.walk(base):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_EXT):
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                files.append(rel)
                if name.endswith((".h", ".hpp", ".inc")):
                    headers.setdefault(name, rel)
    rank = {name: i for i, name in enumerate(ORDER)}
    cross = 0
    against = []
    for rel in files:
        own = top_folder(rel)
        if own not in rank:
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = headers.get(os.path.basename(m.group(1)))
                other = top_folder(target) if target else None
                if other not in rank or other == own:
                    continue
                cross += 1
                if rank[other] > rank[own]:
                    against.append(f"{rel}:{number}: {m.group(1)} ({other})")
    return cross, against


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cross, against = count(root)
    if "--list" in argv:
        for line in against:
            print(line)
    print(f"{cross} cross-folder include lines, {len(against)} against the order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
