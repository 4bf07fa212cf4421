#!/usr/bin/env python3
"""Writes the dense Standard MIDI File the MIDI import benchmark reads:
format 1, 480 ticks per quarter note, a conductor track at 120 quarter notes
per minute, then 16 tracks of one channel each over 3 minutes, each with a
sixteenth note at every sixteenth, a volume change every eighth and a pitch
bend every beat (about 63000 events, 250 KB). The pitches and values come
from a random generator with a fixed seed.

Usage: gen_dense_midi.py OUTPUT
       gen_dense_midi.py --time FILE   (prints mido's parse time in seconds)
"""
import os
import random
import sys
import time

try:
    import mido
except ImportError:
    # The Debian package (python3-mido) is there for the system's Python
    # when another one comes first in the path.
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", os.path.abspath(__file__)] + sys.argv[1:])
    raise

DIVISION = 480
BEATS = 360          # 3 minutes at 120
CHANNELS = 16


def track(channel, rng):
    t = mido.MidiTrack()
    t.append(mido.MetaMessage("track_name", name="Channel %d" % (channel + 1), time=0))
    t.append(mido.Message("program_change", channel=channel, program=rng.randrange(128), time=0))
    sixteenth = DIVISION // 4
    now = 0
    last = 0
    for step in range(BEATS * 4):
        start = step * sixteenth
        events = []
        if step % 2 == 0:
            events.append(("control_change", dict(control=7, value=rng.randrange(40, 128))))
        if step % 4 == 0:
            events.append(("pitchwheel", dict(pitch=rng.randrange(-2048, 2048))))
        key = rng.randrange(36, 96) if channel != 9 else rng.randrange(35, 60)
        events.append(("note_on", dict(note=key, velocity=rng.randrange(40, 128))))
        for kind, fields in events:
            t.append(mido.Message(kind, channel=channel, time=start - last, **fields))
            last = start
        end = start + sixteenth - 10
        t.append(mido.Message("note_off", channel=channel, note=key, velocity=64, time=end - last))
        last = end
    return t


def write(path):
    rng = random.Random(146)
    f = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("set_tempo", tempo=500000, time=0))
    conductor.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
    f.tracks.append(conductor)
    for c in range(CHANNELS):
        f.tracks.append(track(c, rng))
    f.save(path)


def parse_time(path):
    best = None
    for _ in range(3):
        t0 = time.perf_counter()
        mido.MidiFile(path)
        d = time.perf_counter() - t0
        best = d if best is None or d < best else best
    print("%.6f" % best)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--time":
        parse_time(sys.argv[2])
    elif len(sys.argv) == 2:
        write(sys.argv[1])
    else:
        sys.exit(__doc__)
