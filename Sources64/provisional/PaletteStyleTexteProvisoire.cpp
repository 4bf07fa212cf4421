// Weak stand-ins for the text-style palette (a recorder) (see
// PaletteStyleTexteProvisoire.h).
// Provisional.
#include "PaletteStyleTexteProvisoire.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

// Being static it starts at zero, so a mask of 0 is given out until the first update.
JournalPaletteStyle sJournal;

} // namespace

PROVISOIRE Boolean OuvrePaletteStyleTexte(WindowRecord *, Boolean)
{
    // The user is counted even though the answer is false. This number falls again on closing,
    // while ouvertures only grows.
    sJournal.utilisateurs++;
    sJournal.ouvertures++;
    return false;
}

PROVISOIRE void FermePaletteStyleTexte(void)
{
    // A close without a matching open leaves the count at 0 instead of going negative, yet still
    // adds to fermetures.
    if (sJournal.utilisateurs > 0)
        sJournal.utilisateurs--;
    sJournal.fermetures++;
}

PROVISOIRE void MetAJourPaletteStyleTexte(const ExtendedTextStyle *style, int16_t masque)
{
    sJournal.misesAJour++;
    // A null style keeps the last one recorded, but the mask is replaced all the same.
    if (style)
        sJournal.dernierStyle = *style;
    sJournal.dernierMasque = masque;
}

PROVISOIRE Boolean TraiteEvenementPaletteStyle(EventRecord *) { return false; }

PROVISOIRE void GetStyleTexteCourant(ExtendedTextStyle *style, int16_t *masque, RGBColor *couleur2, uint16_t *choix,
                                     uint16_t *attribut, float *ratio)
{
    if (style)
        *style = sJournal.dernierStyle;
    if (masque)
        *masque = sJournal.dernierMasque;
    if (couleur2)
        *couleur2 = RGBColor{0, 0, 0};
    if (choix)
        *choix = 0;
    if (attribut)
        *attribut = 0;
    if (ratio)
        *ratio = 1.0f;
}

PROVISOIRE JournalPaletteStyle *GetJournalPaletteStyle(void) { return &sJournal; }
