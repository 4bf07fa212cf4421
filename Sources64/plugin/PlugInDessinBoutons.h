// Drawing the viewer's toolbar in its four bar styles (text buttons, small
// icons, large icons, shaded icons) and the hover help: a small yellow box
// with the button's description once the mouse rests half a second. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

void PlugInDessineBoutons(EtatPlugIn *etat);
void PlugInDessineBouton(EtatPlugIn *etat, int16_t position, int16_t commande);
void PlugInRedessineBouton(EtatPlugIn *etat, int16_t position, int16_t commande);
void PlugInDessineFondBoutons(EtatPlugIn *etat);
// The icon of a command (-1 none); shaded icons are this plus 1000.
int16_t PlugInIconeCommande(int16_t commande);
void PlugInDessineIcone(int16_t icone, const Rect *r);
void DrawIconInAireWithShadow(int16_t icone, int16_t taille, int16_t modeTeinte, const Rect *r, int16_t opacite,
                              int16_t flou, int16_t dx, int16_t dy, int16_t rouge, int16_t vert, int16_t bleu);
// The label of a command: list 200 + language, else list 201.
const char *PlugInLibelleCommande(EtatPlugIn *etat, int16_t commande);
Boolean PlugInTexteAide(EtatPlugIn *etat, Point pt, char *texte, size_t taille);
// One hover-help step at the pointer (global coordinates) and the tick.
void PlugInAideSurvolA(EtatPlugIn *etat, Point souris, uint32_t tick);
void PlugInAideSurvol(EtatPlugIn *etat);
// The box for a text of that width under the pointer (local coordinates)
// in a window of that size; false when it does not fit.
Boolean PlugInPlaceBoiteAide(EtatPlugIn *etat, Point pt, int16_t largeurTexte, Rect *boite);
Boolean PlugInBoiteAideMontree(void);
// The box shown goes (its viewer redrawn) and the hover point and timer
// start again.
void PlugInOublieAideSurvol(void);
