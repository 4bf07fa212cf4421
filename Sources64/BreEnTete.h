// The navigation bar at the bottom left of each pane (page and bar
// counters with their labels, three command buttons) and the pane's two
// scroll bars: their creation, placement and ranges. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Controls.h"
#include "Windows.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// Creates the horizontal bar over item base+2 and the vertical one over
// base+3, both holding the pane.
void CreeAscenseursPane(SDoc *pane);
void GetAscenseursPane(SDoc *pane, ControlHandle *horizontal, ControlHandle *vertical);

// The measures of the bar, from the interface language's labels.
void InitLargeursEnTete(void);
// Width of the bar in a pane of the rectangle (the window's when null):
// the full width T when the rectangle less the vertical bar exceeds T by
// more than 54, else what is left after 55, never below 0; 0 in auxiliary
// windows.
int16_t GetLargeurEnTete(SDoc *pane, const Rect *rect);
int16_t GetLargeurCompleteEnTete(void);

void DessineEnTeteDocument(SDoc *pane, Boolean actif);
// Item procedure of base+5.
void DessineItemEnTete(WindowRecord *window, int16_t item);
void RedessineEnTeteDocument(SDoc *pane);
void InvalideEnTete(SDoc *pane);
void DessineCompteur(const Rect *rect, int32_t valeur, int32_t total, int16_t largeurBarre, Boolean actif);
void DessineTexteEnTete(const char *texte, const Rect *rect, Boolean actif, Boolean icone);

// Places the vertical bar beside the pane's body, below the bands.
void PlaceControlesEnTete(SDoc *pane);
// The box above the vertical bar, beside the bands.
void DessineSeparateurEnTete(SDoc *pane, const Rect *rect);

// Horizontal value: ticks at the view's left edge (0 in page view).
int32_t GetValeurAscenseurH(SDoc *pane);
void SetValeurAscenseurH(SDoc *pane, int32_t valeur);

// Ranges of the panes showing the score.
void MetAJourAscenseursPartition(PartitionHdl partition);
// Recomputes the ranges of the pane's score and goes to the bottom of the
// view outside page view.
void RecalculeAscenseursDocument(SDoc *pane);
