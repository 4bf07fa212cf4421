// Harmonica definitions: which pitch each hole gives blown and drawn, with
// the slide pushed on a chromatic instrument or bent on a diatonic one, and
// the binary ".har" file (the definition editor is
// dialogs/sound/DefHarmonicaEdition.h's). Pitches are MIDI note numbers, 0
// for none. Main thread only.
#pragma once

#include "TeloTypes.h"

enum {
    kNbTrousHarmonica = 20,
    kNbBends = 5,
    kVersionFichierHarmonica = 258,
    kReglageTrousMax = 32
};

struct DefHarmonica {
    char nom[32];
    int16_t nbTrous;      // holes whose blow or draw pitch is set
    int16_t chromatique;  // has a slide; the bends flag is then 0
    int16_t reglageBends; // set to 0 when bends are switched on
    int8_t souffle[kNbTrousHarmonica];
    int8_t aspire[kNbTrousHarmonica];
    int8_t coulisseSouffle[kNbTrousHarmonica];
    int8_t coulisseAspire[kNbTrousHarmonica];
    int16_t reglageTrous; // 0..32
    uint8_t bends;
    int8_t bend[kNbBends][kNbTrousHarmonica]; // bend 1 to bend 5 in stored order
};

// Reads a ".har" file into `def`; a file that cannot be opened, a version
// above 258 or data that end early leave `def` unchanged and return false
// (the format error reported with "Invalid file format."). Below version
// 258 the bends flag and pitches keep their previous values.
Boolean LitFichierHarmonica(const char *fichier, DefHarmonica *def);
// Writes version 258, replacing the file only once it is whole.
Boolean EcritFichierHarmonica(const char *fichier, const DefHarmonica *def);
