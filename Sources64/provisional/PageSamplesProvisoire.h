// Least forms of the sample-set page, its waveform view and its sample
// files that the page's Process and Edit commands call: nothing is shown,
// played or read. Provisional.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Instrument;

// The page.
void ArreteEcouteSample(void);
void ChargeSampleCourant(DialogPtr dialogue);
void AfficheSampleSiPresent(DialogPtr dialogue, Handle sample);
// Applies the page's fields to the current sample and the set (the edit
// table sorted and compacted, the current index following its sample);
// with `construit` the playable table is built and the edition ends.
Boolean ValideChampsSamples(DialogPtr dialogue, Instrument *instrument, int16_t reserve, Boolean construit);

// The waveform view.
void EffaceCurseurLecture(void);
void InverseSelectionSample(DialogPtr dialogue);
void FixeSelectionSample(int32_t debut, int32_t fin);
void DessineMarquesBoucle(DialogPtr dialogue);

// Sample files: true when a sample was installed.
Boolean ImporteFichierEchantillon(DialogPtr dialogue);
void ExporteEchantillon(void);
