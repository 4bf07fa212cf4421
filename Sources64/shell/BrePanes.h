// The panes of a score window. Every pane is a complete document record;
// the records of one window form a chain from the master pane, which is
// the window's document and keeps the undo units. A pane owns seven
// consecutive dialog items from its item base: the score view, the two
// scroll bars, the corner button, the navigation bar and two kept hidden.
// Main thread only.
#pragma once

#include "BreLongRect.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "Events.h"

struct SDoc;

enum {
    kItemsParPane = 7,
    kItemVuePane = 1,
    kItemAscenseurHPane = 2,
    kItemAscenseurVPane = 3,
    kItemCoinPane = 4,
    kItemBarrePane = 5,
    kEchelleRectRelatif = 100000 // relative rectangles are in 1/100000 of the window
};

// The chain. Null records give null, 0 or false.
SDoc *GetMasterPane(SDoc *pane);
Boolean EstMasterPane(SDoc *pane);
SDoc *GetNextPane(SDoc *pane);
// The active pane of the chain; the given pane when none is flagged.
SDoc *GetActivePane(SDoc *pane);
int16_t GetNbPanes(SDoc *pane);
// The pane owning dialog item *item of the window of doc; *item becomes
// the item's number within the pane (1 to 7). Doc itself, item unchanged,
// when no pane owns it.
SDoc *GetPaneDeItem(SDoc *doc, int16_t *item);

// Makes the pane the one that receives commands, redrawing the pane that
// was active.
void ActivePane(SDoc *pane);
// After an edit in the pane: activates it and brings the other panes up
// to date.
void RafraichitPane(SDoc *pane);
// Activates the pane after the active one (the master after the last).
void ActivePaneSuivante(SDoc *pane);
// Splits the pane in two (upper and lower halves of a tall pane, left and
// right halves of a wide one); the new pane takes the upper or left half
// and becomes active. Nothing happens for a pane too small, and a warning
// when the window's items allow no further pane. The new pane, or null.
SDoc *DivisePane(SDoc *pane);
// Removes the pane, giving its area to its neighbours.
void FermePane(SDoc *pane);
// Gives the pane's area to neighbours in one direction (1 beside it, 0
// above or below it) and disposes it; false, the pane kept, when none
// borders it.
Boolean FusionnePane(SDoc *pane, int16_t orientation);
// Frees one pane with its scores and scroll bars. A master with further
// panes hands the document (undo units, window reference) to the next.
void DisposePane(SDoc *pane);

// Geometry as fractions of the window.
void SetRectRelatifPane(SDoc *pane, const LongRect *rect);
void MemoriseRectRelatifPane(SDoc *pane);
void PlaceToutesPanes(SDoc *doc);
// Frees the master pane's backing copy of the score image, and marks every
// pane's copy out of date.
void FermeOffscreenCacheDocument(SDoc *doc);

// Linked horizontal scrolling.
void SynchroniseAscenseursPanes(SDoc *pane);
void DefilePanesEtRedessine(SDoc *pane, int16_t flags);
void SetPanesLiees(SDoc *pane, Boolean liees);
void EncadrePane(SDoc *pane);

// Creates a pane's scroll bars and installs its item procedures.
void InstalleItemsPane(SDoc *pane);
// Item procedures of base+1 (the score) and base+4 (the corner).
void DessineVuePane(WindowRecord *window, int16_t item);
void DessineBoutonPane(WindowRecord *window, int16_t item);

// Mouse-down in the content of an application window. item, when given,
// receives the item hit; fin is set when a click on an auxiliary window's
// buttons ends its editor's loop.
void ClicDansDocument(WindowPtr fenetre, EventRecord *event, int16_t *item, Boolean *fin);
