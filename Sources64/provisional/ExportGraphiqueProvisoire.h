// Services the graphics export calls of modules not written yet: the save
// dialog with a list of filters, the folder remembered per file kind and fitting a
// score on a number of pages. Every function is
// weak, so that the real routine replaces it at link time. Provisional.
#pragma once

#include "BreChemins.h"
#include "BreDialoguesFichiers.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct ReglagesPartition;
struct PageSetup;

// Lays the score out again to fit `nbPages` pages of the page `infos`.
void MiseEnPageNombrePages(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos, int16_t nbPages);
