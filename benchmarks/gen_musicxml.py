#!/usr/bin/env python3
"""Writes the MusicXML score the import benchmark parses: 16 parts of 230
bars of beamed eighths with a slur over each bar, a dynamic every fourth
bar, and lyrics on every note of part 1 (about 5.9 MB, 290000 elements).

Usage: gen_musicxml.py OUTPUT [BARS [PARTS]]

BARS and PARTS (230 and 16 by default) size the score for the growth
benchmark of the import's slurs.
"""
import sys

PARTS = 16
BARS = 230
STEPS = "CDEFGAB"


def note(out, part, bar, i):
    step = STEPS[(bar + i + part) % 7]
    octave = 4 + (i // 4)
    beam = "begin" if i % 4 == 0 else ("end" if i % 4 == 3 else "continue")
    out.append('<note>\n')
    out.append(' <pitch><step>%s</step><octave>%d</octave></pitch>\n' % (step, octave))
    out.append(" <duration>1</duration>\n <voice>1</voice>\n <type>eighth</type>\n")
    out.append(" <stem>up</stem>\n")
    out.append(' <beam number="1">%s</beam>\n' % beam)
    if i in (0, 7):
        out.append(' <notations><slur type="%s" number="1"/></notations>\n'
                   % ("start" if i == 0 else "stop"))
    if part == 0:
        syllabic = "begin" if i % 2 == 0 else "end"
        out.append(' <lyric number="1"><syllabic>%s</syllabic><text>la%d</text></lyric>\n'
                   % (syllabic, i))
    out.append("</note>\n")


def main():
    global BARS, PARTS
    if len(sys.argv) > 2:
        BARS = int(sys.argv[2])
    if len(sys.argv) > 3:
        PARTS = int(sys.argv[3])
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="no"?>\n',
           '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN"'
           ' "http://www.musicxml.org/dtds/partwise.dtd">\n',
           '<score-partwise version="3.1">\n  <part-list>\n']
    for p in range(PARTS):
        out.append('    <score-part id="P%d"><part-name>Part %d</part-name>\n' % (p + 1, p + 1))
        out.append('      <score-instrument id="P%d-I1"><instrument-name>Piano</instrument-name>'
                   '</score-instrument>\n' % (p + 1))
        out.append('      <midi-instrument id="P%d-I1"><midi-channel>%d</midi-channel>'
                   '<midi-program>1</midi-program></midi-instrument>\n    </score-part>\n'
                   % (p + 1, p % 16 + 1))
    out.append("  </part-list>\n")
    for p in range(PARTS):
        out.append('  <part id="P%d">\n' % (p + 1))
        for b in range(BARS):
            out.append('    <measure number="%d" width="260">\n' % (b + 1))
            if b == 0:
                out.append("      <attributes><divisions>2</divisions><key><fifths>0</fifths></key>"
                           "<time><beats>4</beats><beat-type>4</beat-type></time>"
                           "<clef><sign>G</sign><line>2</line></clef></attributes>\n")
            if b % 4 == 0:
                out.append('      <direction placement="below"><direction-type><dynamics default-y="-80">'
                           '<%s/></dynamics></direction-type></direction>\n' % ("p" if b % 8 else "f"))
            for i in range(8):
                note(out, p, b, i)
            out.append("    </measure>\n")
        out.append("  </part>\n")
    out.append("</score-partwise>\n")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
