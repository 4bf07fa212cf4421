#!/usr/bin/env python3
"""The stand-in check on small objects compiled here: a stand-in whose
routine has a real definition, a routine defined weak twice and a stand-in
that shadows a real routine under another signature are named with every
object that defines them; inline functions and template instances, weak in
every object that uses them, are not; a shadowing stand-in on the pending
list passes until it shadows nothing; on a tree, a provisional header that
declares a built routine and an include of a provisional header outside
the provisional folders are named."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(sys.argv[1], "tools", "check_dead_standins.py")
failures = []

HEADER = """
inline int Twice(int x) { return 2 * x; }
template <class T> T Same(T x) { return x; }
"""
FILES = {
    "provisional/StandInsProvisoire.cpp": """#include "shared.h"
__attribute__((weak)) int Replaced(int) { return 0; }
__attribute__((weak)) int StillNeeded(int) { return 0; }
extern "C" __attribute__((weak)) int TwiceWeak(void) { return 0; }
int UsesShared(int x) { return Twice(x) + Same(x); }
""",
    "provisional/OtherProvisoire.cpp": """#include "shared.h"
extern "C" __attribute__((weak)) int TwiceWeak(void) { return 1; }
int AlsoUsesShared(int x) { return Twice(x) + Same(x); }
""",
    "real/Real.cpp": """int Replaced(int x) { return x; }
""",
    "provisional/ShadowProvisoire.cpp": """__attribute__((weak)) int Shadowed(long) { return 0; }
""",
    "real/ShadowReal.cpp": """int Shadowed(int x) { return x; }
""",
    "real/Hidden.cpp": """__attribute__((weak)) int HiddenStandIn(int) { return 0; }
int CallsHidden(int x) { return HiddenStandIn(x); }
""",
}


def build(root, names, pending=None, built=None):
    with open(os.path.join(root, "shared.h"), "w") as f:
        f.write(HEADER)
    objects = []
    for rel in names:
        src = os.path.join(root, rel)
        os.makedirs(os.path.dirname(src), exist_ok=True)
        with open(src, "w") as f:
            f.write(FILES[rel])
        obj = os.path.join(root, "CMakeFiles", "lib.dir", rel + ".o")
        os.makedirs(os.path.dirname(obj), exist_ok=True)
        subprocess.run(["c++", "-c", "-O0", "-I", root, src, "-o", obj], check=True)
        objects.append(obj)
    listing = os.path.join(root, "lib.objects")
    with open(listing, "w") as f:
        f.write("\n".join(objects) + "\n")
    options = []
    if pending is not None:
        options = ["--pending", os.path.join(root, "pending.txt")]
        with open(options[1], "w") as f:
            f.write("# known\n" + "".join(n + "\n" for n in pending))
    if built is not None:
        options += ["--built", os.path.join(root, "built.txt")]
        with open(options[-1], "w") as f:
            f.write("# built\n" + "".join(n + "\n" for n in built))
    r = subprocess.run([sys.executable, CHECK] + options + [listing], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


with tempfile.TemporaryDirectory() as root:
    code, out = build(root, list(FILES))
    if code != 1:
        failures.append("a dead stand-in and a doubled weak routine pass the check:\n" + out)
    if "Replaced(int): stand-in in provisional/StandInsProvisoire.cpp, real definition in real/Real.cpp" not in out:
        failures.append("the dead stand-in is not named with both files:\n" + out)
    if ("TwiceWeak: defined weak in provisional/StandInsProvisoire.cpp, provisional/OtherProvisoire.cpp"
            not in out and "TwiceWeak: defined weak in provisional/OtherProvisoire.cpp, "
            "provisional/StandInsProvisoire.cpp" not in out):
        failures.append("the routine defined weak twice is not named with both files:\n" + out)
    for innocent in ("StillNeeded", "Twice(int)", "Same"):
        if innocent + ":" in out or innocent + "<" in out:
            failures.append("%s is reported although nothing is wrong with it:\n%s" % (innocent, out))

with tempfile.TemporaryDirectory() as root:
    code, out = build(root, ["provisional/StandInsProvisoire.cpp", "provisional/OtherProvisoire.cpp"][:1])
    if code != 0:
        failures.append("a lone stand-in and shared inline functions fail the check:\n" + out)

with tempfile.TemporaryDirectory() as root:
    shadow = ["provisional/ShadowProvisoire.cpp", "real/ShadowReal.cpp"]
    code, out = build(root, shadow)
    if code != 1 or ("Shadowed: stand-in Shadowed(long) in provisional/ShadowProvisoire.cpp shadows "
                     "Shadowed(int) in real/ShadowReal.cpp") not in out:
        failures.append("a stand-in of another signature is not named with the routine it shadows:\n" + out)
    code, out = build(root, shadow, ["Shadowed"])
    if code != 0 or "known, to replace: Shadowed:" not in out:
        failures.append("a pending shadowing stand-in fails the check or goes unlisted:\n" + out)
    code, out = build(root, shadow, ["Shadowed", "Gone"])
    if code != 1 or "Gone: listed as a pending shadowing stand-in but shadows nothing" not in out:
        failures.append("a pending name that shadows nothing passes the check:\n" + out)

# A weak definition in a real module is a stand-in nobody can see: named
# with its file, while a module that merely declares a routine weak (a
# reference that may stay unresolved) is not.
with tempfile.TemporaryDirectory() as root:
    code, out = build(root, ["real/Hidden.cpp", "real/Real.cpp"])
    if code != 1 or "HiddenStandIn(int): stand-in outside a provisional folder, in real/Hidden.cpp" not in out:
        failures.append("a stand-in hidden in a real module passes the check:\n" + out)
    if "CallsHidden" in out or "Replaced" in out:
        failures.append("a real routine beside a hidden stand-in is reported:\n" + out)

with tempfile.TemporaryDirectory() as root:
    FILES["platform/DialogProvisional.cpp"] = """__attribute__((weak)) int PlatformStandIn(int) { return 0; }
