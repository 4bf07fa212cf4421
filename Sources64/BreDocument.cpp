// Document record helpers that the score model calls. Main thread only.
#include "BreDocument.h"

void MarqueDocumentModifie(SDoc *doc, int16_t flag)
{
    (void)flag;
    if (doc)
        doc->modifie = 1;
}

void RecalculeAscenseursDocument(SDoc *doc)
{
    (void)doc;
}

void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect)
{
    (void)flags;
    *rect = doc ? doc->rectContenu : LongRect{0, 0, 0, 0};
}

static Boolean gShift;

Boolean GetEtatShift(void) { return gShift; }
void SetEtatShift(Boolean enfoncee) { gShift = enfoncee; }
