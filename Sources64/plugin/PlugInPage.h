// Placing a recorded page in the viewer's page area: the area itself, the
// zoom of the fit modes, one page or a facing pair with the paper margin,
// the scroll offsets, centring, quarter turns, and the smoothing of the
// picture drawn enlarged off screen and copied down; the page holding a
// played time; the colour slots from colour texts. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct SDoc;

enum {
    kModeAjustementAucun = 0,
    kModeAjustementLargeur = 1,
    kModeAjustementPage = 2,
    kModeAjustementFait = 3,
    kBordPagePlugIn = 14    // what the fit keeps free for a scroll bar
};

// The page area the placement works in (inset by one pixel).
void PlugInZonePage(EtatPlugIn *etat, Rect *r);
// Draws one page: side 0 alone, 1 and 2 the first and second of a pair;
// the picture may be null (paper only). *papier receives the paper.
void PlugInDessinePage(EtatPlugIn *etat, Handle image, int16_t cote, Rect *papier, Boolean decore);
// The page (from 1) whose systems hold the played time, 0 for none.
int16_t PlugInPageDuTemps(SDoc *doc, int32_t tempsJoue);
// The 14 colour slots from 14 "RRGGBB" texts, in slot order.
void PlugInAppliqueCouleurs(EtatPlugIn *etat, const char *const couleurs[14]);
