// A drum model (a score whose drum part serves as a rhythm pattern)
// imported into a score as a rhythm pattern: the model's percussion
// staves become the pattern's tracks, its instruments found or copied in
// the score. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// The drum model chooser, then the import of the chosen file as a new
// pattern as one undo step; the new pattern's index, or -1.
int16_t ChoisitEtImporteRythmes(SDoc *doc);
// Fills pattern `cible` (-1: a new one, named after the file) from the
// model at `chemin`; the pattern's index, `cible` when no document could
// be made for the model, negative when no pattern could be added.
int16_t ImporteRythmesModele(const char *chemin, PartitionHdl partition, int16_t cible);
