// Callbacks of the MIDI channel assignment dialogs: their first list (item
// 3) takes the keystrokes, and both lists (items 3 and 5) are freed with
// their items. The dialogs set the two list handles when they create their
// lists; these routines only read them. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "BreListesClavier.h"

struct EventRecord;

extern ListHandle gListeAssignationMidi1; // item 3
extern ListHandle gListeAssignationMidi2; // item 5

Boolean TraiteToucheAssignationMidi(DialogPtr dialogue, EventRecord *evenement);
void DisposeListesAssignationMidi(DialogPtr dialogue, int16_t item);

