#!/usr/bin/env python3
"""Writes the shipped effect presets of data/FXs/ in the ".fx" keyword text
format the program reads and writes: one "Debut" ... "Fin" block with the
name, comment, the 32 x 32 icon (palette indexes) and its colour table, and
the parameter block. Run once when the presets change; the files are kept
in the tree. Usage: mkfxpresets.py OUTPUT_FOLDER"""
import os
import sys

# The defaults of a new parameter block, in the order the writer puts them.
DEFAULTS = {
    'ResonateurFixe': [('Frequence', 1000), ('Resonance', 50), ('Gain', 50)],
    'ResonateurLFO': [('Frequence', 1000), ('FrequenceMin', 500), ('FrequenceMax', 2000), ('Resonance', 50),
                      ('Gain', 50), ('Periode', 3000), ('Sens', 0)],
    'Wah': [('FrequenceMin', 500), ('FrequenceMax', 2000), ('VolumeMin', 20), ('VolumeMax', 80),
            ('Resonance', 50), ('Gain', 50)],
    'Distorsion': [('Puissance', 50), ('Gain', 50), ('Tone', 50)],
    'Overdrive': [('Puissance', 50), ('Gain', 50), ('Tone', 50)],
    'Flanger': [('DelaiMin', 0), ('DelaiMax', 6000), ('Periode', 3000), ('Puissance', 80)],
    'Equalizer': [('Grave', 0), ('Aigu', 0), ('GraveAiguSmooth', 0), ('Gain', 100), ('GainSmooth', 0),
                  ('Limiter', 100)],
    'PanningFixe': [('Stereo', 0), ('Fading', -100), ('StereoSmooth', 0)],
    'PanningLFO': [('Stereo', 0), ('StereoMin', -50), ('StereoMax', 50), ('FadingMin', -50), ('FadingMax', 50),
                   ('Periode', 3000), ('Sens', 0)],
    'ReverbDelai': [('Temps', 400), ('Puissance', 40), ('PingPong', 0)],
    'ReverbDelaiMult': [('Temps', 400), ('Puissance', 40), ('PingPong', 0)],
    'Reverb': [('Temps', 3000), ('Puissance', 40), ('PingPong', 0)],
}
KINDS = [('Resonateur', ['ResonateurFixe', 'ResonateurLFO', 'Wah']), ('Distorsion', ['Distorsion', 'Overdrive']),
         ('Flanger', ['Flanger']), ('Equalizer', []), ('Panning', ['PanningFixe', 'PanningLFO']),
         ('Reverb', ['ReverbDelai', 'ReverbDelaiMult', 'Reverb'])]
CLOSERS = {'ResonateurLFO': 'FinResonateurLFP'}

# name, comment, activities, changed values {group: {key: value}}, icon colour
PRESETS = [
    ('Voice reverb', 'A soft hall behind a sung voice', {'Reverb': 4},
     {'Reverb': {'Temps': 2600, 'Puissance': 35}}, (0x30, 0x60, 0xC0)),
    ('Choir hall', 'A large hall for choirs and voices', {'Reverb': 4},
     {'Reverb': {'Temps': 4500, 'Puissance': 55}}, (0x80, 0x40, 0xC0)),
    ('Large hall', 'A concert hall for strings and pads', {'Reverb': 4},
     {'Reverb': {'Temps': 3500, 'Puissance': 45}}, (0xC0, 0x60, 0x20)),
    ('Cathedral', 'A long stone reverb for organs', {'Reverb': 4},
     {'Reverb': {'Temps': 7000, 'Puissance': 55}}, (0x60, 0x60, 0x60)),
    ('Small room', 'A short room for pianos and guitars', {'Reverb': 4},
     {'Reverb': {'Temps': 1200, 'Puissance': 30}}, (0x20, 0x90, 0x50)),
    ('Slap delay', 'One quick echo', {'Reverb': 2},
     {'ReverbDelai': {'Temps': 120, 'Puissance': 35}}, (0xC0, 0x30, 0x30)),
    ('Slow flanger', 'A slow sweeping flanger', {'Flanger': 2},
     {'Flanger': {'Periode': 6000, 'Puissance': 60}}, (0x20, 0xA0, 0xA0)),
    ('Warm bass', 'More bass, less treble', {'Equalizer': 2},
     {'Equalizer': {'Grave': 30, 'Aigu': -20}}, (0x90, 0x50, 0x20)),
]


def hexblock(key, data, depth):
    out = ['\t' * depth + key + ' <']
    line = ''
    for i, b in enumerate(data):
        line += '%02X' % b
        if (i + 1) % 33 == 0:
            out.append(line)
            line = ''
    out.append(line + '> ')
    return '\n'.join(out)


def icon(colour):
    pixels = bytearray(1024)
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            if 1 <= x <= 30 and 1 <= y <= 30:
                edge = x in (1, 30) or y in (1, 30)
                pixels[32 * y + x] = 1 if edge else 2
                if dx * dx + dy * dy <= 64:
                    pixels[32 * y + x] = 3
    table = bytearray(1024)
    for i, rgb in ((1, (0, 0, 0)), (2, colour), (3, (0xF0, 0x90, 0x20))):
        table[4 * i:4 * i + 4] = bytes(rgb) + b'\x01'
    return pixels, table


def preset(name, comment, activities, values, colour):
    lines = ['Debut ', '\tNom "%s" ' % name, '\tCommentaire "%s" ' % comment]
    pixels, table = icon(colour)
    lines.append(hexblock('Icone', pixels, 1))
    lines.append(hexblock('Couleur', table, 1))
    lines.append('\tDebutParamFx ')
    for kind, _ in KINDS:
        lines.append('\t\tActivite%s %d ' % (kind, activities.get(kind, 0)))
    for kind, groups in KINDS:
        a = activities.get(kind, 0)
        if kind == 'Equalizer':
            groups = ['Equalizer'] if a == 2 else []
        if a == 0:
            continue
        for g in groups:
            lines.append('\t\tDebut%s ' % g)
            for key, v in DEFAULTS[g]:
                lines.append('\t\t\t%s %d ' % (key, values.get(g, {}).get(key, v)))
            lines.append('\t\t%s ' % CLOSERS.get(g, 'Fin' + g))
    lines.append('\tDebutFinParamFx ')
    lines.append('Fin ')
    return '\n'.join(lines) + '\n'


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for p in PRESETS:
        with open(os.path.join(folder, p[0] + '.fx'), 'w') as f:
            f.write(preset(*p))


if __name__ == '__main__':
    main()
