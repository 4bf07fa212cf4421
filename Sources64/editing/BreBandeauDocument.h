// The bar band of a score window's normal view: an 18-pixel strip along
// the top of the view with the corner box, the play counter and the bar
// numbers, its hit tests and the bar selection made in it. The counter's
// state is shared by every window of the process. Main thread only.
#pragma once

#include "BreDocument.h"
#include "QuickDraw.h"

struct Partition;
typedef Partition **PartitionHdl;

enum {
    kHauteurBandeauMesures = 19, // what the band takes above the staves
    kHauteurBandeMesures = 18,   // the strip itself
    kHauteurPoigneesBandeau = 4, // the handle strip at the band's bottom
    kLargeurCoinBandeau = 12
};

// Counter modes: bar only, bar and time, time and total time.
enum { kCompteurMesure = 0, kCompteurMesureTemps = 1, kCompteurTempsTotal = 2 };

// 19 when the document shows the band, else 0.
int16_t GetHauteurBandeauMesures(SDoc *doc);
// The bar band right of the counter; with coupe, without the handle strip.
void GetRectBandeauMesures(SDoc *doc, Rect *rect, Boolean coupe);
// The whole strip, the corner box and the counter's rectangle.
void GetRectBandeDocument(SDoc *doc, Rect *rect);
void GetRectCoinBandeau(SDoc *doc, Rect *rect);
void GetRectCompteurLecture(SDoc *doc, Rect *rect);
// After the bar table changed: the band is drawn again (page view: the
// window is laid out again).
void InvalideBandeauDocument(SDoc *doc);

// The counter: forgets what it showed so that the next refresh draws it
// again; returns -1.
int16_t ResetSelectionAffichee(void);
// Draws the counter of a score for a bar (-1 none) and whole seconds (-1
// none); with maintenant, into the document's own port.
void AfficheCompteurLecture(PartitionHdl partition, int16_t mesure, int32_t secondes, Boolean maintenant);
// The text the counter shows for those values in the current mode.
void FormateCompteurLecture(PartitionHdl partition, int16_t mesure, int32_t secondes, char *texte, size_t taille);
// The counter as the band draws it: what it showed while its score plays,
// else no bar and no time.
void DessineCompteurBandeau(SDoc *doc);
// The idle refresh while a score plays.
void MetAJourCompteurLecture(void);
// A click on the counter: the next mode.
void ClicCompteur(SDoc *doc);
int32_t GetModeCompteurLecture(void);
void SetModeCompteurLecture(int32_t mode);

// The marker icons beside the bar numbers (on at start).
void SetValeurAffichageGlobale(Boolean valeur);
Boolean GetValeurAffichageGlobale(void);

// Hit tests of a window point on the band.
Boolean TesteClicCoinBandeau(SDoc *doc, Point point);
Boolean TesteClicBandeauMesures(SDoc *doc, Point point, int16_t *mesure);
Boolean TesteClicCompteur(SDoc *doc, Point point);
// The spacing handles under a bar's number (the band's lowest 4 pixels)
// and the bar lines between the numbers (7 pixels either side). In page
// view the same on the number cells above the systems, while they are
// shown (the layout's bar-number band, or the layout being edited).
Boolean TesteClicPoigneeMesure(SDoc *doc, Point point);
Boolean TesteClicBarreMesure(SDoc *doc, Point point);
enum { kAucunePoignee = 0, kPoigneeDebutNotes = 1, kPoigneeEspaceFin = 2 };
// Which handle of which bar lies under a window point: 0 none, 1 the note
// start, 2 the end space. x gets the point's layout position, decalage its
// distance past the handle, mesure the bar (-1 when the point is in no
// score position). In page view x is the notated layout x of the point.
int16_t TestePoigneeMesure(SDoc *doc, Point point, int32_t *x, int32_t *decalage, int16_t *mesure);

// Page view: the notated layout x under a window point on the number
// cells of a system (past the system's ends, its end bars go on); false
// when the point is over no shown cell.
Boolean PositionXBandeauPage(SDoc *doc, Point point, int32_t *x);

// A click on the band: selects the bar under it, with shift extends the
// selection to it, and a drag selects the bars it passes over, on every
// staff. position is the click's score position, mesure the bar a page
// view found (-1: the bar at position). Returns 1.
int16_t ClicBandeauMesures(SDoc *doc, Point point, LongPoint position, int16_t mesure);
