// Least forms of the sample-set page and its waveform view that the
// sample commands and the sample file import call: nothing is shown or
// played. Provisional.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Instrument;

// The page.
void ArreteEcouteSample(void);
void ChargeSampleCourant(DialogPtr dialogue);
void AfficheSampleSiPresent(DialogPtr dialogue, Handle sample);
// Clears the page's range fields after an import.
void RazChampsImport(DialogPtr dialogue);
// Applies the page's fields to the current sample and the set (the edit
// table sorted and compacted, the current index following its sample);
// with `construit` the playable table is built and the edition ends.
Boolean ValideChampsSamples(DialogPtr dialogue, Instrument *instrument, int16_t reserve, Boolean construit);

// The waveform view.
void EffaceCurseurLecture(void);
void InverseSelectionSample(DialogPtr dialogue);
void FixeSelectionSample(int32_t debut, int32_t fin);
void DessineMarquesBoucle(DialogPtr dialogue);
