// Quantisation: performed notes turned into written notes. A sorted event
// list (performed start and played length of each note) is placed on a
// grid that follows the quantisation settings and the bar lines, with
// grace notes and triplets found when asked; the list is then written back
// by its caller. Main thread only.
#pragma once

#include "BreEvenementsTries.h"

// The standard note value nearest to d (G the tolerance; the dotted values
// start from a dotted eighth when the flag is set).
int32_t DureeStandardProche(int32_t d, int32_t G, Boolean depuisCrocheePointee);
// Quantises a sorted list of n records; `batterie` for staves of kinds 2
// and 8. Every record gets its quantised start and value.
void QuantifieEvenements(PartitionHdl partition, Handle liste, int32_t n, Boolean batterie);
// Moves the set of records that start with record `index` to start at t,
// each keeping its end; false, nothing changed, when one of them would end
// less than 2520 after t.
Boolean PlaceDebutGroupe(Handle liste, int32_t index, int32_t n, int32_t t);
// A record's quantised value: the proposal brought within a quarter and 32
// times its played length by octaves.
void FixeDureeQuantifiee(Handle liste, int32_t index, int32_t proposition);
