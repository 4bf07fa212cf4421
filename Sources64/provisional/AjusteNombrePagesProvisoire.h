// Fitting a whole score to a number of pages as the importers ask for it:
// the layout's own page-count fit over the document's page settings. The
// default page settings and the page-view callbacks are the page view's
// concern and are not read here. Weak: the real routine replaces it.
// Provisional.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct SDoc;
struct ReglagesPartition;

// Lays the score out again on the document's page settings so that it
// takes `nbPages` pages (the nearest count reached when none gives it);
// `reinitialise` refits the shown staves' vertical room first.
void AjusteNombrePagesPartition(SDoc *doc, int16_t reinitialise, ReglagesPartition *reglages, int16_t,
                                const void *reglagesPageDefaut, const void *rappelsVuePage, int16_t nbPages);
