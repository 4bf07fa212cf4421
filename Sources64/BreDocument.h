// The document record of one pane of a score window ('SDoc'), reduced to the
// fields the score model reads until the document windows exist. It owns its
// list of scores (tag 'T065'); the current score is always an entry of it.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// The application's 32-bit rectangle, stored left, right, top, bottom.
struct LongRect {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
};
static_assert(sizeof(LongRect) == 16, "LongRect is four 32-bit values");

// Horizontal then vertical.
struct LongPoint {
    int32_t h;
    int32_t v;
};
static_assert(sizeof(LongPoint) == 8, "LongPoint is two 32-bit values");

struct SDoc {
    OSType marque;              // 'SDoc'
    char titre[780];
    int16_t nbPartitions;       // entries of listePartitions
    PartitionHdl *listePartitions; // Ptr, tag 'T065'; null when empty
    int16_t indexPartitionCourante;
    PartitionHdl partitionCourante;
    Handle vues;                // view records; null while staves are removed
    int16_t vueCourante;        // -2 without views
    uint8_t modifie;
    uint8_t fermeture;          // set while the document closes
    int32_t positionAscenseurH; // horizontal scroll value, layout units
    int32_t margeGauche;        // left margin of the score area
    uint8_t drapeauFinal;       // 1 once the record is set up
    LongRect rectContenu;       // content rectangle of the window, window units
};

// Marks a document modified; refreshes nothing until windows exist.
void MarqueDocumentModifie(SDoc *doc, int16_t flag);
// Recomputes the scroll bars of the document's window (none yet).
void RecalculeAscenseursDocument(SDoc *doc);

// The content rectangle of the document's window (flags reserved).
void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect);
// Whether the shift key was down at the last event the document windows
// handled; the event handling sets it.
Boolean GetEtatShift(void);
void SetEtatShift(Boolean enfoncee);
