// One collected ABC tune built into a document: its header texts, key,
// unit length and tempo, its parts in the order of its "P:" field, and the
// score's derived data brought up to date.
#pragma once

#include "BreAbcLecture.h"

// 1 when the build went through, 0 when it stopped (a missing part, "no"
// to an illegal character, a score without staves).
int32_t ConstruitMorceauABC(DocumentModele *doc, MorceauABC *morceau, Boolean premier);
// A short last bar made the bar after it, to keep the meter for what
// follows: when the file ends there, the score ends with its last bar line
// (no empty bar is drawn or printed after the final bar).
void RetireMesureVideFinABC(PartitionHdl partition);
