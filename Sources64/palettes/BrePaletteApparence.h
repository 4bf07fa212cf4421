// The note appearance palette "Aspect" (6012): the look new notes take (the
// notehead kind, the stem direction, the head side, a colour and a size in
// percent), copied into each entered note together with the marks chosen
// in the mark palettes. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;

enum {
    kIdPaletteAspect = 6012,
    kItemAspectPremierCorps = 2, // items 2..19: noteheads
    kItemAspectDernierCorps = 19,
    kItemAspectTige = 20,
    kItemAspectSensTete = 21,
    kItemAspectCouleur = 22,
    kItemAspectEchelle = 23,
    kAlerteCorpsSpecial = 575,
    kEchelleAspectMin = 20,
    kEchelleAspectMax = 200
};

// The choices: notehead kind (-1 none chosen), stem (0 automatic, 1 down,
// 2 up), colour index (0 none) and size in percent.
int16_t GetTypeCorpsAspect(void);
int16_t GetTypeTigeAspect(void);
Boolean GetSensTeteAspect(void);
int16_t GetCouleurAspect(void);
int16_t GetEchelleAspect(void);
// Setters for keyboard commands: each redraws its item when open.
void SetTypeCorpsAspect(int16_t corps);
void SetTypeTigeAspect(int16_t tige);
void SetSensTeteAspect(Boolean sens);
void SetCouleurAspect(int16_t couleur);
// The size without redrawing (the dock), kept within 20..200.
void SetEchelleAspect(int16_t echelle);
// The size's value pop-up in a rectangle of the current port, 20..200.
int16_t EditeEchelleAspect(const Rect *rect, int16_t valeur);
void ReinitialiseSensTete(void);
void ReinitialiseAspect(void);
// The music-font glyph of a notehead kind 0..26, 0 for the kinds without a
// button and anything outside.
uint8_t GetSymboleCorps(int16_t corps);

// Writes the palette's look into a new element and fills `marques` (four
// mark kinds, 0 for an empty slot; may be null) from the mark palettes.
// True when the element's stem is automatic afterwards.
Boolean AppliqueAspectPalette(PorteeHdl portee, EltPortee *element, int16_t *marques);
// Only the mark kinds, the element left as it is.
void CalculeMarquesPalettes(PorteeHdl portee, const EltPortee *element, int16_t *marques);

// Button 2..23 into a rectangle of the current port at a zoom percent.
void DessineItemAspect(int16_t item, const Rect *rect, int16_t zoom);

void EnregistrePaletteAspect(void);

// The palette's callbacks.
void InitPaletteAspect(DialogPtr dialogue);
void ClicPaletteAspect(DialogPtr dialogue, int16_t item);
void SurvolPaletteAspect(DialogPtr dialogue, int16_t item);
void SauveClesAspect(void);
Boolean LitCleAspect(const char *cle);
Boolean ChoixAspectActif(void);
int16_t EtatItemAspect(int16_t item);
int16_t DispositionPaletteAspect(DialogPtr dialogue, int16_t orientation, int16_t zoom);
