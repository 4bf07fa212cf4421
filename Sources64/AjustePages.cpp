// Ogg export settings.
#include "AjustePages.h"

#include "BreAlertes.h"

#include <cstring>

// Fills an Ogg settings record: a quality from 0 to 4 picks one rate for both rate fields, and
// channel counts above two are stored as two.
int16_t RemplitReglagesOgg(int16_t qualite, uint32_t frequence, uint16_t bits, int16_t canaux, ReglagesOgg *r)
{
    static const uint16_t kDebits[] = {48, 96, 128, 192, 320};
    if (!r)
        return 1;
    memcpy(r->version, "1.0", 4);
    if (qualite < 0 || qualite > 4) {
        Collapse("Invalid OGG quality");
        return 1;
    }
    r->debit1 = r->debit2 = kDebits[qualite];
    r->frequence = frequence;
    r->bits = bits;
    r->canaux = canaux > 2 ? 2 : canaux;
    r->mode = 0;
    return 1;
}
