// ScreamTracker 3 modules ("SCRM") imported as a new score: one sample
// instrument and one staff per sample, the patterns played through in
// order, one row a sixteenth note (a 32nd for very fast modules). Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

Boolean IsFichierS3M(const char *nom);
// Reads the current file into the document's new score; false after a
// warning.
Boolean ChargeFichierS3M(DocumentModele *doc);
