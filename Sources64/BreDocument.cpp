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
