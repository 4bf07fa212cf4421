// The exchange formats' entry points on a pane's record (see
// BreEchangePane.h).
#include "BreEchangePane.h"

#include "BreDocument.h"

Boolean EcritResumeMusl(SDoc *doc, const char *chemin, int16_t type, int16_t indexMorceau, ProcImageMusl image,
                        void *contexte)
{
    return EcritResumeMusl(static_cast<DocumentModele *>(doc), chemin, type, indexMorceau, image, contexte);
}
