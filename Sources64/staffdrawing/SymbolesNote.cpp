// The hit test of the symbols drawn with a note: the microtonal
// accidentals among its marks, which stand beside the head as an
// accidental does. Main thread only.
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLongRect.h"
#include "DessinMarquesNotes.h"
#include "SymbolesNote.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "SMARQUES.h"
#include "TempsElements.h"

int32_t TesteSymboleNote(PorteeHdl portee, uint32_t, int16_t, int16_t, uint8_t, int32_t i, const LongRect *,
                         uint16_t, int32_t *sortie, const LongPoint *point)
{
    if (!portee || !point || i < 0 || i >= (*portee)->nbElements)
        return -1;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !a->marques)
        return -1;
    const Boolean cachees = AfficheMarquesCachees((*portee)->partition);
    const EltPortee element = ((const EltPortee *)*(*portee)->elements)[i];
    const int32_t xe = GetPositionElementCentree(portee, i), ye = AppelleCallbackTempsElement(portee, i);
    const int16_t n = GetNbMarques(a->marques);
    for (int16_t j = 0; j < n; j++) {
        a = GetAttributsElementIndex(portee, i); // the measures below may move memory
        MarqueElement m = ((const MarqueElement *)*a->marques)[j];
        if (m.genre == 0)
            break;
        if (!EstMarqueMicrotonale(m.genre) || (CacheMarque(&m) && !cachees))
            continue;
        const AttributsElement copie = *a;
        int32_t x = xe, y = ye;
        CalculePositionMarque(false, portee, &element, i, &m, &x, &y);
        LongRect r;
        GetRectMarque(portee, &m, x, y, &r, &copie);
        if (LongPtInRect(*point, &r)) {
            if (sortie)
                *sortie = (int32_t)m.genre - 1000;
            return j;
        }
    }
    return -1;
}
