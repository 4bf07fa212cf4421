// The viewer's transport: stopping the viewer that plays.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

// Stop: when the viewer's score is the one playing, stops the player (when
// `arreteLecteur`), erases the play bar, shows the pending updates and puts
// the time bar's knob back at the start, and answers true; then releases
// the document. The paused position and the playing viewer are cleared
// whatever played.
Boolean PlugInArrete(EtatPlugIn *etat, Boolean arreteLecteur);
