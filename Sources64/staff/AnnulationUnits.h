// The record of one undo unit and the size of the ring the document record
// holds (Annulation.h has the routines). Main thread only.
#pragma once

#include "BreLongRect.h"
#include "BreVuesModele.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// One undo unit: a snapshot of the parts of the score a change may touch.
struct UnitPreserve {
    uint32_t etat;              // 0 empty, 1 undoable, 2 redoable
    uint32_t masque;            // score parts saved
    int16_t action;             // item of the undo action names; 1 when cleared
    char texteAction[64];       // shown after the action's name
    uint32_t date;              // seconds since 1904
    uint8_t modifie;            // the document's modified flag when filled
    int16_t positionVue;        // -3 when cleared
    PartitionHdl copiePartition; // the masked parts, or null
    Handle copiePortee;         // one staff (its score pointer null), or null
    Handle listeVues;           // copy of the view list (mask 0x40000), or null
    VueDocument vue;            // copy of the current view record (mask 0x40000)
    Handle miseEnPage;          // 'emut': the main ReglagesPartition (mask 0x2000), or null
    Handle textesEnTete;        // 'prco': the three TexteTitre (mask 0x20000), or null
    uint8_t jouee;              // the document was playing when filled
    uint8_t chantee;
    uint8_t aSelection;         // `selection` holds the score's selection when filled
    LongRect selection;         // given back with the unit (in memory only)
};

enum { kNbUnitesAnnulation = 64 };
