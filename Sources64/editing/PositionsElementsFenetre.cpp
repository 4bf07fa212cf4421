// The pane's side of the element positions.
#include "PositionsElementsFenetre.h"

#include "BreDocument.h"

// Casts the pane's SDoc to DocumentModele so that overload resolution picks the score's routine of
// the same name; without the cast, each function would call itself.
int32_t ConvertitPositionEnTemps(SDoc *doc, PorteeHdl portee, const LongPoint *point, uint8_t *drapeau)
{
    return ConvertitPositionEnTemps(static_cast<DocumentModele *>(doc), portee, point, drapeau);
}

void AjustePoutre(SDoc *doc, PorteeHdl portee, int32_t premier, int32_t dernier, int32_t x1, int32_t *y1,
                  int32_t x2, int32_t *y2)
{
    AjustePoutre(static_cast<DocumentModele *>(doc), portee, premier, dernier, x1, y1, x2, y2);
}
