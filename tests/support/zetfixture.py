#!/usr/bin/env python3
"""Writes tutorial project files (".zet") for tests, chunk by chunk.

usage: zetfixture.py OUT TOKEN...

Each token is one chunk, big-endian throughout:
  TAG            a group or closing chunk of length 0 ("begf", " end")
  TAG=b:N        byte         TAG=s:N   short        TAG=l:N   long
  TAG=r:L,T,R,B  rect, in file order (left, top, right, bottom)
  TAG=p:H,V      point        TAG=c:R,G,B  colour (each in 32 bits)
  TAG=t:TEXT     text         TAG=tn:N:C   text of N times the character C
  TAG=f:N:NAME   font (number, then the name as a text)
  TAG=x:HEX      data chunk holding the bytes
  TAG=len:N:HEX  a chunk that states length N whatever its payload
  [ ... ]        a packed section ("zipb") of the chunks between, stored
                 unpacked (both lengths of its envelope equal), closed by
                 "zipe"
"""
import struct
import sys


def payload(kind, value):
    if kind == 'b':
        return struct.pack('>B', int(value) & 0xFF)
    if kind == 's':
        return struct.pack('>H', int(value) & 0xFFFF)
    if kind == 'l':
        return struct.pack('>I', int(value) & 0xFFFFFFFF)
    if kind == 'r':
        return struct.pack('>4h', *[int(v) for v in value.split(',')])
    if kind == 'p':
        return struct.pack('>2h', *[int(v) for v in value.split(',')])
    if kind == 'c':
        return struct.pack('>3I', *[int(v) for v in value.split(',')])
    if kind == 't':
        data = value.encode('latin-1')
        return struct.pack('>H', len(data)) + data
    if kind == 'tn':
        n, c = value.split(':', 1)
        data = (c * int(n)).encode('latin-1')
        return struct.pack('>H', len(data)) + data
    if kind == 'f':
        n, name = value.split(':', 1)
        data = name.encode('latin-1')
        return struct.pack('>H', int(n) & 0xFFFF) + struct.pack('>H', len(data)) + data
    if kind == 'x':
        return bytes.fromhex(value)
    raise SystemExit('unknown kind: ' + kind)


def chunk(tag, data, length=None):
    t = tag.encode('latin-1')
    if len(t) != 4:
        raise SystemExit('a tag has four characters: %r' % tag)
    return t + struct.pack('>I', len(data) if length is None else length) + data


def write(tokens):
    out = [b'']
    for token in tokens:
        if token == '[':
            out.append(b'')
            continue
        if token == ']':
            inner = out.pop() + chunk('zipe', b'')
            envelope = struct.pack('>II', len(inner), len(inner)) + inner
            out[-1] += chunk('zipb', envelope)
            continue
        if '=' not in token[4:5] and len(token) == 4:
            out[-1] += chunk(token, b'')
            continue
        tag, forme = token[:4], token[5:]
        kind, value = forme.split(':', 1)
        if kind == 'len':
            n, hexa = value.split(':', 1)
            out[-1] += chunk(tag, bytes.fromhex(hexa), int(n))
        else:
            out[-1] += chunk(tag, payload(kind, value))
    if len(out) != 1:
        raise SystemExit('a packed section is not closed')
    return out[0]


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], 'wb') as f:
        f.write(write(sys.argv[2:]))


if __name__ == '__main__':
    main()
