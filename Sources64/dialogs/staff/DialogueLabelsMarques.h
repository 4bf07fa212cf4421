// The named-mark labels dialog of a score (1174): automatic labels, the
// label mode (name, letters or numbers), the frame, the style and the
// offsets; on OK the labels are made again. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// True when OK was hit.
Boolean DialogueLabelsMarques(DocumentModele *doc);
