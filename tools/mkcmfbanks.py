#!/usr/bin/env python3
"""Builds the two instrument banks of the Creative Music File import and
export from data/CmfInstruments.txt:

  ADLIBGM.DAT  128 records of 16 bytes in General MIDI program order: the
               eleven register values, three zero bytes, the CMF
               instrument's extra byte, a zero byte.
  adlibgm.dat  24-byte records in table order: the key (big-endian), six
               unused bytes (zero), then a record as above.

Usage: mkcmfbanks.py TABLE OUTPUT_FOLDER. Refuses a table whose import
records are not all different (the import finds a program by its record)
or that lacks a program."""
import os
import sys


def lit_table(chemin):
    programmes = {}
    export = []
    with open(chemin, encoding="utf-8") as f:
        for numero, ligne in enumerate(f, 1):
            ligne = ligne.split("#", 1)[0].strip()
            if not ligne:
                continue
            champs = ligne.split()
            if len(champs) < 14:
                sys.exit("%s:%d: %d fields, 14 wanted" % (chemin, numero, len(champs)))
            try:
                cle = int(champs[1], 0)
                valeurs = [int(v, 0) for v in champs[2:14]]
            except ValueError as e:
                sys.exit("%s:%d: %s" % (chemin, numero, e))
            if not 0 <= cle <= 0xFFFF or any(not 0 <= v <= 255 for v in valeurs):
                sys.exit("%s:%d: a value out of range" % (chemin, numero))
            registres, extra = valeurs[:11], valeurs[11]
            record = bytes(registres) + bytes(3) + bytes([extra]) + bytes(1)
            if champs[0] != "-":
                p = int(champs[0], 0)
                if not 0 <= p <= 127 or p in programmes:
                    sys.exit("%s:%d: program %d out of range or given twice" % (chemin, numero, p))
                programmes[p] = record
            export.append(cle.to_bytes(2, "big") + bytes(6) + record)
    manquants = [p for p in range(128) if p not in programmes]
    if manquants:
        sys.exit("%s: no record for programs %s" % (chemin, manquants))
    if len(set(programmes.values())) != 128:
        sys.exit("%s: two programs share one record: the import could not tell them apart" % chemin)
    return [programmes[p] for p in range(128)], export


def ecrit(chemin, donnees):
    temporaire = chemin + ".tmp"
    with open(temporaire, "wb") as f:
        f.write(donnees)
    os.replace(temporaire, chemin)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    importation, exportation = lit_table(sys.argv[1])
    os.makedirs(sys.argv[2], exist_ok=True)
    ecrit(os.path.join(sys.argv[2], "ADLIBGM.DAT"), b"".join(importation))
    ecrit(os.path.join(sys.argv[2], "adlibgm.dat"), b"".join(exportation))


if __name__ == "__main__":
    main()
