// What the dialog kit's edit fields and the text editing window need of the
// text-style palette, in its final form. Weak definitions in
// PaletteStyleTexteProvisoire.cpp stand in until the palette is built: it
// is never shown, it only records what it is asked.
// Provisional.
#pragma once

#include "BreStyles.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "TeloTypes.h"

struct WindowRecord;

// The palette's users are counted; true when it opened.
Boolean OuvrePaletteStyleTexte(WindowRecord *fenetre, Boolean boutonsAttributs);
void FermePaletteStyleTexte(void);
// Shows a style; the mask names the attributes that hold over the text.
void MetAJourPaletteStyleTexte(const ExtendedTextStyle *style, int16_t masque);
// True when the event was a click the palette took and a style was chosen.
Boolean TraiteEvenementPaletteStyle(EventRecord *evenement);
// The chosen style and the mask of its attributes to apply; the further
// outputs may be null.
void GetStyleTexteCourant(ExtendedTextStyle *style, int16_t *masque, RGBColor *couleur2, uint16_t *choix,
                          uint16_t *attribut, float *ratio);

// What the stand-in palette has been asked, for the tests.
struct JournalPaletteStyle {
    int32_t utilisateurs;
    int32_t ouvertures;
    int32_t fermetures;
    int32_t misesAJour;
    ExtendedTextStyle dernierStyle;
    int16_t dernierMasque;
};
JournalPaletteStyle *GetJournalPaletteStyle(void);
