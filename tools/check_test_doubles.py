#!/usr/bin/env python3
"""Checks that no test file in a shared test program replaces a routine of
the toolbox or the application with a double of its own.

A test program holds the tests of a whole folder. A routine that one test
file defines in place of the library's (a fake clock, a recorded drawing
call) would answer for every test in that program, not only for its own,
so such a file gets a program of its own. This check reads the objects of
each shared program with nm and names each file that defines a symbol the
toolbox library or the application archive also defines.

usage: check_test_doubles.py <libtelo.so> <libbrevanoapp.a> <program.objects>...
where each <program.objects> lists one shared program's objects, one a line.
A program whose test files are compiled in batches lists one object a batch;
the offending file is then found from the object's line tables.
"""
import os
import subprocess
import sys


def defined(path, dynamic=False):
    args = ["nm", "--defined-only", "-g"] + (["-D"] if dynamic else []) + [path]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    syms = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3:
            syms[parts[2]] = parts[1]
    return syms


def defined_in_each(paths):
    """The defined global symbols of several objects, read by one nm."""
    out = subprocess.run(["nm", "--defined-only", "-g", "-A"] + paths, capture_output=True, text=True,
                         check=True).stdout
    each = {p: {} for p in paths}
    # "path:address type name"
    for line in out.splitlines():
        parts = line.split()
        if len(parts) != 3:
            continue
        where = parts[0].rpartition(":")[0]
        if where not in each:
            raise SystemExit("unexpected nm line: " + line)
        each[where][parts[2]] = parts[1]
    return each


def replacing(syms, library):
    found = []
    for name, kind in syms.items():
        if name not in library:
            continue
        # Inline functions and template instances that both sides expand
        # from the same header are weak on both sides: not a double.
        if kind in "WVu" and name.startswith("_Z"):
            continue
        # The standard library's own objects.
        if name.startswith(("_ZSt", "_ZNSt", "_ZNKSt", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx")):
            continue
        found.append(name)
    return sorted(found)


def batch_files(obj):
    """The test files a batch object was compiled from, read from its source."""
    source = obj[:-len(".o")]
    try:
        with open(source) as f:
            return [line.split('"')[1] for line in f if line.startswith("#include \"")]
    except OSError:
        return []


def files_defining(obj, names):
    """Which of a batch's test files defines each name: by the object's line
    tables, or every file of the batch when a name has none."""
    out = subprocess.run(["nm", "-l", "--defined-only", "-g", obj], capture_output=True, text=True,
                         check=True).stdout
    wanted = set(names)
    found = {}
    for line in out.splitlines():
        parts = line.split("\t")
        fields = parts[0].split()
        if len(fields) == 3 and fields[2] in wanted and len(parts) > 1:
            found.setdefault(os.path.basename(parts[1].rsplit(":", 1)[0]).rsplit(".", 1)[0], []).append(fields[2])
            wanted.discard(fields[2])
    if wanted:
        for path in batch_files(obj) or [obj]:
            found.setdefault(os.path.basename(path).rsplit(".", 1)[0], []).extend(sorted(wanted))
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    library = {}
    library.update(defined(argv[1], dynamic=True))
    library.update(defined(argv[2]))
    offences = 0
    for listing in argv[3:]:
        program = os.path.basename(listing).rsplit(".", 1)[0]
        with open(listing) as f:
            objects = [line.strip() for line in f
                       if line.strip().endswith("Test.cpp.o") or "/Unity/unity_" in line]
        if not objects:
            print("%s: no test objects listed in %s" % (program, listing))
            offences += 1
            continue
        for obj, syms in defined_in_each(objects).items():
            names = replacing(syms, library)
            if not names:
                continue
            if obj.endswith(".cpp.o"):
                by_file = {os.path.basename(obj)[:-len(".cpp.o")]: names}
            else:
                by_file = files_defining(obj, names)
            for file, file_names in sorted(by_file.items()):
                offences += 1
                shown = subprocess.run(["c++filt"], input="\n".join(file_names), capture_output=True,
                                       text=True).stdout.split("\n")
                print("%s (in %s) replaces library routines: %s" %
                      (file, program, ", ".join(n for n in shown if n)))
    if offences:
        print("%d test file(s) replace library routines inside a shared program; list them among the "
              "programs of their own in tests/CMakeLists.txt" % offences)
        return 1
    print("No shared test program replaces a library routine (%d programs)." % len(argv[3:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
