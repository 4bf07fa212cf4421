// Weak stand-ins for the Gregorian staff's neighbours. Provisional: each is
// replaced at link time by the real routine of the same name.
#include "NeumesProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "PositionsElements.h"

#include <cstdio>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void FormateNomNote(int16_t hauteur, uint8_t, int16_t octaveOmise, char *dst)
{
    static const char *const kNoms[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    if (!dst)
        return;
    if (hauteur == 127) {
        snprintf(dst, 16, "Max");
        return;
    }
    if (hauteur <= 11) {
        snprintf(dst, 16, "%d", (int)hauteur);
        return;
    }
    const int octave = hauteur / 12 - 1;
    if (octaveOmise < -2 || octaveOmise == octave)
        snprintf(dst, 16, "%s", kNoms[hauteur % 12]);
    else
        snprintf(dst, 16, "%s%d", kNoms[hauteur % 12], octave);
}



