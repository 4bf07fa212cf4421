// The named marks of a document's current score under a bar deletion.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// Bars premiere .. premiere + nb - 1 are removed: their marks go, the marks
// after them move back by nb bars.
void SupprimeMarquesMesures(DocumentModele *doc, int16_t premiere, int16_t nb);
