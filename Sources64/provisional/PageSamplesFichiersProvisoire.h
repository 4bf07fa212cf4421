// What the sample file import needs of the sample-set page, in its final
// form; weak stand-ins in PageSamplesFichiersProvisoire.cpp until the page
// is built. Main thread.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

// Loads the current sample of the edition into the page's fields and view.
void ChargeSampleCourant(DialogPtr dialogue);
// Shows the sample in the page when the page is up.
void AfficheSampleSiPresent(DialogPtr dialogue, Handle echantillon);
// Stops the page's preview of the sample.
void ArreteEcouteSample(void);
// Clears the page's range fields after an import.
void RazChampsImport(DialogPtr dialogue);
// Selects frames [debut, fin) of the current sample.
void FixeSelectionSample(int32_t debut, int32_t fin);
