// The content area of a score pane and what draws into it: the area for
// each view mode and its clipping, the staves' window rectangles in the
// normal view (shared bands included), automatic scrolling during drags,
// invalidation and the redraw entry points, and the drawing of a pane's
// content into any port. Staves keep the window rectangles written by the
// last drawing or placement. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"
#include "Regions.h"

struct Portee;
typedef Portee **PorteeHdl;

// Width of the ruler column at the left of the normal view: 24 with the
// staff zoom icons, 12 without.
int16_t GetLargeurRegle(void);
// The staff's cell in the ruler column: the ruler width left of its window
// rectangle, from its top to its bottom; an empty cell becomes a 16 by 16
// square at its top-left corner.
void GetRectBoutonsPortee(SDoc *doc, PorteeHdl portee, int16_t mode, Rect *rect);
// The vertical scroll value (pixels in the normal view); 0 without a bar.
int32_t GetValeurAscenseurV(SDoc *doc);
// The window rectangle a staff was last placed at.
void SetRectFenetrePortee(PorteeHdl portee, int32_t haut, int32_t gauche, int32_t bas, int32_t droite);

int32_t GetHauteurBandeaux(SDoc *doc);
// GetRectContenuFenetre as a window rectangle.
void GetRectContenuFenetreRect(SDoc *doc, int16_t flags, Rect *rect);
RgnHandle ClipContenuFenetre(SDoc *doc, int16_t flags);
RgnHandle ClipZoneContenu(SDoc *doc);
void MetAJourFenetreDocument(SDoc *doc, int16_t flags);
void InvalideMiseEnPageFenetre(SDoc *doc);
Boolean AutoDefilementFenetre(SDoc *doc, Point point, Boolean horizontal, Boolean vertical);
// A staff's height in the normal view: its window height, or one control
// button row while it is folded.
int32_t HauteurFenetreAffichee(PorteeHdl portee);
// Whether the normal view shows the staff folded: its button row alone,
// with none of its lines or contents. A staff whose band the staves after
// it share is drawn whole.
Boolean EstPorteeRepliee(PorteeHdl portee);
void PlaceRectsPorteesCachees(SDoc *doc);
void CalculeRectsPortees(SDoc *doc);
Boolean CopieOffscreenFenetre(SDoc *doc, const Rect *rect);
void LibereOffscreenFenetre(SDoc *doc);
void EffaceFondFenetre(SDoc *doc, int16_t origineH, int16_t origineV, const Rect *rect);
void RedessineRect(SDoc *doc, const Rect *rect);
void RedessineRectCache(SDoc *doc, const Rect *rect);
void RedessineFenetre(SDoc *doc, int16_t flags);

// Dialogs: the rectangle clamped to the toolbox range and invalidated in
// the dialog's window; the items inside a region or rectangle redrawn now,
// in the dialog's port, the region validated (current port kept).
#include "BreLongRect.h"
#include "Dialogs.h"
void InvalideLongRectDialogue(DialogPtr dialogue, const LongRect *rect);
void RedessineDialogueRegion(DialogPtr dialogue, RgnHandle region);
void RedessineDialogueRect(DialogPtr dialogue, const Rect *rect);

void DessineContenuPaneDansPort(SDoc *doc, GrafPtr port, const Rect *rect);
void DessineMarqueurFinPage(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t x);
void FlasheIconeFinMesure(SDoc *doc, LongPoint position);
// A refused insertion: the refusal image (interface image 304, 32 x 32)
// flashed for 20 ticks over the staff, 16 units below its top at the
// selection's start, then that place invalidated.
void SignaleRefusInsertion(SDoc *doc, PorteeHdl portee);
Boolean GetPointElementFenetre(SDoc *doc, PorteeHdl portee, int32_t i, Boolean tablature, Point *point);
void DessineLienElementSouris(SDoc *doc, PorteeHdl portee, int32_t i, Boolean tablature);
