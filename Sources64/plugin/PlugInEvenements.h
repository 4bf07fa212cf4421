// The viewer's events: its idle task.
#pragma once

struct EtatPlugIn;

void PlugInTacheIdle(EtatPlugIn *etat);
