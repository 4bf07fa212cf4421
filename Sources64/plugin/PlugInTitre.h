// The viewer's title band: one line of status about the shown document
// (title, lyric staff, view, play time and duration, page, size, or an
// error), the maker's logo and the version in the shaded style, the blink
// of the playing viewer, and the version text for the host's status line.
// Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum { kIconeLogoPlugIn = 2040, kTailleTexteEtatPlugIn = 1024 };

void PlugInMajTitre(EtatPlugIn *etat);
void PlugInDessineEtat(EtatPlugIn *etat);
void PlugInDessineTitre(EtatPlugIn *etat, const char *texte);
// The band's text and its colour, as PlugInDessineEtat draws them.
void PlugInTexteEtat(EtatPlugIn *etat, char *texte, size_t taille, RGBColor *couleur);
void PlugInClignote(EtatPlugIn *etat);
Boolean PlugInDansTitre(EtatPlugIn *etat, Point pt);
Boolean PlugInCliqueLogo(EtatPlugIn *etat, Point pt);
void PlugInAfficheVersion(EtatPlugIn *etat);
void PlugInAfficheStatut(EtatPlugIn *etat, const char *texte);
const char *PlugInGetChaine(int16_t n);
// The playing viewer's title band colours (text, background), or the others'.
void PlugInCouleursTitre(EtatPlugIn *etat, RGBColor *texte, RGBColor *fond);
