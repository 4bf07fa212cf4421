// The start of a tracker-module header for a document: the song title in
// 20 bytes and the names of the instruments in use in 22 bytes each (at
// most 31), written to the current file. Also the hook run once a document
// has been opened and shown. Main thread.
#pragma once

#include "BreDocument.h"

enum { kTailleTitreMod = 20, kTailleNomSampleMod = 22, kNbSamplesMod = 31 };

// False when a write failed or the user chose to stop at the question
// asked when the score has more instruments than the format can name.
Boolean EnTeteModNomsInstruments(SDoc *doc);
void CrochetOuvertureDocument(SDoc *doc);
