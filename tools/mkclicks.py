#!/usr/bin/env python3
"""Writes the tutorials' click sounds as resource source: 'snd ' 128, 129
and 131 to 133, format 1 (one sampled-sound modifier, one buffer command,
a standard header) over 8-bit unsigned mono samples at 22050 Hz made by
sox.

usage: mkclicks.py SOX OUT.r
"""
import struct
import subprocess
import sys

RATE = 22050
# id: sox effects (a press, a release, and three notices).
CLICKS = [
    (128, 'synth 0.025 square 1800 fade q 0 0.025 0.02 vol 0.7'),
    (129, 'synth 0.02 square 1200 fade q 0 0.02 0.015 vol 0.6'),
    (131, 'synth 0.08 sine 1320 fade q 0.005 0.08 0.05 vol 0.7'),
    (132, 'synth 0.12 sine 660-990 fade q 0.005 0.12 0.06 vol 0.7'),
    (133, 'synth 0.05 pinknoise fade q 0 0.05 0.04 vol 0.6'),
]


def samples(sox, effects):
    argv = [sox, '-n', '-r', str(RATE), '-c', '1', '-b', '8', '-e', 'unsigned', '-t', 'raw', '-']
    argv += effects.split()
    return subprocess.run(argv, check=True, stdout=subprocess.PIPE).stdout


def snd(data):
    head = struct.pack('>hhhi', 1, 1, 5, 0x80)             # format 1, one sampled-sound modifier
    head += struct.pack('>hHhi', 1, 0x8000 | 81, 0, 20)    # one bufferCmd, header at 20
    head += struct.pack('>iiIiiBB', 0, len(data), RATE << 16, 0, 0, 0, 60)
    return head + data


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sox, out = sys.argv[1], sys.argv[2]
    with open(out, 'w') as f:
        f.write('# Made by tools/mkclicks.py: the tutorials\' click sounds.\n')
        for rid, effects in CLICKS:
            data = snd(samples(sox, effects))
            f.write("resource 'snd ' %d {\n" % rid)
            for i in range(0, len(data), 32):
                f.write('    hex "%s"\n' % data[i:i + 32].hex())
            f.write('}\n')


if __name__ == '__main__':
    main()
