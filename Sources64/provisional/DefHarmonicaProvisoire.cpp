// Letter note names only, octave 4 by default, until the note-name module
// reads syllables and spellings too.
#include "DefHarmonicaProvisoire.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t CvtNomNoteEnPitch(const char *texte, uint8_t *alteration, int16_t *consomme)
{
    static const int8_t kDemiTons[7] = {9, 11, 0, 2, 4, 5, 7}; // A to G
    // Both outputs are preset so that the early returns leave them defined; 2 is also the code for
    // no accidental.
    if (alteration)
        *alteration = 2;
    if (consomme)
        *consomme = 0;
    if (!texte)
        return -1;
    const char *p = texte;
    while (*p == ' ')
        p++;
    if (!strncasecmp(p, "max", 3)) {
        // The count runs from the start of the text, leading spaces included: " max" gives 4.
        if (consomme)
            *consomme = (int16_t)(p + 3 - texte);
        return 127;
    }
    if (isdigit((unsigned char)*p)) {
        char *fin = nullptr;
        const long v = strtol(p, &fin, 10);
        if (consomme)
            *consomme = (int16_t)(fin - texte);
        // A number out of range still reports its digits as consumed: "128" gives -1 with a count
        // of 3.
        return v >= 0 && v <= 127 ? (int16_t)v : -1;
    }
    const int lettre = toupper((unsigned char)*p) - 'A';
    if (lettre < 0 || lettre > 6)
        return -1;
    p++;
    int alter = 0;
    // After the letter, "b" and "B" are both flats, so "BB3" reads as B flat. Signs add up, and
    // "#b" cancels out.
    for (; *p == '#' || *p == 'b' || *p == 'B'; p++)
        alter += *p == '#' ? 1 : -1;
    int octave = 4;
    if (isdigit((unsigned char)*p)) {
        octave = 0;
        while (isdigit((unsigned char)*p))
            octave = octave * 10 + (*p++ - '0');
    }
    // The codes are 1 sharp, 4 double sharp, 3 flat and 5 double flat; any other sum gives 2.
    if (alteration)
        *alteration = alter == 1 ? 1 : alter == 2 ? 4 : alter == -1 ? 3 : alter == -2 ? 5 : 2;
    if (consomme)
        *consomme = (int16_t)(p - texte);
    // Octave 4 puts C at 60. "Bb3" gives 12 * 4 + 11 - 1 = 58.
    const int hauteur = 12 * (octave + 1) + kDemiTons[lettre] + alter;
    return hauteur >= 0 && hauteur <= 127 ? (int16_t)hauteur : -1;
}
