#!/usr/bin/env python3
"""Check the include lines against the three layers of the tree.

    python3 tools/check_layers.py [ROOT]

- Nothing under toolbox/ or platform/ includes a header of the application
  (a header found under Sources64/, or a path through Sources64/).
- Nothing under Sources64/ or toolbox/ includes the desktop libraries'
  headers (Xlib, ALSA, FreeType, fontconfig, libcurl, librsvg, cairo): only the platform
  layer does, and the application's audio and MIDI drivers named in
  DRIVERS below.
- Nothing under Sources64/ includes a header of the platform layer (a
  header found under platform/): the application goes through the toolbox.
- No file of the model folders (MODEL below) includes a header of the
  interface folders (INTERFACE): the model knows no dialogs, palettes,
  editing, printing, preferences or shell.

- No file of the model folders names the pane record of a score window
  (SDoc, or the casts to it: PANE_NAMES below) in its code: the model
  takes the model's document record. Comments do not count.

The two include rules have an allow-list, tools/check_layers_allowed.txt: one
"path header" pair a line ('#' starts a comment) for an include line that is
known and not yet moved. The list may only shrink: a pair that no longer
matches an include fails the check until its line goes.

The pane rule has its own, tools/check_layers_pane_allowed.txt: one path a
line for a model file that still names the pane record; it shrinks the same
way (a path whose file no longer names it fails).

Each offending line is printed as "path:line: reason"; the exit status is 1
when there is one, 0 otherwise.
"""
import os
import re
import sys

# The application modules that talk to the sound system themselves: the PCM
# output and input drivers, the sequencer MIDI driver, and the hardware
# settings, which list the PCM devices for the output choice.
DRIVERS = {
    "Sources64/sound/AlsaSortiePCM.cpp",
    "Sources64/sound/AlsaEntreePCM.cpp",
    "Sources64/sound/AlsaSeqMidi.cpp",
    "Sources64/sound/ConfigMateriel.cpp",
}

MODEL = ("score", "staff", "files", "interchange", "sound", "playback", "audiofiles")
INTERFACE = ("print", "preferences", "dialogs", "palettes", "editing", "shell")
ALLOWED = "tools/check_layers_allowed.txt"
PANE_ALLOWED = "tools/check_layers_pane_allowed.txt"
PANE_NAMES = re.compile(r"\b(SDoc|DocumentPane)\b")

DESKTOP = re.compile(r"^(X11/|alsa/|ft2build\.h$|freetype2?/|fontconfig/|curl/|librsvg/|cairo)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_EXT = (".c", ".cpp", ".h", ".hpp", ".inc")


def sources(root, top):
    base = os.path.join(root, top)
    for folder, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_EXT):
                full = os.path.join(folder, name)
                yield os.path.relpath(full, root).replace(os.sep, "/"), full


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(2)


def read_allowed(root):
    allowed = {}
    path = os.path.join(root, ALLOWED)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if len(words) == 2:
                allowed[(words[0], words[1])] = number
    return allowed


def read_pane_allowed(root):
    allowed = {}
    path = os.path.join(root, PANE_ALLOWED)
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if len(words) == 1:
                allowed[words[0]] = number
    return allowed


# The first line of a file's code naming the pane record, and the name:
# comments (// to the line's end, /* ... */) and string literals aside.
def pane_name(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    code = re.sub(r'/\*.*?\*/|//[^\n]*|"(?:\\.|[^"\\\n])*"',
                  lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for number, line in enumerate(code.split("\n"), 1):
        m = PANE_NAMES.search(line)
        if m:
            return number, m.group(1)
    return None


def top_folder(rel):
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else None


def check(root):
    app_headers = {}
    for rel, _ in sources(root, "Sources64"):
        if rel.endswith((".h", ".hpp")):
            app_headers[os.path.basename(rel)] = rel
    platform_headers = {}
    for rel, _ in sources(root, "platform"):
        if rel.endswith((".h", ".hpp")):
            platform_headers[os.path.basename(rel)] = rel
    allowed = read_allowed(root)
    used = set()
    problems = []
    for top in ("toolbox", "platform"):
        for rel, full in sources(root, top):
            for number, name in includes(full):
                own = os.path.basename(name)
                if "Sources64/" in name or own in app_headers:
                    where = app_headers.get(own, name)
                    problems.append(f'{rel}:{number}: includes the application header "{name}" ({where})')
    for top in ("Sources64", "toolbox"):
        for rel, full in sources(root, top):
            if rel in DRIVERS:
                continue
            for number, name in includes(full):
                if DESKTOP.match(name):
                    problems.append(f'{rel}:{number}: includes the desktop library header "{name}"')
    for rel, full in sources(root, "Sources64"):
        own_folder = top_folder(rel)
        for number, name in includes(full):
            own = os.path.basename(name)
            reason = None
            if own in platform_headers and own not in app_headers:
                reason = f'includes the platform header "{name}" ({platform_headers[own]})'
            elif own_folder in MODEL and top_folder(app_headers.get(own, "")) in INTERFACE:
                reason = f'includes the interface header "{name}" ({app_headers[own]}) from the model'
            if reason is None:
                continue
            if (rel, own) in allowed:
                used.add((rel, own))
                continue
            problems.append(f"{rel}:{number}: {reason}")
    pane_allowed = read_pane_allowed(root)
    pane_used = set()
    for rel, full in sources(root, "Sources64"):
        if top_folder(rel) not in MODEL:
            continue
        found = pane_name(full)
        if found is None:
            continue
        if rel in pane_allowed:
            pane_used.add(rel)
            continue
        problems.append(f'{rel}:{found[0]}: names the pane record "{found[1]}" from the model')
    for rel, number in sorted(pane_allowed.items(), key=lambda item: item[1]):
        if rel not in pane_used:
            problems.append(f"{PANE_ALLOWED}:{number}: allows the pane record in {rel}, which no longer names it: "
                            "remove the line")
    for pair, number in sorted(allowed.items(), key=lambda item: item[1]):
        if pair not in used:
            problems.append(f"{ALLOWED}:{number}: allows {pair[1]} in {pair[0]}, which no longer includes it: "
                            "remove the line")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for top in ("Sources64", "toolbox", "platform"):
        if not os.path.isdir(os.path.join(root, top)):
            print(f"check_layers: no {top}/ under {root}", file=sys.stderr)
            return 2
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"layer check: {len(problems)} offending line(s)")
        return 1
    print("layer check: no offending line")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
