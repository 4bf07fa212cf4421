// The linear view: the score as one endless system, staves stacked,
// scrolled with the viewer's bars; while it plays the play position stays
// in the middle and the staves move under it through an offscreen, so that
// the scroll can move by less than a bar. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

void PlugInBasculeVueLineaire(EtatPlugIn *etat);
void PlugInDessineFenetreLineaire(EtatPlugIn *etat);
void PlugInCalculeVueLineaire(EtatPlugIn *etat);
void PlugInActualiseVueLineaire(EtatPlugIn *etat);
void PlugInDessineVueLineaire(EtatPlugIn *etat, const Rect *r);
void PlugInDessineNumerosMesures(EtatPlugIn *etat, const Rect *r, int32_t t0, int32_t t1);
// False when the linear view is not prepared (the page view then shows
// the play position).
Boolean PlugInSuitLectureLineaire(EtatPlugIn *etat, int32_t t);
// The time the cursor showed last (-1 after a switch).
int32_t PlugInDernierTempsLineaire(void);
