// User instrument files (".mui"): one instrument made by the user, with its
// sound settings, default vibrato, tremolo and effects, the instrument
// record and its samples, and an MD5 digest of that content which ignores
// the name and how the samples are packed, so that a loaded instrument can
// be matched with its file. Main thread only (the current-file layer).
#pragma once

#include "TeloTypes.h"

struct Instrument;

enum {
    kVersionMui = 3,
    kVersionNativeAncienneMui = 2400, // records of files before version 3
    kTailleNomMui = 500,              // name buffer of the loader
    kTailleEmpreinteMui = 16
};

void CalculeEmpreinteInstrument(Instrument *slot, uint8_t empreinte[kTailleEmpreinteMui]);
// Writes a version-3 file (through a temporary file, renamed when every
// write succeeded). A compression setting c above 0 stores the samples as
// Ogg Vorbis of quality c - 1, and leaves in memory what the file will
// sound like.
Boolean SauveInstrumentUtilisateur(const char *chemin, Instrument *slot, const char *nom, int16_t compression);
// Reads a file into the slot (its previous sounds released); `nom` gets
// the stored name (kTailleNomMui bytes).
Boolean ChargeInstrumentUtilisateur(const char *chemin, Instrument *slot, char *nom);
// Rewrites the file's digest when it differs from the instrument's.
void MetAJourEmpreinteInstrument(const char *chemin, Instrument *slot);
