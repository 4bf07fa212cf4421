// Stand-in until the audio files' own expansion of ornament patterns:
// grace notes and ornament figures as notes to play (see the header).
#include "BreOrnementsJeuProvisoire.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "EffetsMarques.h"

namespace {

enum { kNbPetitesNotes = 16, kDecalageMax = 6 };

int8_t Hauteur(int32_t base, int32_t decalage)
{
    const int32_t h = base + decalage;
    return (int8_t)(h < 0 ? 0 : h > 127 ? 127 : h);
}

// The sounding length of a grace slot: its written value (a quarter note
// halved by the slot's duration shift) scaled by the attachment's grace
// timing, the share of that value the grace notes take (512 for all of
// it); at least a tick.
int32_t DureePetiteNote(const AttributsElement *a, const ChiffreBasse &c, int32_t ticksNoire)
{
    const int32_t classe = (int8_t)c.octet5;
    const int32_t decalage = classe < 0 ? 0 : classe > (int32_t)kDecalageMax ? (int32_t)kDecalageMax : classe;
    const int32_t d = MulDivArrondi(ticksNoire >> decalage, a->reglagesChiffrage ? a->reglagesChiffrage : 32, 512);
    return d > 0 ? d : 1;
}

} // namespace

void ConstruitOrnement(const AttributsElement *a, int32_t duree, int32_t ticksNoire, int8_t hauteur,
                       NoteOrnement *avant, int16_t *nbAvant, NoteOrnement *apres, int16_t *nbApres,
                       int16_t capacite)
{
    *nbAvant = 0;
    *nbApres = 0;
    if (!a || duree < 2 || capacite <= 0)
        return;
    // Time the added notes take from the main note; it keeps a tick.
    int32_t reste = duree - 1;
    auto ajoute = [&](NoteOrnement *liste, int16_t *n, int8_t h, int8_t v, int32_t d, uint8_t sansAvance) {
        if (*n >= capacite || (!sansAvance && d > reste))
            return false;
        liste[*n] = {h, v, d, sansAvance};
        (*n)++;
        if (!sansAvance)
            reste -= d;
        return true;
    };

    // Grace notes, before and after, in slot order; a slot chained to the
    // next sounds with it.
    for (int16_t k = 0; k < kNbPetitesNotes && a->chiffres[k].utilise; k++) {
        const ChiffreBasse &c = a->chiffres[k];
        const int8_t v = c.octet6 == 0xFF ? (int8_t)-1 : (int8_t)(c.octet6 & 0x7F);
        const Boolean apresNote = c.prefixe != 0;
        const uint8_t chaine = (c.octets[0] & 1) && k + 1 < kNbPetitesNotes && a->chiffres[k + 1].utilise &&
                               (a->chiffres[k + 1].prefixe != 0) == apresNote;
        if (!ajoute(apresNote ? apres : avant, apresNote ? nbApres : nbAvant, Hauteur(hauteur, c.numero), v,
                    DureePetiteNote(a, c, ticksNoire), chaine))
            break;
    }

    // The ornament figure: its notes, a note length each, then the main
    // note for the rest.
    if (a->ornement.drapeau) {
        const int32_t u = MulDivArrondi(a->vitesseOrnement ? a->vitesseOrnement : 32, ticksNoire, 256);
        for (int k = 0; k < 4 && u > 0; k++) {
            const int16_t d = a->decalagesOrnement[k];
            if (d == kPasDOrnement)
                break;
            if (!ajoute(avant, nbAvant, Hauteur(hauteur, d), -1, u, 0))
                break;
        }
    }
}
