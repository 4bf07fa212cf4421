#!/usr/bin/env python3
"""Prints the picture buttons of the sample-set page (dialog 2002) as
resource text for data/Tivane.r: the preview playing (138), the preview
loop off (145) and on (146), and the recording (628), each a 24 x 24
QuickDraw picture (version 2) of a few filled shapes, drawn as the track
edit dialog's (tools/mktrackeditpicts.py). Standard library only.

usage: mksamplepagepicts.py
"""
import struct
def w(*v): return b''.join(struct.pack('>h',x) for x in v)
def pict(ops, size=24):
    body = w(0x0011) + b'\x02\xff' + w(0x0C00) + bytes.fromhex('fffe0000') + struct.pack('>ii',0x480000,0x480000) + w(0,0,size,size) + b'\0\0\0\0'
    body += w(0x001E) + w(0x0001) + w(10, 0,0,size,size)
    for o in ops:
        body += o
        if len(body) % 2: body += b'\0'
    body += w(0x00FF)
    data = w(0) + w(0,0,size,size) + body
    data = w(len(data) & 0xFFFF) + data[2:]
    return data
def rgb(r,g,b): return w(0x001A) + struct.pack('>HHH',r,g,b)
def pen(x): return w(0x0007) + w(x,x)
def prect(t,l,b,r): return w(0x0031, t,l,b,r)
def foval(t,l,b,r): return w(0x0050, t,l,b,r)
def poval(t,l,b,r): return w(0x0051, t,l,b,r)
def line(x0,y0,x1,y1): return w(0x0020, y0,x0,y1,x1)
def ppoly(pts):
    xs=[p[0] for p in pts]; ys=[p[1] for p in pts]
    d = w(10+4*len(pts), min(ys),min(xs),max(ys),max(xs)) + b''.join(w(y,x) for x,y in pts)
    return w(0x0071) + d
INK = rgb(0x1900,0x1900,0x2300)
LOOP = [pen(2), foval(6,4,18,20), ppoly([(15,3),(20,6),(15,9),(15,3)])]
picts = {
 138: ("sample preview playing: a stop square", [rgb(0xC800,0x2800,0x2800), prect(6,6,18,18)]),
 145: ("sample preview loop off: a grey ring", [rgb(0x8C00,0x8C00,0x9600)] + LOOP),
 146: ("sample preview loop on: a green ring", [rgb(0x1E00,0x9600,0x3C00)] + LOOP),
 628: ("sample recording: a red disc", [rgb(0xD200,0x1E00,0x1E00), poval(5,5,19,19)]),
}
out=[]
for i,(name,ops) in sorted(picts.items()):
    h=pict(ops).hex()
    out.append("resource 'PICT' %d {   # %s" % (i,name))
    for k in range(0,len(h),64):
        out.append('    hex "%s"' % h[k:k+64])
    out.append('}\n')
print('\n'.join(out))
