// Callbacks of the MIDI channel assignment dialogs.
#include "AssignationMidi.h"

#include "BreListes.h"

ListHandle gListeAssignationMidi1 = nullptr;
ListHandle gListeAssignationMidi2 = nullptr;

enum { kItemListe1 = 3, kItemListe2 = 5 };

Boolean TraiteToucheAssignationMidi(DialogPtr, EventRecord *evenement)
{
    return TraiteToucheListe(gListeAssignationMidi1, evenement);
}

void DisposeListesAssignationMidi(DialogPtr, int16_t item)
{
    // DisposeListe does nothing for a list never made.
    if (item == kItemListe2)
        DisposeListe(&gListeAssignationMidi2);
    else if (item == kItemListe1)
        DisposeListe(&gListeAssignationMidi1);
}
