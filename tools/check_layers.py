#!/usr/bin/env python3
"""Check the include lines against the three layers of the tree.

    python3 tools/check_layers.py [ROOT]

- Nothing under toolbox/ or platform/ includes a header of the application
  (a header found under Sources64/, or a path through Sources64/).
- Nothing under Sources64/ or toolbox/ includes the desktop libraries'
  headers (Xlib, ALSA, FreeType, fontconfig, libcurl, librsvg, cairo): only the platform
  layer does, and the application's audio and MIDI drivers named in
  DRIVERS below.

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


def check(root):
    app_headers = {}
    for rel, _ in sources(root, "Sources64"):
        if rel.endswith((".h", ".hpp")):
            app_headers[os.path.basename(rel)] = rel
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
        print(f"layer check: {len(problems)} offending include(s)")
        return 1
    print("layer check: no offending include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
