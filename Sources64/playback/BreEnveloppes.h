// Envelope lists built from an instrument's swell record, and the notes an
// ornament pattern of a note's attachment plays. The lists are the
// sample synthesiser's envelope programs (BreRampes), levels on the scale
// where 256 is 100 %. Main thread and the clock step; allocates nothing.
#pragma once

#include "BreRampes.h"
#include "TeloTypes.h"

struct AttributsElement;
struct EltPortee;

// The envelope parameters of an instrument's swell record.
struct ParametresEnveloppe {
    uint32_t mode;             // 2 enables the shaped start
    int16_t formeDebut;        // shaped-start flag, also the whole units of its target
    int16_t attaque;           // attack time
    int16_t cibleDebut;        // start target, percent
    uint8_t enflure;           // swell on
    int16_t tenueEnflure;      // swell hold time
    int16_t monteeEnflure;     // swell rise time
    int16_t sommetEnflure;     // swell top hold
    int16_t descenteEnflure;   // swell fall time
    int16_t profondeurEnflure; // swell depth, percent
    int16_t niveau;            // level, percent
};
// An instrument's envelope on the scale where 256 is 100 %: a shaped start
// (mode 2), a swell block, or its plain level; empty without parameters or
// with level 0 and no swell. Times are scaled by echelle / 256; the fourth
// argument is not read.
void ConstruitEnveloppeInstrument(EtatRampe *rampe, const ParametresEnveloppe *parametres, int16_t longueurNote,
                                  int16_t inutile, int16_t echelle);

enum { kPasOrnement = 16, kPasGraceOrnement = 4, kPartAppogiature = 512 };

// The notes an attachment adds to its element: its grace notes (the 16
// slots, each step: in use, after the note, pitch offset, spelling,
// duration shift, velocity, flag, spare) and the figure of its ornament
// mark (flag, speed in 256ths of `duree`, four pitch offsets, 127 none).
// A step of shift s lasts (duree x grace timing / kPartAppogiature) >> s;
// the player passes a quarter note (40320 ticks) as `duree`.
// Main notes are played from the element's start, before its own note:
// the grace notes before the note, in slot order, then the figure. The
// notes before the next beat (the grace notes after the note) end the
// element, in slot order. Each list holds at most kPasOrnement +
// kPasGraceOrnement notes, and their running time stays within `limite`
// ticks. Each note is an element with only its pitch (base + offset,
// within 0..127), velocity (255: the element's own), flag bit 0 (the next
// note of its list starts with it; never on a list's last step) and
// duration set. No attachment: both counts 0.
void DeveloppeOrnement(const AttributsElement *attributs, int32_t limite, int32_t duree, int8_t hauteur,
                       int16_t *nbPrincipales, EltPortee *principales, int16_t *nbAvant, EltPortee *avant);
