// The viewer's time bar: a slider over the played duration with a knob at
// the play position; a drag seeks, a right-button drag (or one in the upper
// row of the two-row bar) selects bars, Shift extends the selection; and
// the small black hover box above it with the time and bar under the
// mouse. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum { kIconeCurseurBarreTemps = 1860, kLargeurCurseurTemps = 8, kDelaiClicCourt = 10 };

void PlugInRectBarreTemps(EtatPlugIn *etat, Rect *r);
void PlugInDessineBarreTemps(EtatPlugIn *etat, Boolean siDeplace);
Boolean PlugInClicBarreTemps(EtatPlugIn *etat, Point pt);
void PlugInSuitBarreTemps(EtatPlugIn *etat, Boolean enfonce);
// The knob's x for a value v out of a total on a row of width w.
int16_t PlugInXBarreTemps(int16_t gauche, int32_t largeur, double v, double total);
// The hover box: its text for the mouse at (x, y) relative to the bar.
void PlugInTexteBulleTemps(EtatPlugIn *etat, int32_t x, int32_t y, char *texte, size_t taille);
void PlugInDessineBulleTemps(EtatPlugIn *etat, Boolean survolSeul);
