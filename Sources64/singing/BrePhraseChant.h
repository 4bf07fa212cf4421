// The singer's phrase stage for voices of spectral fragments: the voice
// loaded for a staff's record, the sequence of fragments its units sing,
// and the rendering of a sung staff into 16-bit samples at 44,100 Hz.
// Main thread only.
#pragma once

#include "TeloTypes.h"

#include <stdint.h>

struct BaseVoix;
struct ParamVoix;
struct Portee;
typedef Portee **PorteeHdl;
struct SDoc;

// One fragment to sing: the unit it comes from (its index in the units and
// the syllable number it carries) and the fragment's index in the voice.
struct EntreePhraseChant {
    int32_t unite;
    uint32_t syllabe;
    int32_t fragment;
};

// Loads a voice for the record: the installed voice file when there is
// one, with the record's reshaped fragments merged in. False when the
// voice then has no fragment.
Boolean ChargeVoixParamVoix(BaseVoix *base, const ParamVoix *voix);
// The fragments that nb units (a handle of NoteChantee) sing with the
// voice, in order: a new handle of EntreePhraseChant records, the caller
// frees it; null when memory runs out.
Handle PreparePhraseChant(PorteeHdl portee, const ParamVoix *voix, Handle unites, int32_t nb, BaseVoix *base,
                          int16_t mode);
// The names of the fragments an entry sings, separated by "+".
void GetNomsFragmentsEntree(const BaseVoix *base, const EntreePhraseChant *entree, char *noms, int32_t taille);
// Sings the staff's lyrics with its record's voice: a new handle of 16-bit
// samples from the start of the score, breaths before phrases; null when
// the staff sings nothing or memory runs out.
Handle ChantePorteeMemoire(SDoc *doc, PorteeHdl portee);
