// The viewer panel of the jukebox window: the selected entry's pages shown
// through the score viewer at the right of the list, the panel sliding open
// and closed, the splitter between list and panel, and the zoom of the
// window from the panel's title band. The geometry rules are worked out by
// plain functions so they can be checked without a window. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kLargeurListeMinVisionneuse = 280,
    kMargeDroiteVisionneuse = 32,
    kLargeurPanneauMinVisionneuse = 200,
    kPasGlissementVisionneuse = 30,
    kItemBasculeVisionneuse = 19,
    kItemSeparateurVisionneuse = 21
};

// The singing switch the jukebox and the viewer share.
Boolean GetChantJukebox(void);
void FixeChantJukebox(Boolean chante);

// Opening the panel on a window of width w whose left edge is at `gauche`,
// the screen's right edge at `droiteEcran`: the width the window slides
// to, the list's width, how far the window moves left, and the width the
// slide starts from.
struct OuvertureVisionneuse {
    int16_t cible, largeurListe, decalage, depart;
};
OuvertureVisionneuse CalculeOuvertureVisionneuse(int16_t w, int16_t largeurVisionneuse, int16_t gauche,
                                                 int16_t droiteEcran);
// The window widths of the slide from `depart` to `cible`, 30 pixels a
// step, never past the target; at most n written, the count answered.
int16_t PasGlissementVisionneuse(int16_t depart, int16_t cible, int16_t *largeurs, int16_t n);
// A zoom from the panel's title band of a window whose content is
// `contenu` on the screen `ecran`: the content it gets, the rectangle kept
// for the way back (empty: not zoomed) and the list's width updated.
Rect CalculeZoomVisionneuse(const Rect &contenu, const Rect &ecran, Rect *sauve, int16_t *largeurListe,
                            Boolean ouverte);
// The list's width for the splitter at x in a window of width w.
int16_t BorneSeparateur(int16_t x, int16_t w);

void BasculeVisionneuse(DialogPtr dialogue);
void ZoomJukeboxVisionneuse(DialogPtr dialogue);
void DeplaceSeparateur(DialogPtr dialogue, int16_t item);
Boolean EstDocumentJoueDansVisionneuse(void);

// The panel's rectangle in the window (empty while closed).
void RectVisionneuse(DialogPtr dialogue, Rect *r);
// The viewer made for the jukebox window and given the panel's place;
// the selected entry shown (when it changed, or always with `force`).
void PrepareVisionneuse(DialogPtr dialogue, Boolean force);
void DessineVisionneuse(DialogPtr dialogue);
// A press in the panel (local point): true when the panel took it.
Boolean ClicVisionneuse(DialogPtr dialogue, Point pt);
void IdleVisionneuse(void);
// The viewer lets its document go when the jukebox closes.
void FermeVisionneuse(void);
