// The document files' entry points on a pane's record (see
// BreFichiersPane.h).
#include "BreFichiersPane.h"

#include "BreDocument.h"
#include "BrePartitionNatif.h"
#include "ListePortees.h"

int32_t LitListePortees(SDoc *doc) { return LitListePortees(static_cast<DocumentModele *>(doc)); }

int32_t EcritListePortees(SDoc *doc, Boolean exporte)
{
    return EcritListePortees(static_cast<DocumentModele *>(doc), exporte);
}

int32_t LitPartitionNatif(SDoc *doc, PartitionHdl partition, Boolean ancienne)
{
    return LitPartitionNatif(static_cast<DocumentModele *>(doc), partition, ancienne);
}
