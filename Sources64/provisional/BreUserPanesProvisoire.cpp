// Least form of the scale builder: the key signature of the tonic on the
// circle of fifths gives each degree its accidental. Provisional.
#include "BreUserPanesProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void CalculeGammeTonalite(TonaliteNommee *t)
{
    // Fifths above C of each natural degree, C D E F G A B.
    static const int16_t kQuintes[7] = {0, 2, 4, -1, 1, 3, 5};
    // Sharps in order F C G D A E B, as degrees.
    static const int8_t kOrdreDieses[7] = {3, 0, 4, 1, 5, 2, 6};
    int16_t quintes = kQuintes[t->tonique % 7];
    if (t->alterationTonique == kAlterationDiese)
        quintes += 7;
    else if (t->alterationTonique == kAlterationBemol)
        quintes -= 7;
    if (t->mode == 0)
        quintes -= 3;
    for (int16_t k = 0; k < 7; k++)
        t->alterations[k] = 0;
    for (int16_t k = 0; k < quintes && k < 7; k++)
        t->alterations[kOrdreDieses[k]] = 1;
    for (int16_t k = 0; k < -quintes && k < 7; k++)
        t->alterations[kOrdreDieses[6 - k]] = -1;
}
