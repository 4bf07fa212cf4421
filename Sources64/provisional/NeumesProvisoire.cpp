// Weak stand-in for the note names of the chords subsystem. Provisional:
// the real routine replaces it at link time.
#include "NeumesProvisoire.h"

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
