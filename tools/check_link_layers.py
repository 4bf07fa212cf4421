#!/usr/bin/env python3
"""Check the application's objects against the layers, at the link level.

    python3 tools/check_link_layers.py BUILD_DIR [--source ROOT] [--allowed FILE]

The include check (tools/check_layers.py) keeps the model folders' files
from including an interface header; a routine declared in a model header
but still defined in an interface file passes it, and the model's objects
then call into the interface all the same. This check reads the objects of
the application library (BUILD_DIR/CMakeFiles/brevanoapp.dir/Sources64/...)
with nm: a symbol a model folder's object (MODEL below) leaves undefined and
an interface folder's object (INTERFACE) defines is reported with both
files. Objects whose source file is gone from ROOT/Sources64 (left behind
in the build folder by a move) are not read.

The allow-list, tools/check_link_layers_allowed.txt by default, holds the
calls known and not yet moved: one "model-object symbol" line each (the
model source's path from ROOT, a blank, the symbol as nm -C writes it; '#'
starts a comment). The list may only shrink: a line that no longer matches
a call fails the check until it goes.

Each offending call is printed on a line of its own; the exit status is 1
when there is one, 2 when the build folder holds no application object, 0
otherwise.
"""
import argparse
import os
import subprocess
import sys

MODEL = ("score", "staff", "files", "interchange", "sound", "playback", "audiofiles")
INTERFACE = ("print", "preferences", "dialogs", "palettes", "editing", "shell")
OBJECTS = os.path.join("CMakeFiles", "brevanoapp.dir", "Sources64")
ALLOWED = os.path.join("tools", "check_link_layers_allowed.txt")
# The kinds of nm's global definitions: code, data, read-only data, small
# data, weak code and weak objects, unique globals.
DEFINED = set("TDBRGSWVu")
NM_BATCH = 200


def objects(build):
    """(source path from the root, object path) of each application object."""
    base = os.path.join(build, OBJECTS)
    for folder, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".o"):
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, base)[:-2].replace(os.sep, "/")
                yield "Sources64/" + rel, full


def top_folder(source):
    parts = source.split("/")
    return parts[1] if len(parts) > 2 else None


def read_symbols(paths):
    """{object path: (undefined symbols, defined globals)}, nm -C's names."""
    found = {p: (set(), set()) for p in paths}
    for start in range(0, len(paths), NM_BATCH):
        batch = paths[start:start + NM_BATCH]
        r = subprocess.run(["nm", "-A", "-C"] + batch, capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"nm failed: {r.stderr.strip()}")
        for line in r.stdout.splitlines():
            where, sep, rest = line.partition(".o:")
            if not sep:
                continue
            undefined, defined = found[where + ".o"]
            fields = rest.split(None, 2)
            if len(fields) == 2 and fields[0] == "U":
                undefined.add(fields[1])
            elif len(fields) == 3 and fields[1] in DEFINED:
                defined.add(fields[2])
    return found


def read_allowed(path):
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            source, _, symbol = text.partition(" ")
            allowed[(source, symbol.strip())] = number
    return allowed


def check(build, root, allowed_path):
    chosen = [(s, p) for s, p in objects(build)
              if top_folder(s) in MODEL + INTERFACE and os.path.exists(os.path.join(root, s))]
    if not chosen:
        return None
    symbols = read_symbols([p for _, p in chosen])
    definer = {}
    for source, path in chosen:
        if top_folder(source) in INTERFACE:
            for name in symbols[path][1]:
                definer.setdefault(name, source)
    allowed = read_allowed(allowed_path)
    used = set()
    problems = []
    for source, path in chosen:
        if top_folder(source) not in MODEL:
            continue
        for name in sorted(symbols[path][0]):
            where = definer.get(name)
            if where is None:
                continue
            if (source, name) in allowed:
                used.add((source, name))
                continue
            problems.append(f"{source}: calls {name}, defined by the interface in {where}")
    shown = os.path.relpath(allowed_path, root) if allowed_path.startswith(root) else allowed_path
    for pair, number in sorted(allowed.items(), key=lambda item: item[1]):
        if pair not in used:
            problems.append(f"{shown}:{number}: allows {pair[1]} in {pair[0]}, which no longer calls it "
                            "into the interface: remove the line")
    return problems


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="model objects calling routines the interface defines")
    parser.add_argument("build")
    parser.add_argument("--source", default=here)
    parser.add_argument("--allowed")
    args = parser.parse_args(argv[1:])
    root = os.path.abspath(args.source)
    allowed = os.path.abspath(args.allowed) if args.allowed else os.path.join(root, ALLOWED)
    problems = check(args.build, root, allowed)
    if problems is None:
        print(f"check_link_layers: no application object under {os.path.join(args.build, OBJECTS)}",
              file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        print(f"link layer check: {len(problems)} offending call(s)")
        return 1
    print("link layer check: no model object calls into the interface")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
