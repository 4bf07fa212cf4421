// The play bar of the page view: a thin inverted bar over the played
// system, the page turned to it and the zoomed view scrolled to keep it in
// sight. Only the playing viewer draws, inverts or erases it. Main thread.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

void PlugInSuitLecturePage(EtatPlugIn *etat);
void PlugInMontreTempsPage(EtatPlugIn *etat, int32_t t);
void PlugInInverseCurseur(EtatPlugIn *etat);
void PlugInOublieCurseur(EtatPlugIn *etat);
void PlugInEffaceCurseur(EtatPlugIn *etat);
// The played time the viewer follows: the document's stored play position
// when set, else the player's heard position (not below 0).
int32_t PlugInTempsJoueCourant(EtatPlugIn *etat);