"""
    code, out = build(root, ["platform/DialogProvisional.cpp"])
    if code != 0:
        failures.append("a stand-in in a file named provisional fails the check:\n" + out)

with tempfile.TemporaryDirectory() as root:
    FILES["real/WeakReference.cpp"] = """int Optional(void) __attribute__((weak));
int AsksOptional(void) { return Optional ? Optional() : -1; }
"""
    code, out = build(root, ["real/WeakReference.cpp"])
    if code != 0:
        failures.append("a weak reference to a routine that may be missing fails the check:\n" + out)

# Routines listed as built: one still defined weak, or not defined at all,
# fails the check; one with only its real definition passes.
with tempfile.TemporaryDirectory() as root:
    names = ["provisional/StandInsProvisoire.cpp", "real/Real.cpp", "real/ShadowReal.cpp"]
    code, out = build(root, names[1:], built=["Replaced", "Shadowed"])
    if code != 0:
        failures.append("routines with only their real definitions fail the built list:\n" + out)
    code, out = build(root, names, built=["StillNeeded", "Missing"])
    if code != 1 or "StillNeeded: listed as built but defined weak in provisional/StandInsProvisoire.cpp" not in out:
        failures.append("a routine listed as built with a weak definition passes:\n" + out)
    if "Missing: listed as built but has no definition" not in out:
        failures.append("a routine listed as built without any definition passes:\n" + out)

# The tree: a provisional header that declares a built routine, and a real
# module that includes a provisional header, are named; a listed include
# passes, and a listed include that is gone fails until its line goes.
TREE = {
    "Sources64/provisional/StandInsProvisoire.h": """#pragma once
int Replaced(int);
extern "C" {
int StillNeeded(int);
}
""",
    "Sources64/provisional/StandInsProvisoire.cpp": """#include "StandInsProvisoire.h"
""",
    "Sources64/real/Real.h": """#pragma once
int Replaced(int);
""",
    "Sources64/real/Caller.cpp": """#include "Real.h"
#include "StandInsProvisoire.h"
""",
    "tests/app/real/CallerTest.cpp": """#include "StandInsProvisoire.h"
""",
}


def tree(root, files, allowed=None):
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
        with open(os.path.join(root, rel), "w") as f:
            f.write(text)
    options = ["--tree", root]
    if allowed is not None:
        options += ["--includes-allowed", os.path.join(root, "includes.txt")]
        with open(options[-1], "w") as f:
            f.write("# known\n" + "".join(line + "\n" for line in allowed))
    objects = os.path.join(root, "objects")
    os.makedirs(objects, exist_ok=True)
    build(objects, ["real/Real.cpp"])
    r = subprocess.run([sys.executable, CHECK] + options + [os.path.join(objects, "lib.objects")],
                       capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


with tempfile.TemporaryDirectory() as root:
    code, out = tree(root, TREE)
    if code != 1 or ("Replaced: declared in the provisional header Sources64/provisional/StandInsProvisoire.h "
                     "but built in real/Real.cpp") not in out:
        failures.append("a provisional declaration of a built routine passes the check:\n" + out)
    if "StillNeeded: declared" in out:
        failures.append("a provisional declaration of a routine not built yet is reported:\n" + out)
    for rel in ("Sources64/real/Caller.cpp:2", "tests/app/real/CallerTest.cpp:1"):
        if rel + ": includes the provisional header Sources64/provisional/StandInsProvisoire.h" not in out:
            failures.append("the include of a provisional header in %s passes the check:\n%s" % (rel, out))
    if "StandInsProvisoire.cpp:" in out:
        failures.append("a provisional source's own include is reported:\n" + out)

with tempfile.TemporaryDirectory() as root:
    files = dict(TREE)
    files["Sources64/provisional/StandInsProvisoire.h"] = files["Sources64/provisional/StandInsProvisoire.h"].replace(
        "int Replaced(int);\n", "")
    listed = ["Sources64/real/Caller.cpp StandInsProvisoire.h", "tests/app/real/CallerTest.cpp StandInsProvisoire.h"]
    code, out = tree(root, files, listed)
    if code != 0:
        failures.append("listed includes of a provisional header fail the check:\n" + out)
    code, out = tree(root, files, listed + ["Sources64/real/Gone.cpp StandInsProvisoire.h"])
    if code != 1 or "allows StandInsProvisoire.h in Sources64/real/Gone.cpp, which no longer includes it" not in out:
        failures.append("a listed include that is gone passes the check:\n" + out)

for f in failures:
    print("FAILED: " + f)
sys.exit(1 if failures else 0)
