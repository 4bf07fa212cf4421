// Amiga MOD modules (15 or 31 samples, 4 to 64 channels) imported as a new
// score: one sample instrument and one staff per sample, the patterns
// played through in order, one row a sixteenth note (a 32nd for very fast
// modules). Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

Boolean IsFichierMod(const char *nom);
// Reads the current file into the document's new score; false after a
// warning.
Boolean ChargeFichierMod(DocumentModele *doc);

// The channel count a signature at offset 1080 gives, 0 when it is no
// 31-sample signature.
int32_t CanauxSignatureMod(const char signature[4]);
// The pitch of an Amiga period: 36 + the first entry of the period table
// that the period reaches (1712 and above 36, 428 60); -1 below the table.
int32_t HauteurPeriodeMod(int32_t periode);

// One note of a module, `f` rows to a sixteenth: at `debut` rows for
// `longueur` rows of which `sonnantes` sound; the channel's note delay and
// cut in ticks of the tracker. False when it could not be inserted.
Boolean EmetNoteModule(PorteeHdl portee, int32_t debut, int32_t hauteur, int32_t pic, int32_t longueur,
                       int32_t sonnantes, int32_t retard, int32_t coupe, int32_t f);
