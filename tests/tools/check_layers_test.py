#!/usr/bin/env python3
"""The layer check on the tree as it stands, and on copies of the tree where
one file was given an include its layer must not have, or a model file the
name of the pane record: the check names the
file, the line and the include, and lets the named drivers be; the
allow-list lets its pairs pass and fails on a pair whose include is gone."""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = sys.argv[1]
CHECK = os.path.join(SOURCE, "tools", "check_layers.py")
failures = []


def run(root):
    r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def expect(cond, what, output=""):
    if not cond:
        failures.append(what + ("\n" + output if output else ""))


ALLOWED = os.path.join("tools", "check_layers_allowed.txt")
PANE_ALLOWED = os.path.join("tools", "check_layers_pane_allowed.txt")


def copy_tree(into):
    for top in ("Sources64", "toolbox", "platform"):
        shutil.copytree(os.path.join(SOURCE, top), os.path.join(into, top))
    os.makedirs(os.path.join(into, "tools"))
    shutil.copy(os.path.join(SOURCE, ALLOWED), os.path.join(into, ALLOWED))
    shutil.copy(os.path.join(SOURCE, PANE_ALLOWED), os.path.join(into, PANE_ALLOWED))


def allow(root, line):
    with open(os.path.join(root, ALLOWED), "a", encoding="utf-8") as f:
        f.write(line + "\n")


def add_include(root, rel, line):
    path = os.path.join(root, rel)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    with open(path, "w", encoding="utf-8") as f:
        f.write(line + "\n" + text)


# The tree passes.
code, out = run(SOURCE)
expect(code == 0, "the tree should pass the layer check", out)

# (file given the include, include line, what the report must name)
cases = [
    ("toolbox/core/Memory.cpp", '#include "BREPOBJ.h"', 'toolbox/core/Memory.cpp:1: includes the application header "BREPOBJ.h"'),
    ("platform/linux/WinterSysTimer.cpp", '#include "../../Sources64/staff/SINSTRUM.h"', "platform/linux/WinterSysTimer.cpp:1:"),
    ("toolbox/graphics/Offscreen.cpp", "#include <X11/Xlib.h>", 'toolbox/graphics/Offscreen.cpp:1: includes the desktop library header "X11/Xlib.h"'),
    ("Sources64/staff/BREPOBJ.cpp", "#include <alsa/asoundlib.h>", 'Sources64/staff/BREPOBJ.cpp:1: includes the desktop library header "alsa/asoundlib.h"'),
    ("Sources64/symbols/SPOLMUSI.cpp", "#include <ft2build.h>", '"ft2build.h"'),
    ("toolbox/text/FontRegistry.cpp", "#include <fontconfig/fontconfig.h>", '"fontconfig/fontconfig.h"'),
    ("Sources64/score/Durees.cpp", '#include "WinterSysTimer.h"',
     'Sources64/score/Durees.cpp:1: includes the platform header "WinterSysTimer.h" (platform/linux/WinterSysTimer.h)'),
    ("Sources64/layout/SMISEPAG.cpp", '#include "WinterSysRasterise.h"', 'includes the platform header "WinterSysRasterise.h"'),
    ("Sources64/score/Durees.cpp", '#include "BreMenus.h"',
     'Sources64/score/Durees.cpp:1: includes the interface header "BreMenus.h" (Sources64/shell/BreMenus.h) from the model'),
    ("Sources64/interchange/BreCmf.cpp", '#include "BreItems.h"', 'includes the interface header "BreItems.h"'),
    ("Sources64/audiofiles/BreMP3.cpp", '#include "BrePalettes.h"', 'BreMP3.cpp:1: includes the interface header'),
]
for rel, line, named in cases:
    with tempfile.TemporaryDirectory() as tmp:
        copy_tree(tmp)
        add_include(tmp, rel, line)
        code, out = run(tmp)
        expect(code == 1, f"{rel} with {line} should fail the check", out)
        expect(named in out, f"the report should name {named!r}", out)
        expect(out.count("includes the") == 1, f"{rel}: only the added include should be reported", out)

# A driver named in the check may use the sound system; the same include in
# a module next to it may not.
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    add_include(tmp, "Sources64/sound/AlsaSeqMidi.cpp", "#include <alsa/seq.h>")
    code, out = run(tmp)
    expect(code == 0, "a named driver may include the ALSA headers", out)

# The interface folders include each other's headers freely.
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    add_include(tmp, "Sources64/dialogs/BreItems.cpp", '#include "BreMenus.h"')
    code, out = run(tmp)
    expect(code == 0, "an interface file may include a shell header", out)

# A pair of the allow-list lets its include pass; a pair whose include is
# gone fails the check, so that the list only shrinks.
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    add_include(tmp, "Sources64/score/Durees.cpp", '#include "BreMenus.h"')
    allow(tmp, "Sources64/score/Durees.cpp BreMenus.h")
    code, out = run(tmp)
    expect(code == 0, "an allowed include passes", out)
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    allow(tmp, "Sources64/score/Durees.cpp BreMenus.h")
    code, out = run(tmp)
    expect(code == 1, "an allowed pair without its include should fail the check", out)
    expect("allows BreMenus.h in Sources64/score/Durees.cpp, which no longer includes it" in out,
           "the report should name the stale pair", out)

# A model file naming the pane record in its code fails; in a comment or a
# string it does not; an interface file may; an allowed path passes, and a
# path whose file no longer names it fails.
pane_cases = [
    ("Sources64/score/Durees.cpp", "struct SDoc; static SDoc *gDoc = nullptr;", 1,
     'Sources64/score/Durees.cpp:1: names the pane record "SDoc" from the model'),
    ("Sources64/files/BreLZW.cpp", "#define PANE(d) DocumentPane(d)", 1, 'BreLZW.cpp:1: names the pane record "DocumentPane"'),
    ("Sources64/score/Durees.cpp", "// the pane (SDoc) is not needed here", 0, ""),
    ("Sources64/score/Durees.cpp", 'static const char *kNom = "SDoc"; /* SDoc */', 0, ""),
    ("Sources64/editing/BreSelection.cpp", "struct SDoc;", 0, ""),
]
for rel, line, status, named in pane_cases:
    with tempfile.TemporaryDirectory() as tmp:
        copy_tree(tmp)
        add_include(tmp, rel, line)
        code, out = run(tmp)
        expect(code == status, f"{rel} with {line!r} should give status {status}", out)
        expect(named in out, f"the report should name {named!r}", out)
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    add_include(tmp, "Sources64/score/Durees.cpp", "struct SDoc;")
    with open(os.path.join(tmp, PANE_ALLOWED), "a", encoding="utf-8") as f:
        f.write("Sources64/score/Durees.cpp\n")
    code, out = run(tmp)
    expect(code == 0, "an allowed model file may name the pane record", out)
with tempfile.TemporaryDirectory() as tmp:
    copy_tree(tmp)
    with open(os.path.join(tmp, PANE_ALLOWED), "a", encoding="utf-8") as f:
        f.write("Sources64/score/Durees.cpp\n")
    code, out = run(tmp)
    expect(code == 1, "an allowed path whose file does not name the pane record should fail", out)
    expect("allows the pane record in Sources64/score/Durees.cpp, which no longer names it" in out,
           "the report should name the stale path", out)

for f in failures:
    print("FAIL:", f)
if not failures:
    print("layer check test: every case as expected")
sys.exit(1 if failures else 0)
