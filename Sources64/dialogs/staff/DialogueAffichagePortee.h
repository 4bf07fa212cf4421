// The staff display dialog (1010): the chord line of a staff, its chord
// names and their style, and how the staff's chord diagrams show. The
// settings are taken into the staff when the dialog is confirmed, in one
// undo unit; Cancel leaves the staff as it was. Where the settings live in
// the staff record: BreReglagesAffichagePortee.h. Main thread only.
#pragma once

#include "BreReglagesAffichagePortee.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

enum { kDialogueAffichagePortee = 1010 };

// Reads the dialog's items into the staff (what OK applies).
void LitDialogueAffichagePortee(DialogPtr dialogue, PorteeHdl portee);
// True when closed with OK.
Boolean DialogueAffichagePortee(PorteeHdl portee);
