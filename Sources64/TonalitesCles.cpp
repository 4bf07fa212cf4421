// The 15 standard keys and the default clef states. Pure functions.
#include "TonalitesCles.h"

#include <cstring>

// Accidental codes per degree C..B, major tonic and minor tonic as
// (degree, spelling) for keys 0..14.
struct CleStandard {
    uint8_t codes[7];
    uint8_t majeur[2];
    uint8_t mineur[2];
};
// Entries 1 to 7 add sharps (code 1) and 8 to 14 add flats (code 3). Entry 1 marks F and has G
// (degree 4) as major tonic. In the tonic pairs a natural is spelled 2, not 0.
static const CleStandard kTonalites[15] = {
    {{0, 0, 0, 0, 0, 0, 0}, {0, 2}, {5, 2}},
    {{0, 0, 0, 1, 0, 0, 0}, {4, 2}, {2, 2}},
    {{1, 0, 0, 1, 0, 0, 0}, {1, 2}, {6, 2}},
    {{1, 0, 0, 1, 1, 0, 0}, {5, 2}, {3, 1}},
    {{1, 1, 0, 1, 1, 0, 0}, {2, 2}, {0, 1}},
    {{1, 1, 0, 1, 1, 1, 0}, {6, 2}, {4, 1}},
    {{1, 1, 1, 1, 1, 1, 0}, {3, 1}, {1, 1}},
    {{1, 1, 1, 1, 1, 1, 1}, {0, 1}, {5, 1}},
    {{0, 0, 0, 0, 0, 0, 3}, {3, 2}, {1, 2}},
    {{0, 0, 3, 0, 0, 0, 3}, {6, 3}, {4, 2}},
    {{0, 0, 3, 0, 0, 3, 3}, {2, 3}, {0, 2}},
    {{0, 3, 3, 0, 0, 3, 3}, {5, 3}, {3, 2}},
    {{0, 3, 3, 0, 3, 3, 3}, {1, 3}, {6, 3}},
    {{3, 3, 3, 0, 3, 3, 3}, {4, 3}, {2, 3}},
    {{3, 3, 3, 3, 3, 3, 3}, {0, 3}, {5, 3}},
};

void InitTonalite(int16_t cle, int32_t mode, Tonalite *tonalite)
{
    // An unknown key falls back to entry 0, with no accidentals.
    if (cle < 0 || cle > 14)
        cle = 0;
    const CleStandard &c = kTonalites[cle];
    memcpy(tonalite->alterations, c.codes, 7);
    tonalite->mode = mode;
    // Any mode other than 1 takes the minor tonic.
    const uint8_t *tonique = (mode == 1) ? c.majeur : c.mineur;
    tonalite->degreTonique = tonique[0];
    tonalite->alterationTonique = tonique[1];
    tonalite->optionAffichage = 2;
}

int8_t CalculeHauteurReferenceCle(const Cle *cle)
{
    static const int8_t kDemiTonsDegre[7] = {0, 2, 4, 5, 7, 9, 11};
    // The start is the bottom line of a G clef: 4 + 12 * 5 = 64. Genre 2 gives 7 + 36 = 43 and
    // genre 3 gives 5 + 48 = 53, as in InitEnteteEtatPortee.
    int32_t degre = 2, octave = 5;
    if (cle->genre == 2) {
        degre = 4;
        octave = 3;
    } else if (cle->genre == 3) {
        degre = 3;
        octave = 4;
    }
    // Each unit moves two degrees, one staff line. Genre 3 with 2 here gives 3 - 4 = -1, wrapped
    // to degree 6 of octave 3: 11 + 36 = 47.
    degre -= 2 * (int8_t)cle->reserve[0];
    octave += (int8_t)cle->reserve[1];
    while (degre > 6) {
        degre -= 7;
        octave++;
    }
    while (degre < 0) {
        degre += 7;
        octave--;
    }
    return (int8_t)(kDemiTonsDegre[degre] + 12 * octave);
}

void InitEnteteEtatPortee(int16_t codeCle, Cle *cle)
{
    // Zeroed shifts keep hauteurReference equal to what CalculeHauteurReferenceCle computes.
    memset(cle, 0, sizeof *cle);
    switch (codeCle) {
    case 2: // F clef: bottom line G2
        cle->genre = 2;
        cle->hauteurReference = 43;
        break;
    case 3: // C clef on the middle line: bottom line F3
        cle->genre = 3;
        cle->hauteurReference = 53;
        break;
    default: // G clef: bottom line E4
        cle->genre = 1;
        cle->hauteurReference = 64;
        break;
    }
}
