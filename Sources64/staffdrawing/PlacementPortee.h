// Placing a staff before it is drawn and the signs drawn across whole bars:
// where the staff of a bar lies in the current view, the staff's name in
// front of its system, the score's eight-colour cycle, the multi-bar rest
// and the one-bar repeat sign with their counts. Screen units, y growing
// downwards. Main thread only.
#pragma once

#include "QuickDraw.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

// True when the staff is shown at that bar; *x1 gets the x where the bar
// positions of the view start, *x2 the end of the system (both may be
// null). With clip, the current port is clipped to the window content or
// to the system. In page and continuous views the staff's rectangle and
// base line are moved to the system found.
Boolean GetRectSystemePortee(PorteeHdl portee, int16_t mesure, Boolean clip, int32_t *x1, int32_t *x2);

// Draws the name of the staff's linked group: before the system between x1
// and x2 at a system start, else in the header of the normal view.
// Nothing is drawn in a pane whose staff names are hidden.
void DessineNomPortee(PorteeHdl portee, const Rect *clip, Boolean debutSysteme, int32_t x1, int32_t x2);

struct SDoc;
// Staves > Show Staff Names: whether the pane draws the names of its staves
// (true for a new pane, and for no pane). The caller redraws.
Boolean GetAffichageNomsPortees(SDoc *doc);
void SetAffichageNomsPortees(SDoc *doc, Boolean affiche);
// The names of the staves of this score are drawn: its pane shows them.
Boolean NomsPorteesAffiches(PartitionHdl partition);

// Colour number of entry i mod 8 of the score's colour cycle (i >= 0).
int16_t GetValeurCycleHuit(PartitionHdl partition, int32_t i);
// The score's colour cycle switch (Partition::cycleCouleurs), 0 without
// a score.
enum { kCycleCouleursActif = 0x1, kCycleCouleursSansDifferee = 0x2 };
uint16_t GetCycleCouleursPartition(PartitionHdl partition);

// The multi-bar rest and the one-bar repeat sign between x1 and x2, with
// the count n + 1 above.
void DessineSilenceMultiMesures(PorteeHdl portee, int32_t n, int32_t x1, int32_t x2);
void DessineRepetitionMesure(PorteeHdl portee, int32_t n, int32_t x1, int32_t x2);
