// Callbacks of the MIDI channel assignment dialogs.
#include "AssignationMidi.h"

ListHandle gListeAssignationMidi1 = nullptr;
ListHandle gListeAssignationMidi2 = nullptr;

enum { kItemListe1 = 3, kItemListe2 = 5 };

Boolean TraiteToucheAssignationMidi(DialogPtr, EventRecord *evenement)
{
    return TraiteToucheListe(gListeAssignationMidi1, evenement);
}

void DisposeListesAssignationMidi(DialogPtr dialogue, int16_t item)
{
    if (item == kItemListe2)
        DisposeListeSiExiste(dialogue, &gListeAssignationMidi2);
    else if (item == kItemListe1)
        DisposeListeSiExiste(dialogue, &gListeAssignationMidi1);
}
