// Weak stand-ins for the text-style palette (a recorder) and the styled-text
// services of the edit fields (see PaletteStyleTexteProvisoire.h).
// Provisional.
#include "PaletteStyleTexteProvisoire.h"

#include "ExtendedTEStyles.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

JournalPaletteStyle sJournal;
const int16_t kMasqueStyleComplet = 79;

void MontreStyleSelection(ExtendedTEHandle te)
{
    ExtendedTextStyle s;
    int16_t mode = kMasqueStyleComplet;
    memset(&s, 0, sizeof s);
    ExtendedTEContinuousStyle(&mode, &s, te);
    MetAJourPaletteStyleTexte(&s, mode);
}

} // namespace

PROVISOIRE Boolean OuvrePaletteStyleTexte(WindowRecord *, Boolean)
{
    sJournal.utilisateurs++;
    sJournal.ouvertures++;
    return false;
}

PROVISOIRE void FermePaletteStyleTexte(void)
{
    if (sJournal.utilisateurs > 0)
        sJournal.utilisateurs--;
    sJournal.fermetures++;
}

PROVISOIRE void MetAJourPaletteStyleTexte(const ExtendedTextStyle *style, int16_t masque)
{
    sJournal.misesAJour++;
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

PROVISOIRE void BasculeStyleTexteTE(ExtendedTEHandle te, int16_t face)
{
    if (!te)
        return;
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    s.face = (uint8_t)face;
    ExtendedTESetStyle(doFace | doToggle, &s, true, te);
    MontreStyleSelection(te);
}

PROVISOIRE void ChangeTailleTexteTE(ExtendedTEHandle te, int16_t pas)
{
    if (!te)
        return;
    ExtendedTextStyle s;
    memset(&s, 0, sizeof s);
    s.size = pas;
    ExtendedTESetStyle(addSize, &s, true, te);
    MontreStyleSelection(te);
}
