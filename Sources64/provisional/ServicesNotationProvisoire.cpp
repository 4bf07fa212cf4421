// Keys rebuilt on a new tonic.
#include "ServicesNotationProvisoire.h"
#include "Alterations.h"
#include "TonalitesCles.h"

#include <cstring>

static const uint8_t kCodePerso = 6;

// Semitones a degree's code adds; a custom degree holds cents.
static int32_t DecalageDegre(const Tonalite *t, int lettre)
{
    if (t->alterations[lettre] == kCodePerso)
        return t->perso[lettre].valeur / 100;
    return GetDecalageAlteration(t->alterations[lettre]);
}

// Walks the seven degrees up from both tonics in step, measures each source degree in semitones
// above its tonic, and picks the alteration that puts the new letter at the same distance. The
// work is done on a local copy written out at the end, so source and resultat may be the same key.
void ConstruitTonaliteTransposee(const Tonalite *source, uint8_t degreTonique, uint8_t alterationTonique,
                                 Tonalite *resultat)
{
    Tonalite r = *source;
    const int tonSource = source->degreTonique % 7;
    const int32_t toniqueSource = kDemiTonsDegres[tonSource] + DecalageDegre(source, tonSource);
    Tonalite tonique;
    memset(&tonique, 0, sizeof tonique);
    tonique.alterationTonique = alterationTonique;
    const int32_t toniqueNouvelle = kDemiTonsDegres[degreTonique % 7] + GetDecalageAlteration(alterationTonique);
    for (int k = 0; k < 7; k++) {
        const int ls = (tonSource + k) % 7;
        int32_t intervalle = kDemiTonsDegres[ls] + DecalageDegre(source, ls) - toniqueSource;
        // The remainder of a negative number is negative in C++, so 12 is added before reducing
        // again: a degree 7 semitones below the tonic's pitch gives 5.
        intervalle = ((intervalle % 12) + 12) % 12;
        const int ln = (degreTonique + k) % 7;
        int32_t alteration = (toniqueNouvelle + intervalle - kDemiTonsDegres[ln]) % 12;
        alteration = ((alteration % 12) + 12) % 12;
        // Takes the shorter way round the octave, so 11 becomes -1 while 6 stays 6. With D as
        // tonic, a major third gives 2 + 4 - 5 = 1, a sharp on F.
        if (alteration > 6)
            alteration -= 12;
        // The tonic's own spelling wins over the octave reduction.
        if (k == 0)
            alteration = GetDecalageAlteration(alterationTonique);
        // Clears custom data copied from the source key, which would otherwise stay on a letter
        // that now has a plain alteration.
        r.perso[ln].valeur = 0;
        r.perso[ln].complement = 0;
        switch (alteration) {
        case 0: r.alterations[ln] = 0; break;
        case 1: r.alterations[ln] = 1; break;
        case -1: r.alterations[ln] = 3; break;
        default:
            // Double alterations land here too: -2 is stored as a custom degree of -200 cents.
            r.alterations[ln] = kCodePerso;
            r.perso[ln].valeur = alteration * 100;
            break;
        }
    }
    r.degreTonique = (uint8_t)(degreTonique % 7);
    r.alterationTonique = alterationTonique;
    *resultat = r;
}
