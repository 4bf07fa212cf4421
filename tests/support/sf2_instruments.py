#!/usr/bin/env python3
"""Counts the instrument records of a SoundFont 2 file.

Walks the RIFF form ("sfbk") to the "pdta" list and its "inst" chunk of
22-byte records, and prints how many instruments it holds (the terminal
record left out), then their names one a line with -n.

usage: sf2_instruments.py [-n] FILE
"""
import struct
import sys


def chunks(data, start, end):
    """Yields (id, body start, body size) of the chunks in data[start:end]."""
    pos = start
    while pos + 8 <= end:
        ident = data[pos:pos + 4]
        (size,) = struct.unpack('<I', data[pos + 4:pos + 8])
        yield ident, pos + 8, size
        pos += 8 + size + (size & 1)


def instruments(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'RIFF' or data[8:12] != b'sfbk':
        raise ValueError('not a SoundFont 2 file')
    for ident, body, size in chunks(data, 12, len(data)):
        if ident == b'LIST' and data[body:body + 4] == b'pdta':
            for sub, sbody, ssize in chunks(data, body + 4, body + size):
                if sub == b'inst':
                    records = [data[sbody + i:sbody + i + 22] for i in range(0, ssize - ssize % 22, 22)]
                    names = [r[:20].split(b'\0')[0].decode('latin-1') for r in records]
                    return names[:-1]
    return []


def main(argv):
    names = '-n' in argv[1:]
    files = [a for a in argv[1:] if a != '-n']
    if len(files) != 1:
        sys.stderr.write(__doc__)
        return 2
    found = instruments(files[0])
    print(len(found))
    if names:
        for n in found:
            print(n)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
