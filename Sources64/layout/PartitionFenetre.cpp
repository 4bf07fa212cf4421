// Score commands on a pane: the model's routines on the pane's record.
#include "PartitionFenetre.h"
#include "BreDocument.h"

void SupprimeCourbesPortees(SDoc *doc) { SupprimeCourbesPortees(static_cast<DocumentModele *>(doc)); }

void FusionneMesureAvecPrecedente(SDoc *doc, int16_t n)
{
    FusionneMesureAvecPrecedente(static_cast<DocumentModele *>(doc), n);
}
