#!/usr/bin/env python3
"""Checks that each test file compiled in a batch keeps its names to itself.

    python3 tools/check_test_namespaces.py [--fix] FILE...

A shared test program compiles its test files a batch at a time, each batch
one unit that includes the files one after another. A helper in a file's
anonymous namespace would then be seen by the files after it, and a helper
of the same name there would clash with it or, worse, quietly overload it.
So everything after a test file's includes sits in a namespace named after
the file: FooBarTest.cpp holds `namespace foo_bar_test {` ... `}`. Only what
must stay global (a declaration of `environ` or of a routine of the program
under test) comes between the includes and the namespace.

Each file without it is printed as "path: reason"; the exit status is 1 when
there is one. --fix wraps such files (everything after the last include).
"""
import os
import re
import sys

INCLUDE = re.compile(r"\s*#\s*include\b")


def namespace_of(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", stem).lower()


def is_code(line):
    t = line.strip()
    return bool(t) and not t.startswith(("#", "//", "/*", "*"))


def problem(lines, ns):
    """What is wrong with the file's lines, or None."""
    opening = [i for i, l in enumerate(lines) if l.rstrip() == "namespace %s {" % ns]
    if not opening:
        return "no 'namespace %s {' after the includes" % ns
    if any(INCLUDE.match(l) for l in lines[opening[0]:]):
        return "an include inside 'namespace %s'" % ns
    last = [l for l in lines if l.strip()]
    if not last or not last[-1].startswith("}  // namespace %s" % ns):
        return "the file does not end with '}  // namespace %s'" % ns
    return None


def wrap(lines, ns):
    """The lines with everything after the includes put in the namespace,
    or None when code comes before an include."""
    includes = [i for i, l in enumerate(lines) if INCLUDE.match(l)]
    last = includes[-1] if includes else -1
    if any(is_code(l) for l in lines[:last]):
        return None
    at = last + 1
    while at < len(lines) and re.match(r"\s*#\s*(endif|else|elif)", lines[at]):
        at += 1
    if at < len(lines) and not lines[at].strip():
        new = lines[:at + 1] + ["namespace %s {" % ns, ""] + lines[at + 1:]
    else:
        new = lines[:at] + ["", "namespace %s {" % ns, ""] + lines[at:]
    while new and not new[-1].strip():
        new.pop()
    return new + ["", "}  // namespace %s" % ns]


def main(argv):
    fix = "--fix" in argv
    files = [a for a in argv[1:] if a != "--fix"]
    if not files:
        print(__doc__, file=sys.stderr)
        return 2
    bad = 0
    for path in files:
        ns = namespace_of(path)
        with open(path) as f:
            lines = f.read().split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        why = problem(lines, ns)
        if why is None:
            continue
        if fix and not any(l.strip().startswith("namespace %s" % ns) for l in lines):
            new = wrap(lines, ns)
            if new is not None:
                with open(path, "w") as f:
                    f.write("\n".join(new) + "\n")
                print("%s: wrapped in namespace %s" % (path, ns))
                continue
            why = "code before the last include: move the includes up first"
        print("%s: %s" % (path, why))
        bad += 1
    if bad:
        print("%d test file(s) leave their names to the next file of their batch "
              "(python3 tools/check_test_namespaces.py --fix FILE wraps one)" % bad)
        return 1
    print("Every batched test file keeps its names in its own namespace (%d files)." % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
