#!/usr/bin/env python3
"""Refreshes TestCosts.txt from the timings of a ctest run.

usage: RefreshTestCosts.py <build-test>/Testing/Temporary/CTestCostData.txt [TestCosts.txt]

Every ctest entry's time replaces the earlier line of its suite. An entry
that ran several small suites together ("core/A+B+C") shares its time among
them in the proportion of their earlier timings (evenly where they have
none), so that the file keeps one line per suite and a suite that grew
inside a group gets a line of its own again the next time. Suites the run
did not time keep their earlier line.
"""
import os
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    costs_path = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), 'TestCosts.txt')
    header, earlier = [], {}
    with open(costs_path) as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                header.append(line)
                continue
            seconds, name = line.split(None, 1)
            earlier[name.strip()] = float(seconds)
    timed = dict(earlier)
    with open(sys.argv[1]) as f:
        for line in f:
            fields = line.split()
            if len(fields) != 3:
                continue  # the list of failed tests at the end
            name, seconds = fields[0], float(fields[2])
            if '+' not in name or '/' not in name:
                timed[name] = seconds
                continue
            prefix, members = name.split('/', 1)
            names = [prefix + '/' + m for m in members.split('+')]
            weights = [earlier.get(n, 0.0) for n in names]
            total = sum(weights)
            for n, w in zip(names, weights):
                timed[n] = seconds * (w / total if total > 0 else 1.0 / len(names))
    with open(costs_path, 'w') as f:
        f.writelines(header)
        for name, seconds in sorted(timed.items(), key=lambda kv: (-round(kv[1], 1), kv[0])):
            f.write('%.1f %s\n' % (seconds, name))
    return 0


if __name__ == '__main__':
    sys.exit(main())
