#!/usr/bin/env python3
"""The link layer check on a build folder of two tiny objects: a model
file calling a routine an interface file defines is named with both files
and the symbol; the allow-list lets the call pass and fails on a line whose
call is gone; an object whose source is gone is not read.

    check_link_layers_test.py SOURCE_ROOT CXX_COMPILER
"""
import os
import subprocess
import sys
import tempfile

SOURCE = sys.argv[1]
CXX = sys.argv[2]
CHECK = os.path.join(SOURCE, "tools", "check_link_layers.py")
OBJECTS = os.path.join("build", "CMakeFiles", "brevanoapp.dir", "Sources64")
failures = []


def expect(cond, what, output=""):
    if not cond:
        failures.append(what + ("\n" + output if output else ""))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def compile_source(root, rel, text):
    """Sources64/rel in the tree and its object where the build puts it."""
    source = os.path.join(root, "Sources64", rel)
    write(source, text)
    obj = os.path.join(root, OBJECTS, rel + ".o")
    os.makedirs(os.path.dirname(obj), exist_ok=True)
    r = subprocess.run([CXX, "-c", source, "-o", obj], capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"cannot compile {rel}: {r.stderr}")
    return source


def run(root, allowed_lines):
    allowed = os.path.join(root, "allowed.txt")
    write(allowed, "# known calls\n" + "".join(line + "\n" for line in allowed_lines))
    r = subprocess.run([sys.executable, CHECK, os.path.join(root, "build"), "--source", root,
                        "--allowed", allowed], capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


with tempfile.TemporaryDirectory() as root:
    compile_source(root, "shell/Fenetre.cpp", "int OuvreFenetre(int n) { return n + 1; }\n")
    model = compile_source(root, "score/Mesure.cpp",
                           "int OuvreFenetre(int); int Mesure(int n) { return OuvreFenetre(n); }\n")
    # A folder neither model nor interface may call the interface.
    compile_source(root, "layout/Page.cpp", "int OuvreFenetre(int); int Page(int n) { return OuvreFenetre(n); }\n")

    code, out = run(root, [])
    expect(code == 1, "a model object calling the interface should fail the check", out)
    expect("Sources64/score/Mesure.cpp: calls OuvreFenetre(int), defined by the interface in "
           "Sources64/shell/Fenetre.cpp" in out, "the report should name both files and the symbol", out)
    expect("layout" not in out, "a folder outside the model is not checked", out)

    code, out = run(root, ["Sources64/score/Mesure.cpp OuvreFenetre(int)"])
    expect(code == 0, "an allowed call should pass", out)

    code, out = run(root, ["Sources64/score/Mesure.cpp OuvreFenetre(int)",
                           "Sources64/score/Mesure.cpp FermeFenetre(int)"])
    expect(code == 1, "an allow-list line no longer needed should fail", out)
    expect("allowed.txt:3: allows FermeFenetre(int) in Sources64/score/Mesure.cpp" in out,
           "the stale line should be named", out)

    # The model file moved away: its object is left in the build folder but
    # is not read, and the line that allowed its call is no longer needed.
    os.remove(model)
    code, out = run(root, [])
    expect(code == 0, "an object whose source is gone should not be read", out)

with tempfile.TemporaryDirectory() as root:
    code, out = run(root, [])
    expect(code == 2, "a build folder without objects should be refused", out)

if failures:
    for f in failures:
        print("FAIL:", f)
    sys.exit(1)
print("check_link_layers: all cases pass")
