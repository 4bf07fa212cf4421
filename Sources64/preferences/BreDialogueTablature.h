// The tablature settings of a fretted-instrument staff: the full dialog
// (1022, the record's own set-up procedure) and the short one (1078, from
// the staff's pop-up menu) over one working copy of the staff's record, the
// neck list they share, and the user's default record in "Guitare.def" in
// the settings folder. Nothing reaches the staff before the user confirms.
// Main thread only.
//
// The record's fields the dialogs edit, by item:
//   3  neck list       famille (the neck id: 1000 no neck, 1001 edited)
//   7  capo fret       capo, 0..128
//   8..11              valeurs[0] 1..8, valeurs[1..3] -100..200 (signed)
//   12, 13             valeurs2[0] 0..500, valeurs2[1] 2..128
//   14                 octetValeurs
//   24                 options bit 1 (no bars of its own)
//   25, 26             enteteNoms, enteteTab
//   28                 partage
//   29, 30             affichage[0], affichage[1]
// and from the neck: transposition, modeNotation, nbCordes, cordes.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct TablaturePortee;

enum {
    kDialogueTablature = 1022,
    kDialogueTablatureSimple = 1078,
    kMancheAucun = 1000,
    kMancheModifie = 1001,
    kVersionTablatureDefaut = 0x9960
};

// Dialog 1022 on the record that applies to the staff; true when confirmed
// (OK, or "no neck"). With `annulation` the change is one undo step.
Boolean DialogueTablature(SDoc *doc, PorteeHdl portee, Boolean annulation);
// Dialog 1078: the neck and the options of the staff's own record.
Boolean DialogueTablatureSimple(SDoc *doc, PorteeHdl portee);

// "Guitare.def" into the record; the record is left as it was when the
// file is missing or does not hold a whole record. True when read.
Boolean ChargeTablatureDefaut(TablaturePortee *tablature);
// The record as the user's default: a temporary file beside "Guitare.def",
// renamed over it once every write and the close succeeded.
Boolean SauveTablatureDefaut(const TablaturePortee *tablature);

// The neck of the table at `index` into a record: id, string count,
// transposition, kind and strings.
void ChoisitManche(int16_t index, TablaturePortee *tablature);

// Items 10, 11, 13 and 7 read into the working copy with the checkboxes,
// and the staff shown as tablature or not from checkbox 16; false with the
// first item out of range in *itemFautif.
Boolean LitChampsTablature(DialogPtr dialogue, PorteeHdl portee, int16_t type, int16_t *itemFautif);
// The items both dialogs share: the list, 5, 6, 15, 16 and the checkboxes.
void TraiteItemTablature(DialogPtr dialogue, int16_t item, PorteeHdl portee, EventRecord *evenement, Point souris);
// Item 4: the working copy's neck name.
void DessineNomManche(DialogPtr dialogue, int16_t item);

// The working copy, for the tests.
TablaturePortee *GetTablatureTravail(void);
