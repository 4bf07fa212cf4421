// The viewer's events: its idle task.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

// The host's idle turn: a full redraw asked for, the background singing,
// the end of the played document, the play position followed, the tracking
// of a held press, the hover help and the time bar's hover box.
void PlugInTacheIdle(EtatPlugIn *etat);
// Asks the next idle turn to redraw the instance whole.
void PlugInAttendRedessinComplet(EtatPlugIn *etat);
// A press at a global point: the about box closed, or the region that owns
// the point (mixer, toolbar, scroll bars, time bar, keyboard, lyrics view,
// item list ...), the host last.
void PlugInTraiteClic(EtatPlugIn *etat, Point global);
// Runs toolbar command `commande` (slot numbers of PlugInBoutons.h).
void PlugInCommandeBouton(EtatPlugIn *etat, int16_t commande);
// Hover help reset: the box shown goes, the hover timer restarts.
void PlugInRazAide(EtatPlugIn *etat);
// The sequence-mode icon under the item list: true when the click took it.
Boolean PlugInCliqueModeJukebox(EtatPlugIn *etat, Point pt);
// Ticks a pressed button keeps its look at least (the idle work runs
// meanwhile).
enum { kTicksBoutonEnfonce = 30 };
