// A staff of a document replaced by two staves made from it by the
// two-hands analysis (the left hand's notes on the lower one), as the
// imports split a piano. The second staff is named after the first with
// "-2" and sits directly below it; the commands that split by a pitch are
// the shell's (BreSeparePortee.h). Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Portee;
typedef Portee **PorteeHdl;

// Replaces the staff only when both parts received notes; the analysis'
// result.
int16_t SeparePorteeAutomatique(DocumentModele *doc, PorteeHdl portee);
