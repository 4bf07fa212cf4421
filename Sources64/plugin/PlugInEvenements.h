// The viewer's events: its idle task.
#pragma once

struct EtatPlugIn;

// The host's idle turn: a full redraw asked for, the background singing,
// the end of the played document, the play position followed, the tracking
// of a held press, the hover help and the time bar's hover box.
void PlugInTacheIdle(EtatPlugIn *etat);
// Asks the next idle turn to redraw the instance whole.
void PlugInAttendRedessinComplet(EtatPlugIn *etat);
