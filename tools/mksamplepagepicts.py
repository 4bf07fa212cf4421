#!/usr/bin/env python3
"""Prints the picture buttons of the sample-set page (dialog 2002) as
resource text for data/Tivane.r: the preview playing (138), the preview
loop off (145) and on (146), and the recording (628), each a 24 x 24
QuickDraw picture (version 2) of a few filled shapes, written by the track
edit dialog's picture maker (tools/mktrackeditpicts.py). Standard library only.

usage: mksamplepagepicts.py
"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mktrackeditpicts import rgb, pen, prect, foval, poval, ppoly, imprime
INK = rgb(0x1900,0x1900,0x2300)
LOOP = [pen(2), foval(6,4,18,20), ppoly([(15,3),(20,6),(15,9),(15,3)])]
picts = {
 138: ("sample preview playing: a stop square", [rgb(0xC800,0x2800,0x2800), prect(6,6,18,18)]),
 145: ("sample preview loop off: a grey ring", [rgb(0x8C00,0x8C00,0x9600)] + LOOP),
 146: ("sample preview loop on: a green ring", [rgb(0x1E00,0x9600,0x3C00)] + LOOP),
 628: ("sample recording: a red disc", [rgb(0xD200,0x1E00,0x1E00), poval(5,5,19,19)]),
}
imprime(picts)
