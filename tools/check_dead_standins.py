#!/usr/bin/env python3
"""Checks that every stand-in still stands in for something.

A stand-in is a weak definition in a source of a provisional folder (or
whose name ends in Provisoire or Provisional): it
answers for a routine whose real module is not written yet. Once the real
routine is built, the stand-in must go in the same change, or callers may
reach it instead of the real one. This check reads the objects of the
toolbox library and of the application with objdump and reports

  - a stand-in that has a strong definition elsewhere in the link, and
  - a routine defined weak (not as an inline or template instance) in more
    than one object, so that which one answers depends on the link order,
  - a stand-in that has the name of a real routine but another signature:
    its callers, compiled against the stand-in's declaration, never reach
    the real routine (an overload shadows it),
  - a weak definition outside a provisional folder: a stand-in hidden in a
    real module, where nothing says it is one,

naming each object that defines the routine. Given the source tree
(--tree ROOT), it also reports

  - a routine declared in a provisional header that has a strong
    definition in the link: it is built, and its declaration belongs in
    its owner's header, and
  - a file outside a provisional folder that includes a provisional
    header: callers include the owners' headers, and provisional/ keeps
    only the weak bodies (and what they need to compile).

usage: check_dead_standins.py [--pending FILE] [--built FILE]
                              [--tree ROOT [--includes-allowed FILE]] <objects list>...
where each list names one library's objects, one a line, and the --pending
FILE names the shadowing stand-ins known and not yet replaced, one routine
name a line ('#' starts a comment): they are listed without failing the
check, and one that no longer shadows anything fails it until it leaves
the file. The --built FILE names routines, in the same form, that are
built: each must have a strong definition in the link and no weak one
under any signature. The --includes-allowed FILE names the includes of
provisional headers known and not yet re-pointed, one "path header" pair a
line: they pass, and the list only shrinks (a pair whose include is gone
fails the check until its line goes).
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

# objdump -t: "address flags section size name"; flags is a 7-character field.
SYMBOL = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(?:\.hidden )?(\S+)$")


def symbols(objects):
    """name -> list of (object, kind) for global definitions; kind is
    'strong', 'weak' (an explicit weak definition) or 'vague' (an inline
    function, a template instance or a class's table, emitted weak in a
    section group of its own in every object that uses it)."""
    found = defaultdict(list)
    for start in range(0, len(objects), 200):
        chunk = objects[start:start + 200]
        out = subprocess.run(["objdump", "-t"] + chunk, capture_output=True, text=True, check=True).stdout
        current = None
        for line in out.splitlines():
            if line.endswith(":     file format elf64-x86-64"):
                current = line.split(":     file format")[0]
                continue
            m = SYMBOL.match(line)
            if not m or current is None:
                continue
            flags, section, name = m.groups()
            # flags[0]: l(ocal), g(lobal), u(nique global); flags[1]: w(eak).
            if section in ("*UND*", "*ABS*") or flags[0] == "l":
                continue
            if flags[1] == "w":
                # GCC puts inline functions, template instances and vtables
                # in a section named after the symbol; an explicit weak
                # definition stays in the plain section.
                vague = section.endswith("." + name) or section.startswith((".gnu.linkonce", ".text._Z",
                                                                            ".data.rel.ro._Z", ".rodata._Z",
                                                                            ".bss._Z", ".data._Z",
                                                                            ".tbss._Z", ".tdata._Z"))
                found[name].append((current, "vague" if vague else "weak"))
            elif flags[0] in "gu":
                found[name].append((current, "strong"))
    return found


def provisional(path):
    """A source of a provisional folder, or one whose name says it is
    provisional (the platform layer's stand-ins live beside its modules)."""
    stem = re.sub(r"\.(c|cc|cpp)\.o$", "", path.rsplit("/", 1)[-1])
    return "/provisional/" in path or stem.endswith(("Provisoire", "Provisional"))


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout
    return dict(zip(names, out.split("\n")))


def short(path):
    # CMake object paths: .../CMakeFiles/<target>.dir/<source path>.o
    m = re.search(r"\.dir/(.*)\.o$", path)
    return re.sub(r"^(\./)+", "", m.group(1)) if m else path


def base_name(readable):
    """The plain name of a free function ("Name(int, long)" -> "Name"), or
    None for members, templates, operators and data."""
    if "(" not in readable:
        return None
    head = readable.split("(", 1)[0]
    if not head or "::" in head or "<" in head or " " in head or head.startswith("operator"):
        return None
    return head


def shadowed(found, readable):
    """(name, stand-in objects, stand-in signature, real objects, real
    signatures) for each stand-in that bears a real routine's name with
    another signature."""
    weak_by_base = defaultdict(list)
    strong_by_base = defaultdict(list)
    for name, defs in found.items():
        base = base_name(readable.get(name) or name)
        if not base:
            continue
        for o, k in defs:
            if k == "weak" and provisional(o):
                weak_by_base[base].append((name, o))
            elif k == "strong":
                strong_by_base[base].append((name, o))
    result = []
    for base, weak in sorted(weak_by_base.items()):
        for name, o in weak:
            others = [(n, so) for n, so in strong_by_base.get(base, []) if n != name]
            if others:
                result.append((base, o, readable.get(name) or name, others))
    return result


def read_pending(path):
    names = set()
    with open(path) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def unbuilt(found, readable, names):
    """(name, what) for each routine named that has no strong definition or
    has a weak one."""
    strong, weak = defaultdict(list), defaultdict(list)
    for name, defs in found.items():
        base = base_name(readable.get(name) or name) or name
        for o, k in defs:
            if k == "strong":
                strong[base].append(o)
            elif k == "weak":
                weak[base].append(o)
    result = []
    for base in sorted(names):
        if weak[base]:
            result.append((base, "listed as built but defined weak in %s" % ", ".join(short(o) for o in weak[base])))
        elif not strong[base]:
            result.append((base, "listed as built but has no definition"))
    return result


INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_EXT = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc")
TREE_TOPS = ("Sources64", "toolbox", "platform", "tests", "tools", "benchmarks")


def provisional_source(rel):
    """A provisional folder's file, or one named as provisional."""
    stem = os.path.splitext(rel.rsplit("/", 1)[-1])[0]
    return "/provisional/" in "/" + rel or stem.endswith(("Provisoire", "Provisional"))


def tree_sources(root):
    for top in TREE_TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_EXT):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def declared_routines(text):
    """The names of the free functions a header declares (prototypes ending
    in ';' outside any brace), without comments and preprocessor lines."""
    text = re.sub(r"//[^\n]*|/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)
    # The braces of a linkage block hold declarations like any others.
    text = re.sub(r'extern\s+"C(?:\+\+)?"\s*\{', "", text)
    names = []
    depth = 0
    current = []
    for ch in text:
        if ch == "{":
            depth += 1
        elif ch == "}":
            if depth == 0:
                current = []
                continue
            depth -= 1
        current.append(ch)
        if depth == 0 and ch in ";}":
            statement = " ".join("".join(current).split())
            current = []
            if "{" in statement or statement.startswith(("typedef", "struct", "enum", "class", "using", "union")):
                continue
            m = re.match(r'^(?:extern\s+"C"\s+)?[^(){}=]*?\b([A-Za-z_]\w*)\s*\(', statement)
            if m and not m.group(1).startswith("operator"):
                names.append(m.group(1))
    return names


def read_pairs(path):
    pairs = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if len(words) == 2:
                pairs[(words[0], words[1])] = number
    return pairs


def tree_problems(root, found, readable, pending, allowed_path):
    """(name, what) for provisional prototypes of built routines and for
    includes of provisional headers outside the provisional folders."""
    problems = []
    headers = {}
    for rel, full in tree_sources(root):
        if rel.endswith((".h", ".hpp")) and provisional_source(rel):
            headers[rel.rsplit("/", 1)[-1]] = (rel, full)
    strong = defaultdict(list)
    for name, defs in found.items():
        base = base_name(readable.get(name) or name) or name
        for o, k in defs:
            if k == "strong" and not provisional(o):
                strong[base].append(o)
    for own, (rel, full) in sorted(headers.items()):
        with open(full, encoding="utf-8", errors="replace") as f:
            names = declared_routines(f.read())
        for name in sorted(set(names)):
            if strong.get(name) and name not in pending:
                problems.append((name, "declared in the provisional header %s but built in %s: declare it in its "
                                 "owner's header" % (rel, ", ".join(short(o) for o in strong[name]))))
    allowed = read_pairs(allowed_path) if allowed_path else {}
    used = set()
    for rel, full in tree_sources(root):
        if provisional_source(rel):
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                own = m.group(1).rsplit("/", 1)[-1]
                if own not in headers:
                    continue
                if (rel, own) in allowed:
                    used.add((rel, own))
                    continue
                problems.append(("%s:%d" % (rel, number), "includes the provisional header %s: include the "
                                 "owner's header" % headers[own][0]))
    for pair, number in sorted(allowed.items(), key=lambda item: item[1]):
        if pair not in used:
            problems.append(("%s:%d" % (allowed_path, number), "allows %s in %s, which no longer includes it: "
                             "remove the line" % (pair[1], pair[0])))
    return problems


def main(argv):
    args = argv[1:]
    pending = set()
    built = set()
    tree = None
    includes_allowed = None
    while len(args) >= 2 and args[0] in ("--pending", "--built", "--tree", "--includes-allowed"):
        if args[0] == "--pending":
            pending = read_pending(args[1])
        elif args[0] == "--built":
            built = read_pending(args[1])
        elif args[0] == "--tree":
            tree = args[1]
        else:
            includes_allowed = args[1]
        args = args[2:]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    objects = []
    for listing in args:
        with open(listing) as f:
            objects += [line.strip() for line in f if line.strip().endswith(".o")]
    found = symbols(objects)
    problems = []
    for name, defs in sorted(found.items()):
        weak = [o for o, k in defs if k == "weak"]
        strong = [o for o, k in defs if k == "strong"]
        stand_ins = [o for o in weak if provisional(o)]
        if stand_ins and strong:
            problems.append((name, "stand-in in %s, real definition in %s" %
                             (", ".join(short(o) for o in stand_ins), ", ".join(short(o) for o in strong))))
        elif len(weak) > 1:
            problems.append((name, "defined weak in %s" % ", ".join(short(o) for o in weak)))
        hidden = [o for o in weak if not provisional(o)]
        if hidden:
            problems.append((name, "stand-in outside a provisional folder, in %s" %
                             ", ".join(short(o) for o in hidden)))
    readable = demangle(sorted(found))
    known = []
    seen_pending = set()
    for base, o, signature, others in shadowed(found, readable):
        what = "stand-in %s in %s shadows %s" % (
            signature, short(o), ", ".join("%s in %s" % (readable.get(n) or n, short(so)) for n, so in others))
        if base in pending:
            seen_pending.add(base)
            known.append("%s: %s" % (base, what))
        else:
            problems.append((base, what))
    problems += unbuilt(found, readable, built)
    if tree is not None:
        problems += tree_problems(tree, found, readable, pending, includes_allowed)
    for base in sorted(pending - seen_pending):
        problems.append((base, "listed as a pending shadowing stand-in but shadows nothing: take it off the list"))
    for line in known:
        print("known, to replace: " + line)
    if problems:
        for name, what in problems:
            print("%s: %s" % (readable.get(name, name) or name, what))
        print("%d routine(s) with a stand-in that no longer stands in for anything or shadows a real routine, "
              "with more than one weak definition, outside a provisional folder, or listed as built and not built, "
              "or provisional declarations of built routines and includes of provisional headers" % len(problems))
        return 1
    print("Every stand-in stands alone (%d objects)." % len(objects))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
