// The viewer's own scroll bars, 14 pixels thick along the bottom and the
// right edge: geometry, thumb size and place, drawing, the maxima for the
// content extent, and the click tracking with its arrow, page and thumb
// steps, one step per 10 ticks at most. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum { kEpaisseurBarrePlugIn = 14, kCurseurBarreMinimum = 32, kPasDefilementTicks = 10 };

void PlugInGetRectBarre(EtatPlugIn *etat, Boolean horizontale, Rect *r);
int32_t PlugInGetLongueurBarre(EtatPlugIn *etat, Boolean horizontale);
int32_t PlugInGetTailleCurseurBarre(EtatPlugIn *etat, Boolean horizontale);
void PlugInGetPartiesBarre(EtatPlugIn *etat, Boolean horizontale, Rect *fleche1, Rect *fleche2, Rect *curseur);
void PlugInDessineBarre(EtatPlugIn *etat, Boolean horizontale);
void PlugInDessineBarres(EtatPlugIn *etat);
void PlugInCalculeDefilement(EtatPlugIn *etat, Boolean force);
void PlugInRazDefilement(EtatPlugIn *etat);
Boolean PlugInClickBarres(EtatPlugIn *etat, Point pt);
Boolean PlugInClickBarre(EtatPlugIn *etat, Point pt, Boolean horizontale);
void PlugInSuitDefilement(EtatPlugIn *etat, Boolean enfonce);
void PlugInPasDefilement(EtatPlugIn *etat);
