// Window refreshes that the score's derived tables ask for after a rebuild:
// the document window's rectangles and a full redraw. Until the page layout
// and symbol drawing take them over they are counted, so that callers can
// be followed. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;

void MetAJourFenetreDocument(SDoc *doc, int16_t drapeaux);
void RedessineFenetre(SDoc *doc, int16_t drapeaux);
// Calls since start-up or the last reset.
int32_t GetNbMisesAJourFenetre(void);
int32_t GetNbRedessinsFenetre(void);
void RazRafraichissements(void);
