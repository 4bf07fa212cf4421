// The marks editor over a preview copy of the document: the tabbed marks
// dialog edits a temporary document holding a full copy of the user's, and
// only a confirmation brings the edited staves back, as one undo unit.
// Main thread only.
#pragma once

#include "BreDocumentModele.h"
struct SDoc;
#include "MesuresPortee.h"

enum { kDialogueMarques = 7000, kOngletsMarques = 1002, kNbOngletsMarques = 3, kActionPreviewMarques = 31 };

// Runs the editor on element i of a staff, or with a bar record on the
// marks of that record (i is then the record's index). The result is the
// dialog's: 1 when confirmed.
int32_t DialoguePreviewPartitionMesure(SDoc *doc, int16_t indexPortee, int32_t i, int32_t option, int32_t onglet,
                                       int32_t item, int32_t option2, const MesurePortee *mesure);
int32_t DialoguePreviewPartition(SDoc *doc, int16_t indexPortee, int32_t i, int32_t option, int32_t onglet,
                                 int32_t item, int32_t option2, int32_t reserve);

// A confirmed editor brings the edited staves back as new records: the
// staff a caller held before is found again by its index in the
// document's score (null when there is none).
PorteeHdl PorteeApresEdition(SDoc *doc, int16_t indexPortee);

// What the editor works on while it runs (the marks palette reads it).
struct EtatEditeurMarques {
    int16_t indexPortee;
    int32_t indexElement;      // -1 while the marks of a bar are edited
    MesurePortee mesure;       // copy of the edited bar record
    int32_t indexMesure;
    Boolean editeMesure;
    int32_t onglet;
    int32_t item;              // 0xFFFF none
    int32_t options[2];
    SDoc *document;            // the temporary copy
    PartitionHdl partition;
    PorteeHdl portee;
    int32_t ascenseurs[4];     // the real document's scroll values and maxima
    Boolean occupe;
};
extern EtatEditeurMarques gEditeurMarques;
// The tab the dialog shows first when none is asked for.
extern int16_t gOngletMarques;
