/*
 * Builds a chord's degree table in three passes: all slots are marked absent, the row of the chord
 * kind is copied in, then the degree changes are applied in list order. Slots are indexed by the
 * degree number itself, so slot 0 stays absent, and each value is a semitone offset or
 * kDegreAbsent.
 */
#include "AccordsDegresProvisoire.h"

namespace {

constexpr int16_t X = kDegreAbsent;

// Third, fifth, sixth, seventh, ninth, eleventh, thirteenth of kinds 1..24.
const int16_t kGenres[24][7] = {
    {0, 0, X, X, X, X, X},    {-1, 0, X, X, X, X, X},   {0, 1, X, X, X, X, X},    {-1, -1, X, X, X, X, X},
    {0, 0, X, -1, X, X, X},   {0, 0, X, 0, X, X, X},    {-1, 0, X, -1, X, X, X},  {-1, -1, X, -2, X, X, X},
    {0, 1, X, -1, X, X, X},   {-1, -1, X, -1, X, X, X}, {-1, 0, X, 0, X, X, X},   {0, 0, 0, X, X, X, X},
    {-1, 0, 0, X, X, X, X},   {0, 0, X, -1, 0, X, X},   {0, 0, X, 0, 0, X, X},    {-1, 0, X, -1, 0, X, X},
    {0, 0, X, -1, 0, 0, X},   {0, 0, X, 0, 0, 0, X},    {-1, 0, X, -1, 0, 0, X},  {0, 0, X, -1, 0, 0, 0},
    {0, 0, X, 0, 0, 0, 0},    {-1, 0, X, -1, 0, 0, 0},  {-2, 0, X, X, X, X, X},   {1, 0, X, X, X, X, X}};

const int16_t kSlots[7] = {3, 5, 6, 7, 9, 11, 13};

} // namespace

void CalculeDegresAccord(int16_t genre, const ChangementDegre *changements, int16_t nb,
                         int16_t degres[kNbDegresAccord])
{
    for (int k = 0; k < kNbDegresAccord; k++)
        degres[k] = kDegreAbsent;
    if (genre < 1 || genre > 24)
        genre = 1;
    const int16_t *ligne = kGenres[genre - 1];
    for (int k = 0; k < 7; k++)
        degres[kSlots[k]] = ligne[k];
    // A third of -2 or 1 becomes a suspended chord: kind 24 loses degree 3 and gets degree 4 at 0.
    if (ligne[0] == -2) {
        degres[3] = kDegreAbsent;
        degres[2] = 0;
    } else if (ligne[0] == -3) {
        degres[3] = kDegreAbsent;
        degres[2] = -1;
    } else if (ligne[0] == 1) {
        degres[3] = kDegreAbsent;
        degres[4] = 0;
    }
    for (int16_t i = 0; changements && i < nb && i < kMaxChangementsDegre; i++) {
        const ChangementDegre &c = changements[i];
        if (c.degre < 1 || c.degre > 13)
            continue;
        int16_t &slot = degres[c.degre];
        // An absent degree is altered from 0, so -1 on a missing ninth gives -1, while +1 on a
        // third of -1 gives 0.
        if (c.type == kChangementAltere)
            slot = (int16_t)((slot == kDegreAbsent ? 0 : slot) + c.alteration);
        else if (c.type == kChangementRetire)
            slot = kDegreAbsent;
        else
            slot = c.alteration;
    }
}
