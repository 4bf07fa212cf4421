// The exchange formats' entry points on a pane's record: each answers for
// the pane's document (interchange/ takes the model record). Main thread
// only.
#pragma once

#include "BreMusl.h"

struct SDoc;

// The score summary record of the pane's document (BreMusl.h).
Boolean EcritResumeMusl(SDoc *doc, const char *chemin, int16_t type, int16_t indexMorceau, ProcImageMusl image,
                        void *contexte);
