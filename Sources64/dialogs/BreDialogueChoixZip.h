// The choice among the documents of a zip package (dialog 1074): the list
// of candidate entry names, one picked: the package reader's chooser once
// installed. Main thread only.
#pragma once

#include "BreZip.h"
#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

// The index in candidate order of the name the user picks among n, or -1
// on cancel.
int32_t ChoisitEntreeZip(const char (*noms)[kLongueurNomEntreeZip + 1], int32_t n);
// Makes this dialog the package reader's chooser.
void InstalleChoixEntreeZipDialogue(void);
// The candidate list of the open choice dialog; null when none is shown.
ListHandle GetListeCandidatsZip(void);
// Draws the zip package's candidate list when it exists.
void DessineListeZip(DialogPtr dialogue, int16_t item);
