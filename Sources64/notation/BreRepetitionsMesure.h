// Bar repeat signs: one staff element of kind -3, -4 or -5 that stands for
// the previous one, two or four bars and lasts as long as the bars it
// covers. Inserting a sign, tracing a bar back to the bar whose notes it
// plays, writing a sign out in place, and the hidden expanded copy of a
// staff (source kind 6) that playback and the MIDI export play instead of
// the staff itself. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kRepetitionUneMesure = -3,
    kRepetitionDeuxMesures = -4,
    kRepetitionQuatreMesures = -5,
    kSourceRepetitions = 6 // source kind of an expanded copy
};

// Bars a sign of this element kind stands for: 1, 2 or 4; 0 for any other
// kind.
int16_t MesuresRepetition(int8_t hauteur);
// The one-, two- or four-bar repeat tool (n = 1, 2, 4) at a layout x: the
// bars from the one under x are replaced by one sign, as one undo unit.
void InsereRepetitionMesure(SDoc *doc, PorteeHdl portee, LongPoint position, int16_t n);
// The bar whose notes bar `mesure` plays: chains of signs are followed
// back to real notes; the bar itself when it holds no sign, bars below 1
// unchanged.
int16_t ReculeIndexElement(PorteeHdl portee, int16_t mesure);
// Writes the sign at element i out: the bars it repeats are copied over it.
void DevelopperRepetitionMesure(SDoc *doc, PorteeHdl portee, int32_t i);
// Builds the staff's expanded copy (garde: the staff stays beside it;
// clear: the copy takes its place). True when there was nothing to do, false
// when the copy could not be made or filled.
Boolean DevelopperRepetitionsPortee(PartitionHdl partition, PorteeHdl portee, Boolean garde);
// Expanded copies of every staff that holds signs; the first failure's
// result.
Boolean DevelopperRepetitionsPartition(PartitionHdl partition);
// Removes the expanded copies; their staves may be expanded again.
void SupprimePorteesRepetition(PartitionHdl partition);
