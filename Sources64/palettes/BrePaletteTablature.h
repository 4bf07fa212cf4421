// The tablature palette ("Tablature", kPaletteTablature): what notes entered on a
// tablature staff take. The kind of tablature (fretted, harmonica,
// accordion) follows the front document's tablature staves; a position
// 0..39 chosen as tens plus units (the fret or the hole), the string, the
// fretted option, the harmonica's bend and the blow or bellows direction,
// and the accordion's button. Saved with the palette layout. Main thread
// only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum {
    kItemTablatureGenre = 2,
    kItemTablatureDizaines = 3,
    kItemTablaturePremierChiffre = 4,
    kItemTablatureDernierChiffre = 13,
    kItemTablatureOption = 14,
    kItemTablatureSens = 15,
    // The kinds.
    kTablatureFrettee = 0,
    kTablatureHarmonica = 1,
    kTablatureAccordeon = 2,
    // The harmonica's overblow; 14 and 15 belong to the recording window.
    kOptionHarmonicaOverblow = 7
};

void EnregistrePaletteTablature(void);
// The fretted option 0, position 1, string 0; redrawn.
void ReinitialisePaletteTablature(void);

int32_t GetTypeTablature(void);
Boolean GetOptionFretteTablature(void);
// The position (fret or hole): a negative one is raised to 0; the palette
// is redrawn only when it changed.
int32_t GetPosCaseTablature(void);
void SetPosCaseTablature(int32_t position);
// The string, -1 for none; redrawn only when it changed.
int32_t GetPosCordeTablature(void);
void SetPosCordeTablature(int32_t corde);
// Shows on the palette the string and fret that play hauteur on the
// tablature of portee (through its record's routines); no string and
// fret 0 when none does. Nothing for a negative pitch or a record
// without the lookup.
void PlacePaletteTablatureSurHauteur(PorteeHdl portee, int32_t hauteur);
// The accordion's button and bellows (1 pull): setting either makes the
// kind the accordion.
int16_t GetBoutonAccordeon(void);
void SetBoutonAccordeon(int16_t bouton);
Boolean GetSouffletAccordeon(void);
void SetSouffletAccordeon(Boolean tire);
// The harmonica's direction (1 blow) and option (0..6 bend depth, 7
// overblow): setting either makes the kind the harmonica.
Boolean GetSouffleHarmonica(void);
void SetSouffleHarmonica(Boolean souffle);
int16_t GetOptionHarmonica(void);
void SetOptionHarmonica(int16_t option);
void SetOptionHarmonica14(void);
Boolean IsOptionHarmonica14(void);
void SetOptionHarmonica15(void);
Boolean IsOptionHarmonica15(void);

// Draws one item into a rectangle of the current port at a zoom percent
// (the palette's buttons and the user palettes' shortcuts).
void DessineItemTablature(int16_t item, const Rect *rect, int16_t zoom);

// The palette's callbacks.
void InitPaletteTablature(DialogPtr dialogue);
void RafraichitPaletteTablature(DialogPtr dialogue);
void ClicPaletteTablature(DialogPtr dialogue, int16_t item);
void AidePaletteTablature(DialogPtr dialogue, int16_t item);
void SauveClesTablature(void);
Boolean LitCleTablature(const char *cle);
int16_t EtatItemTablature(int16_t item);
// The kind made to match a tablature staff of the front document, when
// it has any; false when nothing changed.
Boolean AccordeGenreTablature(Boolean redessine);
