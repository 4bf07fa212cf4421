// The viewer's lyrics view and sung-staff strip as the click dispatcher,
// the lyrics command and the jukebox panel call them, until their owner
// builds them.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

// Switches the lyrics view on or off and redraws the viewer.
void PlugInBasculeParoles(EtatPlugIn *etat);
// Frees the lyrics text and its syllable table.
void PlugInDisposeParoles(EtatPlugIn *etat);
// Clicks offered by the dispatcher: the lyrics view's control bar, its
// text, the page area's context menu and the strip's grip; true when
// taken.
Boolean PlugInCliqueBarreParoles(EtatPlugIn *etat, Point pt);
Boolean PlugInCliqueParoles(EtatPlugIn *etat, Point pt);
Boolean PlugInMenuParoles(EtatPlugIn *etat, Point pt);
Boolean PlugInCliqueBandeChant(EtatPlugIn *etat, Point pt);
