// The viewer's page pictures and its whole drawing: each page recorded once
// as a picture of the page as the print job lays it out, forgotten whenever
// the page, zoom, rotation, pairing, transposition, bar selection or
// document changes; the page area framed around them with the desktop in
// its margins; the whole viewer drawn in its fixed order; the page area and
// its visible part; quarter turns of rectangles. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct SDoc;

enum {
    kMotifSansDocumentPlugIn = 300,   // 'ppat' painted where no document loads
    kLargeurPageDefautPlugIn = 4950,  // page units of an empty page rectangle
    kHauteurPageDefautPlugIn = 7008
};

// Records page `page` (from 1) of the document; *rect receives the
// picture's frame. Null when no picture could be opened.
Handle PlugInCreatePictPage(EtatPlugIn *etat, SDoc *doc, int16_t page, Rect *rect);
void PlugInDessinePages(EtatPlugIn *etat);
void PlugInDoDraw(EtatPlugIn *etat, Boolean complet);
void PlugInDoDrawAll(EtatPlugIn *etat);
void PlugInRedessinePages(EtatPlugIn *etat);
void PlugInRafraichitPages(EtatPlugIn *etat);
void PlugInOubliePages(EtatPlugIn *etat);
// The page area, and the same less the scroll bars' strips.
void PlugInRectPages(EtatPlugIn *etat, Rect *r);
void PlugInRectPagesVisibles(EtatPlugIn *etat, Rect *r);
void PlugInValideAffichage(void);
// Turns r by 1, 2 or 3 quarter turns inside a frame of width cadre->right
// and height cadre->bottom; 0 leaves it.
void PlugInTourneRect(Rect *r, const Rect *cadre, int16_t quarts);
void PlugInTransposeRect(Rect *r);
void PlugInDessinePict(int16_t id, const Rect *r);
