// Rule labels: the name of the interpretation rule that plays a note,
// written above the staff as a text mark (kind 100) of the note where the
// rule takes effect. A rule asks for a label on the first note it plays,
// on its first note in each system, or on every note it plays. New labels
// are stacked so that they do not cover one another; a label the user moved
// keeps its place and takes the rule's present name; labels no rule asks
// for any more go. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kMarqueLibelleLoi = 100,
    // Label kinds of a rule (its affichageNom).
    kLibelleLoiAucun = 0,
    kLibelleLoiPremier = 1,
    kLibelleLoiSysteme = 2,
    kLibelleLoiChaque = 3,
    kLibelleLoiAucun2 = 4,
    kStylePrefLibellesLois = 12
};

// One label to place, rebuilt at each relabelling.
struct LibelleLoi {
    int32_t x;        // the note's centre plus the staff's label shift
    int16_t y;        // the note's head
    int32_t element;
    int16_t loi;
    int16_t portee;   // index in the score
    LongRect rect;
    uint8_t aMarque;  // the note has a label mark already
    uint8_t nouveau;  // a label to place
};

// Relabels the linked group of the staff (nothing when it has no rules).
// Returns 1.
int16_t PlaceLibellesLoisPortee(PorteeHdl portee);
// Brings the score up to date and relabels every staff. Returns 1.
int16_t PlaceLibellesLoisPartition(PartitionHdl partition);
// Relabels the groups whose rules label the first note of each system:
// after a relayout, those labels follow the system breaks.
void PlaceLibellesLoisModifiees(PartitionHdl partition);
// Placing order: labels already placed first, then right to left, then
// bottom to top. Negative when a comes first.
int CompareLibellesLois(const LibelleLoi *a, const LibelleLoi *b);
