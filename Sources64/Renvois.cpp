// Bar marks of a score, reduced to their bar, kind and sign rectangle.
#include "Renvois.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"

static const OSType kTagRenvois = TELO_FOURCC('r', 'e', 'n', 'v');

// Size of the sign drawn above the staff, layout units at 72 per inch.
static const int32_t kDemiLargeurSigne = 8;
static const int32_t kHauteurSigne = 16;

int16_t GetNbRenvois(PartitionHdl partition)
{
    if (!partition || !(*partition)->renvois)
        return 0;
    // The smaller of the stored count and the whole records the handle has room for, so that
    // GetRenvoi cannot index past the block: 20 bytes hold three.
    int32_t place = GetTailleHandle((*partition)->renvois) / (Size)sizeof(RenvoiMesure);
    return (int16_t)((*partition)->nbRenvois < place ? (*partition)->nbRenvois : place);
}

const RenvoiMesure *GetRenvoi(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= GetNbRenvois(partition))
        return nullptr;
    // Points into the handle's block, so it must not be kept across a call that may resize the
    // handle, such as AjouteRenvoi.
    return &((const RenvoiMesure *)*(*partition)->renvois)[i];
}

Boolean AjouteRenvoi(PartitionHdl partition, int16_t mesure, int32_t genre)
{
    if (!partition)
        return false;
    RenvoiMesure r = {mesure, genre};
    if (!(*partition)->renvois) {
        Handle h = NewHandleMem(0, kTagRenvois);
        if (!h)
            return false;
        (*partition)->renvois = h;
        (*partition)->nbRenvois = 0;
    }
    // The count rises only after the append succeeds, so a failure leaves the marks as they were.
    if (!TeloAppendPtrToHandle(&r, (*partition)->renvois, sizeof r))
        return false;
    (*partition)->nbRenvois++;
    // Highest bar that has received a mark; an earlier bar leaves it alone.
    if (mesure > (int16_t)(*partition)->derniereMesureRenvoi)
        (*partition)->derniereMesureRenvoi = (uint16_t)mesure;
    return true;
}

void GetRectsRenvoi(SDoc *doc, PorteeHdl portee, int16_t marque, LongRect *rect1, LongRect *rect2)
{
    *rect1 = LongRect{0, 0, 0, 0};
    *rect2 = LongRect{0, 0, 0, 0};
    const RenvoiMesure *r = doc ? GetRenvoi(doc->partitionCourante, marque) : nullptr;
    if (!r || !portee)
        return;
    // An end mark on bar 4 takes the x where bar 5 starts, which is the closing line of bar 4.
    int32_t mesure = r->genre == kRenvoiFinMesure ? r->mesure + 1 : r->mesure;
    int32_t x = GetXDebutMesureFenetre(doc, mesure);
    // With x 100 and a staff top of 50, the sign spans 92 to 108 across and 34 to 50 down.
    int32_t haut = (*portee)->rectPortee.top;
    *rect1 = LongRect{x - kDemiLargeurSigne, x + kDemiLargeurSigne, haut - kHauteurSigne, haut};
}
