// The ABC import's emission: the pending note or rest of the body
// interpreter written into the current staff (tuplets, beams, stems, marks,
// grace notes, slurs and ties), and the bar lines that fit each bar to its
// music and place the repeat, ending and bar-line marks.
#pragma once

#include "BreAbcLecture.h"

// Bar-line kinds: 0 plain, 2 double, 3 thick-thin start, 4 final, 5 end and
// start of repeat, 6 start of repeat, 7 end of repeat, 8 end of repeat
// before an ending number, -n ending n.
void EmetElementABC(MorceauABC *morceau);
void TraiteBarreABC(MorceauABC *morceau, int16_t genre);
// Whether a mark stands at the start of bar b (a double bar line placed
// there would take its place).
Boolean MesureMarqueeABC(PartitionHdl partition, int32_t b);
// The staff that receives the tune's music, or null.
PorteeHdl PorteeCouranteABC(MorceauABC *morceau);
// The accidentals of the key in force at the tune's time, per degree.
void ChargeAlterationsABC(MorceauABC *morceau);
// The pending element made ready for the next note or rest.
void PrepareElementABC(MorceauABC *morceau);
// The item of text line `ligne` at bar b and that verse, found by its
// times; -1 for none.
int16_t TexteMesureABC(PorteeHdl portee, int16_t ligne, int32_t b, int16_t couplet);
// The bar table and the bar count grown to hold bar `derniere`, the bars
// before it keeping their starts (ending the change would sum every bar
// again).
void CompteMesuresABC(PartitionHdl partition, int32_t derniere);
// The notes of a chord whose note carries grace notes sound after them,
// with that note (the graces play from the beat and the note after them).
void DecaleAccordsGracesABC(PartitionHdl partition);
