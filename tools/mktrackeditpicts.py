#!/usr/bin/env python3
"""Prints the pictures of the track edit dialog (1120) as resource text for
data/Tivane.r: the preview button idle (135) and playing (134) and the
select (170), zoom (174) and pencil (169) tools, each a 24 x 24 QuickDraw
picture (version 2) of a few filled shapes. Standard library only.

usage: mktrackeditpicts.py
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
picts = {
 135: ("preview idle: a play triangle", [rgb(0x1E00,0x9600,0x3C00), ppoly([(7,5),(19,12),(7,19),(7,5)])]),
 134: ("preview playing: a stop square", [rgb(0xC800,0x2800,0x2800), prect(6,6,18,18)]),
 170: ("select tool: an arrow", [INK, ppoly([(6,3),(6,19),(10,15),(13,21),(15,20),(12,14),(18,14),(6,3)])]),
 174: ("zoom tool: a magnifier", [INK, pen(2), foval(3,3,15,15), pen(3), line(13,13,20,20)]),
 169: ("pencil tool: a pencil", [INK, ppoly([(17,3),(21,7),(9,19),(5,19),(5,15),(17,3)]), rgb(0xFFFF,0xFFFF,0xFFFF), ppoly([(6,16),(8,18),(6,18),(6,16)])]),
}
def imprime(picts):
    out=[]
    for i,(name,ops) in sorted(picts.items()):
        h=pict(ops).hex()
        out.append("resource 'PICT' %d {   # %s" % (i,name))
        for k in range(0,len(h),64):
            out.append('    hex "%s"' % h[k:k+64])
        out.append('}\n')
    print('\n'.join(out))
if __name__ == '__main__':
    imprime(picts)
