// The viewer's look: its fourteen colour slots filled by a named skin or
// by the defaults, colours as six hexadecimal digits, and the painting of
// its bands (the shaded bar of the shaded-icon style, the striped bar of
// the others, the frame of a text button, the background). Main thread.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum { kNbSkinsPlugIn = 8 };

// The colour slots, in skin order.
enum {
    kCouleurFondImage = 0,
    kCouleurFondTitre,
    kCouleurTexteTitre,
    kCouleurFondDefilement,
    kCouleurCurseurDefilement,
    kCouleurFondTitreLecture,
    kCouleurTexteTitreLecture,
    kCouleurMenu1,
    kCouleurMenu2,
    kCouleurBarreTemps1,
    kCouleurBarreTemps2,
    kCouleurBureau,
    kCouleurSelectionTexte,
    kCouleurClavier
};

int16_t PlugInGetNbSkins(void);
Boolean PlugInSetSkin(EtatPlugIn *etat, int16_t index);
void PlugInSetSkinNom(EtatPlugIn *etat, const char *nom);
void PlugInInitCouleurs(EtatPlugIn *etat);
// "RRGGBB" (case ignored, up to eight digits read) to a colour whose
// components carry the 8-bit values in their high bytes.
RGBColor PlugInTexteEnCouleur(const char *texte);
// The lower-case six digits of a colour's high bytes; `texte` holds 7.
void PlugInCouleurEnTexte(const RGBColor *couleur, char *texte);
// The colour the keyboard panel draws with (slot 14 of the last skin set).
const RGBColor *PlugInGetCouleurClavier(void);

void PlugInDessineBarreDegradee(const Rect *r, const RGBColor *base);
void PlugInDessineFondBarre(EtatPlugIn *etat, const Rect *r, const RGBColor *couleur1, const RGBColor *couleur2);
void PlugInDessineCadre3D(const Rect *r, Boolean releve);
void PlugInDessineFond(EtatPlugIn *etat);
void PlugInPeintMotif(const Rect *r, int16_t idMotif);
