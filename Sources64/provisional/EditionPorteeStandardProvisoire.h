// Stand-ins for the services the staff editing menus, the tablature staff
// and the rhythm lines call before their owners exist: diagram menu items,
// the application dialogs (declined), the pop-up menus of the language kit
// (answered by a script in tests and batch runs), slur and
// chord maintenance and the tablature height.
// Each is weak, so the real routine replaces it at link time; each records
// its name in a trace that tests read. Main thread only.
#pragma once

#include "EditionPorteeStandard.h"
#include "PorteeTablature.h"

#include "DessinMarquesNotes.h"
#include "BreSourisProvisoire.h"

#include "TypesPortees.h"

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;

// A language-kit menu popped at the mouse: the item chosen, 0 for none.
// Tests and batch runs answer the pop-up menus: the script gets the menu
// resource number and returns the item.

// Score editing.
void SepareHampesParHauteur(SDoc *doc, PorteeHdl portee);
void RemplaceSelectionParSilences(PartitionHdl partition);
void RecalculeBarresDefilementDocument(SDoc *doc);
// While set, deleting elements keeps the phantom bar rests.
extern uint8_t ProtectionSilencesFantomes;



// The names of the stand-ins called since the last reset, each followed by
// ';' (the longest kept is 1023 bytes).
const char *GetTraceEditionProvisoire(void);
void RazTraceEditionProvisoire(void);
